#pragma once

#include <QString>

// What lies at a table path. Only a regular file (never a link, a device, a fifo or a folder) may be read,
// replaced, renamed or deleted as a table file, and only when it holds a table: empty, or a SQLite
// database. Anything else named by a path setting is left exactly as it is.
enum class TablePathKind {
    Missing,       // nothing there; the folder exists
    MissingFolder, // nothing there, and no folder either
    TableFile,     // a regular file, empty or beginning with SQLite's header
    OtherFile,     // a regular file holding something else (a document, a picture)
    NotAFile,      // a link, a device, a fifo, a socket or a folder
};

TablePathKind ClassifyTablePath(const QString& path);

// Whether a save may write the table to `path`: nothing there yet, or a table file. `why` says otherwise.
bool MayWriteTableFile(const QString& path, QString& why);

// Whether an unreadable file at a table path may be kept aside (renamed) so that a new table takes its
// place: a table file, or a regular file with the tables' ".cds" extension. Never a link, a device or
// someone's document.
bool MayKeepAsideAsDamaged(const QString& path);
