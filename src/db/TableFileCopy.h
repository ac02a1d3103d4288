#pragma once

#include <QString>

// Copies a table file through SQLite's online backup, so that a journal a crash left beside the source is
// rolled back first and the copy holds a consistent table, never the raw bytes of a half-saved one. The
// copy is written to `to` + ".part", checked with "PRAGMA integrity_check" and only then renamed to `to`
// (replacing a file there). False with `error` set when any step failed; `to` is then untouched.
bool CopyTableFile(const QString& from, const QString& to, QString& error);

// "PRAGMA integrity_check" on a table file, opened read-only. False with `error` set when it fails.
bool CheckTableFileIntegrity(const QString& path, QString& error);

// Removes a table file together with the journal SQLite pairs with it by name ("<file>-journal"): a journal
// left behind would be replayed into whatever file takes the name next. False when the file stays.
bool RemoveTableFile(const QString& path);
