/*
 * Repeats the desktop's table start-up for one command. It loads the data sets with callbacks
 * chosen from the options and may settle an interrupted intake. It then sets each defined table's
 * order and filter and saves the main tables. Only the options that are set add behaviour: with
 * none, there is no month, no entry check, no path reset and no intake settling.
 */
#include "cli/CliTables.h"
#include "db/FieldNames.h"

#include "cli/CliCommand.h"
#include "core/AppContext.h"
#include "core/ListFilters.h"
#include "core/LoadDataSets.h"
#include "core/StartupLoading.h"
#include "db/TableError.h"
#include "intake/CameraSearch.h"
#include "intake/IntakeMoveJournal.h"

bool OpenCliTables(AppContext& ctx, const QString& command, const CliTablesOptions& options) {
    if (options.month.isValid())
        ctx.state.entryFilter.month = options.month;
    LoadDataSetsOptions load;
    // The check runs only when both the option and the user's setting are on.
    load.checkEntriesAtStartup = options.checkEntries && ctx.settings.CheckEntriesAtStartup;
    load.applyEntryFilter = [&ctx] { ApplyEntryDateFilter(ctx); };
    load.reimportCameras = [&ctx] { RebuildCameraCatalogue(ctx); };
    if (options.resetTablePaths)
        load.resetTablePaths = [&ctx] { ResetTablePathsToDefaults(ctx); };
    if (LoadDataSets(ctx, load) == LoadDataSetsResult::Quit)
        return false;
    if (options.settleIntake) {
        for (const QString& line : CompleteInterruptedIntake(ctx))
            CliPrint(line);
    }
    Database& db = ctx.db;
    // A TableError from ordering, filtering or saving is printed and logged under the command
    // name, and the command then returns false.
    try {
        if (db.members.IsDefined()) {
            db.members.SetOrder(QStringLiteral("LastName;FirstName"), SortDirection::Ascending);
            ApplyMemberFilter(ctx);
        }
        if (db.entries.IsDefined())
            ApplyEntryDateFilter(ctx);
        if (db.subjects.IsDefined())
            db.subjects.SetOrder(FieldName::CompDate, SortDirection::Descending);
        if (db.categories.IsDefined())
            db.categories.SetOrder(FieldName::CatName, SortDirection::Ascending);
        SaveMainTables(ctx);
    } catch (const TableError& e) {
        CliPrint(e.Message());
        ctx.LogError(command + QStringLiteral(" - ") + e.Message());
        return false;
    }
    return true;
}
