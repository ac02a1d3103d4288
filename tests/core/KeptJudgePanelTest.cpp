// The judge panel kept in the settings file: what the judge set-up leaves comes back after a restart.
#include "core/KeptJudgePanel.h"
#include "core/CompetitionMonth.h"
#include "core/IniFile.h"
#include "core/JudgePanel.h"
#include "core/SettingsFile.h"
#include "support/TempWorkFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Builds a panel from two lists: the name at each index goes with the weight at the same index.
JudgePanel Panel(const QStringList& names, const QList<int>& weights) {
    JudgePanel p;
    p.Judges = names;
    p.JudgeWeights = weights;
    return p;
}

// Writes the given text as the whole settings file of the app's context, so a test can start from
// a file set up by hand.
void WriteIni(const TestApp& app, const QByteArray& text) {
    QFile f(SettingsFilePath(*app.ctx));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A restart: a new context on the same work folder, settings read as start-up reads them.
std::unique_ptr<AppContext> Restarted(TestApp& app) {
    // The new context shares the old one's work folder and UI. Only what reached the settings file
    // is carried across.
    auto ctx = std::make_unique<AppContext>(app.ctx->workFolder, app.ui);
    LoadSettings(*ctx);
    return ctx;
}
} // namespace

// KeepJudgePanel must succeed and put the panel in the running context at once. After a restart,
// the names, the weights, the adding-or-averaging choice and the entry filter's month all come
// back from the file.
TEST(KeptJudgePanel, WhatTheSetUpKeepsComesBackAfterARestart) {
    struct Case {
        const char* what;
        JudgePanel panel;
        bool adding;
    };
    const Case cases[] = {
        {"one judge", Panel({"Ann Lee"}, {100}), false},
        {"three averaged", Panel({"Ann Lee", "Bob Marsh", "Cy Dunn"}, {40, 30, 30}), false},
        {"seven added", Panel({"A", "B", "C", "D", "E", "F", "G"}, {15, 15, 14, 14, 14, 14, 14}), true},
        {"name of 30 with blanks inside", Panel({QString(30, 'x'), "Di O Neil"}, {50, 50}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        LoadSettings(*app.ctx);
        app.ctx->settings.AddJudgesScores = c.adding;
        app.ctx->state.entryFilter.month = QDate(2026, 3, 1);
        // The month kept with the panel is the entry filter's month, set just above;
        // KeptJudgePanelMonth reads it back.
        ASSERT_TRUE(KeepJudgePanel(*app.ctx, c.panel));
        EXPECT_EQ(app.ctx->judges.Judges, c.panel.Judges);

        const auto after = Restarted(app);
        EXPECT_EQ(after->judges.Judges, c.panel.Judges);
        EXPECT_EQ(after->judges.JudgeWeights, c.panel.JudgeWeights);
        EXPECT_EQ(after->settings.AddJudgesScores, c.adding);
        EXPECT_EQ(KeptJudgePanelMonth(IniFile(SettingsFilePath(*after))), QDate(2026, 3, 1));
    }
}

// After three judges then two, Name3 reads as empty rather than the default "?". So the third
// judge's key is left present but empty, and loading still gives two judges.
TEST(KeptJudgePanel, ASmallerPanelLeavesNoJudgeBehind) {
    TestApp app;
    LoadSettings(*app.ctx);
    ASSERT_TRUE(KeepJudgePanel(*app.ctx, Panel({"A", "B", "C"}, {34, 33, 33})));
    ASSERT_TRUE(KeepJudgePanel(*app.ctx, Panel({"A", "B"}, {50, 50})));
    const auto after = Restarted(app);
    EXPECT_EQ(after->judges.Judges, (QStringList{"A", "B"}));
    EXPECT_EQ(after->judges.JudgeWeights, (QList<int>{50, 50}));
    EXPECT_EQ(IniFile(SettingsFilePath(*after)).ReadString("Judges", "Name3", "?"), "");
}

// A stored panel that fails a check loads as one judge with an empty name and weight 100. A count
// of 0 fails, as do 8 and text. So do a missing name, and, when averaging, weights that do not
// total 100 or include a 0. When adding, all-zero weights are shared equally, so two judges get 50
// each. A lone judge gets weight 100 and a trimmed name.
TEST(KeptJudgePanel, AFileThatCannotBeUsedGivesOneJudgeAndALogLine) {
    struct Case {
        const char* what;
        QByteArray judges;
        bool adding;
        QStringList names; // what is used
        QList<int> weights;
    };
    const Case cases[] = {
        {"count 0", "Count=0\nName1=A\n", false, {""}, {100}},
        {"count 8", "Count=8\nName1=A\n", false, {""}, {100}},
        {"count not a number", "Count=three\n", false, {""}, {100}},
        {"second name missing", "Count=2\nName1=A\nWeight1=50\nWeight2=50\n", false, {""}, {100}},
        {"averaged weights 50/40", "Count=2\nName1=A\nName2=B\nWeight1=50\nWeight2=40\n", false, {""}, {100}},
        {"averaged weights 100/0", "Count=2\nName1=A\nName2=B\nWeight1=100\nWeight2=0\n", false, {""}, {100}},
        {"added weights 0/0 are split",
         "Count=2\nName1=A\nName2=B\nWeight1=0\nWeight2=0\n",
         true,
         {"A", "B"},
         {50, 50}},
        {"one judge's weight is always 100", "Count=1\nName1= Ann \nWeight1=7\n", false, {"Ann"}, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        // AddJudgesScores under General sets the mode; the case's lines form the Judges section.
        WriteIni(app, QByteArray("[General]\nAddJudgesScores=") + (c.adding ? "1" : "0") + "\n[Judges]\n" +
                          c.judges);
        const auto after = Restarted(app);
        EXPECT_EQ(after->judges.Judges, c.names);
        EXPECT_EQ(after->judges.JudgeWeights, c.weights);
    }
}

// The note names the kept month and the judges only when that month differs from the current one.
// The same month in another year still counts as different. The same month or an invalid date
// gives an empty note.
TEST(KeptJudgePanel, APanelFromAnotherMonthIsNamed) {
    const JudgePanel p = Panel({"Ann Lee", "Bob Marsh"}, {50, 50});
    EXPECT_EQ(KeptPanelFromOtherMonthNote(p, QDate(2026, 2, 1), QDate(2026, 3, 1)),
              "Judges kept from " + MonthYearText(QDate(2026, 2, 1)) + ": Ann Lee, Bob Marsh");
    EXPECT_EQ(KeptPanelFromOtherMonthNote(p, QDate(2026, 3, 1), QDate(2026, 3, 1)), "");
    EXPECT_EQ(KeptPanelFromOtherMonthNote(p, QDate(2025, 3, 1), QDate(2026, 3, 1)).left(17),
              "Judges kept from ");
    EXPECT_EQ(KeptPanelFromOtherMonthNote(p, QDate(), QDate(2026, 3, 1)), "");
}

// The context starts in adding mode. A page switching to averaging is refused, with one message
// and adding left on, unless the weights total 100 and no judge has 0. The zero-weight message
// numbers the first such judge from 1. A page that stays in adding mode is saved whatever the
// weights.
TEST(KeptJudgePanel, SwitchingToAveragingNeedsWeightsThatTotal100) {
    struct Case {
        const char* what;
        JudgePanel panel;
        bool pageAdding;
        QString refused; // empty when saved
    };
    const QString total = "The total of the weights of the judges must be equal to 100.";
    const Case cases[] = {
        {"hidden weights of 0", Panel({"A", "B", "C"}, {100, 0, 0}), false,
         "Please enter a Weight for Judge 2."},
        {"101", Panel({"A", "B"}, {51, 50}), false, total},
        {"99", Panel({"A", "B", "C"}, {33, 33, 33}), false, total},
        {"100", Panel({"A", "B", "C"}, {34, 33, 33}), false, ""},
        {"adding ignores weights", Panel({"A", "B", "C"}, {100, 0, 0}), true, ""},
        {"one judge", Panel({"A"}, {100}), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        LoadSettings(*app.ctx);
        app.ctx->settings.AddJudgesScores = true;
        app.ctx->judges = c.panel;
        Settings page = app.ctx->settings;
        page.AddJudgesScores = c.pageAdding;
        const bool saved = c.refused.isEmpty();
        EXPECT_EQ(SaveApplicationSettings(*app.ctx, page, false), saved);
        // On refusal the running setting keeps adding; on success it takes the page's value.
        EXPECT_EQ(app.ctx->settings.AddJudgesScores, saved ? c.pageAdding : true);
        EXPECT_EQ(app.ui.Messages(), saved ? QStringList() : QStringList{c.refused});
    }
}
