/*
 * Creates the title and award tool window, hidden, under the object name ViewingPanel's key filter
 * looks for.
 */
#include "ui/TfrmTitleAward.h"

#include "core/AppContext.h"

TfrmTitleAward::TfrmTitleAward(AppContext& ctx, QWidget* parent) : QWidget(parent, Qt::Tool), ctx_(ctx) {
    setObjectName(QStringLiteral("frmTitleAward"));
    setWindowTitle(QStringLiteral("Arvelle"));
    hide();
}
