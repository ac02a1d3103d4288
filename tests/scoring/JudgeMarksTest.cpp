// Each judge's name and mark kept on the entry as it is entered, whatever the source of the mark.
#include "scoring/JudgeMarks.h"
#include "core/KeptJudgePanel.h"
#include "core/SettingsFile.h"
#include "scoring/AwardDefaults.h"
#include "scoring/AwardSettings.h"
#include "scoring/BulkScore.h"
#include "scoring/JudgeSetup.h"
#include "scoring/KeyedScoring.h"
#include "scoring/MonthClearing.h"
#include "scoring/ScoreCapture.h"
#include "scoring/ScoringFakes.h"
#include "scoring/ScoringSources.h"
#include "scoring/TableScoreTarget.h"
#include "scoring/WinnersMonthFixture.h"

namespace {
// Holds a panel with given names and weights and a capture on a fake entry whose seven name and
// mark slots can be read back.
struct Capture {
    explicit Capture(QStringList judges, QList<int> weights) {
        panel.Judges = judges;
        panel.JudgeWeights = weights;
        MemoryIniStore empty;
        ReadAwardSettings(empty, awards);
        capture.SetTarget(&entry);
        capture.Restart();
    }
    // "8.5" is typed as the viewer's keys do: 8 and the decimal key.
    void Mark(QString m) {
        // "8.5" becomes "8." because the keyboard's decimal key stands for the half.
        m.replace(".5", ".");
        for (QChar c : m)
            capture.KeyPress(c == '.' ? int(Qt::Key_Period) : Qt::Key_0 + c.digitValue());
        capture.KeyPress(Qt::Key_Return);
    }
    // Lists each slot that holds a name or a mark, as "name=mark" joined by commas. A mark of 9.0
    // prints as "9".
    QString Kept() const {
        QStringList kept;
        for (int k = 0; k < 7; ++k)
            if (entry.m[k] || !entry.j[k].isEmpty())
                kept << entry.j[k] + "=" + (entry.m[k] ? QString::number(*entry.m[k]) : QString());
        return kept.join(",");
    }
    JudgePanel panel;
    ScoringOptions options;
    AwardLists awards;
    ScriptedUi ui;
    FakeScoreTarget entry;
    ScoreCapture capture{panel, options, awards, ui};
};

// A month with one entry of Ann Lee's, three judges kept averaged 34/33/33.
struct KeptPanelMonth : WinnersMonth {
    KeptPanelMonth() {
        LoadSettings(ctx);
        ctx.awards.AwardStrings = DefaultAwardStrings();
        for (int r = 1; r <= 6; ++r)
            ctx.awards.AwardRanges[r] = DefaultAwardRange(r);
        SeedMember(ctx.db.members, {.last = "Lee", .first = "Ann", .rating = "1"});
        ctx.settings.MayEnterHalfMarks = true;
        JudgePanel p;
        p.Judges = {"Ann J", "Bob J", "Cy J"};
        p.JudgeWeights = {34, 33, 33};
        EXPECT_TRUE(KeepJudgePanel(ctx, p));
        entry = Add({std::nullopt});
        // Both tables are written to their files so that a fresh context can load them later.
        ctx.db.entries.Save(TablePath(ctx, TableId::Entries));
        ctx.db.members.Save(TablePath(ctx, TableId::Members));
    }
    qint64 entry = 0;
};
} // namespace

TEST(JudgeMarks, EachPanelMarkIsKeptAndSavedBeforeTheNextJudgeTypes) {
    Capture c({"Ann J", "Bob J", "Cy J"}, {34, 33, 33});
    c.options.MayEnterHalfMarks = true;
    c.Mark("9");
    // Each accepted mark is saved to the entry on its own, before any final score.
    EXPECT_EQ(c.entry.markSaves, QStringList{"Ann J=9"});
    EXPECT_TRUE(c.entry.saves.isEmpty()); // no final score yet
    c.Mark("8.5");
    EXPECT_EQ(c.entry.markSaves.last(), "Ann J=9,Bob J=8.5");
    // The capture refuses 31. The two Backspaces then remove the two digits left in the buffer
    // before 7 is typed.
    c.Mark("31"); // refused: nothing kept, the buffer left as typed
    EXPECT_EQ(c.entry.markSaves.size(), 2);
    c.capture.KeyPress(Qt::Key_Backspace);
    c.capture.KeyPress(Qt::Key_Backspace);
    c.Mark("7");
    EXPECT_EQ(c.Kept(), "Ann J=9,Bob J=8.5,Cy J=7");
    // The weighted sum is 9 x 0.34 + 8.5 x 0.33 + 7 x 0.33 = 8.175, stored as 9.
    EXPECT_EQ(c.entry.mark, 9); // 3.06 + 2.805 + 2.31 = 8.175, rounded up
    ASSERT_EQ(c.entry.saves.size(), 1);
}

TEST(JudgeMarks, ASingleJudgeKeepsTheScoreUnderTheJudgeThatGaveIt) {
    Capture c({"Jo Judge"}, {100});
    // Marks of an earlier, larger panel do not linger.
    for (int k = 0; k < 7; ++k) {
        c.entry.j[k] = "Old";
        c.entry.m[k] = 5;
    }
    c.Mark("14");
    EXPECT_EQ(c.Kept(), "Jo Judge=14");
    // With one judge, the entry's judge field takes that judge's name.
    EXPECT_EQ(c.entry.judge, "Jo Judge");
}

TEST(JudgeMarks, JudgeOneStartsANewSetAndDeleteClearsThem) {
    Capture c({"A", "B"}, {50, 50});
    for (int k = 0; k < 7; ++k) {
        c.entry.j[k] = "Old";
        c.entry.m[k] = 5;
    }
    c.Mark("6");
    EXPECT_EQ(c.Kept(), "A=6");
    c.Mark("8");
    EXPECT_EQ(c.Kept(), "A=6,B=8");
    // The Yes answers the question the D key raises.
    c.ui.Answer(MsgButton::Yes);
    c.capture.KeyPress(Qt::Key_D);
    // Deleting clears every kept name and mark and sets the mark to 0.
    EXPECT_EQ(c.Kept(), "");
    EXPECT_EQ(c.entry.mark, 0);
}

// Phones send marks in any order: each is kept as it comes, the first of the entry clearing an older set,
// and a later judge 1 does not wipe the judges that marked before it.
TEST(JudgeMarks, PhoneMarksInAnyOrderAreEachKept) {
    Capture c({"A", "B", "C"}, {34, 33, 33});
    for (int k = 0; k < 7; ++k) {
        c.entry.j[k] = "Old";
        c.entry.m[k] = 5;
    }
    // The first mark of the entry, here from judge 3, clears the older set.
    EXPECT_EQ(c.capture.EnterJudgeMark(3, "7"), "");
    EXPECT_EQ(c.Kept(), "C=7");
    EXPECT_EQ(c.entry.markSaves.last(), "C=7");
    // A later judge 1 keeps C's mark instead of starting a new set.
    EXPECT_EQ(c.capture.EnterJudgeMark(1, "9"), "");
    EXPECT_EQ(c.Kept(), "A=9,C=7");
    EXPECT_NE(c.capture.EnterJudgeMark(2, "31"), ""); // refused: nothing kept
    EXPECT_EQ(c.Kept(), "A=9,C=7");
    EXPECT_TRUE(c.entry.saves.isEmpty());
    EXPECT_EQ(c.capture.EnterJudgeMark(2, "8"), "");
    EXPECT_EQ(c.Kept(), "A=9,B=8,C=7");
    // The weighted sum is 9 x 0.34 + 8 x 0.33 + 7 x 0.33 = 8.01, rounded up to 9.
    EXPECT_EQ(c.entry.mark, 9); // 3.06 + 2.64 + 2.31 = 8.01, rounded up
    EXPECT_EQ(c.entry.saves.size(), 1);
}

// A resumed entry goes on at the next judge, also when a phone's mark comes in for it.
TEST(JudgeMarks, AResumedEntryIsFinishedByTheMissingJudgesMark) {
    Capture c({"A", "B", "C"}, {34, 33, 33});
    c.entry.j[0] = "A";
    c.entry.m[0] = 9;
    c.capture.Restart();
    // ResumeKeptMarks runs after Restart and picks up judge A's kept 9.
    c.capture.ResumeKeptMarks();
    EXPECT_FALSE(c.capture.JudgeMarked(2));
    EXPECT_TRUE(c.capture.JudgeMarked(1));
    EXPECT_EQ(c.capture.EnterJudgeMark(3, "7"), "");
    EXPECT_EQ(c.Kept(), "A=9,C=7");
    EXPECT_TRUE(c.entry.saves.isEmpty());
    // The keyboard goes to judge 2, the only judge still without a mark, and that completes the
    // entry.
    c.Mark("8");
    EXPECT_EQ(c.Kept(), "A=9,B=8,C=7");
    EXPECT_EQ(c.entry.saves.size(), 1);
}

TEST(JudgeMarks, ACaptureResumesFromTheMarksKeptForThePanel) {
    struct Case {
        const char* what;
        QStringList keptNames;
        QList<double> keptMarks;
        int storedMark;
        int judgeNext;
        QStringList rows;
    };
    // Kept marks are resumed only when their names match the panel's first judges in order and the
    // stored mark is 0. Otherwise the capture starts again at judge 1 with empty rows. When all
    // three judges have kept marks, the last judge's row is reopened.
    const Case cases[] = {
        {"two of three typed", {"A", "B"}, {9, 7.5}, 0, 3, {"9", "7.5", ""}},
        {"one typed", {"A"}, {9}, 0, 2, {"9", "", ""}},
        {"all typed: the last judge types again", {"A", "B", "C"}, {9, 8, 7}, 0, 3, {"9", "8", ""}},
        {"another panel's marks", {"X", "B"}, {9, 8}, 0, 1, {"", "", ""}},
        {"already scored", {"A", "B"}, {9, 8}, 25, 1, {"", "", ""}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Capture c({"A", "B", "C"}, {34, 33, 33});
        for (int i = 0; i < k.keptNames.size(); ++i) {
            c.entry.j[i] = k.keptNames[i];
            c.entry.m[i] = k.keptMarks[i];
        }
        c.entry.mark = k.storedMark;
        c.capture.Restart();
        c.capture.ResumeKeptMarks();
        EXPECT_EQ(c.capture.CurrentJudgeScore(), k.judgeNext);
        EXPECT_EQ((QStringList{c.capture.RowText(1), c.capture.RowText(2), c.capture.RowText(3)}), k.rows);
    }
}

TEST(JudgeMarks, MarksTypedBeforeARestartAreOnFileAndTheEntryIsFinishedAfterIt) {
    KeptPanelMonth m;
    {
        TableScoreTarget target(m.ctx, m.entry);
        const ScoringOptions options = ScoringOptionsFrom(m.ctx.settings);
        ScoreCapture capture(m.ctx.judges, options, m.ctx.awards, m.ctx.ui);
        capture.SetTarget(&target);
        capture.Restart();
        for (const char* mark : {"9", "7"}) {
            for (const char* c = mark; *c; ++c)
                capture.KeyPress(Qt::Key_0 + (*c - '0'));
            capture.KeyPress(Qt::Key_Return);
        }
    }
    // On file before any final score: the program may die here.
    EXPECT_EQ(m.FileField(m.entry, "J1").AsString(), "Ann J");
    EXPECT_EQ(m.FileField(m.entry, "M1").AsFloat(), 9);
    EXPECT_EQ(m.FileField(m.entry, "J2").AsString(), "Bob J");
    EXPECT_EQ(m.FileField(m.entry, "M2").AsFloat(), 7);
    EXPECT_TRUE(m.FileField(m.entry, "Mark").IsNull());

    // Started again: the kept panel, the tables from their files.
    ScriptedUi ui;
    // A new context on the same work folder stands for a restart. LoadSettings brings back the
    // kept panel.
    auto owner = std::make_unique<AppContext>(m.ctx.workFolder, ui);
    AppContext& ctx = *owner;
    LoadSettings(ctx);
    EXPECT_EQ(ctx.judges.Judges, (QStringList{"Ann J", "Bob J", "Cy J"}));
    // Awards are copied from the first context rather than read from settings.
    ctx.awards = m.ctx.awards;
    ctx.db.entries.Load(TablePath(ctx, TableId::Entries));
    ctx.db.members.Load(TablePath(ctx, TableId::Members));
    TableScoreTarget target(ctx, m.entry);
    const ScoringOptions options = ScoringOptionsFrom(ctx.settings);
    ScoreCapture capture(ctx.judges, options, ctx.awards, ctx.ui);
    capture.SetTarget(&target);
    capture.Restart();
    capture.ResumeKeptMarks();
    EXPECT_EQ(capture.CurrentJudgeScore(), 3);
    // Judge 2's 7 was read back from the file, so the next key goes to judge 3.
    EXPECT_EQ(capture.RowText(2), "7");
    capture.KeyPress(Qt::Key_8);
    capture.KeyPress(Qt::Key_Return);
    // 9 x 34% + 7 x 33% + 8 x 33% = 8.01, rounded up.
    EXPECT_EQ(m.FileField(m.entry, "Mark").AsInt(), 9);
    EXPECT_EQ(m.FileField(m.entry, "M3").AsFloat(), 8);
    // A panel of more than one judge stores "Panel" as the judge.
    EXPECT_EQ(m.FileField(m.entry, "Judge").AsString(), "Panel");
}

TEST(JudgeMarks, TheBulkDialogKeepsEachMarkAsEnterTakesIt) {
    KeptPanelMonth m;
    ApplyEntryDateFilter(m.ctx);
    BulkScore b(m.ctx);
    b.FieldChanged(1, "9");
    // Each Enter before the last judge writes that judge's mark to the file without a final score.
    ASSERT_EQ(b.Enter(1), BulkScore::EnterResult::NextJudge);
    EXPECT_EQ(m.FileField(m.entry, "J1").AsString(), "Ann J");
    EXPECT_EQ(m.FileField(m.entry, "M1").AsFloat(), 9);
    EXPECT_TRUE(m.FileField(m.entry, "Mark").IsNull());
    b.FieldChanged(2, "8");
    ASSERT_EQ(b.Enter(2), BulkScore::EnterResult::NextJudge);
    b.FieldChanged(3, "7");
    // Marks of 9, 8 and 7 give 8.01, stored as 9.
    ASSERT_EQ(b.Enter(3), BulkScore::EnterResult::Scored);
    EXPECT_EQ(m.FileField(m.entry, "J3").AsString(), "Cy J");
    EXPECT_EQ(m.FileField(m.entry, "M3").AsFloat(), 7);
    EXPECT_EQ(m.FileField(m.entry, "M2").AsFloat(), 8);
    EXPECT_EQ(m.FileField(m.entry, "Mark").AsInt(), 9);
}

TEST(JudgeMarks, TheScoreCommandPathKeepsThem) {
    KeptPanelMonth m;
    TableScoreTarget target(m.ctx, m.entry);
    const ScoringOptions options = ScoringOptionsFrom(m.ctx.settings);
    ScoreCapture capture(m.ctx.judges, options, m.ctx.awards, m.ctx.ui);
    capture.SetTarget(&target);
    capture.Restart();
    // The nullopt passes no final score, so the three marks decide it. 9.5 is accepted because the
    // month allows half marks.
    ASSERT_TRUE(TypeScore(capture, {"10", "9.5", "9"}, std::nullopt).ok);
    EXPECT_EQ(m.FileField(m.entry, "M2").AsFloat(), 9.5);
    EXPECT_EQ(m.FileField(m.entry, "J3").AsString(), "Cy J");
}

TEST(JudgeMarks, ClearScoresClearsThemAndLeavesOtherMonthsAlone) {
    KeptPanelMonth m;
    // The February entry has the same kept marks but lies outside the filtered month.
    const qint64 february = m.Add({20, std::nullopt, "", "Open", QDate(2026, 2, 1)});
    for (qint64 id : {m.entry, february}) {
        TableScoreTarget t(m.ctx, id);
        KeepJudgeMark(t, 1, "Ann J", 9);
        KeepJudgeMark(t, 2, "Bob J", 8);
        ASSERT_TRUE(t.Save());
    }
    ApplyEntryDateFilter(m.ctx);
    m.app.ui.Answer(MsgButton::Yes);
    ASSERT_TRUE(ClearMonth(m.ctx, MonthClearing::Scores));
    for (const char* f : {"J1", "M1", "J2", "M2"})
        EXPECT_TRUE(m.FileField(m.entry, f).IsNull() || m.FileField(m.entry, f).AsString().isEmpty()) << f;
    EXPECT_EQ(m.FileField(february, "M2").AsFloat(), 8);
}

TEST(JudgeMarks, ALineForTheEntryDialog) {
    // A missing name becomes "Judge" plus its row number, and a judge without a mark is left out.
    EXPECT_EQ(JudgeMarksLine({"Ann Lee", "", "Cy"}, {9.0, 8.5, std::nullopt}), "Ann Lee 9, Judge 2 8.5");
    EXPECT_EQ(JudgeMarksLine({"A"}, {std::nullopt}), "");
}

TEST(JudgeSetup, HiddenWeightsOfAnAddingPanelAreSplitSoAveragingLaterScoresEveryJudge) {
    JudgePanel panel;
    // The form starts from a default panel and is filled in as an adding panel of three.
    JudgeSetupForm form = JudgeSetupForm::FromPanel(panel);
    form.judgeCount = 3;
    form.names[0] = "A";
    form.names[1] = "B";
    form.names[2] = "C";
    ASSERT_TRUE(ValidateJudgeSetup(form, true).Ok());
    ApplyJudgeSetup(form, panel);
    // The weights are not shown for an adding panel but are still split equally, so switching to
    // averaging finds a total of 100.
    EXPECT_EQ(panel.JudgeWeights, (QList<int>{34, 33, 33}));
    EXPECT_EQ(AveragingWeightsProblem(panel), "");

    // Switched to averaging, marks 6, 9, 9 give 7.98 (8), not judge 1's 6.
    Capture c(panel.Judges, panel.JudgeWeights);
    c.Mark("6");
    c.Mark("9");
    c.Mark("9");
    // The average is 6 x 0.34 + 9 x 0.33 + 9 x 0.33 = 7.98, stored as 8, not judge 1's 6.
    EXPECT_EQ(c.entry.mark, 8);
}
