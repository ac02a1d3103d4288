// add-entries --month YYYY-MM FOLDER: "Add Entries" for that month with FOLDER as the chosen folder.
// search-cameras: "Search for Cameras".
#include "cli/CliCommand.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "db/ListFilters.h"
#include "db/LoadDataSets.h"
#include "intake/AddEntries.h"
#include "intake/CameraSearch.h"

#include <QDate>

namespace {

bool LoadTables(AppContext& ctx) {
    LoadDataSetsOptions options;
    options.checkEntriesAtStartup = false;
    options.reimportCameras = [&ctx] { RebuildCameraCatalogue(ctx); };
    if (LoadDataSets(ctx, options) == LoadDataSetsResult::Quit)
        return false;
    try {
        SaveMainTables(ctx);
    } catch (const TableError& e) {
        CliPrint(e.Message());
        ctx.LogError(QStringLiteral("add-entries - ") + e.Message());
        return false;
    }
    return true;
}

int RunAddEntries(AppContext& ctx, const QStringList& args) {
    const QString usage = QStringLiteral("usage: arvelle-cli add-entries --month YYYY-MM FOLDER");
    if (args.size() != 3 || args[0] != QLatin1String("--month")) {
        CliPrint(usage);
        return CliUsage;
    }
    const QDate month = QDate::fromString(args[1] + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!month.isValid()) {
        CliPrint(QStringLiteral("Not a month: ") + args[1]);
        CliPrint(usage);
        return CliUsage;
    }
    if (!LoadTables(ctx))
        return CliFailed;
    ctx.state.entryFilter.month = month;
    ApplyEntryDateFilter(ctx);
    if (auto* cli = dynamic_cast<CliUi*>(&ctx.ui))
        cli->QueueChoice(args[2]);
    const AddEntriesResult result = AddEntries(ctx);
    if (result.outcome == AddEntriesOutcome::Added)
        CliPrint(QStringLiteral("Added: ") + QString::number(result.added));
    return result.Failed() ? CliFailed : CliOk;
}

int RunSearchCameras(AppContext& ctx, const QStringList& args) {
    if (!args.isEmpty()) {
        CliPrint(QStringLiteral("usage: arvelle-cli search-cameras"));
        return CliUsage;
    }
    if (!LoadTables(ctx))
        return CliFailed;
    const CameraSearchResult result = SearchForCameras(ctx);
    if (!result.ran)
        return CliFailed;
    CliPrint(QStringLiteral("Entries: ") + QString::number(result.entries) + QStringLiteral(", cameras: ") +
             QString::number(ctx.db.cameras.TotalCount()));
    return result.saved ? CliOk : CliFailed;
}

const CliRegistrar addReg{
    {QStringLiteral("add-entries"), QStringLiteral("add-entries --month YYYY-MM FOLDER"), &RunAddEntries}};
const CliRegistrar searchReg{
    {QStringLiteral("search-cameras"), QStringLiteral("search-cameras"), &RunSearchCameras}};

} // namespace
