#include "ui/ThumbWinnerDisplay.h"

#include "core/AppContext.h"
#include "scoring/GetTopScorers.h"
#include "ui/EntriesPage.h"
#include "ui/TfrmFullScreen.h"
#include "ui/TfrmMain.h"
#include "ui/TfrmThumbs.h"
#include "ui/ViewingPanel.h"
#include "viewer/FullScreenViewer.h"
#include "viewer/ViewerHost.h"

#include <QPushButton>

bool ThumbWinnerDisplay::ViewerOpen() const {
    const FullScreenViewer* v = screen_.Viewer();
    return v && (v->State().ThumbsMode || v->ImageView());
}

bool ThumbWinnerDisplay::AdditionalImagesShown() const {
    const FullScreenViewer* v = screen_.Viewer();
    return v && v->ViewImages();
}

void ThumbWinnerDisplay::Show(AppContext&, WinnerSelection selection, const QString& caption) {
    FullScreenViewer* v = screen_.Viewer();
    TfrmThumbs* thumbs = screen_.Thumbs();
    if (!v || !thumbs)
        return;
    const QString selector = WinnerSelectionName(selection);
    v->SetCollection(selector);
    if (thumbs->ShowThumbs(selector, true))
        thumbs->SetCaption(caption);
}

void ThumbWinnerDisplay::ShowEntriesPage() {
    host_.ShowEntriesPage();
}

void ShowWinnersOutcome(AppContext& ctx, EntriesPage& page, WinnersOutcome outcome) {
    if (outcome != WinnersOutcome::Battle) {
        page.Refresh();
        return;
    }
    // The list shows the battle set until the votes are in: re-filtering would bring the month back.
    page.ShowFilterResults();
    page.ShowEntryCount(ctx.db.entries.RecordCount());
}

void ConnectWinnersButton(AppContext& ctx, TfrmMain& main, ViewingPanel& panel) {
    auto* button = main.findChild<QPushButton*>(QStringLiteral("btnWinners"));
    if (!button)
        return;
    // The button's first handler listed the sets in a report box; the view shows them now.
    QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(button, &QPushButton::clicked, button, [&ctx, &main, &panel] {
        // The same run as the viewer's W key (with phone voting beside it when on).
        ShowWinnersOutcome(ctx, *main.entriesPage(), panel.RunWinners());
    });
}
