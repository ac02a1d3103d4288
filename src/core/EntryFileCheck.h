#pragma once

#include <QString>

class AppContext;

struct EntryFileCheckResult {
    int found = 0;    // entries whose image file exists
    int missing = 0;  // entries whose image file does not
    QString listFile; // the list of missing files, when there are any and it could be written
};

// Checks that every entry's image file (DirLocation + FileName) exists, showing the percentage done as
// the status, and writes the list of missing files ("Files in DB but not found locally.txt" in the work
// folder). The entries' filter and current row are kept. Called by LoadDataSets when
// "CheckEntriesAtStartup" is on, and by arvelle-cli check-entries.
EntryFileCheckResult CheckEntryFiles(AppContext& ctx);

QString MissingEntriesListPath(const AppContext& ctx);

// An entry's folder with its trailing delimiter.
QString EntryFolder(const QString& dirLocation);

// "1 Entry could not be found using its location in the database. Detail saved in: " + the list's path,
// or the same for n entries (without the path when the list could not be written).
QString MissingEntriesText(const EntryFileCheckResult& check);
