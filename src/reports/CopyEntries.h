#pragma once

#include "reports/EntryFileCopy.h"

class AppContext;

enum class CopyEntriesOutcome {
    Nothing,   // no entries: the message was shown
    Cancelled, // a question answered No or no folder chosen
    Refused,   // a check failed: the message was shown
    Copied,    // the copy ran; its report was shown
};

struct CopyEntriesResult {
    CopyEntriesOutcome outcome = CopyEntriesOutcome::Nothing;
    QString folder; // the chosen folder, ending with "/"
    CopyOutcome copy;
};

// "Copy Entries": every entry of the selected month, the list's other filters reset first, into a chosen
// folder (remembered as LastCopyEntriesToDir).
CopyEntriesResult CopyMonthEntries(AppContext& ctx);
// "Copy Filtered Entries": the entries the list shows now, into a chosen folder (LastFilteredExportDir).
CopyEntriesResult CopyFilteredEntries(AppContext& ctx);
// "Copy Winners": the month's positions 1 to 3 into the Winners folder two levels above each picture, named
// "01-", "02-", "03-" + FileName.
CopyEntriesResult CopyWinners(AppContext& ctx);

// The Winners folder of a picture stored in `dirLocation`: its last two folder levels removed, then
// "Winners/". Empty when the folder has fewer than two levels to remove.
QString WinnersFolderFor(const QString& dirLocation);
