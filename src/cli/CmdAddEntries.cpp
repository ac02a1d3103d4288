// add-entries --month YYYY-MM FOLDER: "Add Entries" for that month with FOLDER as the chosen folder.
// search-cameras: "Search for Cameras".
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "intake/AddEntries.h"
#include "intake/CameraSearch.h"
#include "viewer/IntakeCacheFill.h"
#include "viewer/ThumbCacheFill.h"

#include <QDate>

#include <cstdio>

namespace {

// The month's thumbnails and viewer pictures are made before the command returns, so that a month added
// by a script is as ready for competition night as one added in the desktop program. Progress goes to
// standard error, which scripts leave to the terminal.
void FillCachesBeforeExit(const AppContext& ctx) {
    ThumbCacheFill fill(ThumbCache(ThumbCacheFolder(ctx.workFolder)));
    FillIntakeCaches(fill, ctx, EntryPicturePaths(ctx.db.entries));
    int shown = -1;
    for (;;) {
        const bool finished = fill.WaitForDone(1000);
        if (fill.Done() != shown) {
            shown = fill.Done();
            std::fprintf(stderr, "Caching pictures: %d of %d\n", shown, fill.Queued());
        }
        if (finished)
            break;
    }
}

int RunAddEntries(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("add-entries"), arguments);
    const std::optional<QDate> month = args.Month();
    const QStringList folder = args.Positional(1);
    if (!args.Ok() || !month)
        return args.Usage();
    // The operation checks the entry files itself.
    if (!OpenCliTables(ctx, QStringLiteral("add-entries"), {.month = *month, .checkEntries = false}))
        return CliFailed;
    QueueCliChoice(ctx.ui, folder.first());
    const AddEntriesResult result = AddEntries(ctx);
    if (result.added > 0)
        FillCachesBeforeExit(ctx);
    if (result.outcome == AddEntriesOutcome::Added)
        CliPrint(QStringLiteral("Added: ") + QString::number(result.added));
    return result.Failed() ? CliFailed : CliOk;
}

int RunSearchCameras(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("search-cameras"), arguments);
    args.Positional(0);
    if (!args.Ok())
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("search-cameras"), {.checkEntries = false}))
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
