/*
 * Runs the main window and the program's start-up. The constructor builds the pages, actions,
 * status line and input filter, finishes any interrupted restore, backs up the databases, places
 * the window, and starts a 100 ms timer. That timer runs the table loading. The splash timer then
 * fades and removes the splash, enables the controls and calls afterStartup. The flags
 * startingUp_, closeSplash_, splashClosed_, mustClose_ and quitAtStartup_ let these timers,
 * closeEvent and the destructor agree on what has already happened.
 */
#include "ui/TfrmMain.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/DatabaseBackup.h"
#include "core/SettingsFile.h"
#include "core/StartupLoading.h"
#include "core/SystemInfo.h"
#include "core/UpdateCheck.h"
#include "core/WindowPlacement.h"
#include "intake/CameraSearch.h"
#include "ui/Accelerators.h"
#include "ui/AppSettingsPage.h"
#include "ui/EntriesPage.h"
#include "ui/EntryEditActions.h"
#include "ui/EntryOptionsPage.h"
#include "ui/MainActions.h"
#include "ui/MainWindowInput.h"
#include "ui/MembersPage.h"
#include "ui/PointsUploadControl.h"
#include "ui/SubjectsPage.h"
#include "ui/TfrmSplash.h"
#include "ui/WebsiteActions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

TfrmMain::TfrmMain(AppContext& ctx, TfrmSplash* splash, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), splash_(splash) {
    setObjectName(QStringLiteral("frmMain"));

    // First part of the start-up: settings, backups and the window itself.
    SetSplashInfo(QStringLiteral("Version: ") + AppVer());
    SetSplashInfo(QStringLiteral("Initializing application..."));
    resize(kMainWindowSize);
    setWindowTitle(QStringLiteral("Arvelle ") + AppVer());
    BuildPages();
    AddMainActions(ctx_, *this);
    AddEntryEditActions(ctx_, *this);
    BuildStatusLine();
    AddWebsiteActions(ctx_, *this);
    pointsUpload_ = new PointsUploadControl(ctx_, *this);
    // Accelerators are assigned after every page and action exists.
    AssignPageAccelerators(pcMain_);
    // Tab and Shift+Tab leave the grids instead of walking their cells.
    for (QAbstractItemView* grid : findChildren<QAbstractItemView*>())
        grid->setTabKeyNavigation(false);
    input_ = new MainWindowInput(this, pcMain_, this);
    // Installed on the application, the filter sees events for every widget, not only this window.
    qApp->installEventFilter(input_);

    SetSplashInfo(QStringLiteral("Loading settings..."));
    // Read-only, the restore may be the other program's own, still running.
    if (!ctx_.db.ReadOnly())
        FinishInterruptedRestore(ctx_);
    // Old backups are pruned first, then the current databases are backed up.
    PruneBackups(ctx_);
    BackupDatabases(ctx_, false);

    const QScreen* primary = QGuiApplication::primaryScreen();
    // With no primary screen, a 1024 by 768 area stands in for it.
    const QRect primaryRect = primary ? primary->geometry() : QRect(0, 0, 1024, 768);
    QRect desktop;
    // The desktop is the union of all screens: two 1920 by 1080 screens side by side give 3840 by
    // 1080.
    for (const QScreen* s : QGuiApplication::screens())
        desktop = desktop.united(s->geometry());
    move(MainWindowPosition(ctx_.settings.MainFormLastXPos, ctx_.settings.MainFormLastYPos, desktop,
                            primaryRect));
    KeepOnDesktop();
    connect(qApp, &QGuiApplication::screenAdded, this, &TfrmMain::DisplaysChanged);
    connect(qApp, &QGuiApplication::screenRemoved, this, &TfrmMain::DisplaysChanged);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &TfrmMain::DisplaysChanged);

    // The single-shot delay lets the event loop start and the window appear before loading begins.
    tmrStartup_ = new QTimer(this);
    tmrStartup_->setInterval(100);
    tmrStartup_->setSingleShot(true);
    connect(tmrStartup_, &QTimer::timeout, this, &TfrmMain::tmrStartupTimer);
    tmrSplash_ = new QTimer(this);
    // It starts at 10 ms; tmrSplashTimer restarts it at 5 ms between fade steps.
    tmrSplash_->setInterval(10);
    tmrSplash_->setSingleShot(true);
    connect(tmrSplash_, &QTimer::timeout, this, &TfrmMain::tmrSplashTimer);
    tmrStartup_->start();
}

TfrmMain::~TfrmMain() {
    // Whatever table files exist are backed up, also after a failed start; only a run that ended on the
    // missing-tables question created nothing and backs up nothing.
    if (!quitAtStartup_)
        BackupDatabases(ctx_, false);
}

void TfrmMain::BuildPages() {
    pcMain_ = new QTabWidget(this);
    pcMain_->setObjectName(QStringLiteral("pcMain"));
    membersPage_ = new MembersPage(ctx_);
    entriesPage_ = new EntriesPage(ctx_);
    subjectsPage_ = new SubjectsPage(ctx_);
    entryOptionsPage_ = new EntryOptionsPage(ctx_);
    appSettingsPage_ = new AppSettingsPage(ctx_);
    pcMain_->addTab(membersPage_, QStringLiteral("Club Members"));
    pcMain_->addTab(entriesPage_, QStringLiteral("Competition Entries"));
    pcMain_->addTab(subjectsPage_, QStringLiteral("Subjects / Categories / Salons"));
    pcMain_->addTab(entryOptionsPage_, QStringLiteral("Entry options / Reports"));
    pcMain_->addTab(appSettingsPage_, QStringLiteral("Application Settings"));
    pcMain_->setCurrentIndex(0);
    pcMain_->setEnabled(false);
    connect(pcMain_, &QTabWidget::currentChanged, this, &TfrmMain::pcMainChanging);
    setCentralWidget(pcMain_);
}

void TfrmMain::SetSplashInfo(const QString& text) {
    if (splash_) {
        splash_->SetInfo(text);
        QApplication::processEvents();
    }
}

void TfrmMain::CloseSplashScreen() {
    // Later calls return at once.
    if (closeSplash_)
        return;
    closeSplash_ = true;
    // A zero interval fires on the next event pass, and since closeSplash_ is set, tmrSplashTimer
    // skips the fade.
    tmrSplash_->start(0);
    // About ten passes with 5 ms sleeps give the splash time to disappear before loading goes on.
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

void TfrmMain::tmrStartupTimer() {
    StartupHooks hooks;
    hooks.splashInfo = [this](const QString& text) { SetSplashInfo(text); };
    hooks.closeSplash = [this] { CloseSplashScreen(); };
    hooks.reimportCameras = [this] { RebuildCameraCatalogue(ctx_); };
    const StartupLoadingResult r = RunStartupLoading(ctx_, hooks);
    if (r.outcome == StartupLoadingResult::Outcome::Quit) {
        // Cancel on the missing-tables question: nothing was created.
        mustClose_ = true;
        quitAtStartup_ = true;
        QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
        return;
    }
    // Each page is attached only after the tables have loaded.
    membersPage_->AttachTables();
    entriesPage_->AttachTables();
    subjectsPage_->AttachTables();
    entryOptionsPage_->AttachTables();
    appSettingsPage_->AttachTables();
    pcMain_->setEnabled(true);
    // startingUp_ is cleared before the splash timer starts, so tmrSplashTimer enables the
    // controls.
    startingUp_ = false;
    tmrSplash_->start(10);
}

void TfrmMain::tmrSplashTimer() {
    // FadeStep returns true while more fading remains, and each step comes 5 ms after the last.
    if (splash_ && !closeSplash_ && splash_->FadeStep()) {
        tmrSplash_->start(5);
        return;
    }
    if (splash_) {
        splash_->hide();
        splash_->close();
        splash_->deleteLater();
        // With the pointer cleared, later SetSplashInfo and ShowStatus calls skip the splash.
        splash_ = nullptr;
    }
    // The timer may fire more than once (from CloseSplashScreen and from the start-up), but
    // enabling and afterStartup happen only on the first call.
    if (splashClosed_)
        return;
    splashClosed_ = true;
    if (!startingUp_)
        EnableCtrls();
    if (afterStartup && !startingUp_ && !mustClose_)
        afterStartup();
}

void TfrmMain::EnableCtrls() {
    pcMain_->setEnabled(true);
    // Every pushed override cursor is popped, however many ShowBusy calls were left open.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TfrmMain::pcMainChanging(int index) {
    if (StopTabChange) {
        QSignalBlocker block(pcMain_);
        // The tab goes back to the last page with signals blocked, so this slot does not run again
        // for the revert.
        pcMain_->setCurrentIndex(currentPage_);
        return;
    }
    currentPage_ = index;
    // Unless the viewer is showing, the lists follow the tables again.
    if (index == 0)
        membersPage_->Refresh();
    else if (index == 1)
        entriesPage_->Refresh();
    else if (index == 3)
        entryOptionsPage_->UpdatePreview();
    else if (index == 4)
        appSettingsPage_->ShowFontDescriptions();
}

void TfrmMain::BuildStatusLine() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("stbMain"));
    lblProgress_ = new QLabel(this);
    lblProgress_->setObjectName(QStringLiteral("lblProgress"));
    pbProgress_ = new QProgressBar(this);
    pbProgress_->setObjectName(QStringLiteral("pbProgress"));
    pbProgress_->setMaximumWidth(220);
    pbProgress_->hide();
    lblClock_ = new QLabel(this);
    lblClock_->setObjectName(QStringLiteral("lblClock"));
    bar->addPermanentWidget(lblProgress_);
    bar->addPermanentWidget(pbProgress_);
    bar->addPermanentWidget(lblClock_);
    tmrClock_ = new QTimer(this);
    tmrClock_->setInterval(1000);
    connect(tmrClock_, &QTimer::timeout, this, &TfrmMain::ShowClock);
    tmrClock_->start();
    // Calling it at once fills the label before the first tick, one second later.
    ShowClock();
}

void TfrmMain::ShowClock() {
    // The clock stands in for the hidden task bar's.
    // The points upload's compact panel has no room for it.
    lblClock_->setVisible(ctx_.settings.HideTaskbar && !lblClock_->property("heldHidden").toBool());
    const QString now = ctx_.clock.Now().time().toString(QStringLiteral("HH:mm"));
    lblClock_->setText(now);
    lblClock_->setToolTip(QStringLiteral("Current Time: ") + now);
}

void TfrmMain::ShowStatus(const QString& text) {
    // While the splash is still up, status text goes to the splash instead of the status bar.
    if (splash_ && !closeSplash_) {
        SetSplashInfo(text);
        return;
    }
    statusBar()->showMessage(text);
}

void TfrmMain::ShowProgress(const QString& text) {
    lblProgress_->setText(text);
    // The same text also goes to the count label of the members or entries page when that page is
    // current.
    if (pcMain_->currentWidget() == entriesPage_)
        entriesPage_->ShowCountText(text);
    else if (pcMain_->currentWidget() == membersPage_)
        membersPage_->lblMemberCount->setText(text);
}

void TfrmMain::ShowProgressBar(int done, int total) {
    // A total of zero or less hides the bar.
    if (total <= 0) {
        pbProgress_->hide();
        return;
    }
    pbProgress_->setRange(0, total);
    // Values outside the range are clamped: 120 done of 100 shows 100.
    pbProgress_->setValue(std::clamp(done, 0, total));
    pbProgress_->show();
}

void TfrmMain::ShowBusy(bool busy) {
    if (busy) {
        // The tabs return to their state from before the busy period, so a busy period during
        // start-up does not enable them early.
        enabledBeforeBusy_ = pcMain_->isEnabled();
        pcMain_->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        pcMain_->setEnabled(enabledBeforeBusy_);
        // Each restore undoes one setOverrideCursor made by an earlier ShowBusy(true).
        QApplication::restoreOverrideCursor();
        lblProgress_->clear();
        pbProgress_->hide();
    }
}

void TfrmMain::KeepOnDesktop() {
    const QRect frame = frameGeometry();
    // The screen under the frame's centre is used, then the primary screen; if neither exists the
    // window is left alone.
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect inside = KeepWindowOnDesktop(frame, screen->availableGeometry());
    if (inside == frame)
        return;
    // The margins are the frame size minus the client size: a 1030 by 800 frame around a 1024 by
    // 770 client gives 6 by 30, which is taken off the fitted size.
    const QSize margins = frame.size() - size();
    resize(inside.size() - margins);
    move(inside.topLeft());
}

void TfrmMain::DisplaysChanged() {
    // After any change of displays the window returns to its default size and is fitted onto a
    // screen again.
    resize(kMainWindowSize);
    KeepOnDesktop();
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (placedOnShow_)
        return;
    // This happens only on the first show.
    placedOnShow_ = true;
    // Only now is the frame known; the frame too must fit on the desktop. Without a saved position (a first
    // start) the whole frame is centred on the primary display, where the splash is centred too.
    QTimer::singleShot(0, this, [this] {
        const QScreen* primary = QGuiApplication::primaryScreen();
        if (primary && (ctx_.settings.MainFormLastXPos == -1 || ctx_.settings.MainFormLastYPos == -1))
            move(
                MainWindowPosition(-1, -1, primary->geometry(), primary->geometry(), frameGeometry().size()));
        KeepOnDesktop();
    });
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The minimum comes from the pages' layouts (every button at its full caption). A window manager
    // honours it; without one a size forced from outside would clip the captions, so spring back.
    const QSize least = minimumSize();
    // A size at or above the minimum in both directions is left alone.
    if (event->size().width() >= least.width() && event->size().height() >= least.height())
        return;
    // The correction waits until the current resize has been handled.
    QTimer::singleShot(0, this, [this] {
        const QSize fit = size().expandedTo(minimumSize());
        if (fit != size())
            resize(fit);
    });
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (BusyState::Active(ctx_.ui)) {
        // Closing in the middle of an operation would leave its work half done.
        event->ignore();
        return;
    }
    RememberSetting(ctx_, &Settings::MainFormLastXPos, x());
    RememberSetting(ctx_, &Settings::MainFormLastYPos, y());
    // The score window's position is saved again with the values already held in the settings, so
    // it is stored together with the main window's.
    RememberSetting(ctx_, &Settings::ScoreFormLastXPos, ctx_.settings.ScoreFormLastXPos);
    RememberSetting(ctx_, &Settings::ScoreFormLastYPos, ctx_.settings.ScoreFormLastYPos);
    // The update check may refuse the close, and then the window stays open.
    if (CloseRefusedForUpdateCheck(ctx_)) {
        event->ignore();
        return;
    }
    // mustClose_ keeps a pending splash timer from calling afterStartup.
    mustClose_ = true;
    event->accept();
}
