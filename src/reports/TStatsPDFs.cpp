/*
 * Draws the competition summary and the member position reports. SetupPage splits the header text
 * and starts the report. AddSummaryTable records the category names, writes the member line in
 * single-member mode, then writes one MonthBlock per month and a PeriodBlock when there is more
 * than one month. Each block writes a heading and its tables, using HeaderRow and DataRow, which
 * chain through FCellBottom, and then a chart. The chart's scale comes from ChartTopValue.
 * AddMemberPosTable sets the columns from MemberPosWidths only for the length of one table.
 * FVertPos is the cursor shared by all steps, and it falls as they write.
 */
#include "reports/TStatsPDFs.h"

#include "reports/ChartLabels.h"

#include <algorithm>
#include <cmath>

namespace {
const QString kArial = QStringLiteral("Arial");
const QString kArialBold = QStringLiteral("Arial-Bold");
constexpr PdfColour kTableBlue{143, 177, 233};
constexpr PdfColour kLightGrey{192, 192, 192};
const QString kFourSpaces = QStringLiteral("    ");

int RoundUpTo(int value, int step) {
    // Rounding up works like this: 23 with step 10 gives 30, and 20 stays 20. A value of zero or
    // below is returned unchanged.
    return value <= 0 ? value : ((value + step - 1) / step) * step;
}
} // namespace

void TStatsPDFs::SetupPage(const QString& logo, const QString& text, const QString& clubName) {
    const qsizetype br = text.indexOf(QStringLiteral("<BR>"), 0, Qt::CaseInsensitive);
    const QString first = br < 0 ? text : text.left(br);
    // The rest starts after the 4-character marker and is cut to 256 characters. With no marker,
    // the whole text is the first line and the rest is empty.
    const QString rest = br < 0 ? QString() : text.mid(br + 4).left(256);
    StartReport({QStringLiteral("Stats"),
                 45,
                 55,
                 35,
                 35,
                 logo,
                 55,
                 370,
                 {{clubName, 0, 18}, {first, 25, 13}, {rest, 43, 11}},
                 60});
}

// Captions are bold, on a blue fill, and 16 high. Every cell writes its bottom into FCellBottom,
// which DataRow then takes as its top.
void TStatsPDFs::HeaderRow(const QStringList& captions, const QList<double>& widths, double top) {
    double x = FLeftMargin;
    for (qsizetype i = 0; i < captions.size(); ++i)
        x = WriteCell(kArial, kArialBold, QStringLiteral("<B>") + captions[i] + QStringLiteral("</B>"),
                      PdfColours::Black, kTableBlue, 1, 1, 16, widths[i], top, x, 3, 0.5, true, 8,
                      &FCellBottom);
}

void TStatsPDFs::DataRow(const QStringList& texts, const QList<double>& widths, const QList<int>& hAligns,
                         double top) {
    double x = FLeftMargin;
    for (qsizetype i = 0; i < texts.size(); ++i)
        x = WriteCell(kArial, kArialBold, texts[i], PdfColours::Black, kLightGrey, 1, hAligns.value(i, 1), 16,
                      widths[i], top, x, 3, 0.5, true, 8, &FCellBottom);
}

void TStatsPDFs::InfoTable(const SummaryBlock& block) {
    const double textWidth = PageWidth() - FLeftMargin - FRightMargin;
    const QString judgeCaption =
        block.judges.contains(QLatin1Char('(')) ? QStringLiteral("Judges") : QStringLiteral("Judge");
    const QString subjectCaption = QStringLiteral("Set-subject for the month");
    QString judges = block.judges;
    QString subject = block.subject;
    const double judgesW = TextWidthOf(kArial, judges + kFourSpaces, 8);
    const double subjectW = TextWidthOf(kArial, subject + kFourSpaces, 8);
    // The rest is what remains after the fixed Entries (32) and Average (38) columns.
    const double rest = textWidth - 32 - 38;
    double judgeCol = 0;
    double subjectCol = 0;
    auto shorten = [&](QString& text, double column) {
        text = ShortenToFit(
            text, [&](const QString& t) { return TextWidthOf(kArial, t + kFourSpaces, 8) <= column; });
    };
    // The wider text gets whatever width the other column leaves, and is shortened to fit if
    // needed. The other column keeps its text's width, but at least the width of its bold 9-point
    // caption. For example, with rest 430, judges 300 wide, subject 80 and a subject caption 120
    // wide: subjectCol is 120 and judgeCol is 310, so the judges text fits unshortened.
    if (judgesW > subjectW) {
        subjectCol = std::max(subjectW, TextWidthOf(kArialBold, subjectCaption + kFourSpaces, 9));
        judgeCol = rest - subjectCol;
        shorten(judges, judgeCol);
    } else {
        judgeCol = std::max(judgesW, TextWidthOf(kArialBold, judgeCaption + kFourSpaces, 9));
        subjectCol = rest - judgeCol;
        shorten(subject, subjectCol);
    }
    const QList<double> widths{32, 38, judgeCol, subjectCol};
    const double top = FVertPos;
    // There must be room for two 16-point rows plus 2 points.
    if (!FitsOnPage(top, 32 + 2))
        FVertPos = PageTop();
    HeaderRow({QStringLiteral("Entries"), QStringLiteral("Average"), judgeCaption, subjectCaption}, widths,
              FVertPos);
    DataRow({QString::number(block.count), BlockAverageText(block), judges, subject}, widths, {1, 1, 0, 0},
            FCellBottom);
    FVertPos = FCellBottom;
}

void TStatsPDFs::CategoryTable(const QStringList& captions, const QStringList& cells) {
    const double textWidth = PageWidth() - FLeftMargin - FRightMargin;
    // With no captions, n stays 1 so there is still one column.
    const int n = std::max<int>(1, int(captions.size()));
    const double w = std::floor(textWidth / n);
    QList<double> widths(n, w);
    // Columns get equal whole-point widths and the last one absorbs the remainder. With textWidth
    // 505 and n = 4, the widths are 126, 126, 126 and 127.
    widths[n - 1] = textWidth - (n - 1) * w;
    if (!FitsOnPage(FVertPos, 32 + 2))
        FVertPos = PageTop();
    HeaderRow(captions, widths, FVertPos);
    DataRow(cells, widths, QList<int>(n, 1), FCellBottom);
    FVertPos = FCellBottom;
}

int TStatsPDFs::ChartTopValue(const QList<int>& dist, const QList<int>& monthDist, bool singleMemberMonth,
                              bool period, const ChartSettings& c) {
    int top = 0;
    for (int v : dist)
        top = std::max(top, v);
    // Example: if the largest count is 13, it rounds up to 20. A month low bin summing to 22 then
    // raises it to 22, and rounding to 5 gives 25. Outside period mode, 25 is the result.
    top = singleMemberMonth ? 4 : RoundUpTo(top, 10);
    const ScoreBins month = BinScores(monthDist, c.graphLow, c.graphHigh, c.maxScore);
    top = std::max({top, month.lowSum, month.highSum});
    top = RoundUpTo(top, 5);
    if (period) {
        const ScoreBins bins = BinScores(dist, c.graphLow, c.graphHigh, c.maxScore);
        top = std::max({top, bins.lowSum, bins.highSum});
        top = RoundUpTo(top, 10);
    }
    // A top of 0 would divide by zero when the bar heights are scaled. 0 is only possible when
    // every count and bin sum is at most zero.
    return top == 0 ? 25 : top;
}

double TStatsPDFs::Chart(const QList<int>& dist, double chartHeight, bool singleMemberMonth, bool period,
                         const QList<int>& monthDist, const ChartSettings& c) {
    const ScoreBins bins = BinScores(dist, c.graphLow, c.graphHigh, c.maxScore);
    const int n = int(bins.counts.size());
    // With no bins there is no chart, and the cursor is returned unchanged.
    if (n < 1)
        return FVertPos;
    const double labelSpace = 0;
    const double W = PageWidth() - (FLeftMargin + FRightMargin + labelSpace);
    const double t = TextWidthOf(kArial, QStringLiteral("888"), 9);
    const double g = TextWidthOf(kArial, QStringLiteral(" "), 9);
    // The label step comes from the width that n three-digit labels and n - 1 spaces would need,
    // measured against the chart width W.
    const int step = ChartLabelStep(MinimalLabelStep(n * t + (n - 1) * g, W), n);

    const int top = ChartTopValue(dist, monthDist, singleMemberMonth, period, c);

    // Each bar has a slot 2w wide. With n = 14 and W = 504, w = 18 and the slots start 36 apart.
    const double w = W / (2.0 * n);
    const double left = FLeftMargin + labelSpace;
    const double bottom = DrawChartFrame(
        kArial, kArial, false, false, 0, 2, PdfColours::Black, PdfColours::ChartTitleGrey, top, 0.5,
        chartHeight, W, FVertPos - chartHeight, left, 10, 13, QStringLiteral("Score Distribution"));
    for (int i = 0; i < n; ++i) {
        const bool labelled = BarCarriesLabel(i, n, step);
        const int count = bins.counts[i];
        DrawBar(kArial, kArial, true, true, PdfColours::Black, PdfColours::Black, PdfColours::BarBlue,
                labelled ? QString::number(count) : QString(), labelled ? bins.labels[i] : QString(), 0.5,
                chartHeight, double(count) / top * chartHeight, w, bottom, left + 2 * i * w + w / 2, 8, 9);
    }
    return bottom;
}

void TStatsPDFs::MonthBlock(const SummaryBlock& block, double chartHeight, bool singleMember,
                            const ChartSettings& c) {
    // The block needs the chart's height plus 150 points for the heading and the two tables.
    if (!FitsOnPage(FVertPos, chartHeight + 150))
        FVertPos = PageTop();
    const double textWidth = PageWidth() - FLeftMargin - FRightMargin;
    const double top = FVertPos;
    WriteCell(kArial, kArialBold, QStringLiteral("Competition Results for ") + LongMonthText(block.month),
              PdfColours::Black, PdfColours::White, 1, 0, 18, textWidth, top, FLeftMargin, 3, 0, false, 10);
    // The info table starts 20 below the heading's top, which is 2 points below its 18-point cell.
    FVertPos = top - 20;
    InfoTable(block);
    FVertPos -= 5;
    QStringList cells;
    // catSums is read at each index of catCounts, so it must be at least as long.
    for (qsizetype i = 0; i < block.catCounts.size(); ++i)
        cells << CategoryCellText(block.catCounts[i], block.catSums[i]);
    // The category names come with the summary.
    CategoryTable(categories_, cells);
    FVertPos -= 20;
    // The month chart also passes its own distribution as the month distribution for the top
    // value.
    const double bottom = Chart(block.dist, chartHeight, singleMember, false, block.dist, c);
    // 85 points are left below the chart's bottom before the next block.
    FVertPos = bottom - 85;
}

void TStatsPDFs::PeriodBlock(const CompetitionSummary& s, const ChartSettings& c) {
    // The block needs 205 points: the period chart is fixed at 100 high, with its heading and
    // table above it.
    if (!FitsOnPage(FVertPos, 205))
        FVertPos = PageTop();
    const double textWidth = PageWidth() - FLeftMargin - FRightMargin;
    if (!s.periodHeading.isEmpty()) {
        const double top = FVertPos;
        WriteCell(kArial, kArialBold, s.periodHeading, PdfColours::Black, PdfColours::White, 1, 0, 18,
                  textWidth, top, FLeftMargin, 3, 0, false, 10);
        FVertPos = top - 20;
    }
    QStringList captions{QStringLiteral("Entries"), QStringLiteral("Average")};
    captions << s.categories;
    QStringList cells{QString::number(PeriodEntries(s.period)), PeriodAverageText(s.period)};
    for (qsizetype i = 0; i < s.period.catCounts.size(); ++i)
        cells << CategoryCellText(s.period.catCounts[i], s.period.catSums[i]);
    CategoryTable(captions, cells);
    FVertPos -= 20;
    // The period chart's top also takes the last month's end bins into account. With no months, an
    // empty list is passed.
    const QList<int> lastMonth = s.months.isEmpty() ? QList<int>() : s.months.last().dist;
    const double bottom = Chart(s.period.dist, 100, false, true, lastMonth, c);
    FVertPos = bottom - 85;
}

void TStatsPDFs::AddSummaryTable(const CompetitionSummary& summary, const QString& memberName,
                                 bool singleMember, const ChartSettings& chart) {
    // MonthBlock later captions its category table with these names.
    categories_ = summary.categories;
    if (singleMember) {
        // Below the header rather than over it: the cell is filled white and would hide the report's name.
        const double textWidth = PageWidth() - FLeftMargin - FRightMargin;
        WriteCell(kArial, kArialBold, QStringLiteral("Member: ") + memberName, PdfColours::Black,
                  PdfColours::White, 1, 1, 20, textWidth, FVertPos - 4, FLeftMargin, 3, 0, false, 11);
        FVertPos -= 28;
    }
    // In single-member mode the month charts are 20 high; otherwise they are 100.
    const double chartHeight = singleMember ? 20 : 100;
    for (const SummaryBlock& block : summary.months)
        MonthBlock(block, chartHeight, singleMember, chart);
    if (summary.moreThanOneMonth)
        PeriodBlock(summary, chart);
}

// Every included column starts at its fixed width and an excluded one gets 0. R is the text width
// left after the columns from MpRating on. If only last and first name are included, they split R
// 60/40, so R 300 gives 180 and 120. If only the display name is included, it takes all of R. If
// exactly one of last or first name is included, without the display name, it takes all of R. Any
// other mix keeps the fixed widths.
QList<double> TStatsPDFs::MemberPosWidths(const bool include[MpColumnCount]) {
    static const double kWidths[MpColumnCount] = {90, 60, 130, 46, 68, 68, 68, 68};
    QList<double> widths;
    for (int c = 0; c < MpColumnCount; ++c)
        widths << (include[c] ? kWidths[c] : 0);
    double R = PageWidth() - FLeftMargin - FRightMargin;
    for (int c = MpRating; c < MpColumnCount; ++c)
        R -= widths[c];
    const bool last = include[MpLastName];
    const bool first = include[MpFirstName];
    const bool disp = include[MpDisplayName];
    if (last && first && !disp) {
        widths[MpLastName] = R * 6 / 10;
        widths[MpFirstName] = R * 4 / 10;
    } else if (disp && !last && !first) {
        widths[MpDisplayName] = R;
    } else if (!disp && (last != first)) {
        widths[last ? MpLastName : MpFirstName] = R;
    }
    return widths;
}

void TStatsPDFs::AddMemberPosTable(const QList<MemberPosRow>& rows, const bool include[MpColumnCount]) {
    FColCaps = {QStringLiteral("Last Name"),    QStringLiteral("First Name"),  QStringLiteral("Member Name"),
                QStringLiteral("Rating"),       QStringLiteral("Entry Count"), QStringLiteral("Total Mark"),
                QStringLiteral("Average Mark"), QStringLiteral("Total Points")};
    FColWidths = MemberPosWidths(include);
    // AddMemberTable lays out its columns from FColCaps and FColWidths. They are cleared
    // afterwards and the cursor is left 15 below the table's bottom.
    AddMemberTable(rows, 15, 15, FVertPos, FLeftMargin);
    FColCaps.clear();
    FColWidths.clear();
    FVertPos = FCellBottom - 15;
}
