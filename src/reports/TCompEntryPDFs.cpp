/*
 * Builds the competition entry list PDF. SetupPage starts the report and writes its header.
 * TestTableStringWidth must see every title before AddTable runs, because the widest title it
 * records sets the title column's width. For each category, AddCategory draws the box and AddTable
 * then writes the entries below it. FVertPos is the shared cursor, and it falls as content moves
 * down the page.
 */
#include "reports/TCompEntryPDFs.h"

#include "reports/PdfTitleCase.h"

#include <algorithm>

namespace {
const QString kArial = QStringLiteral("Arial");
const QString kArialBold = QStringLiteral("Arial-Bold");
constexpr double kMinCommentsWidth = 100;
} // namespace

void TCompEntryPDFs::SetupPage(const QString& logo, const QString& compDate, const QString& clubName) {
    // The cursor ends below the month line: the first category box is filled white and would hide it.
    StartReport({QStringLiteral("Competition Entries"),
                 45,
                 55,
                 55,
                 55,
                 logo,
                 50,
                 410,
                 {{clubName, 0, 17}, {QStringLiteral("Competition Entries"), 20, 13}, {compDate, 38, 11}},
                 65});
}

void TCompEntryPDFs::TestTableStringWidth(const QStringList& titles) {
    // FMaxTitleLen only ever grows, so several calls keep the widest title seen over all of them.
    // Each title is measured in 8-point Arial after PdfTitleCase, the form the table prints.
    for (const QString& title : titles)
        FMaxTitleLen = std::max(FMaxTitleLen, TextWidthOf(kArial, PdfTitleCase(title), 8));
}

void TCompEntryPDFs::AddCategory(const QString& catName, const QString& catDesc) {
    // The box needs 75 points below the cursor, or it starts on a new page.
    if (FVertPos - 75 < FBottomMargin) {
        NewPage();
        FVertPos = PageTop();
    }
    // The description gets 8 points per line. Two "<BR>" markers give 3 lines, so h = 24 and the
    // outer box is 47 high.
    const double h = 8 * (catDesc.count(QStringLiteral("<BR>"), Qt::CaseInsensitive) + 1);
    const double width = PageWidth() - FLeftMargin - FRightMargin;
    const double top = FVertPos;
    WriteCell(kArial, kArialBold, catName, PdfColours::Black, PdfColours::White, 0, 0, h + 23, width, top,
              FLeftMargin, 5, 0.5, true, 10);
    WriteCell(kArial, kArialBold, catDesc, PdfColours::Black, PdfColours::White, 0, 0, h, width - 10,
              top - 17, FLeftMargin + 5, 0, 0, false, 8);
    // The cursor drops by the outer box's height of h + 23.
    FVertPos = top - (17 + 6 + h);
}

void TCompEntryPDFs::AddTable(const QList<EntryRow>& entries, bool addScores, bool mustScore, int maxScore) {
    const double textWidth = PageWidth() - FLeftMargin - FRightMargin;
    const double scoreWidth = mustScore ? 53 : 0;
    // A title longer than the page allows must not push the comments column off the page: the judges
    // write in it.
    const double titleWidth = std::min(FMaxTitleLen + 8, textWidth - 23 - scoreWidth - kMinCommentsWidth);
    FColCaps = {QStringLiteral("No."), QStringLiteral("Photo Title"), QStringLiteral("Comments")};
    // With textWidth 500 and a score column, the title column is capped at 500 - 23 - 53 - 100 =
    // 324. If the widest title is 200, the title column is 208 and the comments column is 500 - 23
    // - 208 - 53 = 216.
    FColWidths = {23, titleWidth, textWidth - 23 - titleWidth - scoreWidth};
    if (mustScore) {
        FColCaps.append(QStringLiteral("Score (") + QString::number(maxScore) + QStringLiteral(")"));
        FColWidths.append(scoreWidth);
    }
    AddEntryTable(entries, addScores, 15, 15, FVertPos, FLeftMargin);
    // The columns are cleared so that a later table does not inherit them.
    FColCaps.clear();
    FColWidths.clear();
    // A 15-point gap is left below the table's bottom.
    FVertPos = FCellBottom - 15;
}
