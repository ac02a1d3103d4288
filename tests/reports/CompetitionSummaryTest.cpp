// The summary pass: month blocks, the period block, judges texts and category cells.
#include "reports/CompetitionSummary.h"

#include <gtest/gtest.h>

namespace {

// Month dates for the cases: Judged stamps entries with one of them, and Options takes two of them
// as the first and last month of the period.
const QDate kJan(2026, 1, 1);
const QDate kFeb(2026, 2, 1);
const QDate kMar(2026, 3, 1);

// Builds n identical entries for each (judge, n) pair, in the order given, all with the same
// month, mark and category; for example {{"A", 2}, {"B", 3}} gives five entries, two judged by A
// and then three by B.
QList<SummaryEntry> Judged(const QDate& month, const QList<std::pair<QString, int>>& judges, int mark = 20,
                           const QString& category = QStringLiteral("Open")) {
    QList<SummaryEntry> list;
    for (const auto& [judge, n] : judges)
        for (int i = 0; i < n; ++i)
            list.append({month, judge, mark, category});
    return list;
}

// maxScore 30 gives distribution bins for marks 0 to 30, which the out-of-scale test relies on;
// periodOnly is passed through as given.
SummaryOptions Options(const QDate& s, const QDate& e, bool periodOnly) {
    SummaryOptions o;
    o.start = s;
    o.end = e;
    o.maxScore = 30;
    o.periodOnly = periodOnly;
    return o;
}

TEST(CompetitionSummary, JudgesTexts) {
    struct Case {
        QList<std::pair<QString, int>> judges;
        QString text;
    };
    // The judges text names each judge with their entry count in brackets, joins the last one with
    // " & " and the rest with ", "; a single judge gets no count, and one unnamed judge gives an
    // empty text.
    const Case cases[] = {
        {{{QStringLiteral("A"), 5}, {QStringLiteral("B"), 6}, {QStringLiteral("C"), 7}},
         QStringLiteral("A (5), B (6) & C (7)")},
        {{{QStringLiteral("A"), 12}, {QStringLiteral("B"), 10}}, QStringLiteral("A (12) & B (10)")},
        {{{QStringLiteral("A"), 9}}, QStringLiteral("A")},
        {{{QString(), 4}}, QString()},
    };
    for (const Case& c : cases) {
        // A single month with periodOnly set still yields exactly one month block, so months[0]
        // holds the text being checked.
        const CompetitionSummary s =
            SummariseEntries(Judged(kMar, c.judges), {QStringLiteral("Open")}, {}, Options(kMar, kMar, true));
        ASSERT_EQ(s.months.size(), 1);
        EXPECT_EQ(s.months[0].judges, c.text);
    }
}

TEST(CompetitionSummary, SingleMonthGivesItsBlockAndNoPeriod) {
    const CompetitionSummary s =
        SummariseEntries(Judged(kMar, {{QStringLiteral("A"), 3}}), {QStringLiteral("Open")},
                         {{kMar, QStringLiteral("Doors")}}, Options(kMar, kMar, true));
    ASSERT_EQ(s.months.size(), 1);
    EXPECT_FALSE(s.moreThanOneMonth);
    EXPECT_TRUE(s.periodHeading.isEmpty());
    EXPECT_EQ(s.months[0].subject, QStringLiteral("Doors"));
    EXPECT_EQ(s.months[0].count, 3);
    // Three entries of 20 average 60 / 3 = 20, shown with three decimals.
    EXPECT_EQ(BlockAverageText(s.months[0]), QStringLiteral("20.000"));
}

TEST(CompetitionSummary, PeriodOnlyOverSeveralMonthsHasNoMonthBlocksNorHeading) {
    QList<SummaryEntry> list = Judged(kJan, {{QStringLiteral("A"), 2}});
    list += Judged(kFeb, {{QStringLiteral("B"), 3}}, 10);
    const CompetitionSummary s =
        SummariseEntries(list, {QStringLiteral("Open")}, {}, Options(kJan, kFeb, true));
    // With periodOnly over two months no month block is kept, yet the period block still gathers
    // all five entries: (2 × 20 + 3 × 10) / 5 = 14.000, and dist counts the entries for each mark.
    EXPECT_TRUE(s.months.isEmpty());
    EXPECT_TRUE(s.moreThanOneMonth);
    EXPECT_TRUE(s.periodHeading.isEmpty());
    EXPECT_EQ(PeriodEntries(s.period), 5);
    EXPECT_EQ(PeriodAverageText(s.period), QStringLiteral("14.000"));
    EXPECT_EQ(s.period.dist[20], 2);
    EXPECT_EQ(s.period.dist[10], 3);
}

TEST(CompetitionSummary, MonthBlocksThenUnknownSubjectAndPeriodHeadings) {
    QList<SummaryEntry> list = Judged(kFeb, {{QStringLiteral("A"), 1}});
    list += Judged(kMar, {{QStringLiteral("B"), 1}});
    const CompetitionSummary s =
        SummariseEntries(list, {QStringLiteral("Open")}, {}, Options(kFeb, kMar, false));
    ASSERT_EQ(s.months.size(), 2);
    // No subject row is given, so March's block, the second one, is labelled <Unknown>.
    EXPECT_EQ(s.months[1].subject, QStringLiteral("<Unknown>"));
    const QString feb = LongMonthText(kFeb);
    const QString mar = LongMonthText(kMar);
    const QString jan = LongMonthText(kJan);
    const QString apr = LongMonthText(QDate(2026, 4, 1));
    struct Case {
        QDate s, e;
        QString heading;
    };
    // When a bound month holds no entries, the heading adds the nearest month that has entries in
    // brackets: starting in January gives January (February), and ending in April gives April
    // (March); bounds that hold entries stand alone.
    const Case cases[] = {
        {kFeb, kMar, QStringLiteral("Competition Results for the period ") + feb + " to " + mar},
        {kJan, kMar,
         QStringLiteral("Competition Results for the period ") + jan + " (" + feb + ") to " + mar},
        {kFeb, QDate(2026, 4, 1),
         QStringLiteral("Competition Results for the period ") + feb + " to " + apr + " (" + mar + ")"},
        {kJan, QDate(2026, 4, 1),
         QStringLiteral("Competition Results for the period ") + jan + " (" + feb + ") to " + apr + " (" +
             mar + ")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            SummariseEntries(list, {QStringLiteral("Open")}, {}, Options(c.s, c.e, false)).periodHeading,
            c.heading);
}

TEST(CompetitionSummary, CategoryCellsAndTheirZeroAverages) {
    QList<SummaryEntry> list = Judged(kMar, {{QStringLiteral("A"), 2}}, 0, QStringLiteral("Mono"));
    list += Judged(kMar, {{QStringLiteral("A"), 3}}, 7, QStringLiteral("Open"));
    list += Judged(kMar, {{QStringLiteral("A"), 1}}, 5, QStringLiteral("Gone")); // in no category
    // Empty is listed but has no entries, while Gone has an entry but is not listed; catCounts and
    // catSums follow the order of this list.
    const QStringList cats{QStringLiteral("Mono"), QStringLiteral("Open"), QStringLiteral("Empty")};
    const CompetitionSummary s = SummariseEntries(list, cats, {}, Options(kMar, kMar, true));
    ASSERT_EQ(s.months.size(), 1);
    const SummaryBlock& b = s.months[0];
    // A zero average prints as a bare 0, whether it comes from two marks of 0 or from no entries
    // at all, while other averages take three decimals.
    EXPECT_EQ(CategoryCellText(b.catCounts[0], b.catSums[0]), QStringLiteral("2 (0)"));
    EXPECT_EQ(CategoryCellText(b.catCounts[1], b.catSums[1]), QStringLiteral("3 (7.000)"));
    EXPECT_EQ(CategoryCellText(b.catCounts[2], b.catSums[2]), QStringLiteral("0 (0)"));
    EXPECT_EQ(b.count, 6); // the month counts every entry
    // The cell divides the sum by the count: 20 / 3 = 6.667, rounded to three decimals.
    EXPECT_EQ(CategoryCellText(3, 20), QStringLiteral("3 (6.667)"));
}

TEST(CompetitionSummary, MarksOutsideTheScaleAreNotBinned) {
    // Marks of 31 and -1 lie outside 0 to the maxScore of 30, so they stay out of the
    // distribution, and its 31 bins hold only the mark of 30.
    QList<SummaryEntry> list{{kMar, QString(), 31, QStringLiteral("Open")},
                             {kMar, QString(), -1, QStringLiteral("Open")},
                             {kMar, QString(), 30, QStringLiteral("Open")}};
    const CompetitionSummary s =
        SummariseEntries(list, {QStringLiteral("Open")}, {}, Options(kMar, kMar, true));
    int binned = 0;
    for (int v : s.months[0].dist)
        binned += v;
    EXPECT_EQ(binned, 1);
    EXPECT_EQ(s.months[0].dist.size(), 31);
}

} // namespace
