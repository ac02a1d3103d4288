/*
 * Checks the viewer's shortcut sheet from two sides. ViewerShortcutRows turns the fixed key map
 * plus the club's category hotkeys into table rows, and CreateShortCutPDF lays those rows, a
 * header and closing notes out as a PDF. PdfProbe reads the written file back so the tests can
 * check page count, text order and the font of each drawn piece. A target path that cannot be
 * written must make CreateShortCutPDF return false, show a message and write a line to the day's
 * log.
 */
#include "reports/ShortcutsPdf.h"
#include "EntriesClub.h"
#include "viewer/ViewerKeySheet.h"

#include <QFileInfo>

using namespace reports_test;

namespace {
using Row = ViewerSheetRow;
// The Escape and F5 rows give this same text in all three mode columns.
const QString kNormal = QStringLiteral("Restore to Normal Mode");
} // namespace

// The fixed keys come first in a set order, ending with Escape and F5. Each category then adds one
// row whose three mode columns all read "View <name> entries".
TEST(ShortcutsPdf, KeyTableComesFromTheKeyMapWithOneRowPerCategoryHotkey) {
    const QList<Row> expected{
        {". (Decimal Point)", "Add .5 to Score", "", ""},
        {"0-9", "Capture Score", "Capture Votes", ""},
        {"A", "Show Award", "", ""},
        {"B", "Blank screen toggle", "Blank screen toggle", ""},
        {"D", "Delete saved score", "Display detail about photographer", ""},
        {"F", "Flag/Un-flag entry", "Flag/Un-flag entry", "View FLAGGED entries"},
        {"I", "Show Title of entry", "", ""},
        {"P", "Show Photo Properties", "Show Photo Properties", ""},
        {"R", "Toggle Score Panel On and Off", "Refresh / Redraw Thumbnails", ""},
        {"W", "Calculate Winners / Show Winners", "Calculate Winners / Show Winners", ""},
        {"<UP ARROW>", "Displays Previous Entry", "", ""},
        {"<DOWN ARROW>", "Displays Next Entry", "", ""},
        {"<LEFT ARROW>", "Displays Previous Entry", "", ""},
        {"<RIGHT ARROW>", "Displays Next Entry", "", ""},
        {"<PAGE UP>", "Displays Previous Entry", "", ""},
        {"<PAGE DOWN>", "Displays Next Entry", "", ""},
        {"<BACKSPACE>", "Delete last character of score in memory",
         "Delete last character of votes in memory", ""},
        {"<ENTER>", "Save Score and clears score in memory", "Save Votes and clears votes in memory", ""},
        {"<ESCAPE>", kNormal, kNormal, kNormal},
        {"<F5>", kNormal, kNormal, kNormal},
        {"M", "View Mono entries", "View Mono entries", "View Mono entries"},
        {"O", "View Open entries", "View Open entries", "View Open entries"},
    };
    // Each pair is a hotkey and a category name. The rows follow the order of this list, M before
    // O.
    const QList<Row> rows = ViewerShortcutRows({{"M", "Mono"}, {"O", "Open"}});
    // Sizes are compared first so that the indexed loop cannot run past either list.
    ASSERT_EQ(rows.size(), expected.size());
    // On a mismatch, all four columns of the row are printed.
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], expected[i])
            << "row " << i << ": " << rows[i].key.toStdString() << " | " << rows[i].image.toStdString()
            << " | " << rows[i].thumbs.toStdString() << " | " << rows[i].blank.toStdString();
}

TEST(ShortcutsPdf, DocumentHasTheHeaderTableAndNotesWithMarkupOnlyWhereMeant) {
    REQUIRE_PDF_TOOLS();
    EntriesClub club;
    // Open is added before Mono, yet the page lists Mono first, so the PDF does not follow the
    // order in which categories were added.
    club.AddCategory(QStringLiteral("Open"), QStringLiteral("O"), QStringLiteral("Open"));
    club.AddCategory(QStringLiteral("Mono"), QStringLiteral("M"), QStringLiteral("Mono"));
    AppContext& ctx = *club.app.ctx;
    const QString path = ShortcutsPdfPath(ctx);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Shortcuts.pdf"));
    ASSERT_TRUE(CreateShortCutPDF(ctx, path));
    const PdfProbe pdf(EntriesClub::Read(path));
    ASSERT_TRUE(pdf.IsComplete());
    EXPECT_EQ(pdf.Info(QStringLiteral("Title")), QStringLiteral("Shortcuts"));
    // Two categories plus the fixed rows and the notes fit on a single page.
    ASSERT_EQ(pdf.Pages().size(), 1);
    const QString text = pdf.PageText(1);
    const auto at = [&](const QString& s) { return text.indexOf(s); };
    for (const char* s : {"Harbour Camera Club", "Arvelle - Shortcuts",
                          "Active Shortcut Keys while in the following modes:", "Key", "Image Viewing Mode",
                          "Thumbnail Mode", "Blank Screen / Test Pattern"})
        EXPECT_GE(at(s), 0) << s;
    // The order on the page is fixed keys, then category rows, then the notes, which mention
    // Slideshow Mode.
    EXPECT_LT(at("<F5>"), at("View Mono entries"));
    EXPECT_LT(at("View Mono entries"), at("View Open entries"));
    EXPECT_LT(at("View Open entries"), at("Slideshow Mode"));
    EXPECT_GE(at("simulate the \"B\" key on the keyboard"), 0);
    // This document carries no page-number footer.
    EXPECT_FALSE(text.contains(QStringLiteral("Page 1 of 1")));

    // Key names in angle brackets are text; only <B> ... </B> switches to bold.
    const DrawnText* backspace = pdf.Find(0, QStringLiteral("<BACKSPACE>"));
    ASSERT_NE(backspace, nullptr);
    // Plain Helvetica shows that "<BACKSPACE>" was drawn as text and not read as a tag.
    EXPECT_EQ(backspace->font, QStringLiteral("Helvetica"));
    const DrawnText* wheel = pdf.Find(0, QStringLiteral("Mouse-wheel"));
    ASSERT_NE(wheel, nullptr);
    // "Mouse-wheel" sits inside <B> ... </B> in the notes, so it comes out bold.
    EXPECT_EQ(wheel->font, QStringLiteral("Helvetica-Bold"));
    const DrawnText* blank = pdf.Find(0, QStringLiteral("captured, a <Blank> screen will be displayed."));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->font, QStringLiteral("Helvetica"));
}

// Forty categories overflow one page. Their hotkeys 'A' + i % 26 repeat (i = 1 and i = 27 both
// give B). The names are padded, "Cat 01" to "Cat 40", so that each search text matches one row
// only.
TEST(ShortcutsPdf, ManyCategoriesRunOntoAnotherPageWithoutSplittingARow) {
    REQUIRE_PDF_TOOLS();
    EntriesClub club;
    for (int i = 1; i <= 40; ++i)
        club.AddCategory(QStringLiteral("Cat %1").arg(i, 2, 10, QLatin1Char('0')),
                         QString(QChar('A' + i % 26)), QStringLiteral("x"));
    AppContext& ctx = *club.app.ctx;
    const QString path = club.app.Path(QStringLiteral("keys.pdf"));
    ASSERT_TRUE(CreateShortCutPDF(ctx, path));
    const PdfProbe pdf(EntriesClub::Read(path));
    ASSERT_EQ(pdf.Pages().size(), 2);
    EXPECT_TRUE(pdf.TextsOf(0).contains(QStringLiteral("View Cat 01 entries")));
    EXPECT_TRUE(pdf.TextsOf(1).contains(QStringLiteral("View Cat 40 entries")));
    // Every hotkey row keeps its key and its three texts on one page.
    for (int i = 1; i <= 40; ++i) {
        const QString view = QStringLiteral("View Cat %1 entries").arg(i, 2, 10, QLatin1Char('0'));
        int pageOfAll = -1;
        for (int p = 0; p < 2; ++p) {
            // A row drawn whole puts its view text three times on one page, once per mode column.
            // A split row would give fewer than three on each page.
            const int n = int(pdf.TextsOf(p).count(view));
            if (n) {
                EXPECT_EQ(n, 3) << view.toStdString();
                pageOfAll = p;
            }
        }
        // Every category must appear on some page.
        EXPECT_GE(pageOfAll, 0) << view.toStdString();
    }
    // PageText counts pages from 1, while TextsOf counts from 0. The notes follow the table onto
    // the second page.
    EXPECT_TRUE(pdf.PageText(2).contains(QStringLiteral("Presentation Mode")));
}

TEST(ShortcutsPdf, UnwritableTargetIsReportedAndLogged) {
    EntriesClub club;
    AppContext& ctx = *club.app.ctx;
    const QString blocked = club.app.Path(QStringLiteral("Shortcuts.pdf"));
    // A folder created at the target path makes writing the file fail.
    QDir().mkpath(blocked + QStringLiteral("/inside"));
    EXPECT_FALSE(CreateShortCutPDF(ctx, blocked));
    // Only the prefix is checked, because the error text that follows comes from the failed write.
    EXPECT_TRUE(club.app.ui.LastMessage().startsWith(
        QStringLiteral("Error occured while trying to create the Shortcuts PDF: ")));
    QFile log(ctx.log.TodaysFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .contains(QStringLiteral(
                        "CreateShortCutPDF - Error occured while trying to create the Shortcuts PDF: ")));
}
