#include "reports/TCompEntryPDFs.h"

#include "reports/PdfTitleCase.h"

#include <algorithm>

namespace {
const QString kArial = QStringLiteral("Arial");
const QString kArialBold = QStringLiteral("Arial-Bold");
constexpr double kMinCommentsWidth = 100;
} // namespace

void TCompEntryPDFs::SetupPage(const QString& logo, const QString& compDate, const QString& clubName) {
    SetTitle(QStringLiteral("Competition Entries"));
    FTopMargin = 45;
    FBottomMargin = 55;
    FLeftMargin = 55;
    FRightMargin = 55;
    NewPage();
    FSLPages.append(QStringLiteral("0"));
    FVertPos = PageTop();
    DrawImage(logo, PageWidth() - 55 - 80, FVertPos - 50, 80, 60);
    const double left = FLeftMargin + 150;
    const double width = PageWidth() - 410;
    WriteCell(kArial, kArialBold, clubName, PdfColours::Black, PdfColours::White, 1, 1, 20, width, FVertPos,
              left, 3, 0, false, 17);
    WriteCell(kArial, kArialBold, QStringLiteral("Competition Entries"), PdfColours::Black, PdfColours::White,
              1, 1, 20, width, FVertPos - 20, left, 3, 0, false, 13);
    WriteCell(kArial, kArialBold, compDate, PdfColours::Black, PdfColours::White, 1, 1, 20, width,
              FVertPos - 38, left, 3, 0, false, 11);
    // Below the month line: the first category box is filled white and would hide it.
    FVertPos -= 65;
}

void TCompEntryPDFs::TestTableStringWidth(const QStringList& titles) {
    for (const QString& title : titles)
        FMaxTitleLen = std::max(FMaxTitleLen, TextWidthOf(kArial, PdfTitleCase(title), 8));
}

void TCompEntryPDFs::AddCategory(const QString& catName, const QString& catDesc) {
    if (FVertPos - 75 < FBottomMargin) {
        NewPage();
        FVertPos = PageTop();
    }
    const double h = 8 * (catDesc.count(QStringLiteral("<BR>"), Qt::CaseInsensitive) + 1);
    const double width = PageWidth() - FLeftMargin - FRightMargin;
    const double top = FVertPos;
    WriteCell(kArial, kArialBold, catName, PdfColours::Black, PdfColours::White, 0, 0, h + 23, width, top,
              FLeftMargin, 5, 0.5, true, 10);
    WriteCell(kArial, kArialBold, catDesc, PdfColours::Black, PdfColours::White, 0, 0, h, width - 10,
              top - 17, FLeftMargin + 5, 0, 0, false, 8);
    FVertPos = top - (17 + 6 + h);
}

void TCompEntryPDFs::AddTable(const QList<EntryRow>& entries, bool addScores, bool mustScore, int maxScore) {
    const double textWidth = PageWidth() - FLeftMargin - FRightMargin;
    const double scoreWidth = mustScore ? 53 : 0;
    // A title longer than the page allows must not push the comments column off the page: the judges
    // write in it.
    const double titleWidth = std::min(FMaxTitleLen + 8, textWidth - 23 - scoreWidth - kMinCommentsWidth);
    FColCaps = {QStringLiteral("No."), QStringLiteral("Photo Title"), QStringLiteral("Comments")};
    FColWidths = {23, titleWidth, textWidth - 23 - titleWidth - scoreWidth};
    if (mustScore) {
        FColCaps.append(QStringLiteral("Score (") + QString::number(maxScore) + QStringLiteral(")"));
        FColWidths.append(scoreWidth);
    }
    AddEntryTable(entries, addScores, 15, 15, FVertPos, FLeftMargin);
    FColCaps.clear();
    FColWidths.clear();
    FVertPos = FCellBottom - 15;
}
