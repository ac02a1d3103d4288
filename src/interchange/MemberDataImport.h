#pragma once

#include "interchange/MemberDataExport.h"

#include <QDate>
#include <QStringList>

// "Import Member Data": reads a member data file (as ExportMemberData writes it, perhaps edited in a
// spreadsheet), checks every line, updates the member each line names (by Member DB ID, else by last and
// entry name ignoring case) or adds a new one, and reports every changed field. A line with a fault is
// not applied and is listed in "Import Member Data.txt" beside the file. Each line is applied whole or
// not at all, and the members table is saved once.

inline const QString kMemberImportErrorFile = QStringLiteral("Import Member Data.txt");
inline const QString kNoMemberDifferencesText =
    QStringLiteral("No differences in the Member detail were found and therefor nothing was imported");
inline const QString kMemberImportSuccessText = QStringLiteral("Member detail imported successfully");

struct MemberImportResult {
    MemberFileOutcome outcome = MemberFileOutcome::Stopped;
    int lines = 0;       // lines applied
    QStringList changes; // "• ..." per changed field or new member
    QStringList faults;  // "• ..." per fault of a line not applied
};

// The faults of one line's cells (as SplitCsvLine gives them), each "• " + message; empty when the line
// may be applied.
QStringList MemberLineFaults(const QStringList& cells);

// A birthday cell's day and month in 2012 ("05 March"); a null date when it names none (empty or not a
// real day of an English month name).
QDate ReadBirthdayCell(const QString& text);

MemberImportResult ImportMemberData(AppContext& ctx);
