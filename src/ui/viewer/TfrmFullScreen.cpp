/*
 * The full-screen window the viewer paints into: frameless, opaque, without a cursor, and hidden
 * until opened. Until Attach runs, painting only fills black and input is ignored. Attach builds
 * the viewer on a cached picture source, hands it to the overlays and creates the thumbnails
 * window. The viewer's change callback then refreshes the overlays, the thumbnails and the window.
 * Keys, the wheel and double-clicks go to the viewer, and a resize passes the new area on.
 */
#include "ui/viewer/TfrmFullScreen.h"

#include "core/AppContext.h"
#include "ui/viewer/ScreenOverlays.h"
#include "ui/viewer/TfrmThumbs.h"
#include "viewer/DisplayCache.h"
#include "viewer/FullScreenViewer.h"
#include "viewer/TestPattern.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

TfrmFullScreen::TfrmFullScreen(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), ctx_(ctx) {
    setObjectName(QStringLiteral("frmFullScreen"));
    setWindowTitle(QStringLiteral("Arvelle"));
    setAutoFillBackground(false);
    // The paint event fills the whole rectangle black each time, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::BlankCursor);
    overlays_ = std::make_unique<ScreenOverlays>(ctx, *this);
    hide();
}

TfrmFullScreen::~TfrmFullScreen() = default;

void TfrmFullScreen::Attach(ViewerHost& host) {
    viewer_ = std::make_unique<FullScreenViewer>(
        ctx_, host, *overlays_, CachedPictureSource(DisplayCache(DisplayCacheFolder(ctx_.workFolder))));
    overlays_->SetViewer(viewer_.get());
    // A move onto a picture still being prepared waits for it under the busy cursor; the cursor is hidden
    // over the viewer again afterwards.
    viewer_->Pictures().onWait = [](bool waiting) {
        if (waiting)
            QApplication::setOverrideCursor(Qt::BusyCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    // The thumbnails window is created after the viewer, because it takes the viewer by reference.
    thumbs_ = new TfrmThumbs(ctx_, host, *viewer_, this);
    viewer_->onChanged = [this] {
        overlays_->Refresh();
        thumbs_->SyncWithViewer();
        update();
    };
}

void TfrmFullScreen::OpenOn(const QRect& bounds, bool topmost) {
    // Changing a window flag hides a visible widget in Qt, so show follows.
    setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    // An invalid rectangle keeps the current geometry.
    if (bounds.isValid())
        setGeometry(bounds);
    show();
    raise();
    activateWindow();
    setFocus();
    update();
}

void TfrmFullScreen::SetOverlayWindows(TfrmTitleAward* titleAward, TfrmScore* score) {
    overlays_->SetWindows(titleAward, score);
}

void TfrmFullScreen::ShowTestPattern(bool on) {
    if (!on) {
        testPattern_ = QImage();
        update();
        return;
    }
    // The photograph is built once per process and reused for every pattern.
    static const QImage photograph = TestPhotograph();
    testPattern_ = DrawTestPattern(size(), photograph);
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
    // While the banner is visible, it replaces both the picture and the pattern.
    if (viewer_->State().BannerVisible) {
        overlays_->Paint(p, true);
        return;
    }
    if (!testPattern_.isNull()) {
        // The pattern stays until the blank screen is left.
        if (viewer_->State().BlankscreenMode && testPattern_.size() == size()) {
            p.drawImage(0, 0, testPattern_);
            return;
        }
        // Leaving blank-screen mode, or a change of size, drops the pattern for good.
        testPattern_ = QImage();
    }
    // On a 1920-pixel-wide window, a 1600-pixel picture starts at x 160 and a 2400-pixel one
    // starts at x -240.
    const QImage picture = viewer_->Picture();
    // Pictures smaller than the area (when they are not stretched) are centred; larger ones are shown from
    // their centre too.
    if (!picture.isNull())
        p.drawImage(QPoint((width() - picture.width()) / 2, (height() - picture.height()) / 2), picture);
    overlays_->Paint(p, false);
}

void TfrmFullScreen::keyPressEvent(QKeyEvent* event) {
    if (viewer_)
        viewer_->ScreenKeyDown(event->key(), event->modifiers());
    // Accepting the event stops it from travelling on to the parent.
    event->accept();
}

void TfrmFullScreen::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeated releases are dropped, so a held key sends a single release.
    if (viewer_ && !event->isAutoRepeat())
        viewer_->ScreenKeyUp(event->key());
    event->accept();
}

void TfrmFullScreen::wheelEvent(QWheelEvent* event) {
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
    if (thumbs_)
        thumbs_->SyncWithViewer();
    // The viewer's image area always follows the window's size.
    if (viewer_)
        viewer_->SetImageArea(size());
    // The pattern is drawn for the display's exact size.
    if (!testPattern_.isNull() && testPattern_.size() != size())
        ShowTestPattern(true);
}
