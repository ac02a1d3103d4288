/*
 * Checks how judges' marks, held as whole half-points, combine into one score. Averaging uses
 * percentage weights, adding sums the marks, and either can drop the lowest mark. Each case is
 * scored twice, rounding up and rounding half away from zero, so the two roundings are compared on
 * the same exact total. Half turns written marks into half-points (7.5 becomes 15). The last test
 * covers how a mark's text is read into half-points, and which texts are refused.
 */
#include "scoring/MarkCombination.h"
#include "core/JudgePanel.h"
#include "scoring/ScoringOptions.h"

#include <gtest/gtest.h>

namespace {
// The marks given are whole or halves, so doubling them yields exact integers.
QList<int> Half(std::initializer_list<double> marks) {
    QList<int> out;
    for (double m : marks)
        out.append(int(m * 2));
    return out;
}
} // namespace

TEST(MarkCombination, ExactTotalsAndBothRoundings) {
    struct Case {
        const char* what;
        bool adding;
        bool dropLowest;
        QList<int> weights;
        QList<int> halfPoints;
        int roundedUp;
        int halfAway;
    };
    const Case cases[] = {
        // A binary running total drifted above 24 and stored 25.
        {"40/30/30 all 24", false, false, {40, 30, 30}, Half({24, 24, 24}), 24, 24},
        // Seven equal judges all at the top reached 31 and lost the score.
        {"7 judges all 30", false, false, SplitWeightsEqually(7), Half({30, 30, 30, 30, 30, 30, 30}), 30, 30},
        {"34/33/33", false, false, {34, 33, 33}, Half({10, 11, 12}), 11, 11},
        {"50/50 7 and 8", false, false, {50, 50}, Half({7, 8}), 8, 8},
        {"50/50 7 and 7.5", false, false, {50, 50}, Half({7, 7.5}), 8, 7},
        {"6 judges split", false, false, SplitWeightsEqually(6), Half({20, 20, 20, 20, 20, 20}), 20, 20},
        {"adding", true, false, {}, Half({7.5, 7, 6.5, 7}), 28, 28},
        {"adding half", true, false, {}, Half({7.5, 7}), 15, 15},
        {"adding odd half", true, false, {}, Half({7.5, 7, 7}), 22, 22},
        {"drop lowest 8 6 6", true, true, {}, Half({8, 6, 6}), 14, 14},
        {"drop lowest halves", true, true, {}, Half({5.5, 9, 4.5}), 15, 15},
    };
    for (const Case& c : cases) {
        ScoringOptions options;
        options.AddJudgesScores = c.adding;
        options.DropLowestScore = c.dropLowest;
        options.RoundUpwards = true;
        EXPECT_EQ(CombinedScore(c.halfPoints, c.weights, options), c.roundedUp) << c.what;
        options.RoundUpwards = false;
        EXPECT_EQ(CombinedScore(c.halfPoints, c.weights, options), c.halfAway) << c.what;
    }
}

TEST(MarkCombination, ExactValueIsKept) {
    ScoringOptions options;
    const ExactScore s = CombineMarks(Half({10, 11, 12}), {34, 33, 33}, options);
    // CombineMarks keeps the unrounded total, here 10.99.
    EXPECT_DOUBLE_EQ(s.ToDouble(), 10.99);
    EXPECT_EQ(ExactScore({15, 2}).RoundedHalfAway(), 8);
    // Ties go away from zero on both sides: 8 and -8.
    EXPECT_EQ(ExactScore({-15, 2}).RoundedHalfAway(), -8);
    // Rounding up leaves an exact whole value unchanged.
    EXPECT_EQ(ExactScore({14, 2}).RoundedUp(), 7);
}

TEST(MarkCombination, MarkTexts) {
    struct Case {
        QString text;
        bool ok;
        int halfPoints;
    };
    // Only digits with an optional single ".5" are accepted, and a leading zero is fine. Signs,
    // other fractions, a second point, a lone "." and the empty text are refused.
    const Case cases[] = {{"7", true, 14},     {"07", true, 14}, {"7.5", true, 15}, {".5", true, 1},
                          {"0", true, 0},      {"", false, 0},   {".", false, 0},   {"7.25", false, 0},
                          {"7.5.5", false, 0}, {"-1", false, 0}, {"+3", false, 0},  {"x", false, 0}};
    for (const Case& c : cases) {
        // The -99 start value is only checked for texts that parse.
        int hp = -99;
        EXPECT_EQ(MarkToHalfPoints(c.text, hp), c.ok) << c.text.toStdString();
        if (c.ok)
            EXPECT_EQ(hp, c.halfPoints) << c.text.toStdString();
    }
}
