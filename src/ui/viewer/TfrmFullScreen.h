#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class AppContext;
class FullScreenViewer;
class QTimer;
class ScreenOverlays;
class TfrmScore;
class TfrmTitleAward;
class TfrmThumbs;
class ViewerHost;

// The full-screen viewer on the projector display: a black borderless window that paints the core
// viewer's picture and passes every key, key up, wheel turn and double-click to it.
class TfrmFullScreen : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFullScreen(AppContext& ctx, QWidget* parent = nullptr);
    ~TfrmFullScreen() override;

    // Creates the core viewer for the main window's side of it.
    void Attach(ViewerHost& host);
    FullScreenViewer* Viewer() const { return viewer_.get(); }
    TfrmThumbs* Thumbs() const { return thumbs_; }

    // Shows the window over `bounds`, above other windows when `topmost`.
    void OpenOn(const QRect& bounds, bool topmost);
    void CloseWindow();
    // The floating title/award window and the score window the overlays show.
    void SetOverlayWindows(TfrmTitleAward* titleAward, TfrmScore* score);
    ScreenOverlays& Overlays() const { return *overlays_; }
    // Draws the test pattern at the window's size over the blank screen (or drops it).
    void ShowTestPattern(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AppContext& ctx_;
    std::unique_ptr<ScreenOverlays> overlays_;
    std::unique_ptr<FullScreenViewer> viewer_;
    QImage testPattern_;
    TfrmThumbs* thumbs_ = nullptr;
};
