/*
 * A floating, frameless, always-on-top tool window that shows a ready-drawn box image at a given
 * place and opacity without taking focus or showing a cursor. ShowBox keeps a copy of the image
 * and fits the window to it, paintEvent draws that copy at the top-left, and HideBox hides the
 * window and sets the opacity back to full.
 */
#include "ui/viewer/TfrmTitleAward.h"

#include "core/AppContext.h"

#include <QPainter>

TfrmTitleAward::TfrmTitleAward(AppContext& ctx, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      ctx_(ctx) {
    setObjectName(QStringLiteral("frmTitleAward"));
    setWindowTitle(QStringLiteral("Arvelle"));
    // The viewer keeps the keyboard while the box is up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The window is always sized to the box, so the drawn image covers every pixel and Qt need not
    // clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::BlankCursor);
    hide();
}

void TfrmTitleAward::ShowBox(const QImage& box, const QPoint& topLeft, int opacity) {
    // A null image stands for no box, so the window is hidden instead.
    if (box.isNull()) {
        HideBox();
        return;
    }
    box_ = box;
    // Geometry is only set when it changes, so repeated calls during a fade do little more than
    // step the opacity.
    if (geometry() != QRect(topLeft, box.size()))
        setGeometry(QRect(topLeft, box.size()));
    // Clamped to 0..255 and scaled to 0..1, so 128 gives about 0.50 and 300 gives 1.0.
    setWindowOpacity(qBound(0, opacity, 255) / 255.0);
    if (!isVisible())
        show();
    update();
}

void TfrmTitleAward::HideBox() {
    if (isVisible())
        hide();
    setWindowOpacity(1.0);
}

void TfrmTitleAward::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, box_);
}
