// "Phone Scoring" on the viewing panel: the switch, the seats window and the voting code on the projector.
#include "core/CreateTables.h"
#include "core/JudgePanel.h"
#include "core/ListFilters.h"
#include "core/SettingsFile.h"
#include "core/TablePaths.h"
#include "remote/PhoneScoringServer.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"
#include "ui/EntriesPage.h"
#include "ui/PhoneScoringControl.h"
#include "ui/TfrmFullScreen.h"
#include "ui/TfrmMain.h"
#include "ui/TfrmPhoneSeats.h"
#include "ui/ViewingPanel.h"
#include "viewer/FullScreenViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {
// Seeds three entries, saves the entries and categories tables, names three judges with equal
// weights and writes the given port into the settings file, then builds TfrmMain, the viewer and
// the viewing panel; control is looked up among the panel's children and stays null if none is
// found, which the first test asserts against.
struct PhoneApp : TestApp {
    explicit PhoneApp(quint16 port) {
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories,
                           TableId::Cameras, TableId::Salons, TableId::SalonMembers})
            EXPECT_TRUE(CreateTableDS(*ctx, id));
        // Each title is "Tide " plus the file's first letter, so "a.jpg" becomes "Tide a"; ids
        // keeps the seeded rows' ids in file order for the vote opened later.
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            ids << SeedEntry(ctx->db.entries, {.file = name,
                                               .title = QStringLiteral("Tide %1").arg(QLatin1Char(name[0])),
                                               .dir = Path(""),
                                               .jpeg = 0,
                                               .jpegSize = {40, 30}});
        for (TableId id : {TableId::Entries, TableId::Categories})
            ctx->db.Get(id).Save(TablePath(*ctx, id));
        ctx->state.entryFilter.month = QDate(2026, 3, 1);
        ctx->settings.DisplayGroupBanner = false;
        ctx->judges.Judges = {QStringLiteral("Kim Ward"), QStringLiteral("Lou Park"),
                              QStringLiteral("Max Reid")};
        ctx->judges.JudgeWeights = SplitWeightsEqually(3);
        // The port has to be in the settings file before the windows are built; the busy-port test
        // relies on this exact port reaching the server and its message.
        QFile ini(SettingsFilePath(*ctx));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[General]\nPhoneScoringPort=%1\n").arg(port).toUtf8());
        ini.close();
        main = std::make_unique<TfrmMain>(*ctx, nullptr);
        main->entriesPage()->AttachTables();
        main->centralWidget()->setEnabled(true);
        screen = std::make_unique<TfrmFullScreen>(*ctx);
        panel = AddViewingPanel(*ctx, *main, *screen);
        ApplyEntryDateFilter(*ctx);
        control = panel->findChild<PhoneScoringControl*>();
    }
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TfrmFullScreen> screen;
    ViewingPanel* panel = nullptr;
    PhoneScoringControl* control = nullptr;
    QList<qint64> ids;
};

// Listening on port 0 makes the system pick a free port; the probe closes when it goes out of
// scope, leaving that port number for PhoneApp to use.
quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

// Saves a grab of the widget only when PHONE_SCREENSHOT_DIR is set, so ordinary runs write no
// files.
void Shoot(QWidget* w, const char* name) {
    const QString dir = qEnvironmentVariable("PHONE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + QLatin1String(name));
}
} // namespace

TEST(PhoneScoringUi, TheSwitchStartsTheServerAndOpensTheSeatsWindow) {
    PhoneApp app(FreePort());
    ASSERT_TRUE(app.control);
    QCheckBox* sw = app.panel->findChild<QCheckBox*>(QStringLiteral("chkPhoneScoring"));
    ASSERT_TRUE(sw);
    EXPECT_EQ(sw->text(), QStringLiteral("Phone Scoring"));
    EXPECT_FALSE(sw->isChecked()) << "off at start";
    EXPECT_FALSE(app.control->Server());

    // Ticking the switch is expected to start the server at once, with one seat for each of the
    // three judges, and to show the seats window without running further events.
    sw->setChecked(true);
    PhoneScoringServer* server = app.control->Server();
    ASSERT_TRUE(server && server->Running());
    EXPECT_EQ(server->SeatCount(), 3);
    TfrmPhoneSeats* seats = app.control->Seats();
    ASSERT_TRUE(seats && seats->isVisible());
    EXPECT_EQ(seats->findChildren<QPushButton*>().size(), 4); // "New link" x3, "Accept votes"
    QLabel* missing = seats->findChild<QLabel*>(QStringLiteral("lblPhoneMissing"));
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->text().contains(QStringLiteral("Kim Ward, Lou Park, Max Reid")));
    // The link is read before the click so the link made for seat 2 can be told apart from the old
    // one.
    const QUrl before = server->SeatLink(2);
    seats->findChild<QPushButton*>(QStringLiteral("btnNewLink2"))->click();
    EXPECT_NE(server->SeatLink(2), before);
    seats->resize(seats->sizeHint());
    Shoot(seats, "seats-window.png");

    // A battle display: the projector shows the voting code.
    app.screen->resize(1280, 720);
    FullScreenViewer& v = *app.screen->Viewer();
    // Opening a vote between the first two entries and entering thumbs mode gives the battle
    // display; processEvents runs pending events so the code label's state is settled before it is
    // checked.
    server->Votes().Open({{app.ids[0], "Tide a"}, {app.ids[1], "Tide b"}}, "Vote for position 1");
    v.EnterThumbsMode();
    QApplication::processEvents();
    QLabel* code = app.screen->findChild<QLabel*>(QStringLiteral("lblVoteCode"));
    ASSERT_TRUE(code);
    EXPECT_TRUE(code->isVisibleTo(app.screen.get()));
    // A pixmap wider than 100 pixels shows that a code image was drawn rather than an empty label.
    EXPECT_GT(code->pixmap().width(), 100);
    Shoot(app.screen.get(), "battle-vote-code.png");
    seats->Refresh();
    EXPECT_TRUE(seats->findChild<QLabel*>(QStringLiteral("lblVoteCounts"))
                    ->text()
                    .contains(QStringLiteral("Round 1")));

    // Unticking must undo all three effects; server is the pointer read after ticking, so this
    // checks that the same server object stopped.
    sw->setChecked(false);
    EXPECT_FALSE(server->Running());
    EXPECT_FALSE(seats->isVisible());
    EXPECT_FALSE(code->isVisibleTo(app.screen.get()));
}

TEST(PhoneScoringUi, ABusyPortIsNamedAndTheSwitchGoesBack) {
    // holder keeps the port bound for the whole test, so the server cannot listen on it; the
    // switch must untick itself and the last message must name the port, e.g. "port 50123" when
    // holder got 50123.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
    PhoneApp app(holder.serverPort());
    QCheckBox* sw = app.panel->findChild<QCheckBox*>(QStringLiteral("chkPhoneScoring"));
    sw->setChecked(true);
    EXPECT_FALSE(sw->isChecked());
    EXPECT_FALSE(app.control->Server() && app.control->Server()->Running());
    const QStringList said = app.ui.Messages();
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.last().contains(QStringLiteral("port %1").arg(holder.serverPort())))
        << said.last().toStdString();
}
