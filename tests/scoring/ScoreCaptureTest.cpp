#include "scoring/ScoreCapture.h"
#include "core/AwardLists.h"
#include "core/JudgePanel.h"
#include "scoring/AwardSettings.h"
#include "scoring/KeyedScoring.h"
#include "scoring/ScoringFakes.h"
#include "scoring/ScoringOptions.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {
// A capture wired to an in-memory entry of a 1-star member.
struct Bench {
    explicit Bench(QStringList judges = {"Jo Judge"}, QList<int> weights = {100}) {
        panel.Judges = judges;
        panel.JudgeWeights = weights;
        MemoryIniStore empty;
        ReadAwardSettings(empty, awards);
        capture.SetTarget(&entry);
        capture.Restart();
    }
    // Types a text: digits, "." and "B" for Backspace, "E" for Enter, "D" for delete.
    void Type(const QString& keys) {
        for (QChar c : keys) {
            if (c.isDigit())
                capture.KeyPress(Qt::Key_0 + c.digitValue());
            else if (c == '.')
                capture.KeyPress(Qt::Key_Period);
            else if (c == 'B')
                capture.KeyPress(Qt::Key_Backspace);
            else if (c == 'E')
                capture.KeyPress(Qt::Key_Return);
            else if (c == 'D')
                capture.KeyPress(Qt::Key_D);
        }
    }
    // Each mark followed by Enter.
    void Marks(const QStringList& marks) {
        for (const QString& m : marks)
            Type(m + "E");
    }

    JudgePanel panel;
    ScoringOptions options;
    AwardLists awards;
    ScriptedUi ui;
    FakeScoreTarget entry;
    ScoreCapture capture{panel, options, awards, ui};
};

QStringList Judges(int n) {
    QStringList out;
    for (int k = 1; k <= n; ++k)
        out.append(QStringLiteral("J%1").arg(k));
    return out;
}
} // namespace

TEST(ScoreCapture, DigitsOverwriteOnceTheBufferIsFull) {
    struct Case {
        int maxScore;
        QString keys;
        QString buffer;
        QString shown;
    };
    const Case cases[] = {
        {30, "257", "57", "57"},      {100, "1005", "005", "5"}, {100, "07", "07", "7"}, {30, "0", "0", ""},
        {999, "12345", "345", "345"}, {5, "46", "6", "6"},       {30, "25B", "2", "2"},  {30, "B", "", ""}};
    for (const Case& c : cases) {
        Bench b;
        b.options.MaxScore = c.maxScore;
        b.Type(c.keys);
        EXPECT_EQ(b.capture.Buffer(), c.buffer) << c.maxScore << " " << c.keys.toStdString();
        EXPECT_EQ(b.capture.FinalScoreLine(), c.shown) << c.keys.toStdString();
    }
}

TEST(ScoreCapture, DecimalKey) {
    Bench one;
    one.options.MayEnterHalfMarks = true;
    one.Type("7.");
    EXPECT_EQ(one.capture.Buffer(), "7"); // one judge: no half marks

    Bench panel(Judges(2), {50, 50});
    panel.Type("7.");
    EXPECT_EQ(panel.capture.Buffer(), "7"); // half marks not allowed
    panel.options.MayEnterHalfMarks = true;
    panel.Type(".");
    EXPECT_EQ(panel.capture.Buffer(), "7.5");
    EXPECT_EQ(panel.capture.RowText(1), "7.5");
    panel.Type("."); // twice empties the buffer
    EXPECT_EQ(panel.capture.Buffer(), "");
    panel.Type("07.B");
    EXPECT_EQ(panel.capture.Buffer(), "07");
    EXPECT_EQ(panel.capture.RowText(1), "7");
}

TEST(ScoreCapture, SingleJudgeStoresScoreJudgeAndAward) {
    Bench b;
    b.Type("14E");
    EXPECT_EQ(b.entry.mark, 14);
    EXPECT_EQ(b.entry.judge, "Jo Judge");
    EXPECT_EQ(b.entry.award, "Silver");
    ASSERT_EQ(b.entry.saves.size(), 1);
    EXPECT_EQ(b.entry.saves[0].mark, 14); // on disk before the next key
    EXPECT_EQ(b.capture.Buffer(), "");
    EXPECT_TRUE(b.capture.MustShowNext());
    EXPECT_EQ(b.capture.AwardBox().score, 14);
    EXPECT_EQ(b.capture.AwardBox().award, "Silver");

    // Out of range: rejected, kept in the buffer, nothing written.
    Bench r;
    r.Type("31E");
    EXPECT_EQ(r.capture.Buffer(), "31");
    EXPECT_EQ(r.capture.FailureText(), "Invalid score (0 .. 30)");
    EXPECT_TRUE(r.capture.Blinking());
    EXPECT_TRUE(r.entry.saves.isEmpty());
    r.Type("E"); // Enter stops the blinking first, then fails again
    EXPECT_TRUE(r.capture.Blinking());
    r.capture.StopBlink();
    EXPECT_FALSE(r.capture.Blinking());

    // Enter with an empty buffer does nothing.
    Bench e;
    e.Type("E");
    EXPECT_TRUE(e.entry.saves.isEmpty());
}

TEST(ScoreCapture, SingleJudgeMarkAtEachEndOfTheRange) {
    struct Case {
        int maxScore;
        QString keys;
        bool stored;
    };
    const Case cases[] = {{30, "30", true},   {30, "31", false}, {5, "5", true},    {5, "6", false},
                          {100, "100", true}, {100, "0", true},  {999, "999", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("MaxScore %1, typed %2").arg(c.maxScore).arg(c.keys).toStdString());
        Bench b;
        b.options.MaxScore = c.maxScore;
        b.Type(c.keys + "E");
        if (c.stored) {
            ASSERT_EQ(b.entry.saves.size(), 1);
            EXPECT_EQ(b.entry.saves[0].mark, c.keys.toInt());
            EXPECT_TRUE(b.capture.FailureText().isEmpty());
        } else {
            EXPECT_TRUE(b.entry.saves.isEmpty());
            EXPECT_EQ(b.capture.FailureText(), QStringLiteral("Invalid score (0 .. %1)").arg(c.maxScore));
        }
    }
}

TEST(ScoreCapture, StandInJudgeAndMonthJudge) {
    struct Case {
        const char* what;
        bool request;
        QString judge;
        QString monthJudge;
        QString answer; // null = cancel
        QString stored;
        bool asked;
    };
    const Case cases[] = {
        {"own entry", true, "ann lee", "", " Sam Stand ", "Sam Stand", true},
        {"own entry cancelled", true, "Ann Lee", "", QString(), "", true},
        {"panel judge", true, "Jo", "Month", "", "Jo", false},
        {"off uses month judge", false, "Ann Lee", " Month ", "", "Month", false},
        {"unknown month judge", false, "Jo", "<Unknown>", "", "previous", false},
        {"no name", true, "", "", "", "previous", false},
    };
    for (const Case& c : cases) {
        Bench b({c.judge});
        b.options.RequestStandInJudgeName = c.request;
        b.capture.SetMonthJudge(c.monthJudge);
        b.entry.judge = "previous";
        if (c.answer.isNull())
            b.ui.CancelInput();
        else
            b.ui.Input(c.answer);
        b.Type("20E");
        EXPECT_EQ(b.entry.judge, c.stored) << c.what;
        EXPECT_EQ(b.entry.mark, 20) << c.what;
        const bool asked = !b.ui.shown.isEmpty() && b.ui.shown[0].kind == "input";
        EXPECT_EQ(asked, c.asked) << c.what;
        if (asked) {
            EXPECT_EQ(b.ui.shown[0].caption, "Enter a Judge");
            EXPECT_EQ(b.ui.shown[0].text, "Judge: ");
        }
    }
}

TEST(ScoreCapture, FourJudgesAddingCaps) {
    struct Case {
        bool halfMarks;
        bool dropLowest;
        QString mark;
        bool accepted;
        QString failure;
    };
    const Case cases[] = {
        {true, false, "7.", true, ""},
        {true, false, "8", false, "Invalid score (0 .. 7.5)"},
        {false, false, "7", true, ""},
        {false, false, "8", false, "Invalid score (0 .. 7)"},
        {false, false, "7.", true, ""}, // the decimal key is ignored: this is a 7
        {true, true, "10", true, ""},
        {true, true, "10.", false, "Invalid score (0 .. 10)"},
        {false, true, "11", false, "Invalid score (0 .. 10)"},
    };
    for (const Case& c : cases) {
        Bench b(Judges(4), {25, 25, 25, 25});
        b.options.AddJudgesScores = true;
        b.options.MayEnterHalfMarks = c.halfMarks;
        b.options.DropLowestScore = c.dropLowest;
        b.Type(c.mark + "E");
        EXPECT_EQ(b.capture.CurrentJudgeScore(), c.accepted ? 2 : 1) << c.mark.toStdString();
        EXPECT_EQ(b.capture.FailureText(), c.failure) << c.mark.toStdString();
        if (!c.accepted) {
            EXPECT_EQ(b.capture.RowText(1), ""); // the row is emptied, the buffer kept
            EXPECT_FALSE(b.capture.Buffer().isEmpty());
        }
    }
    // Three judges, 30, half marks: 10 exactly; with seven judges 30/7 = 4.28 gives 4.
    Bench seven(Judges(7), SplitWeightsEqually(7));
    seven.options.AddJudgesScores = true;
    seven.options.MayEnterHalfMarks = true;
    seven.Type("5E");
    EXPECT_EQ(seven.capture.FailureText(), "Invalid score (0 .. 4)");
}

TEST(ScoreCapture, PanelCombinationsStoredAsPanel) {
    struct Case {
        const char* what;
        int judges;
        QList<int> weights;
        bool adding;
        bool dropLowest;
        bool roundUp;
        QStringList marks;
        int stored;
    };
    const Case cases[] = {
        {"40/30/30 all 24", 3, {40, 30, 30}, false, false, true, {"24", "24", "24"}, 24},
        {"seven at the top",
         7,
         SplitWeightsEqually(7),
         false,
         false,
         true,
         {"30", "30", "30", "30", "30", "30", "30"},
         30},
        {"34/33/33 up", 3, {34, 33, 33}, false, false, true, {"10", "11", "12"}, 11},
        {"34/33/33 half", 3, {34, 33, 33}, false, false, false, {"10", "11", "12"}, 11},
        {"50/50 up", 2, {50, 50}, false, false, true, {"7", "8"}, 8},
        {"50/50 half", 2, {50, 50}, false, false, false, {"7", "8"}, 8},
        {"drop lowest", 3, {34, 33, 33}, true, true, true, {"8", "6", "6"}, 14},
        {"adding halves", 4, {25, 25, 25, 25}, true, false, true, {"7.5", "7", "6.5", "7.5"}, 29},
    };
    for (const Case& c : cases) {
        Bench b(Judges(c.judges), c.weights);
        b.options.AddJudgesScores = c.adding;
        b.options.DropLowestScore = c.dropLowest;
        b.options.RoundUpwards = c.roundUp;
        b.options.MayEnterHalfMarks = true;
        QStringList typed;
        for (QString m : c.marks)
            typed.append(m.replace(".5", "."));
        b.Marks(typed);
        EXPECT_EQ(b.entry.mark, c.stored) << c.what;
        EXPECT_EQ(b.entry.judge, "Panel") << c.what;
        EXPECT_EQ(b.entry.saves.size(), 1) << c.what;
        EXPECT_EQ(b.capture.FinalScoreLine(), "Score: " + QString::number(c.stored)) << c.what;
        EXPECT_EQ(b.capture.CurrentJudgeScore(), 1) << c.what;
        EXPECT_TRUE(b.capture.MustShowNext()) << c.what;
        EXPECT_EQ(b.capture.FailureText(), "") << c.what;
    }
}

TEST(ScoreCapture, RowsFollowTheJudgeBeingTyped) {
    Bench b(Judges(3), {34, 33, 33});
    EXPECT_TRUE(b.capture.RowShown(3));
    EXPECT_FALSE(b.capture.RowShown(4));
    EXPECT_TRUE(b.capture.RowHighlighted(1));
    b.Type("09E1");
    EXPECT_EQ(b.capture.RowText(1), "9");
    EXPECT_EQ(b.capture.RowText(2), "1");
    EXPECT_TRUE(b.capture.RowHighlighted(2));
    EXPECT_FALSE(b.capture.RowHighlighted(1));
    b.capture.Restart();
    EXPECT_EQ(b.capture.RowText(1), "");
    EXPECT_EQ(b.capture.CurrentJudgeScore(), 1);

    Bench one;
    EXPECT_FALSE(one.capture.RowShown(1));
}

TEST(ScoreCapture, OverrideLimits) {
    struct Case {
        QString marks; // two judges, 50/50, the same mark each
        QString typed;
        bool accepted;
        QString failure;
    };
    const Case cases[] = {
        {"20", "19", true, ""},
        {"20", "", true, ""},
        {"20", "21", true, ""},
        {"20", "18", false, "Invalid score (19 .. 21)"},
        {"20", "22", false, "Invalid score (19 .. 21)"},
        {"30", "28", false, "Invalid score (29 .. 30)"},
        {"30", "29", true, ""},
        {"0", "2", false, "Invalid score (0 .. 1)"},
    };
    for (const Case& c : cases) {
        Bench b(Judges(2), {50, 50});
        b.options.MayOverrideScore = true;
        b.Marks({c.marks, c.marks});
        EXPECT_TRUE(b.capture.WaitForOverride());
        EXPECT_FALSE(b.capture.MustShowNext()) << "nothing stored yet";
        EXPECT_EQ(b.capture.TempScore(), c.marks);
        EXPECT_EQ(b.capture.Buffer(), c.marks);
        EXPECT_EQ(b.capture.AwardBox().message,
                  "Calculated score: " + c.marks + " - <Enter> to accept OR Capture Final Score");
        EXPECT_TRUE(b.entry.saves.isEmpty());
        b.Type(c.typed);
        if (!c.typed.isEmpty())
            EXPECT_EQ(b.capture.FinalScoreLine(),
                      "Score: " + ScoreCapture::StripLeadingZeros(b.capture.Buffer()));
        b.Type("E");
        const QString what = c.marks.toStdString().c_str() + QString(" -> ") + c.typed;
        EXPECT_EQ(b.capture.WaitForOverride(), !c.accepted) << what.toStdString();
        EXPECT_EQ(b.capture.MustShowNext(), c.accepted) << what.toStdString();
        EXPECT_EQ(b.capture.FailureText(), c.failure) << what.toStdString();
        if (c.accepted) {
            EXPECT_EQ(b.entry.mark, (c.typed.isEmpty() ? c.marks : c.typed).toInt()) << what.toStdString();
            EXPECT_EQ(b.entry.judge, "Panel");
            EXPECT_EQ(b.capture.Buffer(), "");
        } else {
            EXPECT_TRUE(b.entry.saves.isEmpty());
            EXPECT_EQ(b.capture.FinalScoreLine(), "Score: " + b.capture.Buffer());
        }
    }
}

TEST(ScoreCapture, DeleteStoredScoreClearsMarkJudgeAndAward) {
    Bench b(Judges(2), {50, 50});
    b.entry.mark = 28;
    b.entry.judge = "Panel";
    b.entry.award = "Merit";
    b.Type("D"); // No is preselected
    EXPECT_EQ(b.entry.mark, 28);
    ASSERT_EQ(b.ui.shown.size(), 1);
    EXPECT_EQ(b.ui.shown[0].text, "Delete saved score?");
    EXPECT_EQ(b.ui.shown[0].caption, "Confirm score delete");
    EXPECT_EQ(b.ui.shown[0].defaultButton, MsgButton::No);

    b.Type("7E");
    b.ui.Answer(MsgButton::Yes);
    b.Type("D");
    EXPECT_EQ(b.entry.mark, 0);
    EXPECT_EQ(b.entry.judge, "");
    EXPECT_EQ(b.entry.award, ""); // reports must not count an award for a deleted score
    ASSERT_EQ(b.entry.saves.size(), 1);
    EXPECT_EQ(b.entry.saves[0].award, "");
    EXPECT_EQ(b.capture.CurrentJudgeScore(), 1);
    EXPECT_EQ(b.capture.RowText(1), "");
    EXPECT_EQ(b.capture.FinalScoreLine(), "Score: ");
}

TEST(ScoreCapture, CalculatedScoreOutOfRangeClearsTheEntry) {
    // Weights that total more than 100 (set up while adding) push the average past the highest score.
    Bench b(Judges(2), {90, 90});
    b.entry.mark = 25;
    b.entry.award = "Gold";
    b.entry.judge = "Panel";
    b.Marks({"30", "30"});
    EXPECT_EQ(b.capture.FailureText(), "Invalid score (0 .. 30)");
    EXPECT_EQ(b.entry.mark, 0);
    EXPECT_EQ(b.entry.judge, "");
    EXPECT_EQ(b.entry.award, "");
    EXPECT_EQ(b.entry.saves.size(), 1);
    EXPECT_EQ(b.capture.Buffer(), "");
    EXPECT_EQ(b.capture.CurrentJudgeScore(), 1);
}

TEST(ScoreCapture, AllZeroMarksKeepTheTypedBuffer) {
    Bench b(Judges(2), {50, 50});
    b.Marks({"0", "00"});
    EXPECT_EQ(b.entry.mark, 0);
    EXPECT_EQ(b.capture.FinalScoreLine(), "00"); // as typed, not "Score: 0"
    EXPECT_EQ(b.capture.Buffer(), "");
    EXPECT_EQ(b.entry.award, "");
}

TEST(ScoreCapture, SuspendedIgnoresKeys) {
    Bench b;
    b.capture.SetSuspended(true);
    EXPECT_FALSE(b.capture.KeyPress(Qt::Key_5));
    EXPECT_EQ(b.capture.Buffer(), "");
    b.capture.SetSuspended(false);
    EXPECT_FALSE(b.capture.KeyPress(Qt::Key_X));
    EXPECT_TRUE(b.capture.KeyPress(Qt::Key_Comma, Qt::KeypadModifier));
}

TEST(KeyedScoring, TypesMarksAndOverrideAsTheViewerWould) {
    Bench b(Judges(3), {40, 30, 30});
    KeyedScoreResult r = TypeScore(b.capture, {"24", "24", "24"}, std::nullopt);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.finalLine, "Score: 24");
    EXPECT_EQ(b.entry.mark, 24);
    EXPECT_EQ(b.entry.award, "Gold");

    Bench o(Judges(2), {50, 50});
    o.options.MayOverrideScore = true;
    o.options.MayEnterHalfMarks = true;
    r = TypeScore(o.capture, {"20.5", "20"}, QString("22"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(o.entry.mark, 22);

    Bench accept(Judges(2), {50, 50});
    accept.options.MayOverrideScore = true;
    r = TypeScore(accept.capture, {"20", "21"}, std::nullopt);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(accept.entry.mark, 21);

    Bench bad(Judges(2), {50, 50});
    bad.options.MayOverrideScore = true;
    r = TypeScore(bad.capture, {"20", "20"}, QString("5"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, "Invalid score (19 .. 21)");
    EXPECT_TRUE(bad.entry.saves.isEmpty());

    Bench capped(Judges(2), {50, 50});
    capped.options.AddJudgesScores = true;
    r = TypeScore(capped.capture, {"16", "10"}, std::nullopt);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, "Invalid score (0 .. 15)");

    EXPECT_TRUE(IsTypeableMark("7.5"));
    EXPECT_TRUE(IsTypeableMark(".5"));
    EXPECT_FALSE(IsTypeableMark("7.25"));
    EXPECT_FALSE(IsTypeableMark("-1"));
    EXPECT_FALSE(IsTypeableMark(""));
}
