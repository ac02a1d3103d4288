/*
 * Runs the command-line program against a temporary club folder and reads its PDF output back
 * through the pdftotext tool, so the test is skipped when that tool is absent. The club's tables
 * are saved to disk before the first run because each CLI run is given only the work folder.
 */
#include "cli/CliRunner.h"
#include "intake/AddEntriesFixture.h"

#include <QProcess>
#include <QStandardPaths>

using namespace intake_test;

namespace {

CliRun Cli(const Club& club, const QStringList& args) {
    // Every run is pointed at the club's own folder with --workdir, so it reads and writes only
    // that fixture.
    return RunCli(QStringList{"--workdir", club.app.dir.path()} + args);
}

QString PdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits at most 30 seconds; on a timeout or an unreadable file the result is whatever output
    // arrived, possibly empty, so the contains() checks fail instead of hanging.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(PdfCommands, EntriesAndShortcutsDocumentsFromTheCommandLine) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils not installed";
    Club club;
    // The CLI run loads its tables from the work folder, so the in-memory tables are written there
    // first.
    for (TableId id : kAllTables)
        club.app.ctx->db.Get(id).Save(TablePath(*club.app.ctx, id));
    // A one-digit month such as "2026-3" is wrong usage (exit 2), while "2026-03" below is
    // accepted.
    EXPECT_EQ(Cli(club, {"entries-pdf", "--month", "2026-3"}).exitCode, 2);

    club.AddFile("o1-smith john-harbour.jpg", 1);
    ASSERT_EQ(Cli(club, {"--yes", "add-entries", "--month", "2026-03", club.folder}).exitCode, 0);
    // Adding entries also produces an entry list PDF inside the entry folder's Judge subfolder,
    // which must name the member.
    EXPECT_TRUE(PdfText(club.folder + "Judge/EntryList.pdf").contains("Harbour"));

    const QString out = club.app.Path("march.pdf");
    const CliRun entries = Cli(club, {"entries-pdf", "--month", "2026-03", "--scores", out});
    EXPECT_EQ(entries.exitCode, 0) << entries.lines.join('\n').toStdString();
    const QString text = PdfText(out);
    EXPECT_TRUE(text.contains("Category: Open")) << text.toStdString();
    EXPECT_TRUE(text.contains("Harbour"));
    // April has no entries, so the command ends with exit 1.
    EXPECT_EQ(Cli(club, {"entries-pdf", "--month", "2026-04", out}).exitCode, 1);

    const QString keys = club.app.Path("keys.pdf");
    EXPECT_EQ(Cli(club, {"shortcuts-pdf", keys}).exitCode, 0);
    EXPECT_TRUE(PdfText(keys).contains("View Open entries"));
}
