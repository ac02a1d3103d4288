// thumbs: the thumbnail view's layout for a display size, with every picture prepared as the view does.
#include "cli/CliCommand.h"
#include "core/AppContext.h"
#include "db/ListFilters.h"
#include "db/LoadDataSets.h"
#include "viewer/ThumbPictureQueue.h"
#include "viewer/ThumbView.h"
#include "viewer/ViewerHost.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace {
int RunThumbs(AppContext& ctx, const QStringList& args) {
    QString month;
    QString collection = kAllMonth;
    QString size;
    int columns = 0;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == QLatin1String("--month") && i + 1 < args.size()) {
            month = args.at(++i);
        } else if (a == QLatin1String("--collection") && i + 1 < args.size()) {
            collection = args.at(++i);
        } else if (a == QLatin1String("--size") && i + 1 < args.size()) {
            size = args.at(++i);
        } else if (a == QLatin1String("--columns") && i + 1 < args.size()) {
            bool ok = false;
            columns = args.at(++i).toInt(&ok);
            if (!ok || columns < 1 || columns > 10) {
                CliPrint(QStringLiteral("--columns takes 1 to 10"));
                return CliUsage;
            }
        } else {
            return CliUsage;
        }
    }
    static const QRegularExpression monthRe(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    static const QRegularExpression sizeRe(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch m = monthRe.match(month.trimmed());
    const QRegularExpressionMatch s = sizeRe.match(size.trimmed());
    if (!m.hasMatch() || !QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1).isValid() || !s.hasMatch())
        return CliUsage;
    const QSize viewer(s.captured(1).toInt(), s.captured(2).toInt());
    if (viewer.width() < 100 || viewer.height() < 100) {
        CliPrint(QStringLiteral("--size must be at least 100x100"));
        return CliUsage;
    }
    ctx.state.entryFilter.month = QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1);
    if (LoadDataSets(ctx, {.applyEntryFilter = [&ctx] { ApplyEntryDateFilter(ctx); }}) !=
        LoadDataSetsResult::Ready)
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
    view.FinishBuild(built, false);
    CliPrint(QStringLiteral("%1 cells | pictures prepared in %2 ms").arg(built).arg(ms));
    return CliOk;
}

const CliRegistrar reg{{QStringLiteral("thumbs"),
                        QStringLiteral("thumbs --month YYYY-MM [--collection NAME] [--columns N] --size WxH"),
                        &RunThumbs}};
} // namespace
