#pragma once

#include <QString>
#include <QStringList>

class Ui;

// A full-screen page shown before a collection or for a pause.
struct BannerRequest {
    QString caption;
    QString description;
    QString theme;
    int autoCloseTime = 0; // ms; 0 or less waits until dismissed
    bool displayBorder = false;
};

// What the viewer draws over the picture: the title/award box, the score window and the banners. The
// viewer decides when; the boxes decide how they look and animate. A box that hides by itself (its hide
// timer) tells the viewer through FullScreenViewer::TitleHidden(), a banner that closes by itself through
// FullScreenViewer::CloseBanner().
class ViewerOverlays {
public:
    virtual ~ViewerOverlays() = default;

    virtual void ShowTitle(const QString& text, bool flagged) = 0;
    virtual void HideTitle() = 0;
    // Score -1 shows none; a non-blank message is shown alone and stays.
    virtual void ShowAwardBox(int memberId, int score, const QString& message, const QString& award,
                              const QString& category) = 0;
    virtual void ShowBanner(const BannerRequest& banner) = 0;
    virtual void CloseBanner() = 0;
    virtual void ShowScoreWindow(bool shown) = 0;
    // A mark was refused ("Invalid score (0 .. 30)"). The score window shows it while the capture blinks;
    // `banner` asks for a short banner on the viewer as well, for an operator without a score window.
    virtual void ShowRefusal(const QString& text, bool banner) {
        (void)text;
        (void)banner;
    }
};

// Until the boxes are drawn, the status texts say what would be shown.
class StatusOverlays : public ViewerOverlays {
public:
    explicit StatusOverlays(Ui& ui) : ui_(ui) {}

    void ShowTitle(const QString& text, bool flagged) override;
    void HideTitle() override {}
    void ShowAwardBox(int memberId, int score, const QString& message, const QString& award,
                      const QString& category) override;
    void ShowBanner(const BannerRequest& banner) override;
    void CloseBanner() override {}
    void ShowScoreWindow(bool shown) override;
    void ShowRefusal(const QString& text, bool banner) override;

    // Texts said since the last Take(), for the command line's key lines.
    QStringList Take();
    // The last banner asked for.
    BannerRequest lastBanner;

private:
    void Say(const QString& text);
    Ui& ui_;
    QStringList said_;
    bool scoreShown_ = false;
};
