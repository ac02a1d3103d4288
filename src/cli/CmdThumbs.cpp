// thumbs: the thumbnail view's layout for a display size, with every picture prepared as the view does.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "core/AppContext.h"
#include "viewer/ThumbPictureQueue.h"
#include "viewer/ThumbView.h"
#include "viewer/ViewerHost.h"

#include <QElapsedTimer>

#include <optional>

namespace {
// Five digits a side, as a display size is written.
constexpr int kMaxViewerSide = 99999;

// Checks every option before opening tables, so wrong usage never touches the work folder. It then
// opens the view, prints its geometry and prepares each cell's picture in cell order, timing only
// the preparation.
int RunThumbs(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("thumbs"), arguments);
    const std::optional<QDate> month = args.Month();
    const QString collection = args.Option(QStringLiteral("--collection")).value_or(kAllMonth);
    const std::optional<QString> columnsText = args.Option(QStringLiteral("--columns"));
    const std::optional<QString> sizeText = args.Option(QStringLiteral("--size"));
    args.Positional(0);
    // --month and --size are required; --collection defaults to kAllMonth.
    if (!args.Ok() || !month || !sizeText)
        return args.Usage();
    int columns = 0;
    if (columnsText) {
        bool ok = false;
        columns = columnsText->toInt(&ok);
        // Without --columns, columns stays 0 and the settings keep their own per-row values.
        if (!ok || columns < 1 || columns > 10)
            return args.Usage(QStringLiteral("--columns takes 1 to 10"));
    }
    const QSize viewer = ParseCliSize(*sizeText);
    // An invalid parse, or a side above five digits, is plain wrong usage; a real size under 100
    // on either side gets its own message instead.
    if (!viewer.isValid() || viewer.width() > kMaxViewerSide || viewer.height() > kMaxViewerSide)
        return args.Usage();
    if (viewer.width() < 100 || viewer.height() < 100)
        return args.Usage(QStringLiteral("--size must be at least 100x100"));
    if (!OpenCliTables(ctx, QStringLiteral("thumbs"), {.month = *month}))
        return CliFailed;
    if (columns > 0) {
        // Only for this run: the settings file keeps its value.
        if (collection == kWinnersCollection)
            ctx.settings.WinnerThumbsPerRow = columns;
        else
            ctx.settings.ThumbsPerRow = columns;
    }

    ViewerHost host;
    ThumbView view(ctx, host);
    ThumbRequest request;
    request.selector = collection;
    request.viewer = viewer;
    if (view.ShowThumbs(request) != ThumbOpenResult::Opened)
        return CliFailed;
    const ThumbGeometry& g = view.Geometry();
    // Every picture is prepared to fit this area, which is also the size printed here.
    const QSize area = g.PictureArea();
    CliPrint(QStringLiteral("columns %1 | cell %2x%3 | picture area %4x%5%6")
                 .arg(g.columns)
                 .arg(g.cellWidth)
                 .arg(g.cellHeight)
                 .arg(area.width())
                 .arg(area.height())
                 .arg(g.scrollBar ? QStringLiteral(" | scroll bar") : QString()));

    QStringList paths;
    for (const ThumbCell& c : view.Cells())
        paths << c.Path();
    QElapsedTimer timer;
    timer.start();
    ThumbPictureQueue queue;
    queue.SetCache(ThumbCache(ThumbCacheFolder(ctx.workFolder)));
    // Paths are queued in the order of view.Cells(), so Take(built) returns the picture of the
    // cell the loop is on.
    queue.Start(paths, area);
    int built = 0;
    for (const ThumbCell& c : view.Cells()) {
        const ThumbPicture p = queue.Take(built);
        if (!p.ok()) {
            // A picture that cannot be prepared ends the build, as in the view.
            CliPrint(QStringLiteral("%1 | stopped: %2").arg(c.entryId).arg(p.error));
            break;
        }
        CliPrint(QStringLiteral("%1 | %2,%3 | %4 | %5x%6")
                     .arg(c.entryId)
                     .arg(c.pos.x())
                     .arg(c.pos.y())
                     .arg(QString(c.label).replace(QStringLiteral("&&"), QStringLiteral("&")))
                     .arg(p.image.width())
                     .arg(p.image.height()));
        ++built;
    }
    const qint64 ms = timer.elapsed();
    // FinishBuild is told how many cells got a picture, which is fewer than the cell count when
    // the build stopped early.
    view.FinishBuild(built, false);
    CliPrint(QStringLiteral("%1 cells | pictures prepared in %2 ms").arg(built).arg(ms));
    return CliOk;
}

const CliRegistrar reg{{QStringLiteral("thumbs"),
                        QStringLiteral("thumbs --month YYYY-MM [--collection NAME] [--columns N] --size WxH"),
                        &RunThumbs}};
} // namespace
