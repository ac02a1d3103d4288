/*
 * Tests the entry and member list filters, their pick lists, header sorting, month stepping, date
 * ranges and cell warnings on a small club built in memory by the fixture. Each test sets fields
 * of the entry or member filter state in the context and calls an apply function. It then reads
 * back the filtered table rows and the state fields that the apply function fills in, such as
 * counts, grid hints, whether the rating boxes are enabled, and the month's judge. Files and
 * MemberIds read rows by index, so they see the table's current filtered and sorted view.
 */
#include "db/ColumnHeaderSort.h"
#include "db/CreateTables.h"
#include "db/DateFilterMove.h"
#include "db/DateRangeChoice.h"
#include "db/ListFilters.h"
#include "db/ListPickLists.h"
#include "db/ListWarnings.h"
#include "db/SortDS.h"
#include "support/TempWorkFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A small club: five members of different ratings (one "0", as website updates can leave it), entries in
// February to April 2018, judges with apostrophes and without, and a few cameras.
class ListFilterTest : public ::testing::Test {
protected:
    // Ratings 1, M, 3, 0 and 5 let a ratings string pick any subset. Five entries fall in one
    // month, one in the month before and one in the month after, and the month-stepping and range
    // tests rely on that spread.
    void SetUp() override {
        ASSERT_TRUE(CreateMembersDS(ctx()));
        ASSERT_TRUE(CreateEntriesDS(ctx()));
        ASSERT_TRUE(CreateCategoriesDS(ctx()));
        ASSERT_TRUE(CreateCameraDS(ctx()));
        // IDs are read back after Post, so tests refer to members through these fields and not
        // through fixed numbers.
        ann = AddMember("Abbot", "Ann", "1", "Yes");
        tom = AddMember("O'Brien", "Tom", "M", "Yes");
        cat = AddMember("Cole", "Cat", "3", "No");
        zed = AddMember("Zulu", "Zed", "0", "Yes");
        eve = AddMember("Evans", "Eve", "5", "No");

        AddEntry(ann, QDate(2018, 3, 1), "a_b1_Sunrise.jpg", "Jo O'Neill", 12, "Yes");
        AddEntry(tom, QDate(2018, 3, 1), "a_a1_Harbour.jpg", "Jo O'Neill", 14);
        AddEntry(cat, QDate(2018, 3, 1), "a_c1_Tree.jpg", "", 11);
        AddEntry(zed, QDate(2018, 3, 1), "a_d1_Zebra.jpg", "Max Moe", 13, "Yes");
        AddEntry(eve, QDate(2018, 3, 1), "a_e1_Eagle.jpg", "", 10);
        AddEntry(ann, QDate(2018, 2, 1), "a_f1_Frost.jpg", "Max Moe", 9);
        AddEntry(tom, QDate(2018, 4, 1), "a_g1_Garden.jpg", "Max Moe", 15);
    }

    AppContext& ctx() { return *app.ctx; }
    EntryFilterState& ef() { return ctx().state.entryFilter; }
    MemberFilterState& mf() { return ctx().state.memberFilter; }

    int AddMember(const QString& last, const QString& first, const QString& rating, const QString& paid) {
        Table& t = ctx().db.members;
        t.Append();
        t.SetValue("LastName", last);
        t.SetValue("FirstName", first);
        t.SetValue("EntryName", (last + " " + first).toLower());
        t.SetValue("Rating", rating);
        t.SetValue("MembershipPD", paid);
        t.SetValue("Committee", "No");
        t.Post();
        return int(t.AsInt("MemberID"));
    }

    void AddEntry(int member, QDate month, const QString& file, const QString& judge, int mark,
                  const QString& flagged = {}) {
        Table& t = ctx().db.entries;
        t.Append();
        t.SetValue("MemberID", member);
        t.SetValue("CompDate", month);
        t.SetValue("FileName", file);
        t.SetValue("DirLocation", "/photos/");
        // Title is everything after the second underscore, so 'a_b1_Sunrise.jpg' gives
        // 'Sunrise.jpg'.
        t.SetValue("Title", file.section('_', 2));
        t.SetValue("Category", "Open");
        t.SetValue("Judge", judge);
        t.SetValue("Mark", mark);
        t.SetValue("Flagged", flagged);
        t.Post();
    }

    void AddCamera(int member, const QString& make, const QString& model) {
        Table& t = ctx().db.cameras;
        t.Append();
        t.SetValue("MemberID", member);
        t.SetValue("Make", make);
        t.SetValue("Model", model);
        t.SetValue("UsedCnt", 1);
        t.Post();
    }

    // The entry list as the grid shows it.
    QStringList Files() {
        Table& t = ctx().db.entries;
        QStringList files;
        // RecordCount and GetValue work on the filtered view, so only rows that passed the filter
        // are listed, in their sorted order.
        for (int r = 0; r < t.RecordCount(); ++r)
            files << t.GetValue(r, "FileName").AsString();
        return files;
    }

    QList<int> MemberIds() {
        Table& t = ctx().db.members;
        QList<int> ids;
        for (int r = 0; r < t.RecordCount(); ++r)
            ids << int(t.GetValue(r, "MemberID").AsInt());
        // Sorted so that comparisons do not depend on the table's current order.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    void ShowMonth(int year, int month) {
        // The month is kept as the first day of the month. ApplyEntryDateFilter reads it from the
        // state.
        ef().month = QDate(year, month, 1);
        ApplyEntryDateFilter(ctx());
    }

    TestApp app;
    int ann = 0, tom = 0, cat = 0, zed = 0, eve = 0;
};

TEST_F(ListFilterTest, MonthWithRatingsOneAndMasterKeepsThoseMembersOrderedByFileName) {
    // '1M' ticks ratings 1 and M. In the month only the members rated 1 and M pass, and one of
    // their two entries is flagged.
    ef().ratings = "1M";
    ShowMonth(2018, 3);
    EXPECT_EQ(Files(), QStringList({"a_a1_Harbour.jpg", "a_b1_Sunrise.jpg"}));
    EXPECT_EQ(ef().count, 2);
    EXPECT_EQ(ef().flaggedCount, 1);
    EXPECT_EQ(ef().sort.col1, "FileName");
    EXPECT_TRUE(ef().ratingsEnabled);
    EXPECT_EQ(ef().gridHint, "List of Entries - Double-click to preview");
}

TEST_F(ListFilterTest, NoRatingTickedEmptiesTheList) {
    ShowMonth(2018, 3);
    // ClearAllRatings reapplies the filter itself, since the list is empty without another apply
    // call. SelectAllRatings below restores all five entries of the month.
    ClearAllRatings(ctx());
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_EQ(ef().count, 0);
    EXPECT_EQ(ef().gridHint, "List of Entries");
    SelectAllRatings(ctx());
    EXPECT_EQ(ef().count, 5);
}

// With all six boxes ticked (the reset state) a member rated "0" still has entries in the month view.
TEST_F(ListFilterTest, AllSixRatingsLetEveryMemberPassWhateverTheRating) {
    ResetToMonthView(ctx());
    ShowMonth(2018, 3);
    EXPECT_TRUE(Files().contains("a_d1_Zebra.jpg"));
    // kPickAllPaid keeps members whose MembershipPD is 'Yes'. Three of the five qualify, and their
    // month entries are the three listed.
    ef().member = kPickAllPaid;
    ApplyEntryDateFilter(ctx());
    EXPECT_EQ(Files(), QStringList({"a_a1_Harbour.jpg", "a_b1_Sunrise.jpg", "a_d1_Zebra.jpg"}));
}

TEST_F(ListFilterTest, SingleMemberDisablesTheRatingBoxesAndAllEnablesThem) {
    ef().ratings = "3"; // ignored while one member is chosen
    // Matched against 'last, first' regardless of case, so the mixed-case text still finds the
    // member.
    ef().member = "o'brien, TOM";
    ShowMonth(2018, 3);
    EXPECT_FALSE(ef().ratingsEnabled);
    EXPECT_EQ(Files(), QStringList({"a_a1_Harbour.jpg"}));

    ef().member = "Cole"; // no comma: by last name alone
    ApplyEntryDateFilter(ctx());
    EXPECT_EQ(Files(), QStringList({"a_c1_Tree.jpg"}));

    // With all members chosen again the ratings string '3' applies once more, leaving only the
    // member rated 3.
    ef().member = kPickAll;
    ApplyEntryDateFilter(ctx());
    EXPECT_TRUE(ef().ratingsEnabled);
    EXPECT_EQ(Files(), QStringList({"a_c1_Tree.jpg"}));
}

TEST_F(ListFilterTest, JudgePickListUnknownAndApostrophes) {
    ShowMonth(2018, 3);
    // The list starts with the two fixed picks, followed by the month's judges in sorted order.
    // Entries with an empty judge are offered as <Unknown>.
    EXPECT_EQ(ef().judgeItems, QStringList({"<All>", "<Unknown>", "Jo O'Neill", "Max Moe"}));
    // Two entries each for Jo O'Neill and <Unknown>: the name that sorts last wins.
    EXPECT_EQ(ef().monthJudge, "Jo O'Neill");

    ef().judge = "<Unknown>";
    ApplyEntryDateFilter(ctx());
    EXPECT_EQ(Files(), QStringList({"a_c1_Tree.jpg", "a_e1_Eagle.jpg"}));
    EXPECT_EQ(ef().monthJudge, "<Unknown>");

    ef().judge = "Jo O'Neill";
    ApplyEntryDateFilter(ctx());
    EXPECT_EQ(Files(), QStringList({"a_a1_Harbour.jpg", "a_b1_Sunrise.jpg"}));

    // A judge that the next month does not have falls back to <All>.
    ShowMonth(2018, 4);
    // The chosen judge has no entries in the next month, so the choice was reset before filtering.
    EXPECT_EQ(ef().judge, "<All>");
    EXPECT_EQ(Files(), QStringList({"a_g1_Garden.jpg"}));
    EXPECT_EQ(ef().monthJudge, "Max Moe");
}

TEST_F(ListFilterTest, FlaggedOnlyAndAllMonths) {
    ef().flaggedOnly = true;
    ShowMonth(2018, 3);
    EXPECT_EQ(Files(), QStringList({"a_b1_Sunrise.jpg", "a_d1_Zebra.jpg"}));
    EXPECT_EQ(SetFlaggedCountCaption(ctx()), "Flagged: 2");

    ef().flaggedOnly = false;
    // With applyFilter off every month is shown: all seven entries, sorted by CompDate and then
    // FileName.
    ef().applyFilter = false;
    ApplyEntryDateFilter(ctx());
    EXPECT_EQ(ef().count, 7);
    EXPECT_EQ(Files().first(), "a_f1_Frost.jpg"); // by month, then file name
    EXPECT_EQ(Files().last(), "a_g1_Garden.jpg");
    EXPECT_EQ(ef().sort.col1, "CompDate");
    EXPECT_TRUE(ef().monthJudge.isEmpty()); // no month, no judge chosen

    // ResetToMonthView turns the month filter back on and reapplies it. The count of 5 shows that
    // the month set earlier is still the one in use.
    ResetToMonthView(ctx());
    EXPECT_TRUE(ef().applyFilter);
    EXPECT_EQ(ef().count, 5);
}

TEST_F(ListFilterTest, MarkHeaderSortsDescendingThenAscending) {
    ShowMonth(2018, 3);
    // The first click on Mark sorts descending (dir 1) with FileName as tie-breaker. A second
    // click on the same column flips it to ascending (dir 0).
    ASSERT_TRUE(EntryHeaderClick(ctx(), "Mark"));
    EXPECT_EQ(ef().sort.col1, "Mark");
    EXPECT_EQ(ef().sort.col2, "FileName");
    EXPECT_EQ(ef().sort.dir, 1);
    EXPECT_EQ(Files().first(), "a_a1_Harbour.jpg"); // 14
    EXPECT_EQ(Files().last(), "a_e1_Eagle.jpg");    // 10
    ASSERT_TRUE(EntryHeaderClick(ctx(), "Mark"));
    EXPECT_EQ(ef().sort.dir, 0);
    EXPECT_EQ(Files().first(), "a_e1_Eagle.jpg");

    // Other columns start ascending; the old primary becomes secondary.
    ASSERT_TRUE(EntryHeaderClick(ctx(), "Title"));
    // Title becomes primary and Mark secondary. The same entry stays first because its title also
    // sorts first.
    EXPECT_EQ(ef().sort.FieldList(), "Title;Mark");
    EXPECT_EQ(ef().sort.dir, 0);
    EXPECT_EQ(Files().first(), "a_e1_Eagle.jpg");
}

TEST_F(ListFilterTest, HeaderPanelsThatDoNothing) {
    ShowMonth(2018, 3);
    // The arguments are the column index and the column count. The month column is clickable only
    // once dateRange is set, and the last column is not clickable.
    EXPECT_FALSE(EntryHeaderClickable(ctx(), 0, 13)); // month column while one month is shown
    EXPECT_TRUE(EntryHeaderClickable(ctx(), 1, 13));
    EXPECT_FALSE(EntryHeaderClickable(ctx(), 12, 13)); // the last column
    ef().dateRange = true;
    EXPECT_TRUE(EntryHeaderClickable(ctx(), 0, 13));
    // For the member grid, the last of ten columns is not clickable either.
    EXPECT_FALSE(MemberHeaderClickable(9, 10));

    // A new member column is ascending even for a score-like field.
    ListSortState s{"LastName", "FirstName", 0};
    s = HeaderClickOrder(s, "Rating");
    EXPECT_EQ(s.FieldList(), "Rating;LastName");
    EXPECT_EQ(s.dir, 0);
}

TEST_F(ListFilterTest, MonthSteppingStaysWithinTheEntries) {
    ShowMonth(2018, 3);
    // DateFilterMove returns false and keeps the month when no entry lies beyond it in that
    // direction. Stepping therefore stays between the earliest and the latest entry month.
    EXPECT_TRUE(DateFilterMove(ctx(), true));
    EXPECT_EQ(ef().month, QDate(2018, 4, 1));
    EXPECT_EQ(Files(), QStringList({"a_g1_Garden.jpg"}));
    EXPECT_FALSE(DateFilterMove(ctx(), true)); // April holds the latest entry
    EXPECT_EQ(ef().month, QDate(2018, 4, 1));

    EXPECT_TRUE(DateFilterMove(ctx(), false));
    EXPECT_TRUE(DateFilterMove(ctx(), false));
    EXPECT_EQ(ef().month, QDate(2018, 2, 1));
    EXPECT_FALSE(DateFilterMove(ctx(), false));
    EXPECT_EQ(Files(), QStringList({"a_f1_Frost.jpg"}));
}

TEST_F(ListFilterTest, RangeRefusedWhenStartIsAfterEnd) {
    ShowMonth(2018, 3);
    ef().dateRange = true;
    // A start after the end is refused with a message, and rangeStart stays unset.
    EXPECT_FALSE(ApplyDateRange(ctx(), {QDate(2018, 12, 1), QDate(2018, 3, 1)}));
    EXPECT_EQ(app.ui.LastMessage(), "The To Date may not be less than the From Date");
    EXPECT_FALSE(ef().rangeStart.isValid());

    ASSERT_TRUE(ApplyDateRange(ctx(), {QDate(2018, 3, 1), QDate(2018, 4, 1)}));
    EXPECT_EQ(ef().rangeCaption, "Mar 2018 to Apr 2018");
    // Six entries fall in the range, five in its first month and one in its second. Sorting by
    // month first puts the later month's entry last.
    EXPECT_EQ(ef().count, 6);
    EXPECT_EQ(Files().last(), "a_g1_Garden.jpg");
    EXPECT_TRUE(ef().monthJudge.isEmpty());

    // The preset ends in December of the given year and starts one year earlier, but never before
    // the second argument's year. With both years equal, the start moves up to December of that
    // same year.
    const DateRangeChoice preset = DefaultDateRange(2018, 2010);
    EXPECT_EQ(preset.start, QDate(2017, 12, 1));
    EXPECT_EQ(preset.end, QDate(2018, 12, 1));
    EXPECT_EQ(DefaultDateRange(2010, 2010).start, QDate(2010, 12, 1));
}

TEST_F(ListFilterTest, MemberFilterRatingsPaidAndNone) {
    // With the default state all five members pass.
    ApplyMemberFilter(ctx());
    EXPECT_EQ(mf().count, 5);
    EXPECT_EQ(mf().gridHint, "List of Members - Double-click to View/Edit");

    // '15' ticks ratings 1 and 5, and paid 'no' keeps only unpaid members, so the unpaid member
    // rated 5 is the only one left.
    mf().ratings = "15";
    mf().paid = "no";
    ApplyMemberFilter(ctx());
    EXPECT_EQ(MemberIds(), QList<int>({eve}));

    // No box ticked shows the members without a proper rating.
    mf().paid = kPickAll;
    SelectAllMemberRatings(ctx(), false);
    EXPECT_EQ(MemberIds(), QList<int>({zed}));
}

// Makes and models hold spaces: the choice keeps them apart instead of splitting the shown text.
TEST_F(ListFilterTest, CameraFilterFindsOwnersOfMakesWithSpaces) {
    AddCamera(ann, "KONICA MINOLTA", "DiMAGE A2");
    AddCamera(tom, "EASTMAN KODAK COMPANY", "KODAK Z980 ZOOM DIGITAL CAMERA");
    AddCamera(cat, "Canon", "Canon EOS 5D");
    AddCamera(eve, "Canon", "Canon EOS 5D");
    AddCamera(zed, "Unknown", "Unknown");

    // Picks follow <All> and <Unknown> in order of their shown text. Two members own the same
    // camera, which yields a single pick for both.
    const QList<CameraPick> items = RefreshCameraPicker(ctx());
    ASSERT_TRUE(mf().camerasVisible);
    QStringList texts;
    for (const CameraPick& p : items)
        texts << p.text;
    EXPECT_EQ(texts, QStringList({"<All>", "<Unknown>", "Canon Canon EOS 5D",
                                  "EASTMAN KODAK COMPANY KODAK Z980 ZOOM DIGITAL CAMERA",
                                  "KONICA MINOLTA DiMAGE A2"}));

    // Copies the pick with the matching text into the member filter, reapplies the filter and
    // returns the sorted member IDs.
    const auto choose = [&](const QString& text) {
        for (const CameraPick& p : items) {
            if (p.text == text)
                mf().camera = p;
        }
        ApplyMemberFilter(ctx());
        return MemberIds();
    };
    EXPECT_EQ(choose("KONICA MINOLTA DiMAGE A2"), QList<int>({ann}));
    EXPECT_EQ(choose("EASTMAN KODAK COMPANY KODAK Z980 ZOOM DIGITAL CAMERA"), QList<int>({tom}));
    EXPECT_EQ(choose("Canon Canon EOS 5D"), QList<int>({cat, eve}));
    // The camera recorded as 'Unknown' is reached through the <Unknown> pick, not through a pick
    // of its own.
    EXPECT_EQ(choose("<Unknown>"), QList<int>({zed}));
    EXPECT_EQ(choose("<All>").size(), 5);
}

TEST_F(ListFilterTest, PickListsOfMembersAndCameras) {
    EXPECT_TRUE(CameraPickItems(ctx()).isEmpty()); // no cameras: the picker is hidden
    // The placeholder member is left out of the member pick list, and a member with an empty first
    // name is shown by last name alone.
    AddMember("0 - Dummy", "0 - Dummy", "1", "No");
    AddMember("Solo", "", "2", "No");
    EXPECT_EQ(MemberPickItems(ctx()), QStringList({"<All>", "<All Paid Members>", "Abbot, Ann", "Cole, Cat",
                                                   "Evans, Eve", "O'Brien, Tom", "Solo", "Zulu, Zed"}));
}

TEST_F(ListFilterTest, OneListedMemberLeavesTheRatingBoxesOff) {
    Table& m = ctx().db.members;
    // Deletes from the end until a single member remains.
    while (m.RecordCount() > 1) {
        m.Last();
        m.Delete();
    }
    ef().ratings = "";
    ShowMonth(2018, 3);
    // A single remaining member disables the rating boxes, just as choosing one member does.
    EXPECT_FALSE(ef().ratingsEnabled);
    // No box ticked still lets the lone member's entries through.
    EXPECT_TRUE(Files().contains("a_b1_Sunrise.jpg"));
}

TEST_F(ListFilterTest, SortErrorIsReportedAndKeepsTheOrder) {
    Table& t = ctx().db.entries;
    // The index name encodes the field and the direction, as 'FileName__IdxA' shows below.
    t.SetOrder("FileName", SortDirection::Ascending);
    // Sorting by an unknown field fails and keeps the previous index. It shows a message and
    // writes the same text, prefixed with SortDS, to today's log.
    EXPECT_FALSE(SortDS(ctx(), t, "NoSuchField", SortDirection::Ascending));
    EXPECT_EQ(t.IndexName(), "FileName__IdxA");
    EXPECT_TRUE(app.ui.LastMessage().startsWith("Internal error while sorting DB (Step 2): "));
    QFile log(ctx().log.TodaysFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(log.readAll()).contains("SortDS - Internal error while sorting DB (Step 2): "));
}

TEST_F(ListFilterTest, DoubtfulEntryCells) {
    Table& cats = ctx().db.categories;
    cats.Append();
    cats.SetValue("CatName", "Open");
    cats.SetValue("Desc", "Open");
    cats.SetValue("Folder", "Open");
    cats.SetValue("EntryInd", "A");
    cats.SetValue("Hotkey", "O");
    cats.SetValue("MemCompMax", 2);
    cats.SetValue("CompReq", "No");
    cats.SetValue("SubjLink", "No");
    cats.SetValue("MustScore", "No");
    cats.SetValue("IncWebExp", "No");
    cats.SetValue("Anonymous", "No");
    cats.Post();
    // The limits are set before the rules are taken, because EntryWarningRulesFrom reads them from
    // the settings at that point.
    ctx().settings.EntryTitleMaxLength = 12;
    ctx().settings.EntryMaxWidth = 100;
    const EntryWarningRules rules = EntryWarningRulesFrom(ctx());

    // The file name starts with 'b', while the only category's indicator is 'A'. The title is 21
    // characters against a limit of 12, and the width set below is 101 against a limit of 100.
    AddEntry(ann, QDate(2018, 5, 1), "b_x1_A Very Long Title.jpg", "", 1);
    Table& t = ctx().db.entries;
    // Edits the row just appended, which is still the current row after Post.
    t.Edit();
    t.SetValue("Width", 101);
    t.Post();
    const int row = t.RecNo();
    EXPECT_FALSE(EntryCellWarning(rules, t, row, "FileName").isEmpty());
    EXPECT_FALSE(EntryCellWarning(rules, t, row, "Title").isEmpty());
    EXPECT_FALSE(EntryCellWarning(rules, t, row, "Width").isEmpty());
    EXPECT_TRUE(EntryCellWarning(rules, t, row, "Height").isEmpty());

    // After filtering to the month, row 0 is an 'a_' entry with a short title, so neither of its
    // cells warns.
    ShowMonth(2018, 3);
    EXPECT_TRUE(EntryCellWarning(rules, t, 0, "FileName").isEmpty()); // "a..." is category A's
    EXPECT_TRUE(EntryCellWarning(rules, t, 0, "Title").isEmpty());
}

} // namespace
