// The viewer with the judge panel kept in the settings file: named when it is another month's, shown in
// the score window from the first entry, resumed in the middle of an entry, and the main window's judge
// choices following the scores.
#include "core/CompetitionMonth.h"
#include "core/KeptJudgePanel.h"
#include "core/SettingsFile.h"
#include "scoring/ScoreCapture.h"
#include "viewer/ScorePanel.h"
#include "viewer/ViewerFixture.h"

namespace {
struct JudgeChoicesHost : RecordingHost {
    void JudgeChoicesChanged() override { ++judgeChoices; }
    int judgeChoices = 0;
};

// The panel kept as the set-up leaves it for `month`, then read back as start-up reads it.
void KeepAndRestart(ViewerMonth& m, const QStringList& names, const QDate& month) {
    LoadSettings(m.ctx);
    JudgePanel p;
    p.Judges = names;
    p.JudgeWeights = SplitWeightsEqually(int(names.size()));
    const QDate selected = m.ctx.state.entryFilter.month;
    m.ctx.state.entryFilter.month = month;
    ASSERT_TRUE(KeepJudgePanel(m.ctx, p));
    m.ctx.state.entryFilter.month = selected;
    m.ctx.judges = JudgePanel();
    LoadSettings(m.ctx);
    ASSERT_EQ(m.ctx.judges.Judges, names);
    // The entry comes up at once.
    m.ctx.settings.DisplayGroupBanner = false;
    m.ctx.settings.TitlesWhenViewing = false;
}
} // namespace

TEST(KeptPanelViewer, APanelKeptForAnotherMonthIsNamedWhenTheViewerOpens) {
    for (const QDate& keptFor : {QDate(2026, 2, 1), ViewerMonth::March()}) {
        SCOPED_TRACE(keptFor.toString().toStdString());
        ViewerMonth m;
        m.Add({"a.jpg"});
        KeepAndRestart(m, {"Ann J", "Bob J"}, keptFor);
        m.Open();
        const QString note = "Judges kept from " + MonthYearText(QDate(2026, 2, 1)) + ": Ann J, Bob J";
        EXPECT_EQ(m.app.ui.statuses.contains(note), keptFor != ViewerMonth::March());
    }
}

TEST(KeptPanelViewer, TheScoreWindowShowsTheKeptPanelFromTheFirstEntry) {
    ViewerMonth m;
    const qint64 a = m.Add({"a.jpg"});
    KeepAndRestart(m, {"Ann J", "Bob J", "Cy J"}, ViewerMonth::March());
    FullScreenViewer& v = m.Open();
    ASSERT_EQ(v.State().EntryOnScreen, a);
    // The window is laid out from the panel in use (fonts need a display: the drawing tests cover that).
    EXPECT_EQ(m.ctx.judges.Judges, (QStringList{"Ann J", "Bob J", "Cy J"}));
    EXPECT_EQ(ScorePanelContentsFor(v.Capture(), "", "").rowsShown, 3);
    EXPECT_TRUE(v.Capture().RowHighlighted(1));
    // The first entry is scored by the three of them.
    m.Keys("9 enter 8 enter 7 enter");
    EXPECT_EQ(m.Stored(a, "Judge").AsString(), "Panel");
    EXPECT_EQ(m.Stored(a, "M3").AsFloat(), 7);
}

TEST(KeptPanelViewer, AnEntryHalfScoredBeforeARestartGoesOnWithTheNextJudge) {
    ViewerMonth m;
    const qint64 a = m.Add({"a.jpg"});
    KeepAndRestart(m, {"Ann J", "Bob J", "Cy J"}, ViewerMonth::March());
    {
        TableWalk walk(m.ctx.db.entries);
        m.ctx.db.entries.ClearFilter();
        ASSERT_TRUE(m.ctx.db.entries.Locate({{"EntryID", a}}));
        m.ctx.db.entries.Edit();
        m.ctx.db.entries.SetValue("J1", "Ann J");
        m.ctx.db.entries.SetValue("M1", 9.0);
        m.ctx.db.entries.SetValue("J2", "Bob J");
        m.ctx.db.entries.SetValue("M2", 7.0);
        m.ctx.db.entries.Post();
    }
    FullScreenViewer& v = m.Open();
    const ScorePanelContents shown = ScorePanelContentsFor(v.Capture(), "", "");
    EXPECT_EQ(shown.marks.mid(0, 2), (QStringList{"9", "7"}));
    EXPECT_EQ(v.Capture().CurrentJudgeScore(), 3);
    m.Keys("8 enter");
    EXPECT_EQ(m.Stored(a, "Mark").AsInt(), 9); // 9 x 34% + 7 x 33% + 8 x 33% = 8.01, rounded up
}

TEST(KeptPanelViewer, TheJudgeChoicesFollowTheScoresWhileTheViewerIsOpen) {
    ViewerMonth m;
    const qint64 a = m.Add({"a.jpg"});
    const qint64 b = m.Add({"b.jpg"});
    m.ctx.judges.Judges = {"Ann J", "Bob J"};
    m.ctx.judges.JudgeWeights = {50, 50};
    m.ctx.settings.DisplayGroupBanner = false;
    JudgeChoicesHost host;
    SaveMainTables(m.ctx);
    ApplyEntryDateFilter(m.ctx);
    EXPECT_EQ(m.ctx.state.entryFilter.monthJudge, "<Unknown>");
    FullScreenViewer v(m.ctx, host, m.overlays, [](const QString&, const PictureGeometry&) {
        QImage i(4, 3, QImage::Format_RGB888);
        i.fill(Qt::gray);
        return i;
    });
    v.SetCollection("<All (Month)>");
    v.ViewEntries();
    for (int key : {Qt::Key_9, Qt::Key_Return, Qt::Key_8, Qt::Key_Return})
        v.ScreenKeyDown(key, Qt::NoModifier);
    EXPECT_EQ(m.Stored(a, "Judge").AsString(), "Panel");
    EXPECT_EQ(host.judgeChoices, 1);
    EXPECT_TRUE(m.ctx.state.entryFilter.judgeItems.contains("Panel"));
    // One entry each: the name that sorts last.
    EXPECT_EQ(m.ctx.state.entryFilter.monthJudge, "Panel");
    (void)b;
}
