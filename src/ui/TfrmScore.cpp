#include "ui/TfrmScore.h"

#include "core/AppContext.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

TfrmScore::TfrmScore(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), ctx_(ctx) {
    setObjectName(QStringLiteral("frmScore"));
    setWindowTitle(QStringLiteral("Scores - Multiple Judges"));
    // Marks are typed into the viewer: showing the window must not take the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

QPoint TfrmScore::KeptInside(QPoint pos, QSize size, const QRect& desktop) {
    if (!desktop.isValid())
        return pos;
    const int x = qMax(desktop.left() + 4, qMin(pos.x(), desktop.right() + 1 - 4 - size.width()));
    const int y = qMax(desktop.top() + 4, qMin(pos.y(), desktop.bottom() + 1 - 4 - size.height()));
    return {x, y};
}

void TfrmScore::ShowPanel(const QImage& panel) {
    if (panel.isNull()) {
        HidePanel();
        return;
    }
    panel_ = panel;
    if (size() != panel.size())
        setFixedSize(panel.size());
    QRect desktop;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        desktop = s->virtualGeometry();
    const Settings& st = ctx_.settings;
    const QPoint remembered = st.ScoreFormLastXPos >= 0 && st.ScoreFormLastYPos >= 0
                                  ? QPoint(st.ScoreFormLastXPos, st.ScoreFormLastYPos)
                                  : desktop.topLeft() + QPoint(40, 40);
    placing_ = true;
    move(KeptInside(remembered, frameGeometry().size(), desktop));
    if (!isVisible())
        show();
    placing_ = false;
    // Where it is shown is where it comes back, after a restart too (written on exit), dragged or not.
    ctx_.settings.ScoreFormLastXPos = x();
    ctx_.settings.ScoreFormLastYPos = y();
    update();
}

void TfrmScore::HidePanel() {
    if (isVisible())
        hide();
}

void TfrmScore::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Where the operator drags it is where it comes back.
    if (!placing_ && isVisible()) {
        ctx_.settings.ScoreFormLastXPos = x();
        ctx_.settings.ScoreFormLastYPos = y();
    }
}

void TfrmScore::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, panel_);
}
