/*
 * Draws and times the overlays on the projector window: the banner page, the refusal note, the
 * title or award box and the score panel. A FullScreenViewer, set after construction, supplies the
 * state that decides what shows. The title object owns the text box and calls back when it changes
 * or hides. The score and title-award windows, also set later, show what is not painted on the
 * screen itself. Show and close calls replace stored images and ask for a repaint; Paint draws
 * them, and a visible banner hides everything else.
 */
#include "ui/ScreenOverlays.h"

#include "core/AppContext.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "ui/TfrmScore.h"
#include "ui/TfrmTitleAward.h"
#include "viewer/AwardBoxText.h"
#include "viewer/BannerPage.h"
#include "viewer/FullScreenViewer.h"
#include "viewer/RefusalNote.h"
#include "viewer/ScorePanel.h"

#include <QPainter>
#include <QWidget>

ScreenOverlays::ScreenOverlays(AppContext& ctx, QWidget& screen)
    : ctx_(ctx), screen_(screen), title_(ctx.settings) {
    // Single-shot, and restarted by each new banner.
    bannerTimer_.setSingleShot(true);
    // A coarse timer may fire a few per cent early; the banner stays its whole time.
    bannerTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&bannerTimer_, &QTimer::timeout, &screen_, [this] {
        // The timeout only asks the viewer to close the banner; without a viewer it does nothing.
        if (viewer_)
            viewer_->CloseBanner();
    });
    refusalTimer_.setSingleShot(true);
    QObject::connect(&refusalTimer_, &QTimer::timeout, &screen_, [this] {
        // When the note's time is up, its image is cleared and the screen repaints without it.
        refusal_ = QImage();
        screen_.update();
    });
    title_.onChanged = [this] { TitleChanged(); };
    title_.onHidden = [this] {
        if (viewer_)
            viewer_->TitleHidden();
    };
}

ScreenOverlays::~ScreenOverlays() = default;

void ScreenOverlays::SetViewer(FullScreenViewer* viewer) {
    viewer_ = viewer;
    // The title counts as over an image only in full-screen mode outside thumbnails. The lambda
    // reads viewer_ at each call, so a later SetViewer takes effect.
    title_.imageView = [this] {
        return viewer_ && viewer_->State().FullscreenMode && !viewer_->State().ThumbsMode;
    };
}

void ScreenOverlays::SetWindows(TfrmTitleAward* titleAward, TfrmScore* score) {
    titleAward_ = titleAward;
    score_ = score;
}

void ScreenOverlays::ShowTitle(const QString& text, bool flagged) {
    // The title is laid out for the screen's current width.
    title_.Show(text, flagged, ctx_.settings.TitleDisplayTime, screen_.width());
}

void ScreenOverlays::HideTitle() {
    title_.Hide();
}

void ScreenOverlays::ShowAwardBox(int memberId, int score, const QString& message, const QString& award,
                                  const QString& category) {
    const AwardBoxText t = MakeAwardBoxText(ctx_, memberId, score, message, award, category);
    // An empty award text shows nothing. Otherwise the box uses the award's own display time and
    // is never flagged.
    if (t.text.isEmpty())
        return;
    title_.Show(t.text, false, t.displayTime, screen_.width());
}

void ScreenOverlays::ShowBanner(const BannerRequest& banner) {
    // The title is dropped at once, so it does not stay over the banner.
    title_.HideNow();
    banner_ = DrawBannerPage(screen_.size(), banner, ctx_.settings.ShowCategoryDescriptionOnBanner);
    // A new banner restarts the timer; an auto-close time of zero or less, in milliseconds, leaves
    // the banner up until it is closed.
    bannerTimer_.stop();
    if (banner.autoCloseTime > 0)
        bannerTimer_.start(banner.autoCloseTime);
    screen_.update();
}

void ScreenOverlays::CloseBanner() {
    bannerTimer_.stop();
    banner_ = QImage();
    screen_.update();
}

void ScreenOverlays::ShowScoreWindow(bool shown) {
    scoreShown_ = shown;
    RefreshScore();
}

void ScreenOverlays::ShowRefusal(const QString& text, bool banner) {
    // The score panel is refreshed in both cases; only a banner refusal also draws a note, held
    // for kRefusalNoteMs.
    RefreshScore();
    if (!banner)
        return;
    refusal_ = DrawRefusalNote(text, ctx_.settings);
    refusalTimer_.start(kRefusalNoteMs);
    screen_.update();
}

void ScreenOverlays::Refresh() {
    RefreshScore();
}

void ScreenOverlays::RefreshScore() {
    if (!score_)
        return;
    // The panel is hidden unless it is wanted, a viewer exists, the viewer is showing the score
    // and no banner is up.
    if (!scoreShown_ || !viewer_ || !viewer_->State().ShowingScore || viewer_->State().BannerVisible) {
        score_->HidePanel();
        return;
    }
    QString mark;
    QString pos;
    // An EntryOnScreen of 0 means no entry, and mark and position stay empty.
    if (const qint64 id = viewer_->State().EntryOnScreen) {
        Table& e = ctx_.db.entries;
        TableWalk walk(e);
        // Clearing the filter lets Locate find the entry even when the current filter hides it.
        e.ClearFilter();
        if (e.Locate({{FieldName::EntryID, id}})) {
            mark = e.AsString(FieldName::Mark);
            pos = e.AsString(FieldName::MonthPos);
        }
    }
    // The panel layout is rebuilt from the judges and settings on each refresh, then drawn with
    // the viewer's capture.
    const ScorePanelLayout layout = SetupScorePanel(ctx_.judges, ctx_.settings.MaxScore, ctx_.settings);
    score_->ShowPanel(DrawScorePanel(layout, ScorePanelContentsFor(viewer_->Capture(), mark, pos)));
}

void ScreenOverlays::TitleChanged() {
    // A window-based title shows in the floating title-award window at the title's global position
    // and opacity. Otherwise that window is hidden and the screen repaints, so that Paint draws
    // the box.
    const bool window = title_.UsesWindow();
    if (titleAward_) {
        if (window && title_.Visible()) {
            titleAward_->ShowBox(title_.Image(), screen_.mapToGlobal(title_.Layout().topLeft),
                                 title_.Opacity());
        } else {
            titleAward_->HideBox();
        }
    }
    screen_.update();
}

void ScreenOverlays::Paint(QPainter& p, bool bannerVisible) {
    // While the banner is up only the banner is drawn, and nothing at all if its image is null.
    if (bannerVisible) {
        if (!banner_.isNull())
            p.drawImage(0, 0, banner_);
        return;
    }
    if (!refusal_.isNull())
        p.drawImage(RefusalNotePosition(screen_.size(), refusal_.size()), refusal_);
    // Without the floating window (or when sliding) the box is the viewer's own panel.
    if (title_.Visible() && (!title_.UsesWindow() || !titleAward_)) {
        const QImage box = title_.Image();
        // The box is cropped to the panel's current height, counted from its top.
        const int h = qMin(box.height(), title_.PanelHeight());
        p.drawImage(title_.Layout().topLeft, box, QRect(0, 0, box.width(), h));
    }
}
