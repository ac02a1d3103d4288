/*
 * Runs the winner calculation through a thumbnail display to check that an audience vote settles a
 * tie. ThumbDisplay implements WinnerDisplay: it opens a ThumbView on the named selection,
 * finishes the build with the cell count and then sets the caption. It also exposes the cell
 * labels and a way to type votes. The first btnWinnersClick stops at a battle between the two
 * entries tied on 25. Votes typed on each battle cell break the tie, and the second click finishes
 * and stores the positions.
 */
#include "ViewerFixture.h"

#include "scoring/GetTopScorers.h"
#include "scoring/WinnerDisplay.h"
#include "viewer/ThumbView.h"

namespace {
// The battle and winner displays as the program shows them: the thumbnail view opened on the selection,
// its columns following the number of entries, the caption written afterwards.
struct ThumbDisplay : WinnerDisplay {
    ThumbDisplay(AppContext& ctx, ViewerHost& host) : view(ctx, host) {}
    bool ViewerOpen() const override { return open; }
    void Show(AppContext&, WinnerSelection selection, const QString& caption) override {
        ThumbRequest r;
        r.selector = WinnerSelectionName(selection);
        r.mustCalcColumns = true;
        // The caption is set only when the view reports Opened; otherwise ViewerOpen() answers
        // false.
        open = view.ShowThumbs(r) == ThumbOpenResult::Opened;
        if (open) {
            view.FinishBuild(int(view.Cells().size()), false);
            view.SetInstruction(caption);
        }
    }
    QStringList Labels() const {
        QStringList l;
        for (const ThumbCell& c : view.Cells())
            l << c.label;
        return l;
    }
    void Vote(int cell, const QString& digits) {
        view.Select(cell);
        for (QChar d : digits)
            view.VoteKey(Qt::Key_0 + d.digitValue());
        // Return ends the vote entry for the selected cell.
        view.VoteKey(Qt::Key_Return);
    }
    ThumbView view;
    bool open = false;
};
} // namespace

TEST(AudienceVote, TieSettledByVotesTypedOnTheBattleCells) {
    ViewerMonth m;
    // With 28 and 26, first and second place are settled; Fog and Gate tie on 25 for third, so
    // only they appear in the battle.
    const int marks[] = {28, 26, 25, 25, 20};
    const char* titles[] = {"Dune", "Harbour", "Fog", "Gate", "Snow"};
    for (int i = 0; i < 5; ++i)
        m.Add({QString("e%1.jpg").arg(i), "Open", marks[i], titles[i]});
    SaveMainTables(m.ctx);
    ApplyEntryDateFilter(m.ctx);
    ThumbDisplay display(m.ctx, m.host);

    EXPECT_EQ(btnWinnersClick(m.ctx, display), WinnersOutcome::Battle);
    EXPECT_EQ(display.view.caption,
              "Battle for positions - Position 1 and 2 determined - Please vote for position 3");
    EXPECT_EQ(display.Labels(), (QStringList{"Fog - 25", "Gate - 25"}));
    EXPECT_EQ(display.view.Geometry().columns, 2);

    // Fog gets 4 votes and Gate 2, so Fog takes third place in the winners list below.
    display.Vote(0, "4");
    EXPECT_EQ(display.view.caption,
              "Battle for positions - Position 1 and 2 determined - Please vote for position 3")
        << "the instruction stays while votes are typed";
    EXPECT_EQ(display.view.Aside(), "Votes: 4");
    display.Vote(1, "2");
    EXPECT_EQ(btnWinnersClick(m.ctx, display), WinnersOutcome::Finished);
    EXPECT_EQ(display.view.caption, "Winners");
    // Two columns would leave third place below the fold: the winners get three.
    EXPECT_EQ(m.ctx.settings.WinnerThumbsPerRow, 2);
    EXPECT_EQ(display.view.Geometry().columns, 3);
    EXPECT_EQ(display.Labels(), (QStringList{"Ann Lee - Dune - 28 (1)", "Ann Lee - Harbour - 26 (2)",
                                             "Ann Lee - Fog - 25 (3)"}));
    // Finishing clears the votes; the positions are in the file.
    EXPECT_TRUE(m.Stored(3, "Votes").IsNull());
    EXPECT_EQ(m.Stored(3, "MonthPos").AsString(), "3");
}
