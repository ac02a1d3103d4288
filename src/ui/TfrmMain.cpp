#include "ui/TfrmMain.h"

#include "core/AppContext.h"
#include "core/SystemInfo.h"

TfrmMain::TfrmMain(AppContext& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Arvelle - Ver: ") + AppVer());
    resize(898, 696);
}
