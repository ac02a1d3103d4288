// Phone scoring over loopback with Qt's own clients: seats, marks, refusals, faults and battle votes.
#include "PhoneClients.h"

#include "core/JudgePanel.h"
#include "remote/BattleVotes.h"
#include "remote/PhoneScoringServer.h"
#include "support/GuiApp.h"
#include "viewer/ViewerFixture.h"

#include <QFile>
#include <QTcpSocket>

namespace {

// The application object comes before the fixture's club.
struct GuiFirst {
    // Base classes are built in the order they are listed and before any member, so this runs
    // before PhoneScoring's ViewerMonth member exists.
    GuiFirst() { EnsureGuiApp(); }
};

struct PhoneScoring : ::testing::Test, GuiFirst {
    // A panel of `judges` adding their marks (30 points in all, so each judge gives 0 .. 30 / n) and
    // `entries` entries of March, the viewer open on the first, the server on a free port.
    void Start(int judges = 3, int entries = 3) {
        QStringList names{QStringLiteral("Kim Ward"), QStringLiteral("Lou Park"), QStringLiteral("Max Reid"),
                          QStringLiteral("Ned Cole"), QStringLiteral("Oda Finn"), QStringLiteral("Pia Hart"),
                          QStringLiteral("Rob Lane")};
        // Only seven names are listed, so asking for more judges still yields seven names.
        m.ctx.judges.Judges = names.mid(0, judges);
        // With MaxScore 30 and added marks, each judge's limit is 30 divided by the number of
        // judges: 10 for three judges, 15 for two.
        m.ctx.judges.JudgeWeights = SplitWeightsEqually(judges);
        m.ctx.settings.MaxScore = 30;
        m.ctx.settings.AddJudgesScores = true;
        m.ctx.settings.DisplayGroupBanner = false;
        for (int i = 1; i <= entries; ++i)
            ids.append(m.Add(
                {.file = QStringLiteral("e%1.jpg").arg(i), .title = QStringLiteral("Picture %1").arg(i)}));
        m.Open();
        // The server is made only here, after the viewer is open, because it is built from the
        // viewer; tests must call Start before using server.
        server = std::make_unique<PhoneScoringServer>(m.ctx, *m.viewer);
        server->SetLinkHost(QStringLiteral("127.0.0.1"));
        QString error;
        // Port 0 lets the server take a free port; a failure shows the text the server put in
        // error.
        ASSERT_TRUE(server->Start(0, &error)) << error.toStdString();
    }
    QUrl Url(const QString& path) const {
        // Every request goes to loopback on whatever port Start obtained.
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server->Port()).arg(path));
    }
    qint64 OnScreen() const { return m.viewer->State().EntryOnScreen; }
    Value Stored(qint64 id, const QString& field) const { return StoredEntryValue(m.ctx, id, field); }
    QString LogText() const {
        // The log is read back from today's file; if that file cannot be opened, the text is
        // empty, so any contains check on it fails.
        QFile f(m.ctx.log.TodaysFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    ViewerMonth m;
    QList<qint64> ids;
    std::unique_ptr<PhoneScoringServer> server;
};

// Three judges, each limited to 10, score the same totals by phone, by keyboard, and by a mix of
// both.
TEST_F(PhoneScoring, AMonthScoredByThreeSeatsStoresWhatTheKeyboardStores) {
    Start(3, 3);
    std::vector<std::unique_ptr<JudgePhone>> phones;
    for (int seat = 1; seat <= 3; ++seat) {
        phones.push_back(std::make_unique<JudgePhone>(server->SeatLink(seat)));
        const QJsonObject st = phones.back()->State();
        // Seat n belongs to the n-th judge in the panel list, and the state already names the
        // entry on screen.
        EXPECT_EQ(st.value("judge").toString(), m.ctx.judges.Judges[seat - 1]);
        EXPECT_EQ(st.value("limit").toString(), QStringLiteral("10"));
        EXPECT_EQ(qint64(st.value("entry").toObject().value("id").toDouble()), ids[0]);
        EXPECT_EQ(st.value("entry").toObject().value("title").toString(), QStringLiteral("Picture 1"));
        // As anonymous as the projector: nothing of the photographer.
        EXPECT_FALSE(QJsonDocument(st).toJson().contains("Lee"));
    }
    // A seat counts as connected on the server's side only some time after the client sees its
    // state, hence the wait.
    EXPECT_TRUE(SpinUntil(
        [&] { return server->SeatConnected(1) && server->SeatConnected(2) && server->SeatConnected(3); }));

    // Entry 1 by phones, out of order; the last one completes the score.
    EXPECT_EQ(phones[2]->MarkAnswer(ids[0], "9"), QString());
    EXPECT_TRUE(server->SeatMarked(3));
    EXPECT_FALSE(server->SeatMarked(1));
    EXPECT_EQ(phones[0]->MarkAnswer(ids[0], "7"), QString());
    // After two of the three marks nothing is stored yet, which shows up either as a null value or
    // as 0.
    EXPECT_TRUE(Stored(ids[0], "Mark").IsNull() || Stored(ids[0], "Mark").AsInt() == 0);
    EXPECT_EQ(phones[1]->MarkAnswer(ids[0], "8"), QString());
    // The third mark completes the score: 9 + 7 + 8 = 24.
    EXPECT_EQ(Stored(ids[0], "Mark").AsInt(), 24);
    EXPECT_EQ(Stored(ids[0], "Judge").AsString(), QStringLiteral("Panel"));
    // Completing the score adds exactly one overlay line holding that text, so the award is not
    // announced twice.
    EXPECT_TRUE(m.overlays.said.filter(QStringLiteral("award:1:24:")).size() == 1)
        << m.overlays.said.join('\n').toStdString();
    // The stored flag can reach the phone after the mark's answer, so the check is first made at
    // once and then waits.
    EXPECT_TRUE(phones[0]->State().value("stored").toBool() ||
                SpinUntil([&] { return phones[0]->State().value("stored").toBool(); }));

    // Entry 2 by the keyboard alone, the same marks: the same score.
    m.Keys("PageDown");
    ASSERT_EQ(OnScreen(), ids[1]);
    // The phones learn of the new entry through a fresh state message before any key is typed for
    // it.
    EXPECT_TRUE(SpinUntil([&] {
        return qint64(phones[0]->State().value("entry").toObject().value("id").toDouble()) == ids[1];
    }));
    // The keyboard fills judges 1, 2 and 3 in order: 7 + 8 + 9 = 24, the same as the phones gave.
    m.Keys("7 Enter 8 Enter 9 Enter");
    EXPECT_EQ(Stored(ids[1], "Mark").AsInt(), 24);

    // Entry 3: judge 2's phone is lost; the operator types that judge's mark beside the two phones.
    m.Keys("PageDown");
    ASSERT_EQ(OnScreen(), ids[2]);
    // abort drops the socket at once, without a closing handshake, like a phone that has lost its
    // network.
    phones[1]->ws.abort();
    EXPECT_TRUE(SpinUntil([&] { return !server->SeatConnected(2); }));
    EXPECT_EQ(phones[0]->MarkAnswer(ids[2], "10"), QString());
    m.Keys("6 Enter"); // the keyboard is on judge 2, the first without a mark
    // Judge 3 still has no mark, so the score stays unstored.
    EXPECT_TRUE(Stored(ids[2], "Mark").IsNull() || Stored(ids[2], "Mark").AsInt() == 0);
    EXPECT_EQ(phones[2]->MarkAnswer(ids[2], "5"), QString());
    // Phone 10, keyboard 6 and phone 5 give 21.
    EXPECT_EQ(Stored(ids[2], "Mark").AsInt(), 21);
}

TEST_F(PhoneScoring, APhoneMarkLeavesTheMarkBeingTypedForAnotherJudge) {
    Start(3, 1);
    JudgePhone p3(server->SeatLink(3));
    p3.State();
    // The 4 stays in the keyboard buffer for judge 1 without being entered.
    m.Keys("4"); // judge 1 is being typed at the keyboard
    EXPECT_EQ(p3.MarkAnswer(ids[0], "9"), QString());
    // The phone's mark for judge 3 leaves the keyboard's judge index at 1 and its buffer at 4.
    EXPECT_EQ(m.viewer->Capture().CurrentJudgeScore(), 1);
    EXPECT_EQ(m.viewer->Capture().Buffer(), QStringLiteral("4"));
    // Enter commits 4 for judge 1 and 3 for judge 2; with the phone's 9 this makes 16.
    m.Keys("Enter 3 Enter");
    EXPECT_EQ(Stored(ids[0], "Mark").AsInt(), 16);
}

TEST_F(PhoneScoring, RefusedMarksShowTheKeyboardsTextOnThePhone) {
    Start(3, 1);
    JudgePhone p(server->SeatLink(1));
    p.State();
    struct Case {
        const char* mark;
        const char* message;
    } cases[] = {
        {"11", "Invalid score (0 .. 10)"},  // the first refused above the limit
        {"7.5", "Invalid score (0 .. 10)"}, // no halves on this panel
        {"999", "Invalid score (0 .. 10)"},
    };
    // Each refused mark comes back with the same text the keyboard shows for an out-of-range
    // entry, and none of them counts as the seat's mark.
    for (const Case& c : cases)
        EXPECT_EQ(p.MarkAnswer(ids[0], c.mark), QString::fromLatin1(c.message)) << c.mark;
    EXPECT_FALSE(server->SeatMarked(1));
    // The limit itself, 10, is accepted.
    EXPECT_EQ(p.MarkAnswer(ids[0], "10"), QString()); // the largest kept
    EXPECT_TRUE(server->SeatMarked(1));

    // Messages are read as strictly as keys: anything but the one form is refused and logged.
    const char* bad[] = {
        R"({"type":"mark","entry":%1,"mark":"07"})",
        R"({"type":"mark","entry":%1,"mark":"7."})",
        R"({"type":"mark","entry":%1,"mark":" 7"})",
        R"({"type":"mark","entry":%1,"mark":7})",
        R"({"type":"mark","entry":"%1","mark":"7"})",
        R"({"type":"mark","entry":%1,"mark":"7","judge":2})",
        R"({"type":"Mark","entry":%1,"mark":"7"})",
        R"({"type":"mark","entry":%1.5,"mark":"7"})",
        R"(["mark",%1,"7"])",
        R"({"type":"mark","entry":%1,"mark":"7")",
        "%1",
    };
    // Each message breaks the one accepted shape in a single way: a leading zero, a trailing dot,
    // a space, a number in place of a string, an entry as a string, an extra field, a capital
    // letter in the type, a fractional entry, an array, cut-off JSON, or a bare number.
    for (const char* b : bad) {
        p.Send(QString::fromLatin1(b).arg(ids[0]));
        EXPECT_EQ(p.Next("error").value("message").toString(), QStringLiteral("Message not understood")) << b;
    }
    EXPECT_TRUE(LogText().contains(QStringLiteral("seat 1 sent a message that was not understood")));
    // None of them touched the mark already sent.
    EXPECT_EQ(m.viewer->Capture().RowText(1), QStringLiteral("10"));
}

TEST_F(PhoneScoring, HalfMarksWhereThePanelAllowsThem) {
    // The half-mark setting is changed before Start so the panel and the page are built with it.
    m.ctx.settings.MayEnterHalfMarks = true;
    Start(2, 1);
    JudgePhone p1(server->SeatLink(1));
    JudgePhone p2(server->SeatLink(2));
    EXPECT_TRUE(p1.State().value("halves").toBool());
    // With two judges each may give up to 15.
    EXPECT_EQ(p1.State().value("limit").toString(), QStringLiteral("15"));
    EXPECT_EQ(p1.MarkAnswer(ids[0], "15.5"), QStringLiteral("Invalid score (0 .. 15)"));
    EXPECT_EQ(p1.MarkAnswer(ids[0], "12.5"), QString());
    EXPECT_EQ(p2.MarkAnswer(ids[0], "14.5"), QString());
    // The halves add up to a whole number: 12.5 + 14.5 = 27.
    EXPECT_EQ(Stored(ids[0], "Mark").AsInt(), 27);
}

TEST_F(PhoneScoring, AMarkForAnEntryNotOnScreenIsRefused) {
    Start(2, 2);
    JudgePhone p(server->SeatLink(1));
    p.State();
    // Only the entry on screen takes marks; an id that exists elsewhere and one that does not
    // exist at all get the same refusal.
    EXPECT_EQ(p.MarkAnswer(ids[1], "5"), QStringLiteral("Entry %1 is not the one on screen").arg(ids[1]));
    EXPECT_EQ(p.MarkAnswer(999999, "5"), QStringLiteral("Entry 999999 is not the one on screen"));
    EXPECT_FALSE(server->SeatMarked(1));
    // Once the score is stored the entry is closed to phones (the operator can still type).
    EXPECT_EQ(p.MarkAnswer(ids[0], "5"), QString());
    // Seat 1 already holds 5, so the keyboard types for judge 2, and 5 + 6 = 11 completes the
    // score.
    m.Keys("6 Enter");
    EXPECT_EQ(Stored(ids[0], "Mark").AsInt(), 11);
    // After storing, a phone mark is refused and the stored value is left as it was.
    EXPECT_EQ(p.MarkAnswer(ids[0], "7"), QStringLiteral("Scoring of this entry is closed"));
    EXPECT_EQ(Stored(ids[0], "Mark").AsInt(), 11);
    // Moving on, a mark for the old entry is refused and the phone is on the new one.
    m.Keys("PageDown");
    // Once PageDown moves on, the old entry counts as off screen rather than closed.
    EXPECT_EQ(p.MarkAnswer(ids[0], "7"), QStringLiteral("Entry %1 is not the one on screen").arg(ids[0]));
    EXPECT_EQ(qint64(p.State().value("entry").toObject().value("id").toDouble()), ids[1]);
}

TEST_F(PhoneScoring, BadAndOldSecretsAreRefusedAndNeverLogged) {
    Start(2, 1);
    BrowserPhone b;
    const QUrl good = server->SeatLink(1);
    // A working link answers 200 before it is replaced.
    EXPECT_EQ(b.Get(good).status, 200);
    // The secret is the last segment of the link's path.
    const QString oldSecret = good.path().section('/', -1);
    server->NewLink(1);
    const QUrl fresh = server->SeatLink(1);
    EXPECT_NE(fresh, good);
    EXPECT_EQ(b.Get(fresh).status, 200);
    // The last character is swapped for one that is sure to differ: "1" when it was "0", otherwise
    // "0".
    const QString tail = oldSecret.right(1) == "0" ? "1" : "0";
    const QString paths[] = {
        good.path(),                                           // replaced by "New link"
        QStringLiteral("/judge/") + oldSecret.left(31) + tail, // one digit off
        QStringLiteral("/judge/") + oldSecret.toUpper(),       // not as issued
        QStringLiteral("/judge/"),
        QStringLiteral("/judge/") + oldSecret + QStringLiteral("0"),
    };
    // Stale, altered, empty and lengthened secrets are all refused with 403 rather than 404.
    for (const QString& path : paths)
        EXPECT_EQ(b.Get(Url(path)).status, 403) << path.toStdString();

    // Switched off and on: every link is new.
    const QUrl before = server->SeatLink(2);
    // Stopping and starting again issues fresh secrets for every seat, so even seat 2's untouched
    // link stops working.
    server->Stop();
    ASSERT_TRUE(server->Start(0));
    EXPECT_EQ(b.Get(Url(before.path())).status, 403);
    EXPECT_EQ(b.Get(server->SeatLink(2)).status, 200);

    // A WebSocket with a bad secret is told and closed.
    JudgePhone stranger(Url(QStringLiteral("/judge/") + oldSecret));
    EXPECT_EQ(stranger.Next("refused").value("message").toString(),
              QStringLiteral("This link is not valid (any more)"));
    EXPECT_TRUE(SpinUntil([&] { return stranger.closed; }));

    const QString log = LogText();
    EXPECT_TRUE(
        log.contains(QStringLiteral("Phone scoring: refused a seat link that is not valid from 127.0.0.1")));
    // The log records the refusal and its address but not the secret, in any letter case.
    EXPECT_FALSE(log.contains(oldSecret, Qt::CaseInsensitive));
    EXPECT_FALSE(log.contains(before.path().section('/', -1)));
}

TEST_F(PhoneScoring, OnlyThePagesOwnPathsExist) {
    Start(1, 1);
    // A settings file with a marker string is written into the application folder; if any path
    // below served it, the marker would show up in the body.
    QFile secret(m.app.Path("Arvelle.ini"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("[General]\nClubName=Secret\n");
    secret.close();
    BrowserPhone b;
    // Root, the asset folder, traversal written out or percent-encoded, other code folders, the
    // socket path and photo files all answer 404.
    for (const char* path :
         {"/", "/Arvelle.ini", "/assets/", "/assets/judge.html", "/assets/../Arvelle.ini",
          "/%2e%2e/Arvelle.ini", "/remote/judge.js", "/vote/", "/ws/judge", "/photos/e1.jpg"}) {
        const HttpAnswer a = b.Get(Url(QString::fromLatin1(path)));
        EXPECT_EQ(a.status, 404) << path;
        EXPECT_FALSE(a.body.contains("Secret")) << path;
    }
    EXPECT_EQ(b.Get(Url("/assets/judge.js")).status, 200);
    EXPECT_EQ(b.Get(Url("/assets/phone.css")).status, 200);
    // Only GET serves assets, and a seat link accepts no POST.
    EXPECT_EQ(b.Do("DELETE", Url("/assets/judge.js")).status, 404);
    EXPECT_EQ(b.Post(Url(server->SeatLink(1).path()), "{}").status, 404);
}

TEST_F(PhoneScoring, OversizeBodiesAndMessagesAreRefused) {
    Start(1, 1);
    BrowserPhone b;
    ASSERT_EQ(b.Get(Url("/vote")).status, 200);
    QByteArray largest = R"({"round":1,"entry":1})";
    // The body is padded with spaces to exactly MaxBodyBytes.
    largest.append(QByteArray(PhoneScoringServer::MaxBodyBytes - largest.size(), ' '));
    // A body of exactly the limit is read in full; 409 comes from having no battle open, not from
    // its size.
    EXPECT_EQ(b.Post(Url("/vote/ballot"), largest).status, 409); // the largest kept: read (no battle on)
    EXPECT_EQ(b.Post(Url("/vote/ballot"), QByteArray(PhoneScoringServer::MaxBodyBytes + 1, ' ')).status, 413);
    // Far beyond: the connection is cut before the request is kept whole.
    const HttpAnswer huge = b.Post(Url("/vote/ballot"), QByteArray(8 * 1024 * 1024, 'x'));
    // An 8 MiB body is either refused with 413 or has its connection cut, which shows up as status
    // 0.
    EXPECT_TRUE(huge.status == 413 || huge.status == 0) << huge.status;
    // The server still answers after cutting the connection.
    EXPECT_EQ(b.Get(Url("/vote/state")).status, 200); // and the server is still there

    JudgePhone p(server->SeatLink(1));
    p.State();
    // One byte over MaxMessageBytes closes the socket without any mark being stored.
    p.Send(QString(PhoneScoringServer::MaxMessageBytes + 1, QLatin1Char('7')));
    EXPECT_TRUE(SpinUntil([&] { return p.closed; }));
    EXPECT_TRUE(Stored(ids[0], "Mark").IsNull() || Stored(ids[0], "Mark").AsInt() == 0);
}

TEST_F(PhoneScoring, APhoneThatComesBackGetsTheEntryAndItsOwnMark) {
    Start(3, 1);
    auto p = std::make_unique<JudgePhone>(server->SeatLink(2));
    p->State();
    EXPECT_EQ(p->MarkAnswer(ids[0], "6"), QString());
    // abort simulates a phone that has lost its network mid-entry; reset then frees the old
    // client.
    p->ws.abort(); // Wi-Fi gone mid-entry
    p.reset();
    EXPECT_TRUE(SpinUntil([&] { return !server->SeatConnected(2); }));
    // The seat's mark outlives its connection.
    EXPECT_TRUE(server->SeatMarked(2));
    JudgePhone back(server->SeatLink(2));
    const QJsonObject st = back.State();
    EXPECT_EQ(qint64(st.value("entry").toObject().value("id").toDouble()), ids[0]);
    // The returning phone is sent its own earlier mark and learns the entry is still open.
    EXPECT_EQ(st.value("sent").toString(), QStringLiteral("6"));
    EXPECT_TRUE(st.value("open").toBool());
    // A judge can change the mark until the score is stored.
    EXPECT_EQ(back.MarkAnswer(ids[0], "8"), QString());
    // The keyboard fills judges 1 and 3, the two without marks: 1 + 8 + 1 = 10.
    m.Keys("1 Enter 1 Enter");
    EXPECT_EQ(Stored(ids[0], "Mark").AsInt(), 10);
}

// Only one phone holds a seat at a time; the latest to connect wins.
TEST_F(PhoneScoring, TheNewerPhoneTakesTheSeatAndTheOlderIsTold) {
    Start(2, 1);
    JudgePhone older(server->SeatLink(1));
    older.State();
    JudgePhone newer(server->SeatLink(1));
    newer.State();
    // The older phone is told why before it is closed.
    EXPECT_EQ(older.Next("replaced").value("message").toString(),
              QStringLiteral("Another phone has taken this seat"));
    EXPECT_TRUE(SpinUntil([&] { return older.closed; }));
    EXPECT_TRUE(server->SeatConnected(1));
    EXPECT_EQ(newer.MarkAnswer(ids[0], "9"), QString());
    EXPECT_TRUE(server->SeatMarked(1));
    EXPECT_TRUE(LogText().contains(QStringLiteral("seat 1 was taken over by another phone")));

    // "New link" sends the phone on the old link away too.
    server->NewLink(1);
    // A new link also ends the connection opened with the old one.
    EXPECT_EQ(newer.Next("replaced").value("message").toString(),
              QStringLiteral("This link was replaced: ask for the new one"));
    EXPECT_TRUE(SpinUntil([&] { return newer.closed; }));
}

TEST_F(PhoneScoring, SwitchingOffClosesEveryConnectionAtOnce) {
    Start(2, 1);
    JudgePhone p1(server->SeatLink(1));
    JudgePhone p2(server->SeatLink(2));
    p1.State();
    p2.State();
    // A connected socket that sends only part of a request, with no blank line to end it, stands
    // for a client the server is still waiting on.
    QTcpSocket idle; // an HTTP connection that never finishes its request
    idle.connectToHost(QHostAddress::LocalHost, server->Port());
    ASSERT_TRUE(SpinUntil([&] { return idle.state() == QAbstractSocket::ConnectedState; }));
    idle.write("GET /vote HTTP/1.1\r\nHost: x\r\n");
    // A 100 ms pause lets the server accept the half-written request before it is stopped.
    SpinUntil([] { return false; }, 100);
    // The port is read before Stop, so the same port can be tried again afterwards.
    const quint16 port = server->Port();
    server->Stop();
    EXPECT_TRUE(SpinUntil([&] { return p1.closed && p2.closed; }, 2000));
    EXPECT_TRUE(SpinUntil([&] { return idle.state() == QAbstractSocket::UnconnectedState; }, 2000));
    BrowserPhone b;
    // Status 0 means the connection itself failed, so nothing is listening any more.
    EXPECT_EQ(b.Get(QUrl(QStringLiteral("http://127.0.0.1:%1/vote").arg(port))).status, 0);
    // The keyboard still scores.
    m.Keys("3 Enter 4 Enter");
    // Without the server, the keyboard alone scores 3 + 4 = 7.
    EXPECT_EQ(Stored(ids[0], "Mark").AsInt(), 7);
}

TEST_F(PhoneScoring, ABusyPortIsNamed) {
    Start(1, 1);
    PhoneScoringServer second(m.ctx, *m.viewer);
    QString error;
    // A second server on a port already in use fails to start, and its error names that port.
    EXPECT_FALSE(second.Start(server->Port(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("port %1").arg(server->Port()))) << error.toStdString();
}

TEST_F(PhoneScoring, APhoneThatFloodsIsSlowedDown) {
    Start(2, 1);
    JudgePhone p(server->SeatLink(1));
    p.State();
    // Forty marks sent back to back, without waiting for answers, are enough to make the server
    // slow the phone down.
    for (int i = 0; i < 40; ++i)
        p.Mark(ids[0], "5");
    EXPECT_EQ(p.Next("error").value("message").toString(),
              QStringLiteral("Too many messages: wait a moment"));
}

// Votes in a battle of two rounds: each phone (its cookie) holds one vote per round.
TEST_F(PhoneScoring, VotesInATwoRoundBattle) {
    // One judge and three entries; the votes come from cookie-holding browsers, not from judge
    // seats.
    Start(1, 3);
    BattleVotes& votes = server->Votes();
    votes.Open({{ids[0], "Picture 1"}, {ids[1], "Picture 2"}, {ids[2], "Picture 3"}}, "Vote for position 1");
    std::vector<std::unique_ptr<BrowserPhone>> phones(5);
    for (auto& p : phones) {
        p = std::make_unique<BrowserPhone>();
        const HttpAnswer page = p->Get(Url("/vote"));
        ASSERT_EQ(page.status, 200);
        // Each browser gets an HttpOnly cookie with the vote page, and that cookie is what
        // identifies the voter.
        EXPECT_TRUE(page.setCookie.contains("HttpOnly"));
    }
    const QJsonObject st = QJsonDocument::fromJson(phones[0]->Get(Url("/vote/state")).body).object();
    EXPECT_EQ(st.value("round").toInt(), 1);
    EXPECT_EQ(st.value("choices").toArray().size(), 3);
    // Like the judge page, the vote state carries nothing of the photographer.
    EXPECT_FALSE(QJsonDocument(st).toJson().contains("Lee"));
    auto ballot = [&](BrowserPhone& p, int round, qint64 entry) {
        return p
            .Post(Url("/vote/ballot"),
                  QStringLiteral(R"({"round":%1,"entry":%2})").arg(round).arg(entry).toUtf8())
            .status;
    };
    EXPECT_EQ(ballot(*phones[0], 1, ids[0]), 200);
    EXPECT_EQ(ballot(*phones[1], 1, ids[0]), 200);
    EXPECT_EQ(ballot(*phones[2], 1, ids[1]), 200);
    EXPECT_EQ(ballot(*phones[3], 1, ids[1]), 200);
    EXPECT_EQ(ballot(*phones[4], 1, ids[2]), 200);
    // Phone 4 moves its vote from the third entry to the second; sending the same vote again
    // changes nothing.
    EXPECT_EQ(ballot(*phones[4], 1, ids[1]), 200); // changes, never adds
    EXPECT_EQ(ballot(*phones[4], 1, ids[1]), 200);
    // An entry that is not one of the choices is refused with 400.
    EXPECT_EQ(ballot(*phones[0], 1, 424242), 400);
    BrowserPhone noCookie;
    // Without the page's cookie a ballot is refused with 403, even when its body is malformed.
    EXPECT_EQ(ballot(noCookie, 1, ids[0]), 403);
    EXPECT_EQ(noCookie.Post(Url("/vote/ballot"), R"({"round":1,"entry":1,"x":2})").status, 403);
    // A round sent as a string is refused with 400.
    EXPECT_EQ(phones[0]->Post(Url("/vote/ballot"), R"({"round":"1","entry":1})").status, 400);
    const QMap<qint64, int> counts = votes.Counts();
    EXPECT_EQ(counts.value(ids[0]), 2);
    // Phones 2, 3 and 4 give 3 for the second entry, and phones 0 and 1 give 2 for the first.
    EXPECT_EQ(counts.value(ids[1]), 3);
    EXPECT_EQ(counts.value(ids[2]), 0);
    // Accepting returns an empty result and writes the counts into each entry's Votes field.
    EXPECT_TRUE(server->AcceptVotes().isEmpty());
    EXPECT_EQ(Stored(ids[0], "Votes").AsInt(), 2);
    EXPECT_EQ(Stored(ids[1], "Votes").AsInt(), 3);
    EXPECT_TRUE(Stored(ids[2], "Votes").IsNull() || Stored(ids[2], "Votes").AsInt() == 0);
    // Once the votes are accepted, further ballots in that round get 409.
    EXPECT_EQ(ballot(*phones[0], 1, ids[1]), 409); // accepted: closed

    // Round two between the first two: a ballot of round one is refused, every phone votes afresh.
    votes.Open({{ids[0], "Picture 1"}, {ids[1], "Picture 2"}}, "Vote again for position 1");
    // Opening round two closes round one, and an entry left out of round two is refused with 400.
    EXPECT_EQ(ballot(*phones[0], 1, ids[0]), 409);
    EXPECT_EQ(ballot(*phones[0], 2, ids[2]), 400);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ballot(*phones[i], 2, i < 4 ? ids[0] : ids[1]), 200);
    // The five phones count once each in the new round: four for the first entry and one for the
    // second.
    EXPECT_EQ(votes.Voters(), 5);
    EXPECT_TRUE(server->AcceptVotes().isEmpty());
    // The stored counts are replaced by round two's, not added to round one's.
    EXPECT_EQ(Stored(ids[0], "Votes").AsInt(), 4);
    EXPECT_EQ(Stored(ids[1], "Votes").AsInt(), 1);
}

} // namespace
