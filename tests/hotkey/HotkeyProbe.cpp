// hotkey_probe: the desktop program's main window on a real X server, for the hotkey test.
//   hotkey_probe upload WORKDIR   the window with the points upload switched on for March 2026; prints
//                                 "panel: " + the hotkey panel's text, then "clipboard: " + each copy
//   hotkey_probe focus            a window of another client that takes the focus; prints "focused"
//   hotkey_probe clipboard        prints the X clipboard's text, as any other client reads it
#include "core/AppContext.h"
#include "core/ListFilters.h"
#include "core/SettingsFile.h"
#include "ui/QtUi.h"
#include "ui/main/TfrmMain.h"
#include "ui/website/PointsUploadControl.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

void Print(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Answers every question Yes, as the secretary would, and says what it was asked.
class ProbeUi : public QtUi {
public:
    MsgButton Ask(const QString& text, const QString&, MsgButtons buttons, MsgButton defaultButton,
                  MsgIcon) override {
        Print(QStringLiteral("ask: ") + text);
        return buttons == MsgButtons::YesNo ? MsgButton::Yes : defaultButton;
    }
};

int Upload(QApplication& app, const QString& workdir) {
    ProbeUi ui;
    AppContext ctx(workdir.endsWith('/') ? workdir : workdir + '/', ui);
    LoadSettings(ctx);
    TfrmMain main(ctx, nullptr);
    ui.SetMainWindow(&main);
    main.show();
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &app,
                     [] { Print(QStringLiteral("clipboard: ") + QGuiApplication::clipboard()->text()); });
    auto* poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [&] {
        if (main.StartingUp())
            return;
        poll->stop();
        ctx.state.entryFilter.month = QDate(2026, 3, 1);
        ApplyEntryDateFilter(ctx);
        main.pointsUpload()->pnlHK_DClick();
        Print(QStringLiteral("panel: ") + main.pointsUpload()->StatePanel()->text());
        Print(QStringLiteral("height: ") + QString::number(main.height()));
    });
    poll->start(50);
    return app.exec();
}

int Focus(QApplication& app) {
    QWidget w;
    w.setWindowTitle(QStringLiteral("browser"));
    w.resize(300, 200);
    w.show();
    w.activateWindow();
    auto* poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [&] {
        if (QGuiApplication::focusWindow()) {
            poll->stop();
            Print(QStringLiteral("focused"));
        }
    });
    poll->start(20);
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == QLatin1String("upload") && args.size() == 2)
        return Upload(app, args.at(1));
    if (mode == QLatin1String("focus"))
        return Focus(app);
    if (mode == QLatin1String("clipboard")) {
        Print(QGuiApplication::clipboard()->text());
        return 0;
    }
    std::fprintf(stderr, "usage: hotkey_probe upload WORKDIR | focus | clipboard\n");
    return 2;
}
