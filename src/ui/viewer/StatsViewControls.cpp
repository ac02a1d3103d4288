/*
 * Adds a View Stats button after the thumbnails button and sets the panel's month-step handler.
 * Both draw the statistics sheet of the chosen month onto the viewer. The trend-line answer given
 * at a click is kept in a shared flag, which the later month steps reuse.
 */
#include "ui/viewer/StatsViewControls.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "reports/CompStatsView.h"
#include "reports/StatsSheet.h"
#include "ui/FlowLayout.h"
#include "ui/main/EntriesPage.h"
#include "ui/main/TfrmMain.h"
#include "ui/main/ViewingPanel.h"
#include "ui/viewer/TfrmFullScreen.h"
#include "viewer/FullScreenViewer.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {
void ShowSheet(AppContext& ctx, TfrmFullScreen& screen, bool trendLine) {
    FullScreenViewer* v = screen.Viewer();
    if (!v)
        return;
    // The sheet size is chosen in order. A visible screen with a non-empty size uses that size;
    // otherwise the viewer's StatsSize is used; if that is empty too, the sheet is drawn at 1024
    // by 768.
    const QSize size = screen.isVisible() && !screen.size().isEmpty() ? screen.size() : v->StatsSize();
    v->ShowStatsSheet(PaintStats(ctx, size.isEmpty() ? QSize(1024, 768) : size, trendLine));
}
} // namespace

void AddStatsViewControls(AppContext& ctx, TfrmMain& main, ViewingPanel& panel, TfrmFullScreen& screen) {
    auto* button = new QPushButton(QStringLiteral("View Stats"), &panel);
    button->setObjectName(QStringLiteral("btnCompStats"));
    button->setToolTip(QStringLiteral("Show the statistics of the selected month full-screen."));
    if (QLayout* row = panel.layout())
        InsertIntoRow(row, row->indexOf(panel.btnThumbnails) + 1, button);
    // ShowTrendLine: the first answer holds for every month step of the view.
    auto trendLine = std::make_shared<bool>(false);
    QObject::connect(button, &QPushButton::clicked, &panel, [&ctx, &main, &screen, trendLine] {
        FullScreenViewer* v = screen.Viewer();
        if (!v || !ctx.db.entries.IsDefined())
            return;
        RunExclusive(ctx.ui, [&] {
            const CompStatsStart start = StartCompStats(ctx);
            // The filter results are refreshed even when the start is declined.
            main.entriesPage()->ShowFilterResults();
            if (!start.show)
                return;
            *trendLine = start.trendLine;
            v->EnterStatsMode();
            ShowSheet(ctx, screen, *trendLine);
        });
    });
    panel.onStatsMonth = [&ctx, &main, &screen, trendLine](int step, bool wheel) {
        // A refused step leaves both the filter results and the sheet as they are.
        if (!StatsMonthStep(ctx, step, wheel))
            return;
        main.entriesPage()->ShowFilterResults();
        ShowSheet(ctx, screen, *trendLine);
    };
}
