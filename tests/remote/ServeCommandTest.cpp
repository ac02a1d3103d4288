// `arvelle-cli serve` as a black box: its printed links serve the seat pages, its standard input moves the
// viewer the phones follow, and it stops cleanly on end of input and on SIGTERM.
#include "PhoneClients.h"

#include "core/SettingsFile.h"
#include "support/GuiApp.h"
#include "viewer/ViewerFixture.h"

#include <QImage>
#include <QProcess>
#include <QTcpServer>

namespace {

quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

// The same link on the loopback address: the printed one names the machine's own network address.
QUrl OnLoopback(const QString& link) {
    QUrl u(link.trimmed());
    u.setHost(QStringLiteral("127.0.0.1"));
    return u;
}

// A March of two entries with real pictures, written to a work folder as the desktop program leaves it.
struct ServedMonth {
    ServedMonth() {
        EnsureGuiApp();
        for (const char* name : {"a1.jpg", "a2.jpg"}) {
            ids << m.Add({.file = QString::fromLatin1(name)});
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            EXPECT_TRUE(picture.save(m.Folder() + QString::fromLatin1(name), "JPG"));
        }
        m.Viewer(); // saves the tables
        QFile ini(SettingsFilePath(m.ctx));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nDisplayGroupBanner=0\nTitlesWhenViewing=0\n");
    }
    ViewerMonth m;
    QList<qint64> ids;
};

// A running `serve`: its output read as it comes, its links once printed.
struct Serve {
    Serve(const QString& workdir, quint16 port) {
        QObject::connect(&process, &QProcess::readyReadStandardOutput,
                         [this] { out += QString::fromUtf8(process.readAllStandardOutput()); });
        process.start(QStringLiteral(ARVELLE_CLI_PATH),
                      {QStringLiteral("--workdir"), workdir, QStringLiteral("serve"),
                       QStringLiteral("--month"), QStringLiteral("2026-03"), QStringLiteral("--port"),
                       QString::number(port)});
    }
    ~Serve() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    // Waits until the links are printed; false when they never come.
    bool Started() {
        return SpinUntil([this] { return out.contains(QStringLiteral("\nvote | ")); }, 20000);
    }
    QStringList Lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // The field after the last " | " of the first line starting with `start`.
    QString LinkOf(const QString& start) const {
        for (const QString& line : Lines())
            if (line.startsWith(start))
                return line.section(QStringLiteral(" | "), -1);
        return {};
    }
    bool Finished() {
        return SpinUntil([this] { return process.state() == QProcess::NotRunning; }, 15000);
    }

    QProcess process;
    QString out;
};

} // namespace

TEST(ServeCommand, PrintsLinksThatServeTheSeatFollowsInputAndStopsAtItsEnd) {
    ServedMonth month;
    const quint16 port = FreePort();
    Serve serve(month.m.app.dir.path(), port);
    ASSERT_TRUE(serve.Started()) << serve.out.toStdString();
    EXPECT_TRUE(serve.Lines().contains(QStringLiteral("port %1").arg(port))) << serve.out.toStdString();
    const QString seatLink = serve.LinkOf(QStringLiteral("seat 1 | "));
    const QString voteLink = serve.LinkOf(QStringLiteral("vote | "));
    ASSERT_FALSE(seatLink.isEmpty()) << serve.out.toStdString();
    EXPECT_EQ(QUrl(voteLink).port(), port);
    EXPECT_TRUE(QUrl(voteLink).path().endsWith(QStringLiteral("/vote"))) << voteLink.toStdString();

    // The seat's page with its secret, and with a secret one letter off.
    BrowserPhone browser;
    const QUrl seat = OnLoopback(seatLink);
    EXPECT_EQ(browser.Get(seat).status, 200);
    QUrl forged = seat;
    QString path = forged.path();
    path.back() = path.back() == QLatin1Char('a') ? QLatin1Char('b') : QLatin1Char('a');
    forged.setPath(path);
    EXPECT_EQ(browser.Get(forged).status, 403);
    EXPECT_EQ(browser.Get(OnLoopback(voteLink)).status, 200);

    // The judge's phone follows the keys given on standard input.
    JudgePhone phone(seat);
    ASSERT_TRUE(phone.WaitConnected());
    const QJsonObject first = phone.State();
    EXPECT_EQ(qint64(first.value("entry").toObject().value("id").toDouble()), month.ids[0])
        << QJsonDocument(first).toJson().toStdString();
    serve.process.write("right\n");
    const auto onPhone = [&phone] {
        return qint64(phone.State().value("entry").toObject().value("id").toDouble());
    };
    EXPECT_TRUE(SpinUntil([&] { return onPhone() == month.ids[1]; })) << serve.out.toStdString();
    EXPECT_TRUE(SpinUntil([&] { return serve.out.contains(QStringLiteral("\nright | ")); }))
        << serve.out.toStdString();

    // End of input ends the program, and with it every connection.
    serve.process.closeWriteChannel();
    ASSERT_TRUE(serve.Finished()) << serve.out.toStdString();
    EXPECT_EQ(serve.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(serve.process.exitCode(), 0);
    EXPECT_TRUE(serve.Lines().contains(QStringLiteral("stopped"))) << serve.out.toStdString();
    EXPECT_TRUE(SpinUntil([&] { return phone.closed; }));
}

TEST(ServeCommand, SigtermStopsItCleanlyAndFreesThePort) {
    ServedMonth month;
    const quint16 port = FreePort();
    Serve serve(month.m.app.dir.path(), port);
    ASSERT_TRUE(serve.Started()) << serve.out.toStdString();
    serve.process.terminate(); // SIGTERM
    ASSERT_TRUE(serve.Finished()) << serve.out.toStdString();
    EXPECT_EQ(serve.process.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
    EXPECT_EQ(serve.process.exitCode(), 0);
    EXPECT_TRUE(serve.Lines().contains(QStringLiteral("stopped"))) << serve.out.toStdString();
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress::Any, port)) << "the port is free again";
}
