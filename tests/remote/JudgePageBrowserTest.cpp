// The judge's page in a real browser: Debian's chromium, headless, driven by puppeteer-core. A browser that
// cannot start fails the test: nothing is skipped.
#include "PhoneClients.h"

#include "core/JudgePanel.h"
#include "remote/PhoneScoringServer.h"
#include "support/GuiApp.h"
#include "viewer/ViewerFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

TEST(JudgePageBrowser, TapsMarksSendsAndTheEntriesTableHoldsTheScore) {
    // The application object has to exist before the month fixture and the scoring server are
    // built, so it is made first.
    EnsureGuiApp();
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    ASSERT_FALSE(chromium.isEmpty()) << "chromium is not installed (scripts/bootstrap installs it)";
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    ASSERT_FALSE(node.isEmpty()) << "node is not installed (scripts/bootstrap installs it)";
    // The folder named by PHONE_BROWSER_DIR holds the page script and its node packages; checking
    // for puppeteer-core's package.json makes a missing install fail here, with a hint, rather
    // than inside the script.
    const QString dir = QStringLiteral(PHONE_BROWSER_DIR);
    ASSERT_TRUE(QFileInfo::exists(dir + QStringLiteral("/node_modules/puppeteer-core/package.json")))
        << "puppeteer-core is missing: run scripts/bootstrap (npm ci in tests/remote/browser)";

    // Two judges add their marks to at most 30, so each judge's keypad runs from 0 to 15; the
    // single entry is the one on screen once the viewer opens.
    ViewerMonth m;
    m.ctx.judges.Judges = {QStringLiteral("Kim Ward"), QStringLiteral("Lou Park")};
    m.ctx.judges.JudgeWeights = SplitWeightsEqually(2);
    m.ctx.settings.MaxScore = 30;
    m.ctx.settings.AddJudgesScores = true;
    m.ctx.settings.DisplayGroupBanner = false;
    const qint64 id = m.Add({.file = QStringLiteral("e1.jpg"), .title = QStringLiteral("Harbour at Dawn")});
    m.Open();
    PhoneScoringServer server(m.ctx, *m.viewer);
    // Seat links point at loopback, and port 0 lets the server take any free port.
    server.SetLinkHost(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(server.Start(0));

    QTemporaryDir profile; // a fresh profile each run
    QProcess browser;
    browser.setWorkingDirectory(dir);
    // The script gets the browser, its profile folder, seat 1's link and the strings "9" and "12";
    // judge 1's mark of 12 is what later shows in row 1 and in the "Sent: 12" message.
    QStringList args{dir + QStringLiteral("/judge_page.mjs"),
                     chromium,
                     profile.path(),
                     server.SeatLink(1).toString(),
                     QStringLiteral("9"),
                     QStringLiteral("12")};
    // Setting PHONE_SCREENSHOT_DIR hands a screenshot folder on to the script.
    const QString shots = qEnvironmentVariable("PHONE_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        args << QStringLiteral("--shots") << shots;
    browser.start(node, args);
    ASSERT_TRUE(browser.waitForStarted(10000));
    QByteArray out;
    // Output is gathered only while SpinUntil runs the event loop, so it builds up across all the
    // waits below.
    QObject::connect(&browser, &QProcess::readyReadStandardOutput,
                     [&] { out += browser.readAllStandardOutput(); });

    // Judge 1 taps on the page; judge 2's mark comes once the page says it has sent.
    ASSERT_TRUE(SpinUntil(
        [&] { return out.contains("\"step\":\"sent\"") || browser.state() == QProcess::NotRunning; }, 120000))
        << out.toStdString() << browser.readAllStandardError().toStdString();
    // SpinUntil also returns when the browser exits, so the marker is checked again: an early exit
    // fails here, with both output streams shown.
    ASSERT_TRUE(out.contains("\"step\":\"sent\""))
        << out.toStdString() << browser.readAllStandardError().toStdString();
    EXPECT_TRUE(server.SeatMarked(1));
    EXPECT_EQ(m.viewer->Capture().RowText(1), QStringLiteral("12"));
    // The second judge joins over the WebSocket. State waits for the first state message so the
    // socket is open before the mark goes out, and an empty answer means the 10 was taken.
    JudgePhone second(server.SeatLink(2));
    second.State();
    EXPECT_EQ(second.MarkAnswer(id, QStringLiteral("10")), QString());

    ASSERT_TRUE(SpinUntil([&] { return browser.state() == QProcess::NotRunning; }, 60000));
    // Anything the script wrote after the last readyRead signal is read once the process has
    // ended.
    out += browser.readAllStandardOutput();
    EXPECT_EQ(browser.exitCode(), 0) << browser.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains("\"judge\":\"Kim Ward\"")) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\"entry\":\"Entry %1\"").arg(id).toUtf8())) << out.toStdString();
    EXPECT_TRUE(out.contains("\"title\":\"Harbour at Dawn\"")) << out.toStdString();
    // The keypad holds exactly the marks allowed: 0 to 15 for two judges adding to 30.
    EXPECT_TRUE(
        out.contains(R"("keys":["0","1","2","3","4","5","6","7","8","9","10","11","12","13","14","15"])"))
        << out.toStdString();
    EXPECT_TRUE(out.contains(R"("message":"Sent: 12")")) << out.toStdString();
    EXPECT_TRUE(out.contains("\"step\":\"stored\"")) << out.toStdString();

    // With both marks in, the score is stored as their sum, 12 + 10 = 22, under the judge name
    // Panel.
    EXPECT_EQ(StoredEntryValue(m.ctx, id, QStringLiteral("Mark")).AsInt(), 22);
    EXPECT_EQ(StoredEntryValue(m.ctx, id, QStringLiteral("Judge")).AsString(), QStringLiteral("Panel"));
}

} // namespace
