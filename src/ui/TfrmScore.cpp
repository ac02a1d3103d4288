#include "ui/TfrmScore.h"

#include "core/AppContext.h"

TfrmScore::TfrmScore(AppContext& ctx, QWidget* parent) : QWidget(parent, Qt::Tool), ctx_(ctx) {
    setObjectName(QStringLiteral("frmScore"));
    setWindowTitle(QStringLiteral("Arvelle"));
    hide();
}
