// arvelle [--workdir DIR]: the desktop program.
#include "core/AppContext.h"
#include "core/WorkFolder.h"
#include "ui/QtUi.h"
#include "ui/TfrmMain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Arvelle"));
    QApplication::setApplicationDisplayName(QStringLiteral("Arvelle"));

    QStringList args = app.arguments().mid(1);
    const QString workdir = TakeWorkdirOption(args);

    QtUi ui;
    AppContext ctx(ResolveWorkFolder(workdir), ui);
    TfrmMain main(ctx);
    main.show();
    return app.exec();
}
