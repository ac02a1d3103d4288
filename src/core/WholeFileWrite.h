#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file through a temporary file beside it that replaces the old one only once every byte
// is written, so a full disk or a kill leaves the old file as it was. Every step is checked up to the
// commit: Qt reports a failed flush only through flush() itself, and a short write not at all.
// On failure returns false with `error` set; the temporary file is removed.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// A copy of `from` at `to`, made the same way: `to` holds its old contents or the whole copy, never part
// of it, and a link at `to` is replaced rather than written through.
bool CopyWholeFile(const QString& from, const QString& to, QString* error = nullptr);
