// The chart helpers shared by the report PDFs and the statistics sheet: bins, label steps, shortening.
#include "reports/ChartLabels.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartLabelStep, DivisorRuleOfBothCharts) {
    struct Case {
        int minimal;
        int divides;
        int step;
    };
    const Case cases[] = {
        {2, 16, 2},   // PDF, 16 bars, one label in two: a divisor of 16
        {2, 13, 2},   // PDF, 13 bars: no divisor between 2 and 12, the minimal step stays
        {3, 16, 4},   // PDF: the next divisor up
        {3, 20, 4},   // screen, 21 bars (n - 1 = 20)
        {2, 11, 2},   // screen, 12 bars (n - 1 = 11, a prime)
        {1, 16, 1},   // room for every label
        {20, 20, 20}, // the divisor would be the whole count: the minimal step
        {5, 0, 5},    // a single bar (n - 1 = 0) has no divisor
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartLabelStep(c.minimal, c.divides), c.step) << c.minimal << " of " << c.divides;
}

TEST(ChartLabelStep, MinimalStepAtItsEdges) {
    EXPECT_EQ(MinimalLabelStep(100, 100), 1); // fits exactly
    EXPECT_EQ(MinimalLabelStep(100.5, 100), 2);
    EXPECT_EQ(MinimalLabelStep(200, 100), 2);
    EXPECT_EQ(MinimalLabelStep(201, 100), 3);
    EXPECT_EQ(MinimalLabelStep(50, 0), 1); // no room at all: still a step
}

TEST(ChartLabelStep, WhichBarsCarryLabels) {
    // 16 bars, step 2: the ends, every even middle bar, but not the last middle bar (14).
    QList<int> labelled;
    for (int i = 0; i < 16; ++i)
        if (BarCarriesLabel(i, 16, 2))
            labelled << i;
    EXPECT_EQ(labelled, (QList<int>{0, 2, 4, 6, 8, 10, 12, 15}));
    // Step 1 labels every bar, the last middle bar included.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(BarCarriesLabel(i, 5, 1));
}

TEST(ScoreBins, LabelsAndSums) {
    QList<int> dist(31, 0);
    dist[0] = 1;
    dist[15] = 2;
    dist[16] = 3;
    dist[28] = 4;
    dist[30] = 5;
    const ScoreBins b = BinScores(dist, 15, 28, 30);
    ASSERT_EQ(b.counts.size(), 14);
    EXPECT_EQ(b.labels.first(), QStringLiteral("<= 15"));
    EXPECT_EQ(b.labels[1], QStringLiteral("16"));
    EXPECT_EQ(b.labels.last(), QStringLiteral(">= 28"));
    EXPECT_EQ(b.counts.first(), 3);
    EXPECT_EQ(b.counts[1], 3);
    EXPECT_EQ(b.counts.last(), 9);

    // GraphLow 0 and GraphHigh = MaxScore: the plain numbers.
    const ScoreBins plain = BinScores(QList<int>(11, 1), 0, 10, 10);
    EXPECT_EQ(plain.labels.first(), QStringLiteral("0"));
    EXPECT_EQ(plain.labels.last(), QStringLiteral("10"));
    EXPECT_EQ(plain.counts.size(), 11);
}

TEST(ShortenToFit, CutsUntilTheTextWithDotsFits) {
    auto fitsIn = [](int n) { return [n](const QString& t) { return t.size() <= n; }; };
    EXPECT_EQ(ShortenToFit(QStringLiteral("Short"), fitsIn(10)), QStringLiteral("Short"));
    EXPECT_EQ(ShortenToFit(QStringLiteral("A long judges text"), fitsIn(10)), QStringLiteral("A long ..."));
    // An earlier "..." is not doubled.
    EXPECT_EQ(ShortenToFit(QStringLiteral("Abcdefghij..."), fitsIn(8)), QStringLiteral("Abcde..."));
    // Nothing fits: the loop still ends.
    EXPECT_EQ(ShortenToFit(QStringLiteral("Anything"), fitsIn(0)), QStringLiteral("..."));
}

} // namespace
