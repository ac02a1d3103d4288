#pragma once

#include <QString>

class AppContext;

struct EntryFileCheckResult {
    int found = 0;    // entries whose image file exists
    int missing = 0;  // entries whose image file does not
    QString listFile; // the list of missing files, when there are any
};

// Checks that every entry's image file (DirLocation + FileName) exists. Called by LoadDataSets when
// "CheckEntriesAtStartup" is on.
EntryFileCheckResult CheckEntryFiles(AppContext& ctx);
