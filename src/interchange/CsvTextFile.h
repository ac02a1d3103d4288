#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Comma-separated files and the plain-text files that travel with them are lists of lines, read and
// written whole.
//
// Writing: every line, the last one included, ends with CR LF. The text goes out in Windows-1252, the code
// page the club's peers read, with no byte-order mark. When a character does not fit that code page the
// whole file is written as UTF-8 with a byte-order mark instead, so nothing is lost and our own readers
// read it back unchanged.
//
// Reading: a UTF-8 or UTF-16 byte-order mark selects that encoding, otherwise Windows-1252 is used (bytes
// the code page leaves undefined come through as the control character of the same number). A line ends
// at CR LF, at LF or at CR; a line break after the last line does not add an empty line.

// The bytes of a file holding these lines.
QByteArray EncodeTextLines(const QStringList& lines);

// The lines of a file's bytes.
QStringList DecodeTextLines(const QByteArray& bytes);

// Whether every character of the text has a place in Windows-1252.
bool FitsWindows1252(const QString& text);

// Writes the lines through a temporary file that then replaces the old one, so a failure never leaves a
// half-written file. On failure returns false and sets error to a text fit for a message.
bool WriteTextLines(const QString& path, const QStringList& lines, QString* error = nullptr);

// Plain-text lists meant for the user's own editor ("Entry Errors.txt", "Copy Errors.txt"): UTF-8 with a
// byte-order mark, each line ending in LF, written whole like WriteTextLines.
bool WriteUserTextLines(const QString& path, const QStringList& lines, QString* error = nullptr);

// Loads every line of the file. On failure returns false, leaves lines empty and sets error. A line
// longer than kMaxTextLineChars is refused with its number: no file the program reads has one, and
// every reader would otherwise hold and copy it.
bool ReadTextLines(const QString& path, QStringList& lines, QString* error = nullptr);

// Files larger than this are refused on reading rather than exhausting memory.
inline constexpr qint64 kMaxTextFileBytes = 256LL * 1024 * 1024;
inline constexpr qsizetype kMaxTextLineChars = 1024 * 1024;
