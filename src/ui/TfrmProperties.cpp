#include "ui/TfrmProperties.h"

#include "core/AppContext.h"

TfrmProperties::TfrmProperties(AppContext& ctx, QWidget* parent) : QWidget(parent, Qt::Tool), ctx_(ctx) {
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(QStringLiteral("Arvelle"));
    hide();
}
