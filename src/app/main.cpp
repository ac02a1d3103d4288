// arvelle [--workdir DIR]: the desktop program.
#include "admin/DemoMonth.h"
#include "admin/Welcome.h"
#include "core/AppContext.h"
#include "core/FirstStart.h"
#include "core/HeapTuning.h"
#include "core/SettingsFile.h"
#include "core/SystemInfo.h"
#include "core/UpdateCheck.h"
#include "core/WindowPlacement.h"
#include "core/WorkFolder.h"
#include "core/WorkFolderAccess.h"
#include "core/WorkFolderLock.h"
#include "ui/DialogDesktopGuard.h"
#include "ui/QtUi.h"
#include "ui/TfrmAbout.h"
#include "ui/TfrmFullScreen.h"
#include "ui/TfrmMain.h"
#include "ui/TfrmScore.h"
#include "ui/TfrmSplash.h"
#include "ui/TfrmTitleAward.h"
#include "ui/TfrmWelcome.h"
#include "ui/ViewingPanel.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

#include <memory>

int main(int argc, char* argv[]) {
    KeepPictureBuffersInProcess();
    QApplication app(argc, argv);
    // No display name: Qt would append it to every window caption.
    QApplication::setApplicationName(QStringLiteral("Arvelle"));
    QApplication::setApplicationVersion(AppVer());
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("arvelle"))); // installed with the program

    QStringList args = app.arguments().mid(1);
    const QString workdir = TakeWorkdirOption(args);

    DialogDesktopGuard guard;
    app.installEventFilter(&guard);

    QtUi ui;
    QString folder = ResolveWorkFolder(workdir);
    std::unique_ptr<AppContext> context;
    // Held until the program ends; a second program on the same folder may only look.
    std::unique_ptr<WorkFolderLock> lock;
    WorkFolderAccess access = WorkFolderAccess::Refused;
    for (;;) {
        lock.reset();
        context.reset();
        context = std::make_unique<AppContext>(folder, ui);
        lock = std::make_unique<WorkFolderLock>(context->workFolder);
        access = OpenWorkFolder(*context, *lock, kWorkFolderWaitMs, true);
        if (access == WorkFolderAccess::Refused)
            return 0;
        LoadSettings(*context);
        // A folder that lost some tables gets the missing-tables warning later; one with none is new.
        if (access == WorkFolderAccess::ReadOnly || !HoldsNoTableFile(*context))
            break;
        TfrmWelcome welcome(*context);
        ui.SetProgressSink([&welcome](const QString& text) { welcome.ShowProgress(text); });
        const WelcomeResult chosen = RunWelcome(*context, welcome, RememberedWorkFolderFile());
        ui.SetProgressSink({});
        if (chosen.choice == WelcomeChoice::Quit)
            return 0;
        if (chosen.choice == WelcomeChoice::NewClub || chosen.workFolder == context->workFolder)
            break;
        // The club folder or the demo: start there as if it had been given.
        folder = chosen.workFolder;
    }
    AppContext& ctx = *context;
    LogMisplacedSettingKeys(ctx);
    RememberProgramFolder(ctx, QCoreApplication::applicationDirPath());

    // The splash comes before any other window and paints at once.
    auto* splash = new TfrmSplash(AppVer());
    const QScreen* primary = QGuiApplication::primaryScreen();
    splash->move(SplashPosition(ctx.settings.MainFormLastXPos, ctx.settings.MainFormLastYPos,
                                primary ? primary->geometry() : QRect(0, 0, 1024, 768)));
    splash->show();
    QApplication::processEvents();

    TfrmMain main(ctx, splash);
    ui.SetMainWindow(&main);
    ui.SetStatusSink([&main](const QString& text) { main.ShowStatus(text); });
    ui.SetProgressSink([&main](const QString& text) { main.ShowProgress(text); });
    ui.SetProgressBarSink([&main](int done, int total) { main.ShowProgressBar(done, total); });
    ui.SetBusySink([&main](bool busy) { main.ShowBusy(busy); });
    // The windows that live for the whole run, created in this order after the main window.
    TfrmFullScreen fullScreen(ctx);
    TfrmTitleAward titleAward(ctx);
    TfrmScore score(ctx);
    fullScreen.SetOverlayWindows(&titleAward, &score);
    AddViewingPanel(ctx, main, fullScreen);
    UpdateChecker updateChecker(ctx);
    AddHelpAndUpdates(ctx, main, updateChecker);
    if (access == WorkFolderAccess::ReadOnly)
        main.setWindowTitle(main.windowTitle() + QStringLiteral(" - read-only"));
    if (ctx.settings.ClubName == kDemoClubName)
        main.setWindowTitle(main.windowTitle() + QStringLiteral(" - demo month"));
    main.show();
    splash->raise();
    return app.exec();
}
