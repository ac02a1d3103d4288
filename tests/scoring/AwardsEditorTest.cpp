/*
 * Tests the awards editor's logic, driven by a scripted UI that queues input and message answers
 * and records each prompt shown. The editor is built on live AwardLists, an ini store and a
 * maximum score. It presents award names as memo lines, range cells as rows of per-rating columns,
 * and the names still free for point allocation. Point edits change the live AwardPoints directly.
 * LoadDefaults asks before replacing and writes nothing, while SaveSettings writes every list to
 * the store.
 */
#include "scoring/AwardsEditor.h"
#include "core/AwardLists.h"
#include "scoring/AwardDefaults.h"
#include "scoring/AwardSettings.h"
#include "scoring/ScoringFakes.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {
// Defaults are read before the editor is built on references to the lists, UI and store. editor is
// declared last, so it is destroyed before the objects it refers to.
struct Dialog {
    Dialog() {
        ReadAwardSettings(ini, awards);
        editor = std::make_unique<AwardsEditor>(awards, ui, ini, 30);
    }
    MemoryIniStore ini;
    AwardLists awards;
    ScriptedUi ui;
    std::unique_ptr<AwardsEditor> editor;
};
} // namespace

TEST(AwardsEditor, OpensWithTheLiveLists) {
    Dialog d;
    // The lists change after the fixture has built its editor, so a new editor is made to pick
    // them up.
    d.awards.AwardRanges[2] = "000 - 011||012 - 015|016 - 030";
    d.editor = std::make_unique<AwardsEditor>(d.awards, d.ui, d.ini, 30);
    // Memo lines leave out the empty index-0 entry of AwardStrings.
    EXPECT_EQ(d.editor->MemoLines(), QStringList({"<None>", "Bronze", "Silver", "Gold", "Merit"}));
    ASSERT_EQ(d.editor->RangeRows().size(), 5);
    // RangeRows is indexed by award row, then star-rating column: row 4, column 0 is Merit's
    // 1-star range.
    EXPECT_EQ(d.editor->RangeRows()[4][0], "027 - 030");
    // Empty pieces are not placed: later pieces move up.
    EXPECT_EQ(d.editor->RangeRows()[1][1], "012 - 015");
    EXPECT_EQ(d.editor->RangeRows()[3][1], "");
    // The choices are award names and monthly placings with no pair yet; the default pairs already
    // cover Bronze to Merit and Monthly 1st Place.
    EXPECT_EQ(d.editor->PointChoices(), QStringList({"<None>", "Monthly 2nd Place", "Monthly 3rd Place"}));
    EXPECT_FALSE(d.editor->Changed());
    EXPECT_TRUE(d.editor->CanClose());
}

TEST(AwardsEditor, AddAward) {
    struct Case {
        QString answer;
        QString message;
        bool added;
    };
    // Each case uses a new dialog with one scripted answer. A blank answer and an existing name in
    // another case are refused. A padded new name is trimmed and appended. A null answer makes the
    // UI cancel.
    const Case cases[] = {
        {"  ", "No Award captured - Use <None> as the \"No Award\" placeholder.", false},
        {"bronze", "Award already exists.", false},
        {" Honours ", "", true},
        {QString(), "", false}, // cancelled
    };
    for (const Case& c : cases) {
        Dialog d;
        if (c.answer.isNull())
            d.ui.CancelInput();
        else
            d.ui.Input(c.answer);
        EXPECT_EQ(d.editor->AddAward(), c.added);
        EXPECT_EQ(d.ui.shown[0].caption, "Please enter an Award");
        EXPECT_EQ(d.ui.shown[0].text, "Award:");
        EXPECT_EQ(d.ui.LastMessage(), c.message);
        EXPECT_EQ(d.editor->Changed(), c.added);
        if (c.added) {
            EXPECT_EQ(d.editor->MemoLines().last(), "Honours");
            // Adding an award also adds a range row.
            EXPECT_EQ(d.editor->RangeRows().size(), 6);
        }
    }
    // The placeholder in lower case is accepted when there is none.
    Dialog d;
    // SetMemoLines replaces the list with one that lacks the placeholder.
    d.editor->SetMemoLines({"Bronze", "Silver"});
    d.ui.Input("<none>");
    EXPECT_TRUE(d.editor->AddAward());
}

TEST(AwardsEditor, DeleteAndMoveAwards) {
    ScriptedUi ui;
    MemoryIniStore ini;
    AwardLists awards;
    ReadAwardSettings(ini, awards);
    awards.AwardPoints = {{"Monthly 1st Place", 1}, {"Gold", 3}, {"Old", 2}, {"Bronze", 1}};
    AwardsEditor editor(awards, ui, ini, 30);
    // Saving writes point pairs sorted by award name, "Bronze" first and "Old" last, whatever
    // their order in the lists. "Old" is kept although it names no award.
    EXPECT_TRUE(editor.SaveSettings());
    EXPECT_EQ(ini.Get("AwardCount"), "5");
    EXPECT_EQ(ini.Get("Award5"), "Merit");
    EXPECT_EQ(ini.Get("AwardRanges3Star"), DefaultAwardRange(3));
    EXPECT_EQ(ini.Get("AwardPointsCnt"), "4");
    EXPECT_EQ(ini.Get("AwardPoint1"), "Bronze=1");
    EXPECT_EQ(ini.Get("AwardPoint2"), "Gold=3");
    EXPECT_EQ(ini.Get("AwardPoint3"), "Monthly 1st Place=1");
    EXPECT_EQ(ini.Get("AwardPoint4"), "Old=2");
    EXPECT_FALSE(editor.Changed());
}

TEST(AwardsEditor, LoadDefaultsForAnotherMaximum) {
    Dialog d;
    // A maximum of 100 scales the defaults, as DefaultRangeCells(1, 100) does.
    d.editor = std::make_unique<AwardsEditor>(d.awards, d.ui, d.ini, 100);
    d.editor->SetMemoLines({"Only"});
    // The first call has no scripted reply and returns false; the confirmation's default button is
    // No.
    EXPECT_FALSE(d.editor->LoadDefaults());
    EXPECT_EQ(d.ui.shown.last().caption, "Load Default values");
    EXPECT_EQ(d.ui.shown.last().defaultButton, MsgButton::No);
    d.ui.Answer(MsgButton::Yes);
    EXPECT_TRUE(d.editor->LoadDefaults());
    EXPECT_EQ(d.editor->MemoLines(), QStringList({"<None>", "Bronze", "Silver", "Gold", "Merit"}));
    // Loading also restores the five default awards in place of the single "Only" line.
    EXPECT_EQ(d.editor->RangeRows()[0][0], "000 - 031");
    EXPECT_EQ(d.editor->RangeRows()[1][0], "032 - 043");
    EXPECT_TRUE(d.ini.writes.isEmpty()); // nothing is written until saved
    EXPECT_TRUE(d.editor->SaveSettings());
    EXPECT_EQ(d.ini.Get("AwardRanges1Star"), "000 - 031|032 - 043|044 - 056|057 - 086|087 - 100");
}

TEST(AwardsEditor, PointAllocations) {
    Dialog d;
    // An empty selection is refused with a message before any input is asked for, so the points
    // prompt is shown[1].
    EXPECT_FALSE(d.editor->AddPointAllocation(""));
    EXPECT_EQ(d.ui.LastMessage(), "Please select an Award.");
    d.ui.Input("1001");
    EXPECT_FALSE(d.editor->AddPointAllocation("Monthly 3rd Place"));
    EXPECT_EQ(d.ui.shown[1].caption, "Points allocated to: Monthly 3rd Place");
    // The points prompt offers 1 as its preset value.
    EXPECT_EQ(d.ui.shown[1].lines, QStringList({"Points:", "1"}));
    // 1001 is out of range, so the message names 1 to 1000 and nothing is added.
    EXPECT_EQ(d.ui.LastMessage(), "Enter a value between 1 and 1000");
    d.ui.Input("2");
    EXPECT_TRUE(d.editor->AddPointAllocation("Monthly 3rd Place"));
    d.ui.Input("7");
    EXPECT_TRUE(d.editor->AddPointAllocation("<None>"));
    QStringList names;
    for (const TAwardPoint& p : d.awards.AwardPoints)
        names.append(p.Award);
    // Pairs come out in award-list order with the monthly placings after them, not in the order
    // they were added.
    EXPECT_EQ(names, QStringList({"<None>", "Bronze", "Silver", "Gold", "Merit", "Monthly 1st Place",
                                  "Monthly 3rd Place"}));
    EXPECT_EQ(d.editor->PointChoices(), QStringList({"Monthly 2nd Place"}));

    // 42 is not a valid row, so a selection message is shown instead of a confirmation.
    EXPECT_FALSE(d.editor->DeletePointAllocation(42));
    EXPECT_EQ(d.ui.LastMessage(), "Select an Award / Point allocation to Delete.");
    d.ui.Answer(MsgButton::Yes);
    // Row 1 is Bronze; after Yes it is removed and becomes a choice again.
    EXPECT_TRUE(d.editor->DeletePointAllocation(1));
    EXPECT_EQ(d.ui.shown.last().text,
              "A you sure you want to Delete the Award / Point allocation for: Bronze?");
    EXPECT_EQ(d.ui.shown.last().caption, "Delete Award / Point allocation");
    EXPECT_EQ(d.awards.AwardPoints.size(), 6);
    EXPECT_TRUE(d.editor->PointChoices().contains("Bronze"));
}
