// A judge's whole mark entered at once (from a phone) against the same marks typed at the keyboard.
#include "core/AwardLists.h"
#include "core/JudgePanel.h"
#include "scoring/AwardSettings.h"
#include "scoring/ScoreCapture.h"
#include "scoring/ScoringFakes.h"
#include "scoring/ScoringOptions.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {
// Wraps a ScoreCapture with its own panel, options, awards, UI and fake entry, so two captures can
// be fed the same marks and compared.
struct Capture {
    Capture(int judges, const ScoringOptions& o) : options(o) {
        for (int k = 1; k <= judges; ++k)
            panel.Judges.append(QStringLiteral("J%1").arg(k));
        // The panel starts with one judge (see the JudgePanel tests), so dropping the first name
        // leaves J1 to Jn.
        panel.Judges.removeFirst();
        // Equal weights, e.g. 34/33/33 for three judges.
        panel.JudgeWeights = SplitWeightsEqually(judges);
        MemoryIniStore empty;
        // An empty store gives the award settings their defaults.
        ReadAwardSettings(empty, awards);
        // The target must be set before Restart, so the restarted capture begins on this entry.
        capture.SetTarget(&entry);
        capture.Restart();
    }
    // Feeds keys as the keyboard would: a digit sends its own key, '.' sends the decimal key, and
    // 'E' sends Return. Any other character is skipped.
    void Type(const QString& keys) {
        for (QChar c : keys) {
            if (c.isDigit())
                capture.KeyPress(Qt::Key_0 + c.digitValue());
            else if (c == '.')
                capture.KeyPress(Qt::Key_Period);
            else if (c == 'E')
                capture.KeyPress(Qt::Key_Return);
        }
    }
    JudgePanel panel;
    ScoringOptions options;
    AwardLists awards;
    ScriptedUi ui;
    FakeScoreTarget entry;
    ScoreCapture capture{panel, options, awards, ui};
};

// Builds options for adding judges' scores, with halves, dropping the lowest, and overriding each
// switched on only when asked.
ScoringOptions Adding(bool halves = false, bool dropLowest = false, bool overrideScore = false) {
    ScoringOptions o;
    o.AddJudgesScores = true;
    o.MayEnterHalfMarks = halves;
    o.DropLowestScore = dropLowest;
    o.MayOverrideScore = overrideScore;
    return o;
}
} // namespace

// For each case, one capture gets the marks typed in judge order and another gets them sent per
// judge in a shuffled order. Both must store the same result.
TEST(JudgeMarkCapture, MarksInAnyOrderStoreWhatTheKeyboardStores) {
    struct Case {
        const char* name;
        int judges;
        ScoringOptions options;
        QStringList marks; // judge 1, 2, ... as sent
        QStringList typed; // the same marks as keys
        QList<int> order;  // the order the phones send in
    } cases[] = {
        {"average of three", 3, ScoringOptions{}, {"17", "22", "30"}, {"17", "22", "30"}, {3, 1, 2}},
        {"adding three", 3, Adding(), {"7", "8", "9"}, {"7", "8", "9"}, {2, 3, 1}},
        {"adding four, lowest dropped",
         4,
         Adding(false, true),
         {"10", "2", "9", "7"},
         {"10", "2", "9", "7"},
         {4, 3, 2, 1}},
        {"halves", 2, Adding(true), {"12.5", "14.5"}, {"12.", "14."}, {2, 1}},
        {"zeros", 3, Adding(), {"0", "0", "0"}, {"0", "0", "0"}, {1, 3, 2}},
        {"single judge", 1, ScoringOptions{}, {"27"}, {"27"}, {1}},
    };
    for (const Case& c : cases) {
        Capture keyboard(c.judges, c.options);
        for (const QString& t : c.typed)
            keyboard.Type(t + "E");
        Capture phones(c.judges, c.options);
        for (const int judge : c.order)
            EXPECT_EQ(phones.capture.EnterJudgeMark(judge, c.marks[judge - 1]), QString()) << c.name;
        // Each capture must save exactly once, and only after the last judge's mark.
        ASSERT_EQ(keyboard.entry.saves.size(), 1) << c.name;
        ASSERT_EQ(phones.entry.saves.size(), 1) << c.name;
        EXPECT_EQ(phones.entry.saves[0].mark, keyboard.entry.saves[0].mark) << c.name;
        EXPECT_EQ(phones.entry.saves[0].judge, keyboard.entry.saves[0].judge) << c.name;
        EXPECT_EQ(phones.entry.award, keyboard.entry.award) << c.name;
        EXPECT_EQ(phones.capture.AwardBoxCount(), keyboard.capture.AwardBoxCount()) << c.name;
        EXPECT_EQ(phones.capture.FinalScoreLine(), keyboard.capture.FinalScoreLine()) << c.name;
        // After the final save, both paths are expected to move to the next entry.
        EXPECT_TRUE(phones.capture.MustShowNext()) << c.name;
    }
}

TEST(JudgeMarkCapture, ARefusedMarkGivesTheKeyboardsTextAndLeavesTheRowOpen) {
    Capture c(3, Adding());
    // With three adding judges and no halves, the limit shown is 10, and it appears in the refusal
    // text.
    EXPECT_EQ(c.capture.MarkLimit(), QStringLiteral("10"));
    EXPECT_EQ(c.capture.EnterJudgeMark(2, "11"), QStringLiteral("Invalid score (0 .. 10)"));
    EXPECT_FALSE(c.capture.JudgeMarked(2));
    EXPECT_EQ(c.capture.EnterJudgeMark(2, "10"), QString());
    EXPECT_TRUE(c.capture.JudgeMarked(2));
    // A changed mark that is refused takes the old one away: the judge must send again.
    EXPECT_EQ(c.capture.EnterJudgeMark(2, "7.5"), QStringLiteral("Invalid score (0 .. 10)"));
    EXPECT_FALSE(c.capture.JudgeMarked(2));
    EXPECT_EQ(c.capture.RowText(2), QString());
    c.Type("5E"); // judge 1 at the keyboard
    // Judge 1 was typed at the keyboard and judge 2 lost its mark, so the keyboard moves on to
    // judge 2 rather than judge 3.
    EXPECT_EQ(c.capture.CurrentJudgeScore(), 2) << "the keyboard goes to the first judge without a mark";
    c.Type("6E");
    EXPECT_EQ(c.capture.EnterJudgeMark(3, "1"), QString());
    ASSERT_EQ(c.entry.saves.size(), 1);
    // The total is 5 + 6 + 1 = 12, saved once the phone's judge 3 completes the row.
    EXPECT_EQ(c.entry.saves[0].mark, 12);
}

TEST(JudgeMarkCapture, TheLastMarkWaitsForTheOverrideAsAtTheKeyboard) {
    Capture c(2, Adding(false, false, true));
    EXPECT_EQ(c.capture.EnterJudgeMark(2, "14"), QString());
    EXPECT_EQ(c.capture.EnterJudgeMark(1, "12"), QString());
    // With MayOverrideScore, the last mark does not save. The capture waits for Enter or a final
    // score.
    EXPECT_TRUE(c.capture.WaitForOverride());
    EXPECT_EQ(c.capture.AwardBox().message,
              QStringLiteral("Calculated score: 26 - <Enter> to accept OR Capture Final Score"));
    EXPECT_TRUE(c.entry.saves.isEmpty());
    // Typing 27 replaces the calculated 26 as the saved mark.
    c.Type("27E");
    ASSERT_EQ(c.entry.saves.size(), 1);
    EXPECT_EQ(c.entry.saves[0].mark, 27);
}

TEST(JudgeMarkCapture, NoEntryOrAJudgeOutsideThePanelIsRefused) {
    Capture c(2, Adding());
    // Judge 3 is outside a two-judge panel, and judge 0 is below judge 1.
    EXPECT_FALSE(c.capture.EnterJudgeMark(3, "5").isEmpty());
    EXPECT_FALSE(c.capture.EnterJudgeMark(0, "5").isEmpty());
    c.capture.SetSuspended(true);
    // A suspended capture refuses phone marks, just as a capture with no target entry does.
    EXPECT_FALSE(c.capture.EnterJudgeMark(1, "5").isEmpty());
    c.capture.SetSuspended(false);
    c.capture.SetTarget(nullptr);
    EXPECT_FALSE(c.capture.EnterJudgeMark(1, "5").isEmpty());
    // None of the refused attempts left a mark for judge 1.
    EXPECT_FALSE(c.capture.JudgeMarked(1));
}
