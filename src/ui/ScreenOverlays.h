#pragma once

#include "viewer/TitleBoxAnimation.h"
#include "viewer/ViewerOverlays.h"

#include <QImage>
#include <QTimer>

class AppContext;
class FullScreenViewer;
class QPainter;
class QWidget;
class TfrmScore;
class TfrmTitleAward;

// What the viewer window shows over the picture: the title/award box (its own panel or the floating
// window), the score window and the banner pages, all drawn by the core and only shown here.
class ScreenOverlays : public ViewerOverlays {
public:
    ScreenOverlays(AppContext& ctx, QWidget& screen);
    ~ScreenOverlays() override;

    void SetViewer(FullScreenViewer* viewer);
    // The windows that live for the whole run; either may be null.
    void SetWindows(TfrmTitleAward* titleAward, TfrmScore* score);

    void ShowTitle(const QString& text, bool flagged) override;
    void HideTitle() override;
    void ShowAwardBox(int memberId, int score, const QString& message, const QString& award,
                      const QString& category) override;
    void ShowBanner(const BannerRequest& banner) override;
    void CloseBanner() override;
    void ShowScoreWindow(bool shown) override;
    void ShowRefusal(const QString& text, bool banner) override;

    // After every change of the viewer: the score window follows the capture.
    void Refresh();
    // Draws the banner page or the title panel over the viewer's picture.
    void Paint(QPainter& p, bool bannerVisible);

    TitleBoxAnimation& Title() { return title_; }
    const QImage& BannerPage() const { return banner_; }
    QTimer& BannerTimer() { return bannerTimer_; }
    // The refused-mark banner on the viewer (null when none).
    const QImage& RefusalNote() const { return refusal_; }

private:
    void TitleChanged();
    void RefreshScore();

    AppContext& ctx_;
    QWidget& screen_;
    FullScreenViewer* viewer_ = nullptr;
    TfrmTitleAward* titleAward_ = nullptr;
    TfrmScore* score_ = nullptr;
    TitleBoxAnimation title_;
    QImage banner_;
    QTimer bannerTimer_;
    QImage refusal_;
    QTimer refusalTimer_;
    bool scoreShown_ = false;
};
