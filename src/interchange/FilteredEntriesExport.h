#pragma once

#include "db/ListFilterState.h"

#include <QLocale>
#include <QStringList>
#include <optional>

class AppContext;
class Table;

// "Export Filtered Entries": the entries the entry list shows, in its order, optionally followed by their
// member's columns of the member data file, for work in a spreadsheet.

inline const QString kFilteredEntriesHeader = QStringLiteral(
    "Entry DB ID,Member DB ID,Competition Date,File Name,Directory,Title,Category,Width,Height,"
    "File Size,Judge,Mark,Votes,Month Position,Comment,Flagged,Award");

enum class FilteredExportOutcome { Done, Stopped, Failed };

// The proposed file name (without extension) describing the filters in force. Path separators that a
// member or judge name may hold are replaced, so the name stays a name inside the chosen folder.
QString FilteredEntriesFileName(const EntryFilterState& filter, bool memberDetail,
                                const QLocale& locale = QLocale::system());

// The header and one line per entry of the entry table's view; with member detail, the member columns
// of each entry's member (none when the member is gone). The views and current rows stay as they were.
QStringList FilteredEntriesLines(Table& entries, Table* members);

// The export; `memberDetail` answers the question "Should Member detail be included in the export?"
// beforehand (arvelle-cli), otherwise it is asked.
FilteredExportOutcome ExportFilteredEntries(AppContext& ctx, std::optional<bool> memberDetail = std::nullopt);
