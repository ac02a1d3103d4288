#pragma once

#include <QDate>
#include <QString>

class AppContext;

struct CliTablesOptions {
    // The month the entry list shows once loaded; without one the list keeps its empty start.
    QDate month;
    // The start-up check of the entry files (following "CheckEntriesAtStartup"): only `init` runs it, so
    // that the other commands print only their own lines; check-entries runs the check itself.
    bool checkEntries = false;
    // As start-up: the seven paths go back to the work folder when no table folder exists at all.
    bool resetTablePaths = false;
    // As start-up: an interrupted intake's moves are settled, each line printed.
    bool settleIntake = false;
};

// Opens the seven tables as the desktop's start-up does: loads or creates them, upgrades them, re-imports
// the cameras when asked, applies the initial orders and the member and entry filters, and saves the four
// main tables. False when the user declined their creation or saving failed (already said and logged
// under `command`).
bool OpenCliTables(AppContext& ctx, const QString& command, const CliTablesOptions& options = {});
