#include "cli/CliRunner.h"
#include "intake/AddEntriesFixture.h"

#include "support/PdfText.h"

using namespace intake_test;

namespace {

CliRun Cli(const Club& club, const QStringList& args) {
    return RunCliIn(club.app.dir.path(), args);
}

} // namespace

TEST(PdfCommands, EntriesAndShortcutsDocumentsFromTheCommandLine) {
    if (!HavePdfToText())
        GTEST_SKIP() << "poppler-utils not installed";
    Club club;
    for (TableId id : kAllTables)
        club.app.ctx->db.Get(id).Save(TablePath(*club.app.ctx, id));
    EXPECT_EQ(Cli(club, {"entries-pdf", "--month", "2026-3"}).exitCode, 2);

    club.AddFile("o1-smith john-harbour.jpg", 1);
    ASSERT_EQ(Cli(club, {"--yes", "add-entries", "--month", "2026-03", club.folder}).exitCode, 0);
    EXPECT_TRUE(PdfLayoutText(club.folder + "Judge/EntryList.pdf").contains("Harbour"));

    const QString out = club.app.Path("march.pdf");
    const CliRun entries = Cli(club, {"entries-pdf", "--month", "2026-03", "--scores", out});
    EXPECT_EQ(entries.exitCode, 0) << entries.lines.join('\n').toStdString();
    const QString text = PdfLayoutText(out);
    EXPECT_TRUE(text.contains("Category: Open")) << text.toStdString();
    EXPECT_TRUE(text.contains("Harbour"));
    EXPECT_EQ(Cli(club, {"entries-pdf", "--month", "2026-04", out}).exitCode, 1);

    const QString keys = club.app.Path("keys.pdf");
    EXPECT_EQ(Cli(club, {"shortcuts-pdf", keys}).exitCode, 0);
    EXPECT_TRUE(PdfLayoutText(keys).contains("View Open entries"));
}
