/*
 * Tests the update check against `LocalServer`, a local HTTP server with one canned reply.
 * `Checker` points the checker's online and version-list addresses at that server and records the
 * pages it would open instead of launching a browser. The tests cover turning version lists into
 * result codes, offering a newer version, showing or only logging failures, download timeouts,
 * refusing to close during a download, the https-only rule and the automatic check being turned
 * off.
 */
#include "core/UpdateCheck.h"
#include "support/GuiApp.h"
#include "support/TempWorkFolder.h"

#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// A web server on 127.0.0.1 that answers every request with one canned answer, after `delayMs`, or never.
class LocalServer {
public:
    LocalServer() {
        EnsureGuiApp();
        // Port 0 lets the system pick a free port, which `Url` reads back.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            // Takes every pending connection, since one signal can stand for several.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    request_ += s->readAll();
                    // The request is answered only once its headers end with a blank line. With
                    // `hang` set, no reply is ever sent, so the client has to time out.
                    if (!request_.contains("\r\n\r\n") || hang)
                        return;
                    ++requests;
                    // The socket is the context, so the delayed reply is dropped if the socket
                    // goes first. The "Connection: close" header together with the disconnect ends
                    // each exchange.
                    QTimer::singleShot(delayMs, s, [this, s] {
                        s->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                        s->disconnectFromHost();
                    });
                    request_.clear();
                });
            }
        });
    }
    QString Url(const QString& path = "/versions.txt") const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

    QByteArray status = "200 OK";
    QByteArray body;
    int delayMs = 0;
    bool hang = false;
    int requests = 0;

private:
    QTcpServer server_;
    QByteArray request_;
};

struct Checker {
    // Both addresses reach the same server, so the online check gets the same status as the
    // version list. A 404 therefore makes the online check fail.
    explicit Checker(const LocalServer& server, const QString& running = "1.2.3.4") : checker(*app.ctx) {
        app.ctx->settings.UpdateOnlineURL = server.Url("/online.txt");
        app.ctx->settings.UpdateVersionListURL = server.Url();
        app.ctx->settings.ProductPageURL = "https://www.arvelle.org/download";
        checker.runningVersion = running;
        checker.openPage = [this](const QUrl& url) { opened << url.toString(); };
    }
    QString Log() const {
        QFile f(app.ctx->log.TodaysFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The check as "Check for Updates" runs it, waiting for the scheduled tick.
    UpdateOutcome OnRequest() {
        QEventLoop loop;
        UpdateOutcome outcome = UpdateOutcome::Failed;
        checker.checked = [&](UpdateOutcome o) {
            outcome = o;
            loop.quit();
        };
        checker.CheckOnRequest();
        if (checker.UpdateTimer()->isActive())
            loop.exec();
        return outcome;
    }
    TestApp app;
    UpdateChecker checker;
    QStringList opened;
};

const QString kLatest = "You are using the latest version of this application";
} // namespace

TEST(UpdateCheck, VersionListsReadAsTheirResultCodes) {
    struct Case {
        QByteArray text;
        qint64 code;
        QString version;
    };
    for (const Case& c : {
             Case{"arvelle.exe: 1.2.3.5", 1235, "1.2.3.5"},
             Case{"other.exe: 9.9.9.9\r\nARVELLE.EXE:1.3.0.0\r\nlast.exe: 0.1.0.0\r\n", 1300, "1.3.0.0"},
             Case{"arvelle.exe:   1.2.10.0   ", 12100, "1.2.10.0"},
             Case{"", -2, ""},
             Case{"notes.exe: 1.0.0.0", -3, ""},
             Case{"arvelle.exe: 12345", -4, ""},
             Case{"arvelle.exe: 1.x.3.0", -5, ""},
             Case{"arvelle.exe: 1..3", -5, ""},
         }) {
        SCOPED_TRACE(c.text.toStdString());
        const WebVersion v = ParseVersionList(c.text);
        EXPECT_EQ(v.code, c.code);
        EXPECT_EQ(v.version.toString(), c.version);
    }
}

TEST(UpdateCheck, ANewerVersionIsOfferedComparingTheFourNumbersInOrder) {
    LocalServer server;
    struct Case {
        QByteArray list;
        QString running;
        UpdateOutcome outcome;
    };
    for (const Case& c : {Case{"arvelle.exe: 1.2.3.5\r\n", "1.2.3.4", UpdateOutcome::Offered},
                          Case{"arvelle.exe: 1.3.0.0\r\n", "1.2.10.0", UpdateOutcome::Offered},
                          Case{"arvelle.exe: 1.2.10.0\r\n", "1.3.0.0", UpdateOutcome::Latest},
                          Case{"arvelle.exe: 1.2.3.4\r\n", "1.2.3.4", UpdateOutcome::Latest}}) {
        SCOPED_TRACE(c.list.toStdString() + " over " + c.running.toStdString());
        server.body = c.list;
        Checker check(server, c.running);
        // Answering OK lets the offer open the product page, which `opened` records.
        check.app.ui.Answer(MsgButton::Ok);
        EXPECT_EQ(check.OnRequest(), c.outcome);
        if (c.outcome == UpdateOutcome::Offered) {
            EXPECT_EQ(check.app.ui.shown.last().caption, "Update available");
            EXPECT_EQ(check.app.ui.LastMessage(),
                      "An updated version of this application is available.  Click OK to open the Product "
                      "webpage in your default web browser or click cancel to continue using your current "
                      "version.");
            EXPECT_EQ(check.opened, QStringList{"https://www.arvelle.org/download"});
        } else {
            EXPECT_EQ(check.app.ui.LastMessage(), kLatest);
            EXPECT_TRUE(check.opened.isEmpty());
        }
    }
}

TEST(UpdateCheck, FailuresAreShownOnRequestAndOnlyLoggedWhenSilent) {
    LocalServer server;
    server.body = "notes.exe: 1.0.0.0\r\n";
    {
        Checker check(server);
        EXPECT_EQ(check.OnRequest(), UpdateOutcome::Failed);
        EXPECT_EQ(check.app.ui.LastMessage(), "Unable to get version information from the internet. (-3)");
    }
    {
        Checker check(server);
        check.checker.CheckAfterStartup();
        EXPECT_TRUE(check.checker.Online());
        // The timer is stopped and its handler called directly, so the test does not wait the 7
        // seconds.
        EXPECT_EQ(check.checker.UpdateTimer()->interval(), 7000) << "the silent check waits 7 seconds";
        check.checker.UpdateTimer()->stop();
        EXPECT_EQ(check.checker.tmrUpdateTimer(), UpdateOutcome::Failed);
        EXPECT_TRUE(check.app.ui.Messages().isEmpty());
        EXPECT_TRUE(check.Log().contains("Unable to get version information from the internet. (-3)"));
    }
    server.body.clear();
    {
        Checker check(server);
        EXPECT_EQ(check.OnRequest(), UpdateOutcome::Failed);
        EXPECT_EQ(check.app.ui.LastMessage(), "Unable to get version information from the internet. (-2)");
    }
}

TEST(UpdateCheck, ADownloadThatNeverAnswersTimesOut) {
    LocalServer server;
    Checker check(server);
    server.hang = true;
    // With the server never replying, the download gives up after 300 ms with code -1 and clears
    // the checking flag.
    check.checker.downloadTimeoutMs = 300;
    const WebVersion v = check.checker.GetLatestWebVer();
    EXPECT_EQ(v.code, -1);
    EXPECT_TRUE(check.Log().contains("GetLatestWebVer - Error: ")) << check.Log().toStdString();
    EXPECT_FALSE(check.app.ctx->state.checkingForUpdates);
}

TEST(UpdateCheck, ClosingIsRefusedWhileTheVersionListDownloads) {
    LocalServer server;
    server.body = "arvelle.exe: 1.0.0.0";
    server.delayMs = 400;
    Checker check(server);
    bool refusedDuring = false;
    // This fires 50 ms in, while `GetLatestWebVer` is still waiting for the 400 ms reply, so it
    // sees the download in progress.
    QTimer::singleShot(50, [&] { refusedDuring = CloseRefusedForUpdateCheck(*check.app.ctx); });
    EXPECT_EQ(check.checker.GetLatestWebVer().code, 1000);
    EXPECT_TRUE(refusedDuring);
    EXPECT_EQ(check.app.ui.LastMessage(), "Busy checking for an updated version of the application.\n\n"
                                          "Please wait for a few seconds and try again.");
    EXPECT_FALSE(CloseRefusedForUpdateCheck(*check.app.ctx)) << "after the download the window closes";
}

TEST(UpdateCheck, OfflineOrRefusedAddressesSayTheyCannotConnect) {
    LocalServer server;
    server.status = "404 Not Found";
    Checker check(server);
    EXPECT_EQ(check.OnRequest(), UpdateOutcome::Failed);
    EXPECT_EQ(check.app.ui.LastMessage(), "Unable to connect to the internet.");
    EXPECT_TRUE(check.Log().contains("CheckOnline - Error: "));
    // Plain http to another computer is never requested.
    const int before = server.requests;
    check.app.ctx->settings.UpdateOnlineURL = "http://example.org/online.txt";
    // The unchanged request count shows that the http address was turned down without any
    // connection being made.
    EXPECT_FALSE(check.checker.CheckOnline());
    EXPECT_TRUE(check.Log().contains(
        "CheckOnline - Error: Only https addresses are used: http://example.org/online.txt"));
    EXPECT_EQ(server.requests, before);
}

// With automatic checks off, no timer is started and the server gets no request.
TEST(UpdateCheck, NothingIsRequestedAfterStartUpWhenTheCheckIsOff) {
    LocalServer server;
    server.body = "arvelle.exe: 9.0.0.0";
    Checker check(server);
    check.app.ctx->settings.AutoCheckForUpdates = false;
    check.checker.CheckAfterStartup();
    EXPECT_FALSE(check.checker.UpdateTimer()->isActive());
    EXPECT_EQ(server.requests, 0);
}
