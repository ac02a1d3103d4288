/*
 * Tests the Ctrl+D hotkey panel of the points upload control, once without an X11 display and once
 * end to end under a private Xvfb server. SeedMonth writes a work folder to disk that both tests
 * load. The end-to-end test starts a probe program that opens that folder and another that takes
 * the focus, then uses xdotool to press Ctrl+D. It reads each probe's standard output line by line
 * to learn the panel text, window height and clipboard. Locals are destroyed in reverse order, so
 * the Xvfb server outlives every Probe.
 */
#include "core/AppContext.h"
#include "core/CreateTables.h"
#include "core/TablePaths.h"
#include "support/ClubSeed.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"
#include "ui/main/TfrmMain.h"
#include "ui/website/PointsUploadControl.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A work folder holding March 2026: three scored entries with their positions.
void SeedMonth(const QString& folder, Ui& ui) {
    // The context here is separate from the one the test later builds, so the tables are written
    // to disk and the test loads them fresh.
    AppContext ctx(folder, ui);
    for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories,
                       TableId::Cameras, TableId::Salons, TableId::SalonMembers})
        ASSERT_TRUE(CreateTableDS(ctx, id));
    ClubSeed seed(ctx);
    const qint64 smith = seed.Member({.last = "Smith", .first = "John"});
    seed.Category({.name = "Open", .ind = "o", .mustScore = true});
    seed.Subject(QDate(2026, 3, 1), "Shadows");
    // Braced initialisers are evaluated in order, so the ++n in the file name runs before .jpeg
    // reads n. Files o1 to o3 therefore pair with jpeg 1 to 3.
    int n = 0;
    for (const auto& [title, mark, pos] :
         {std::tuple{"Sunset", 27, "1"}, std::tuple{"Fog", 25, "2"}, std::tuple{"Rain", 24, "3"}})
        seed.Entry({.member = smith,
                    .file = QStringLiteral("o%1-smith john-x.jpg").arg(++n),
                    .title = title,
                    .dir = folder + "Categories/Open/",
                    .mark = mark,
                    .pos = pos,
                    .jpeg = n}); // on disk: the start-up check of the entry files finds them
    for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories,
                       TableId::Cameras, TableId::Salons, TableId::SalonMembers})
        ctx.db.Get(id).Save(TablePath(ctx, id));
}

TEST(HotkeyPanel, WithoutAnX11DisplayThePanelReadsTheErrorAndNothingElseChanges) {
    QTemporaryDir dir;
    ScriptedUi ui;
    SeedMonth(dir.path() + "/", ui);
    // A new context over the saved folder loads only the four tables the window needs for this
    // test.
    AppContext ctx(dir.path() + "/", ui);
    for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories})
        ctx.db.Get(id).Load(TablePath(ctx, id));
    ctx.state.entryFilter.month = QDate(2026, 3, 1);
    TfrmMain main(ctx, nullptr);
    main.resize(898, 696);
    PointsUploadControl* control = main.pointsUpload();
    ASSERT_NE(control, nullptr);
    // Before any click the panel reports the hotkey as inactive.
    EXPECT_EQ(control->StatePanel()->objectName(), "pnlHK_D");
    EXPECT_EQ(control->StatePanel()->text(), "<CTRL>+D Hotkey inactive");

    // The panel click first asks a question about the sort order; the queued Yes lets it go on to
    // register the hotkey, which fails with no X11 display.
    ui.Answer(MsgButton::Yes); // the sort order
    control->pnlHK_DClick();   // offscreen: no X11 hotkey
    EXPECT_EQ(control->StatePanel()->text(), "<CTRL>+D Hotkey error");
    // The failed registration leaves the central widget, the window height, the upload and the
    // clipboard as they were.
    EXPECT_EQ(main.centralWidget(), main.pcMain());
    EXPECT_EQ(main.height(), 696);
    EXPECT_EQ(control->Upload(), nullptr);
    EXPECT_TRUE(ui.clipboard.isEmpty());
}

// The programs the end-to-end test needs, or why it cannot run.
QString MissingTool() {
    // Returns a message for the first program not found on PATH; an empty result means both are
    // present.
    for (const char* tool : {"Xvfb", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QString::fromLatin1(tool) + " is not installed";
    return {};
}

// A private X server for one test.
class Xvfb {
public:
    Xvfb() {
        // Starting from 90 plus the pid modulo 50, that is somewhere in 90 to 139, spreads
        // parallel test processes over different displays. A socket or lock file for display n
        // means that display is in use.
        for (int n = 90 + int(QCoreApplication::applicationPid() % 50); n < 200; ++n) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            display = QStringLiteral(":%1").arg(n);
            server.start("Xvfb", {display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
            // If Xvfb cannot even start, the loop stops and display ends empty.
            if (!server.waitForStarted(10000))
                break;
            // Polls for up to 15 seconds, in steps of 50 ms, for the server's socket to appear. If
            // the server exits in the meantime, the next display number is tried.
            const QDeadlineTimer deadline(15000);
            while (!deadline.hasExpired() && server.state() == QProcess::Running &&
                   !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                server.waitForFinished(50);
            if (server.state() == QProcess::Running)
                return;
            server.waitForFinished(5000); // that display was taken after all: try the next
        }
        // An empty display tells the test that no server could be started.
        display.clear();
    }
    // The server is terminated and waited for so that it does not outlive the test.
    ~Xvfb() {
        server.terminate();
        server.waitForFinished(5000);
    }
    // Child processes see only this display and are made to use Qt's xcb platform. WAYLAND_DISPLAY
    // is removed so they cannot pick Wayland instead.
    QProcessEnvironment Env() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.remove("WAYLAND_DISPLAY");
        return env;
    }

    QString display;
    QProcess server;
};

// A program whose output is read line by line as it comes.
class Probe {
public:
    Probe(const Xvfb& x, const QStringList& args) {
        p.setProcessEnvironment(x.Env());
        // Standard error goes straight to the test's own, leaving standard output for the lines
        // WaitFor reads.
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(HOTKEY_PROBE_PATH, args);
    }
    ~Probe() {
        // A probe still running at the end is killed and waited for, so no process is left behind.
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
        }
    }
    // Waits for a line starting with `start`; the whole line, or empty when none came in time.
    QString WaitFor(const QString& start, int ms = 30000) {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            // Every line read is kept in seen, matching or not, so that a failed assertion can
            // print the probe's whole output.
            while (p.canReadLine()) {
                const QString line = QString::fromUtf8(p.readLine()).trimmed();
                seen << line;
                if (line.startsWith(start))
                    return line;
            }
            // Once the process has finished and no whole line is left, the awaited line can no
            // longer come.
            if (p.state() == QProcess::NotRunning && !p.canReadLine())
                return {};
            // Blocking for at most 100 ms at a time keeps the deadline checked regularly.
            p.waitForReadyRead(100);
        }
        return {};
    }
    QStringList seen;
    QProcess p;
};

// Runs a program on the Xvfb display, waits up to 20 seconds for it to finish, and returns its
// trimmed standard output.
QString RunOn(const Xvfb& x, const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(x.Env());
    p.start(program, args);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

TEST(HotkeyX11, CtrlDReachesTheProgramWhileAnotherClientHasTheFocus) {
    if (const QString missing = MissingTool(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    Xvfb x;
    ASSERT_FALSE(x.display.isEmpty()) << "no Xvfb display could be started";
    QTemporaryDir dir;
    ScriptedUi seedUi;
    SeedMonth(dir.path() + "/", seedUi);

    // The upload probe opens the seeded folder and prints its panel text; "active" means it took
    // Ctrl+D on this display.
    Probe upload(x, {"upload", dir.path()});
    ASSERT_EQ(upload.WaitFor("panel: "), "panel: <CTRL>+D Hotkey active")
        << upload.seen.join('\n').toStdString();
    EXPECT_EQ(upload.WaitFor("height: "), "height: 201");

    // Another client takes the focus, so the key press lands while a different window is focused.
    Probe browser(x, {"focus"});
    ASSERT_EQ(browser.WaitFor("focused"), "focused");

    // The first press puts the top entry's mark, 27, on the clipboard, and the second press puts
    // its title there. The probe's clipboard mode reads the X clipboard to confirm each value
    // really arrived.
    RunOn(x, "xdotool", {"key", "ctrl+d"});
    ASSERT_EQ(upload.WaitFor("clipboard: "), "clipboard: 27") << upload.seen.join('\n').toStdString();
    EXPECT_EQ(RunOn(x, HOTKEY_PROBE_PATH, {"clipboard"}), "27");
    RunOn(x, "xdotool", {"key", "ctrl+d"});
    ASSERT_EQ(upload.WaitFor("clipboard: "), "clipboard: Sunset");
    EXPECT_EQ(RunOn(x, HOTKEY_PROBE_PATH, {"clipboard"}), "Sunset");

    // A second program finds Ctrl+D taken.
    Probe second(x, {"upload", dir.path()});
    EXPECT_EQ(second.WaitFor("panel: "), "panel: <CTRL>+D Hotkey error")
        << second.seen.join('\n').toStdString();
}

} // namespace
