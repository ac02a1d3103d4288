/*
 * Checks the Competition Entries PDF end to end. Made writes the March document through
 * CreateJudgePDF and reads the file back into a PdfProbe; the tests search its page text and word
 * positions for headings, order and columns. TCompEntryPDFs is driven directly to check title
 * widths and the height of the category box. The last two tests go through ExportEntriesPdf with
 * its scripted dialogue, and through a write that cannot succeed, checking the message shown and
 * the line logged.
 */
#include "reports/EntriesPdf.h"
#include "EntriesClub.h"
#include "reports/TCompEntryPDFs.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace reports_test;

namespace {

// Every call writes to the same entries.pdf, so each new document replaces the last one; a failed
// write shows up as an expectation failure, and Read then returns an empty array.
PdfProbe Made(EntriesClub& club, bool addScores, const QString& subject = QStringLiteral("Reflections")) {
    const QString path = club.app.Path(QStringLiteral("entries.pdf"));
    EXPECT_TRUE(CreateJudgePDF(*club.app.ctx, path, EntriesClub::kMarch, subject, addScores));
    return PdfProbe(EntriesClub::Read(path));
}

// A club of three categories in the table's own order (not by name); Landscape has no entries in March.
void ThreeCategories(EntriesClub& club) {
    // Open is subject-linked and must-score and has two entries of 3000 and 1000 bytes;
    // Monochrome's description holds a <BR> break, and Landscape's only entry falls in February.
    club.AddCategory(QStringLiteral("Open"), QStringLiteral("O"), QStringLiteral("Anything goes"), true,
                     true);
    club.AddCategory(QStringLiteral("Landscape"), QStringLiteral("L"), QStringLiteral("Land and sea"));
    club.AddCategory(QStringLiteral("Monochrome"), QStringLiteral("M"),
                     QStringLiteral("Black and white<BR>Toned prints welcome"), false, false);
    club.AddEntry(QStringLiteral("Open"), QStringLiteral("harbour lights"), 3000);
    club.AddEntry(QStringLiteral("Open"), QStringLiteral("rock n roll under the stars"), 1000);
    club.AddEntry(QStringLiteral("Monochrome"), QStringLiteral("grey morning"), 500);
    club.AddEntry(QStringLiteral("Landscape"), QStringLiteral("february field"), 500, {}, QDate(2026, 2, 1));
}

} // namespace

TEST(EntriesPdf, CategoriesByNameEntriesInViewingOrderScoreColumnOnlyWhereScored) {
    REQUIRE_PDF_TOOLS();
    EntriesClub club;
    ThreeCategories(club);
    const PdfProbe pdf = Made(club, false);
    ASSERT_TRUE(pdf.IsComplete());
    EXPECT_EQ(pdf.Info(QStringLiteral("Title")), QStringLiteral("Competition Entries"));
    const QString text = AllText(pdf);
    // at gives the first position of a text across all pages, or -1 where the text is absent.
    const auto at = [&](const QString& s) { return text.indexOf(s); };

    // The header carries the club name, the document title, the month and the page count.
    for (const char* header : {"Harbour Camera Club", "Competition Entries", "March 2026", "Page 1 of 1"})
        EXPECT_GE(at(header), 0) << header << "\n" << text.toStdString();
    // Monochrome before Open; Landscape has no March entry and is left out, as is February's entry.
    EXPECT_LT(at("Category: Monochrome"), at("Category: Open - Subject for the month: Reflections"));
    EXPECT_EQ(at("Landscape"), -1);
    EXPECT_EQ(at("February"), -1);
    // The <BR> in Monochrome's description splits it into two lines, printed in order.
    EXPECT_LT(at("Black and white"), at("Toned prints welcome"));
    // Smaller file first, titles in document title case.
    EXPECT_LT(at("Rock 'n Roll Under The Stars"), at("Harbour Lights"));

    // The must-score category has the score column, the other only number, title and comments.
    EXPECT_EQ(text.count(QStringLiteral("Photo Title")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Comments")), 2);
    // The heading shows the club's MaxScore of 30 and appears once, under Open, the only
    // must-score category.
    EXPECT_EQ(text.count(QStringLiteral("Score (30)")), 1);
    EXPECT_GT(at("Score (30)"), at("Category: Open"));
}

TEST(EntriesPdf, ScoresPrintedOnlyOnceAnEntryHasAMarkOfOneOrMore) {
    REQUIRE_PDF_TOOLS();
    EntriesClub club;
    // Open must be scored; alpha is stored with no mark and beta with a mark of 0.
    club.AddCategory(QStringLiteral("Open"), QStringLiteral("O"), QStringLiteral("Open"), false, true);
    club.AddEntry(QStringLiteral("Open"), QStringLiteral("alpha"), 100);
    club.AddEntry(QStringLiteral("Open"), QStringLiteral("beta"), 200, 0);
    AppContext& ctx = *club.app.ctx;
    // A mark of 0 is no score yet.
    EXPECT_FALSE(MonthHasScores(ctx, EntriesClub::kMarch));

    // The filter is cleared before Locate so that alpha is searched for among all rows.
    Table& entries = ctx.db.entries;
    entries.ClearFilter();
    ASSERT_TRUE(entries.Locate({{"Title", "alpha"}}));
    entries.Edit();
    entries.SetValue("Mark", 27);
    entries.Post();
    EXPECT_TRUE(MonthHasScores(ctx, EntriesClub::kMarch));

    // A row reads number, title in title case and score, separated by whitespace; once scores are
    // printed, beta's 0 shows too, although a 0 alone does not count as a score.
    const QRegularExpression alphaRow(QStringLiteral("1\\s+Alpha\\s+27"));
    const QRegularExpression betaRow(QStringLiteral("2\\s+Beta\\s+0"));
    const QString without = AllText(Made(club, false));
    EXPECT_FALSE(without.contains(alphaRow)) << without.toStdString();
    // Without addScores, the mark of 27 appears nowhere in the document.
    EXPECT_FALSE(without.contains(QStringLiteral("27")));
    const QString with = AllText(Made(club, true));
    EXPECT_TRUE(with.contains(alphaRow)) << with.toStdString();
    EXPECT_TRUE(with.contains(betaRow)) << with.toStdString();
}

TEST(EntriesPdf, MonthWithoutEntriesInAnyCategoryIsOnlyTheHeader) {
    REQUIRE_PDF_TOOLS();
    EntriesClub club;
    club.AddCategory(QStringLiteral("Open"), QStringLiteral("O"), QStringLiteral("Open"));
    // The only entry falls in April, so March has no entries in any category, and the document is
    // one page holding just the header.
    club.AddEntry(QStringLiteral("Open"), QStringLiteral("elsewhere"), 100, {}, QDate(2026, 4, 1));
    const PdfProbe pdf = Made(club, false);
    EXPECT_EQ(pdf.Pages().size(), 1);
    const QString text = AllText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Competition Entries")));
    EXPECT_FALSE(text.contains(QStringLiteral("Category:")));
    EXPECT_FALSE(text.contains(QStringLiteral("Photo Title")));
}

TEST(EntriesPdf, TitleColumnFollowsTheWidestTitleOfEveryMonth) {
    REQUIRE_PDF_TOOLS();
    // Finds the left edge of the Comments heading on the first page, or -1 if the heading is
    // absent.
    const auto commentsLeft = [](EntriesClub& club) {
        const PdfProbe pdf = Made(club, false);
        for (const PdfWord& w : pdf.Words().value(0))
            if (w.text == QStringLiteral("Comments"))
                return w.xMin;
        return -1.0;
    };
    EntriesClub narrow;
    narrow.AddCategory(QStringLiteral("Open"), QStringLiteral("O"), QStringLiteral("Open"));
    narrow.AddEntry(QStringLiteral("Open"), QStringLiteral("dawn"), 100);
    EntriesClub wide;
    wide.AddCategory(QStringLiteral("Open"), QStringLiteral("O"), QStringLiteral("Open"));
    wide.AddEntry(QStringLiteral("Open"), QStringLiteral("dawn"), 100);
    const QString longTitle = QStringLiteral("a very long title from another month indeed");
    // The November title is not printed in March, yet the wide club's title column is sized to fit
    // it.
    wide.AddEntry(QStringLiteral("Open"), longTitle, 100, {}, QDate(2025, 11, 1));

    TCompEntryPDFs metrics(*wide.app.ctx);
    // TestTableStringWidth measures the given titles, and MaxTitleLen returns the widest of them.
    metrics.TestTableStringWidth({QStringLiteral("dawn"), longTitle});
    const double widest = metrics.MaxTitleLen();
    // A width over 150 keeps the expected shift well beyond the 1.0 tolerance.
    EXPECT_GT(widest, 150);
    // Comments starts after the number column and the title column (widest + 8), each header centred.
    const double shift = commentsLeft(wide) - commentsLeft(narrow);
    TCompEntryPDFs dawn(*narrow.app.ctx);
    dawn.TestTableStringWidth({QStringLiteral("dawn")});
    // Centred headers move by half the growth of the title column: if the widest were 200 and dawn
    // 30, Comments would sit 85 further right.
    EXPECT_NEAR(shift, (widest - dawn.MaxTitleLen()) / 2, 1.0);
}

TEST(EntriesPdf, CategoryBoxGrowsEightPointsPerLineOfDescription) {
    // Only the vertical position is read, so this test runs without poppler.
    TCompEntryPDFs doc(*EntriesClub().app.ctx);
    doc.SetupPage(QString(), QStringLiteral("March 2026"), QStringLiteral("Club"));
    for (const auto& [desc, height] : QList<std::pair<QString, double>>{
             {QStringLiteral("one line"), 31}, {QStringLiteral("a<BR>b<br>c"), 47}}) {
        // VertPos falls as content is added, so the value before minus the value after is the
        // height of the box.
        const double before = doc.VertPos();
        doc.AddCategory(QStringLiteral("Category: <B>Open</B>"), desc);
        EXPECT_DOUBLE_EQ(before - doc.VertPos(), height) << desc.toStdString();
    }
}

TEST(EntriesPdf, ButtonConfirmsFindsTheSubjectAndRemembersTheFolder) {
    REQUIRE_PDF_TOOLS();
    EntriesClub club;
    ThreeCategories(club);
    AppContext& ctx = *club.app.ctx;
    ScriptedUi& ui = club.app.ui;
    const QString out = club.app.Path(QStringLiteral("pdfs/March.pdf"));
    QDir().mkpath(QFileInfo(out).path());

    // Answering No to the date question cancels the export before any file is chosen.
    ui.Answer(MsgButton::No);
    EXPECT_EQ(ExportEntriesPdf(ctx), EntriesPdfOutcome::Cancelled);
    EXPECT_TRUE(
        ui.Saw(QStringLiteral("Is the selected Date: \"March 2026\", the correct date to be used when "
                              "creating the Competition Entries PDF?")));

    // The chosen path answers the file dialog; the folder is saved with a trailing slash, and the
    // default name carries the year and month as 202603.
    ui.Choose(out);
    EXPECT_EQ(ExportEntriesPdf(ctx), EntriesPdfOutcome::Written);
    EXPECT_TRUE(QFileInfo(out).size() > 0);
    EXPECT_EQ(ctx.settings.LastEntriesPDFExpDir, QFileInfo(out).path() + QStringLiteral("/"));
    EXPECT_EQ(ui.lastFileChoice.defaultName, QStringLiteral("Competition Entries - 202603.pdf"));
    EXPECT_EQ(ui.lastFileChoice.title, QStringLiteral("Export Competition data for Mar 2026"));
    EXPECT_EQ(ui.lastFileChoice.filter, QStringLiteral("Portable Document Format files|*.pdf|All files|*.*"));

    // A month without a subject stops before asking for a file.
    ctx.state.entryFilter.month = QDate(2026, 2, 1);
    // February still holds Landscape's entry, so the stop comes from the missing subject and not
    // from a lack of entries; the message names the date as 01 Feb 2026.
    EXPECT_EQ(ExportEntriesPdf(ctx), EntriesPdfOutcome::Stopped);
    EXPECT_EQ(ui.LastMessage(),
              QStringLiteral("Unable to find a subject for the selected date - please add a "
                             "subject for 01 Feb 2026."));
    // A month without entries does nothing at all.
    ctx.state.entryFilter.month = QDate(2026, 5, 1);
    // Counting messages before and after the call shows that the empty May adds no message.
    const qsizetype shown = ui.Messages().size();
    EXPECT_EQ(ExportEntriesPdf(ctx), EntriesPdfOutcome::Nothing);
    EXPECT_EQ(ui.Messages().size(), shown);
}

TEST(EntriesPdf, UnwritableTargetIsReportedAndLogged) {
    REQUIRE_PDF_TOOLS();
    EntriesClub club;
    ThreeCategories(club);
    AppContext& ctx = *club.app.ctx;
    // A folder where the file should be: no user can write the document there.
    const QString blocked = club.app.Path(QStringLiteral("blocked.pdf"));
    // A folder created at the document's path, with a subfolder inside it, makes the write fail.
    QDir().mkpath(blocked + QStringLiteral("/inside"));
    EXPECT_FALSE(CreateJudgePDF(ctx, blocked, EntriesClub::kMarch, QStringLiteral("Reflections"), false));
    EXPECT_TRUE(club.app.ui.LastMessage().startsWith(
        QStringLiteral("Error occured while trying to create the Judge PDF: Unable to write ")))
        << club.app.ui.LastMessage().toStdString();
    // The failed write leaves the blocking folder and its contents in place.
    EXPECT_TRUE(QFileInfo(blocked + QStringLiteral("/inside")).isDir());
    // The same error is also written to today's log file, prefixed with the function name.
    QFile log(ctx.log.TodaysFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .contains(QStringLiteral(
                        "CreateJudgePDF - Error occured while trying to create the Judge PDF: ")));
}
