/*
 * Draws the full-screen viewer window and passes its input to the FullScreenViewer. Attach builds
 * the viewer and the thumbnails and connects them to the window; until it is called, painting
 * shows only black and input is ignored. The viewer's changes go to the thumbnails and trigger a
 * repaint. The local overlay class records each banner's caption for paintEvent and closes timed
 * banners through the viewer. OpenOn and CloseWindow show and hide the window.
 */
#include "ui/TfrmFullScreen.h"

#include "core/AppContext.h"
#include "ui/TfrmThumbs.h"
#include "viewer/FullScreenViewer.h"
#include "viewer/ViewerOverlays.h"
#include "viewer/ViewerPictureSource.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

// Until the title, award and score boxes are drawn, the status texts say what they would show; banners
// get a plain caption page, and those that close by themselves do so on a timer.
class ScreenOverlays : public StatusOverlays {
public:
    // The timer is a child of the window, so Qt deletes it with the window; it fires only once per
    // start.
    ScreenOverlays(Ui& ui, QWidget* owner) : StatusOverlays(ui), timer_(new QTimer(owner)) {
        timer_->setSingleShot(true);
    }
    void ShowBanner(const BannerRequest& banner) override {
        StatusOverlays::ShowBanner(banner);
        caption = banner.caption;
        // A new banner cancels the previous banner's close timer; it is restarted only for an
        // auto-close time above zero, otherwise the banner stays until it is closed.
        timer_->stop();
        if (banner.autoCloseTime > 0)
            timer_->start(banner.autoCloseTime);
    }
    void CloseBanner() override {
        timer_->stop();
        caption.clear();
    }
    QTimer* Timer() const { return timer_; }
    QString caption;

private:
    QTimer* timer_;
};

TfrmFullScreen::TfrmFullScreen(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), ctx_(ctx) {
    setObjectName(QStringLiteral("frmFullScreen"));
    setWindowTitle(QStringLiteral("Arvelle"));
    setAutoFillBackground(false);
    // paintEvent fills the whole rectangle with black first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::BlankCursor);
    overlays_ = std::make_unique<ScreenOverlays>(ctx.ui, this);
    // The window stays hidden until OpenOn.
    hide();
}

TfrmFullScreen::~TfrmFullScreen() = default;

void TfrmFullScreen::Attach(ViewerHost& host) {
    viewer_ = std::make_unique<FullScreenViewer>(ctx_, host, *overlays_, PrepareViewerPicture);
    thumbs_ = new TfrmThumbs(ctx_, host, *viewer_, this);
    // The thumbnails follow the viewer before the repaint is queued.
    viewer_->onChanged = [this] {
        thumbs_->SyncWithViewer();
        update();
    };
    // The timeout closes the banner through the viewer, so the viewer's own state learns that the
    // banner is gone.
    connect(overlays_->Timer(), &QTimer::timeout, this, [this] { viewer_->CloseBanner(); });
}

void TfrmFullScreen::OpenOn(const QRect& bounds, bool topmost) {
    // Changing a window flag hides the window in Qt, which is why show() follows.
    setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    // Invalid bounds keep the current geometry.
    if (bounds.isValid())
        setGeometry(bounds);
    show();
    raise();
    activateWindow();
    setFocus();
    update();
}

void TfrmFullScreen::CloseWindow() {
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    hide();
}

void TfrmFullScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!viewer_)
        return;
    if (viewer_->State().BannerVisible) {
        QFont f(QStringLiteral("Calibri"));
        // The caption is one eleventh of the window height: 98 pixels on a 1080 pixel screen, and
        // at least 2.
        f.setPixelSize(qMax(2, height() / 11));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, overlays_->caption);
        return;
    }
    const QImage picture = viewer_->Picture();
    if (picture.isNull())
        return;
    // Pictures smaller than the area (when they are not stretched) are centred; larger ones are shown from
    // their centre too.
    const QPoint at((width() - picture.width()) / 2, (height() - picture.height()) / 2);
    p.drawImage(at, picture);
}

void TfrmFullScreen::keyPressEvent(QKeyEvent* event) {
    if (viewer_)
        viewer_->ScreenKeyDown(event->key(), event->modifiers());
    event->accept();
}

void TfrmFullScreen::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeated releases are skipped, so the viewer gets one key-up per real release while key
    // presses still repeat.
    if (viewer_ && !event->isAutoRepeat())
        viewer_->ScreenKeyUp(event->key());
    event->accept();
}

void TfrmFullScreen::wheelEvent(QWheelEvent* event) {
    // Only the vertical wheel delta is passed on.
    if (viewer_)
        viewer_->MouseWheel(event->angleDelta().y());
    event->accept();
}

void TfrmFullScreen::mouseDoubleClickEvent(QMouseEvent* event) {
    if (viewer_)
        viewer_->DoubleClick();
    event->accept();
}

void TfrmFullScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The thumbnails resync before the viewer learns the new image area.
    if (thumbs_)
        thumbs_->SyncWithViewer();
    if (viewer_)
        viewer_->SetImageArea(size());
}
