// arvelle-cli web-export as a black box, and killed while it moves the package into place.
#include "webexport/WebExportClub.h"

#include <QProcess>
#include <QStandardPaths>

using namespace webexport_test;

namespace {

struct CliRun {
    int exitCode = -1;
    QStringList lines;
};

QStringList CliArgs(const WebExportClub& club, const QStringList& args) {
    return QStringList{"--workdir", club.app.dir.path(), "--yes"} + args;
}

CliRun RunCli(const WebExportClub& club, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ARVELLE_CLI_PATH), CliArgs(club, args));
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)};
}

// A March with its three winners and one more entry, on file in the work folder.
void MakeMonth(WebExportClub& club) {
    club.AddWinners();
    club.AddEntry(club.ann, "Open", "o2-abbot ann-Dusk.jpg", "Dusk", {900, 600}, {}, 4);
    SaveMainTables(*club.app.ctx);
}

TEST(WebExportCli, PrintsEveryPassAndWritesThePackage) {
    WebExportClub club;
    MakeMonth(club);
    const QString out = club.Package();
    const CliRun r = RunCli(club, {"web-export", "--month", "2026-03", out});
    EXPECT_EQ(r.exitCode, 0) << r.lines.join('\n').toStdString();
    for (const char* line : {"Processed: 4 of 4", "Resized: 4 of 4", "Add Text: 4 of 4", "Zipped: 4 of 4",
                             "Web Export completed successfully."})
        EXPECT_TRUE(r.lines.contains(line)) << line << "\n" << r.lines.join('\n').toStdString();
    const ZipContent zip = ReadZip(out);
    ASSERT_TRUE(zip.ok);
    EXPECT_EQ(zip.names.size(), 4);
}

TEST(WebExportCli, WrongUsage) {
    WebExportClub club;
    EXPECT_EQ(RunCli(club, {"web-export", "out.zip"}).exitCode, 2);
    EXPECT_EQ(RunCli(club, {"web-export", "--month", "2026-13", "out.zip"}).exitCode, 2);
    EXPECT_EQ(RunCli(club, {"web-export", "--month", "2026-03"}).exitCode, 2);
}

// Killed just before the finished archive replaces the old package: the old one stays whole, and the next
// run clears what the killed one left.
TEST(WebExportCli, KilledRunKeepsTheOldPackageAndTheNextRunClearsItsFolder) {
    if (QStandardPaths::findExecutable("strace").isEmpty())
        GTEST_SKIP() << "strace is not installed";
    WebExportClub club;
    MakeMonth(club);
    const QString out = club.Package();
    const QStringList args = CliArgs(club, {"web-export", "--month", "2026-03", out});
    const QString cli = QStringLiteral(ARVELLE_CLI_PATH);

    // A first run makes what every later run finds (the tables it creates, the settings file).
    ASSERT_EQ(RunCli(club, {"web-export", "--month", "2026-03", out}).exitCode, 0);
    // The main thread's renames; the last one moves the package into place.
    const QString trace = club.app.Path("calls.trace");
    QProcess traced;
    traced.start("strace", QStringList{"-o", trace, "-e", "trace=rename,renameat,renameat2", cli} + args);
    ASSERT_TRUE(traced.waitForFinished(60000));
    QStringList calls;
    for (const QByteArray& line : ReadFile(trace).split('\n'))
        if (line.contains('(') && !line.startsWith("+++") && !line.startsWith("---"))
            calls << QString::fromLatin1(line.left(line.indexOf('(')));
    QFile::remove(trace);
    ASSERT_FALSE(calls.isEmpty());
    ASSERT_TRUE(ReadZip(out).ok);

    const QByteArray old = "the previous package";
    WriteFile(out, old);
    const QString last = calls.last();
    QProcess killed;
    killed.start(
        "strace",
        QStringList{"-o", "/dev/null", "-e", "trace=" + last, "-e",
                    QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(last).arg(calls.count(last)),
                    cli} +
            args);
    ASSERT_TRUE(killed.waitForFinished(60000));
    EXPECT_NE(killed.exitCode(), 0);
    EXPECT_EQ(ReadFile(out), old);
    EXPECT_EQ(LeftOverFolders(club.app.Path("out")).size(), 1) << "the killed run's folder";

    const CliRun again = RunCli(club, {"web-export", "--month", "2026-03", out});
    EXPECT_EQ(again.exitCode, 0) << again.lines.join('\n').toStdString();
    EXPECT_TRUE(ReadZip(out).ok);
    EXPECT_EQ(LeftOverFolders(club.app.Path("out")), QStringList());
    EXPECT_EQ(QDir(club.app.Path("out")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"WebEx202603.zip"}));
}

} // namespace
