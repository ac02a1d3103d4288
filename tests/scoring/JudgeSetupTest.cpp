/*
 * Checks the judge panel's starting state, the equal split of weights, the setup form's checks and
 * their order, and how an applied form changes the panel. Form fills all seven rows of a
 * JudgeSetupForm, with empty names and "0" weights past the given lists, so rows beyond judgeCount
 * hold values that must be ignored. The apply test shows the panel, the form's weight total and
 * SplitWeights working together, and how the month's judge name depends on the number of judges.
 */
#include "scoring/JudgeSetup.h"

#include <gtest/gtest.h>

namespace {
JudgeSetupForm Form(int n, QStringList names, QStringList weights) {
    JudgeSetupForm f;
    f.judgeCount = n;
    for (int k = 0; k < 7; ++k) {
        f.names[k] = k < names.size() ? names[k] : QString();
        // A missing weight becomes "0", which validation treats as no weight.
        f.weights[k] = k < weights.size() ? weights[k] : QStringLiteral("0");
    }
    return f;
}
} // namespace

TEST(JudgePanel, StartsWithOneNamelessJudge) {
    JudgePanel panel;
    EXPECT_EQ(panel.Count(), 1);
    EXPECT_EQ(panel.JudgeWeights, QList<int>({100}));
    EXPECT_EQ(panel.MonthJudge(), QString());
}

TEST(JudgePanel, SplitWeightsEqually) {
    // Whole percentages summing to 100, with the remainder going to the first judges. For seven
    // judges, 7 x 14 = 98, so the first two get 15.
    const QList<QList<int>> expected{{100},
                                     {50, 50},
                                     {34, 33, 33},
                                     {25, 25, 25, 25},
                                     {20, 20, 20, 20, 20},
                                     {17, 17, 17, 17, 16, 16},
                                     {15, 15, 14, 14, 14, 14, 14}};
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(SplitWeightsEqually(n), expected[n - 1]) << n;
}

TEST(JudgeSetup, ValidationOrderAndMessages) {
    struct Case {
        const char* what;
        bool adding;
        JudgeSetupForm form;
        QString message;
        JudgeSetupProblem::Field field;
        int row;
    };
    using F = JudgeSetupProblem::Field;
    // Rows are checked in order, and within a row the name before the weight. A blank name such as
    // " " counts as missing. The total of 100 is checked only when scores are averaged, and is
    // reported against row 1's weight.
    const Case cases[] = {
        {"no name 1", false, Form(2, {" ", ""}, {"", ""}), "Please enter a Name for Judge 1.", F::Name, 1},
        {"no weight 1", false, Form(2, {"A", ""}, {"0", ""}), "Please enter a Weight for Judge 1.", F::Weight,
         1},
        {"row by row", false, Form(3, {"A", "B", ""}, {"50", "", "50"}), "Please enter a Weight for Judge 2.",
         F::Weight, 2},
        {"name before weight", false, Form(3, {"A", "", "C"}, {"50", "", "50"}),
         "Please enter a Name for Judge 2.", F::Name, 2},
        {"name 7", true, Form(7, {"A", "B", "C", "D", "E", "F", ""}, {}), "Please enter a Name for Judge 7.",
         F::Name, 7},
        {"50/40 averaged", false, Form(2, {"A", "B"}, {"50", "40"}),
         "The total of the weights of the judges must be equal to 100.", F::Weight, 1},
        {"50/40 adding", true, Form(2, {"A", "B"}, {"50", "40"}), "", F::None, 0},
        {"one judge any weight", false, Form(1, {"A"}, {""}), "", F::None, 0},
        {"hidden rows ignored", false, Form(2, {"A", "B", ""}, {"60", "40", "99"}), "", F::None, 0},
    };
    for (const Case& c : cases) {
        const JudgeSetupProblem p = ValidateJudgeSetup(c.form, c.adding);
        EXPECT_EQ(p.message, c.message) << c.what;
        EXPECT_EQ(p.field, c.field) << c.what;
        EXPECT_EQ(p.row, c.row) << c.what;
    }
}

TEST(JudgeSetup, ApplyKeepsOnlyTheShownRows) {
    JudgePanel panel;
    // The names are trimmed when applied, so " Ann " is stored as "Ann".
    JudgeSetupForm f = Form(3, {" Ann ", "Bob", "Cy"}, {"34", "33", "33"});
    ApplyJudgeSetup(f, panel);
    EXPECT_EQ(panel.Judges, QStringList({"Ann", "Bob", "Cy"}));
    // With more than one judge, the month's judge reads "Panel".
    EXPECT_EQ(panel.MonthJudge(), "Panel");

    f = JudgeSetupForm::FromPanel(panel);
    f.judgeCount = 2;
    // Only the two shown rows are counted: 34 + 33 = 67.
    EXPECT_EQ(WeightTotal(f), 67);
    SplitWeights(f);
    EXPECT_EQ(WeightTotal(f), 100);
    ApplyJudgeSetup(f, panel);
    EXPECT_EQ(panel.Judges, QStringList({"Ann", "Bob"}));
    EXPECT_EQ(panel.JudgeWeights, QList<int>({50, 50}));

    f.judgeCount = 1;
    // A weight that is not a number still gives a single judge 100.
    f.weights[0] = "abc";
    ApplyJudgeSetup(f, panel);
    EXPECT_EQ(panel.JudgeWeights, QList<int>({100}));
    // With one judge, the month's judge is that judge's name.
    EXPECT_EQ(panel.MonthJudge(), "Ann");
    // A row beyond the panel shows the weight "0".
    EXPECT_EQ(JudgeSetupForm::FromPanel(panel).weights[3], "0");
    EXPECT_EQ(JudgeSetupCaption(true), "Judges (Scores added)");
    EXPECT_EQ(JudgeSetupCaption(false), "Judges (Scores averaged)");
}
