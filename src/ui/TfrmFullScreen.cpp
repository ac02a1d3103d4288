#include "ui/TfrmFullScreen.h"

#include "core/AppContext.h"

TfrmFullScreen::TfrmFullScreen(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ctx_(ctx) {
    setObjectName(QStringLiteral("frmFullScreen"));
    setWindowTitle(QStringLiteral("Arvelle"));
    hide();
}
