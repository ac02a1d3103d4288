/*
 * Checks the thumbnail grid, from its pure helpers up to a whole view. The layout functions (cell
 * geometry and positions, column counts, label text and font, vote buffer, decode scale and fit)
 * are called with plain numbers. ThumbPictureQueue is started on real JPEG files. ThumbMonth
 * builds a ThumbView over the fixture's month and records what ShowThumbs returned; the tests then
 * drive selection, vote keys, flag toggling, captions and the end of the build. The expected sizes
 * assume a 1920 x 1080 viewer whose grid area is 1080 - kThumbPanelHeight high.
 */
#include "ViewerFixture.h"

#include "../pictures/PictureFixtures.h"
#include "scoring/GetTopScorers.h"
#include "viewer/ThumbLayout.h"
#include "viewer/ThumbPicture.h"
#include "viewer/ThumbPictureQueue.h"
#include "viewer/ThumbView.h"

namespace {
// The view over the month with a 1920 x 1080 viewer.
struct ThumbMonth : ViewerMonth {
    // Saves the main tables and applies the entry date filter before the view is made, so the view
    // reads the filtered month. Each call replaces the previous view. mustCalc is passed on as
    // mustCalcColumns.
    ThumbView& Show(const QString& selector = QStringLiteral("<All (Month)>"), bool mustCalc = false) {
        SaveMainTables(ctx);
        ApplyEntryDateFilter(ctx);
        view = std::make_unique<ThumbView>(ctx, host);
        ThumbRequest r;
        r.selector = selector;
        r.mustCalcColumns = mustCalc;
        result = view->ShowThumbs(r);
        return *view;
    }
    std::unique_ptr<ThumbView> view;
    // Starts as Error, so a check for Opened passes only after ShowThumbs has returned it.
    ThumbOpenResult result = ThumbOpenResult::Error;
};
} // namespace

// The cell pitch is the cell plus an 8-pixel gap, and the grid starts at 8, 8: 373 + 8 = 381
// across and 278 + 8 = 286 down. Ten entries make two rows, 2 x 286 + 8 = 580, inside 1047. Twenty
// make four rows, 4 x 286 + 8 = 1152, beyond it, so the scroll bar takes width and the cells
// shrink to 370 x 276.
TEST(ThumbLayout, CellSizesWithAndWithoutTheScrollBar) {
    // 5 columns on a 1920-pixel viewer: 10 entries fit in 1047 pixels, 20 do not.
    const ThumbGeometry fits = ThumbCellGeometry(1920, 1080 - kThumbPanelHeight, 5, 10);
    EXPECT_FALSE(fits.scrollBar);
    EXPECT_EQ(QSize(fits.cellWidth, fits.cellHeight), QSize(373, 278));
    EXPECT_EQ(fits.PictureArea(), QSize(357, 238));
    const ThumbGeometry scrolls = ThumbCellGeometry(1920, 1080 - kThumbPanelHeight, 5, 20);
    EXPECT_TRUE(scrolls.scrollBar);
    EXPECT_EQ(QSize(scrolls.cellWidth, scrolls.cellHeight), QSize(370, 276));
    // Cell 4 is the last of the first row, four pitches across; cell 5 wraps to column 0 of the
    // second row.
    EXPECT_EQ(ThumbCellPosition(0, fits), QPoint(8, 8));
    EXPECT_EQ(ThumbCellPosition(4, fits), QPoint(4 * 381 + 8, 8));
    EXPECT_EQ(ThumbCellPosition(5, fits), QPoint(8, 286 + 8));
}

// The table is the smallest square that holds n entries, ceil(sqrt(n)) columns, kept between 2 and
// 10, with 0 for no entries. For example, 10 entries need 4 columns because 3 x 3 = 9 is too few,
// and 500 stops at 10.
TEST(ThumbLayout, BattleColumnsFollowTheNumberOfEntries) {
    const std::pair<int, int> cases[] = {{0, 0},  {1, 2},  {4, 2},  {5, 3},   {9, 3},   {10, 4}, {16, 4},
                                         {17, 5}, {25, 5}, {26, 6}, {36, 6},  {37, 7},  {49, 7}, {50, 8},
                                         {64, 8}, {65, 9}, {81, 9}, {82, 10}, {500, 10}};
    for (const auto& [n, columns] : cases)
        EXPECT_EQ(ThumbsPerRowForCount(n), columns) << n;
}

// The cases show the rules. Title and mark are trimmed, and a trailing "_2" or "_1" leaves the
// title. A mark of "0" or an empty mark drops both mark and position. "&" is doubled so that a Qt
// label shows it literally. A photographer's name comes first, trimmed. The fourth case has a mark
// and position "4", yet shows no position.
TEST(ThumbLayout, LabelText) {
    struct Case {
        const char* title;
        const char* mark;
        const char* pos;
        const char* who;
        const char* label;
    };
    const Case cases[] = {
        {"Sunset_2", "27", "1", nullptr, "Sunset - 27 (1)"},
        {"Sunset", "0", "2", nullptr, "Sunset"},
        {"Sunset", "", "3", nullptr, "Sunset"},
        {" Sunset ", " 25 ", "4", nullptr, "Sunset - 25"},
        {"Rock & Roll", "20", "", nullptr, "Rock && Roll - 20"},
        {"Dune", "28", "1", " Ann Lee ", "Ann Lee - Dune - 28 (1)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThumbLabelText(c.title, c.mark, c.pos, c.who ? QString(c.who) : QString()), c.label)
            << c.title;
}

// Every case fits with a 6-pixel margin. At 10 points, 100 + 6 = 106 fits; at 105 the font drops
// to 9 points (90 + 6); at 76 it drops to 7 (70 + 6). "a&&b" is measured as three characters, 30 +
// 6 = 36, so it keeps 10 points. Bold survives at 9 but not at 7, and text that never fits stops
// at kThumbLabelMinPoints.
TEST(ThumbLayout, LabelFontShrinksToAFloor) {
    // One pixel per point per character: "abcdefghij" is 100 pixels at 10 points.
    const auto measure = [](const QFont& f, const QString& s) { return int(s.size()) * f.pointSize(); };
    QFont f = ThumbLabelFont("abcdefghij", 106, measure);
    EXPECT_EQ(f.pointSize(), 10);
    EXPECT_TRUE(f.bold());
    f = ThumbLabelFont("abcdefghij", 105, measure);
    EXPECT_EQ(f.pointSize(), 9);
    EXPECT_TRUE(f.bold());
    f = ThumbLabelFont("abcdefghij", 76, measure);
    EXPECT_EQ(f.pointSize(), 7);
    EXPECT_FALSE(f.bold());
    f = ThumbLabelFont(QString(300, 'x'), 50, measure);
    EXPECT_EQ(f.pointSize(), kThumbLabelMinPoints);
    // "&&" is one ampersand on screen.
    EXPECT_EQ(ThumbLabelFont("a&&b", 36, measure).pointSize(), 10);
}

// Each digit pushes out all but the one before it, so "123" leaves "23". Backspace on an empty
// buffer keeps it empty. ThumbVotesCaption turns a caption that is not a count into "Votes: 0"
// when nothing is typed, and replaces an old count with the typed digits.
TEST(ThumbLayout, VoteBufferKeepsTheLastTwoDigits) {
    ThumbVoteBuffer b;
    for (QChar d : QStringLiteral("123"))
        b.Digit(d);
    EXPECT_EQ(b.Text(), "23");
    b.Backspace();
    EXPECT_EQ(b.Text(), "2");
    b.Backspace();
    b.Backspace();
    EXPECT_EQ(b.Text(), "");
    EXPECT_EQ(ThumbVotesCaption("Battle for positions - Please vote for position 1", ""), "Votes: 0");
    EXPECT_EQ(ThumbVotesCaption("Votes: 5", "12"), "Votes: 12");
}

TEST(ThumbLayout, DecodeScaleAndFit) {
    // 6000 x 4000 into 357 x 238: 1/8 is 750 x 500, too big even at 8, 4 or 2 times: the eighth stays.
    EXPECT_EQ(ThumbDecodeScale({6000, 4000}, {357, 238}), 8);
    // 1200 x 800: eighth 150 x 100; 2 x 150 = 300 < 357 and 200 < 238: a quarter.
    EXPECT_EQ(ThumbDecodeScale({1200, 800}, {357, 238}), 4);
    // 600 x 400: half is 300 x 200, inside the area, but full size is not. The scale chosen is the
    // least reduction whose result fits, or the eighth when none does.
    EXPECT_EQ(ThumbDecodeScale({600, 400}, {357, 238}), 2);
    EXPECT_EQ(ThumbDecodeScale({300, 200}, {357, 238}), 1);
    EXPECT_EQ(ThumbFittedSize({750, 500}, {357, 238}), QSize(357, 238));
    // Bound by height: 500 x 238 / 750 = 158.67, truncated to 158.
    EXPECT_EQ(ThumbFittedSize({500, 750}, {357, 238}), QSize(158, 238));
    // A needle keeps one pixel of width.
    EXPECT_EQ(ThumbFittedSize({1, 5000}, {357, 238}), QSize(1, 238));
}

// The missing file at index 3 keeps its slot, so Count is 7 and Take addresses pictures by list
// position.
TEST(ThumbPictures, PreparedInListOrderOnWorkers) {
    TestApp app;
    QStringList paths;
    for (int i = 0; i < 6; ++i)
        paths << pictures_test::WriteJpegFile(app.Path(QString("p%1.jpg").arg(i)),
                                              pictures_test::NoisePicture(400 + 40 * i, 300));
    paths.insert(3, app.Path("missing.jpg"));
    ThumbPictureQueue q;
    q.Start(paths, {357, 238});
    ASSERT_EQ(q.Count(), 7);
    // 400 x 300: its eighth (50 x 38) four times over still fits: decoded at half, fitted to the height.
    const ThumbPicture first = q.Take(0);
    EXPECT_EQ(first.denominator, 2);
    EXPECT_EQ(first.image.size(), QSize(317, 238));
    EXPECT_FALSE(q.Take(3).ok());
    // Index 6 is p5, 600 x 300. Half is 300 x 150, and fitting it to the width gives 300 x 357 /
    // 600 = 178.5, so it is 178 high.
    EXPECT_EQ(q.Take(6).image.size(), QSize(357, 178));
}

TEST(ThumbView, OpensWithPositionsLabelsAndSkipsMissingFiles) {
    ThumbMonth m;
    m.Add({"a.jpg", "Open", 27, "Alpha_1", "", "1"});
    m.Add({"b.jpg", "Open", 20, "Beta", "", "", 1000, false});
    m.Add({"c.jpg", "Open", 0, "Gamma", "Yes", "2"});
    ThumbView& v = m.Show();
    ASSERT_EQ(m.result, ThumbOpenResult::Opened);
    // b.jpg was added with false as its last field and has no file, so only two cells are built.
    ASSERT_EQ(v.Cells().size(), 2u);
    EXPECT_EQ(v.Cells()[0].label, "Alpha - 27 (1)");
    EXPECT_EQ(v.Cells()[1].label, "Gamma");
    EXPECT_TRUE(v.Cells()[1].flagged);
    // The missing file takes no place: the next cell closes up.
    EXPECT_EQ(v.Cells()[1].pos, QPoint(381 + 8, 8));
    EXPECT_TRUE(m.host.controlsEnabled); // "<All (Month)>" leaves the main window usable
}

// With mustCalc, the ThumbsPerRow setting of 5 is ignored and ThumbsPerRowForCount decides: 4, 5
// and 50 entries give 2, 3 and 8 columns.
TEST(ThumbView, BattleAndWinnerColumns) {
    for (int n : {4, 5, 50}) {
        ThumbMonth m;
        for (int i = 0; i < n; ++i)
            m.Add({QString("e%1.jpg").arg(i), "Open", 25});
        m.ctx.settings.ThumbsPerRow = 5;
        ThumbView& v = m.Show("<All (Filtered)>", true);
        EXPECT_EQ(v.Geometry().columns, n == 4 ? 2 : n == 5 ? 3 : 8) << n;
    }
    ThumbMonth m;
    for (int i = 0; i < 3; ++i)
        m.Add({QString("w%1.jpg").arg(i), "Open", 25 - i, QString("T%1").arg(i), "", QString::number(i + 1)});
    m.ctx.settings.WinnerThumbsPerRow = 4;
    // Winners keep WinnerThumbsPerRow, and their labels lead with the fixture's photographer.
    ThumbView& v = m.Show("<Winners>", true);
    EXPECT_EQ(v.Geometry().columns, 4);
    ASSERT_EQ(v.Cells().size(), 3u);
    EXPECT_EQ(v.Cells()[0].label, "Ann Lee - T0 - 25 (1)");
    // A full build of three cells that the user did not stop leaves the collection name as the
    // caption.
    v.FinishBuild(3, false);
    EXPECT_EQ(v.caption, "Winners");
}

// The battle's instruction stays in the caption while cells are picked and votes typed; the votes show
// beside it. The "vote again" captions lose their trailing blanks so that they are centred.
TEST(ThumbView, BattleInstructionStaysWhileVotesAreTyped) {
    ThumbMonth m;
    const qint64 a = m.Add({"a.jpg", "Open", 25});
    m.Add({"b.jpg", "Open", 25, "", "", "", 1000});
    ThumbView& v = m.Show("<All (Filtered)>", true);
    for (int position : {1, 2, 3}) {
        SCOPED_TRACE(position);
        v.SetInstruction(BattleRevoteCaption(position));
        EXPECT_EQ(v.caption, BattleRevoteCaption(position).trimmed());
        EXPECT_TRUE(v.caption.endsWith("Please vote again"));
    }
    const QString instruction = BattleVoteCaption(1);
    v.SetInstruction(instruction);
    v.Select(0);
    EXPECT_EQ(v.caption, instruction);
    EXPECT_EQ(v.Aside(), "Votes: 0");
    // The typed digits show in Aside, beside the instruction, instead of replacing it. Three
    // digits leave the last two.
    for (int k : {Qt::Key_1, Qt::Key_2, Qt::Key_3})
        v.VoteKey(k);
    EXPECT_EQ(v.caption, instruction);
    EXPECT_EQ(v.Aside(), "23");
    v.VoteKey(Qt::Key_Backspace);
    EXPECT_EQ(v.Aside(), "2");
    v.VoteKey(Qt::Key_Return);
    EXPECT_EQ(v.caption, instruction);
    EXPECT_EQ(v.Aside(), "Votes: 2");
    // Return stores the committed count in the entry's Votes field.
    EXPECT_EQ(m.Stored(a, "Votes").AsInt(), 2);
    v.Photographer();
    EXPECT_EQ(v.caption, instruction);
    EXPECT_EQ(v.Aside(), "Photographer: Ann Lee");
    // A new view starts without an instruction.
    m.Show("<All (Filtered)>", true);
    // Everything from here reads m.view, the view that Show has just made. It holds no
    // instruction, so the count goes back into the caption.
    m.view->Select(0);
    EXPECT_EQ(m.view->caption, "Votes: 2");
    EXPECT_EQ(m.view->Aside(), "");
}

// Every winner is on screen at once: more columns than the setting when two would leave the third place
// below the fold at 1920 x 1080.
TEST(ThumbLayout, WinnerColumnsFitEveryCellOnScreen) {
    struct Case {
        int columns, entries, expected;
    };
    // Each case is the setting, the entry count and the columns expected. Columns are raised until
    // every row fits the 1047-pixel area: two columns hold two winners, but three winners need
    // three columns and seven need four. One column becomes two, and 200 entries stop at 10 even
    // though they cannot fit.
    const Case cases[] = {{2, 0, 2}, {2, 2, 2}, {2, 3, 3}, {2, 4, 3},   {2, 6, 3},
                          {2, 7, 4}, {4, 3, 4}, {1, 1, 2}, {2, 200, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(ThumbColumnsToFit(1920, 1080 - kThumbPanelHeight, c.columns, c.entries), c.expected)
            << c.columns << " columns, " << c.entries << " entries";
}

TEST(ThumbView, AllThreeWinnersFitAt1920x1080) {
    ThumbMonth m;
    for (int i = 0; i < 3; ++i)
        m.Add({QString("w%1.jpg").arg(i), "Open", 25 - i, QString("T%1").arg(i), "", QString::number(i + 1)});
    m.ctx.settings.WinnerThumbsPerRow = 2;
    ThumbView& v = m.Show("<Winners>", true);
    ASSERT_EQ(v.Cells().size(), 3u);
    // A cell's bottom edge, its position plus its height, must lie inside the grid area.
    for (const ThumbCell& c : v.Cells())
        EXPECT_LE(c.pos.y() + c.size.height(), 1080 - kThumbPanelHeight) << c.label.toStdString();
    // The view widens to three columns without writing that number back into the setting.
    EXPECT_EQ(v.Columns(), 3);
    EXPECT_EQ(m.ctx.settings.WinnerThumbsPerRow, 2) << "the setting stays the user's";
    // The slider still chooses.
    v.SliderMoved(2);
    EXPECT_EQ(v.Columns(), 2);
}

TEST(ThumbView, VotesTypedOnACellAreStored) {
    ThumbMonth m;
    const qint64 a = m.Add({"a.jpg", "Open", 25});
    m.Add({"b.jpg", "Open", 25});
    ThumbView& v = m.Show("<All (Filtered)>", true);
    // The battle caption is assigned directly here, not through SetInstruction, so selecting a
    // cell replaces it with the vote count.
    v.caption = "Battle for positions - Please vote for position 1";
    // Enter with nothing selected does nothing.
    v.VoteKey(Qt::Key_5);
    v.VoteKey(Qt::Key_Return);
    EXPECT_TRUE(m.Stored(a, "Votes").IsNull());
    v.Select(0);
    EXPECT_EQ(v.caption, "Votes: 0");
    for (int k : {Qt::Key_1, Qt::Key_2, Qt::Key_3})
        v.VoteKey(k);
    EXPECT_EQ(v.VotesBuffer(), "23");
    EXPECT_EQ(v.caption, "23");
    // Enter commits just as Return does, and the buffer is emptied afterwards.
    v.VoteKey(Qt::Key_Enter);
    EXPECT_EQ(v.caption, "Votes: 23");
    EXPECT_EQ(m.Stored(a, "Votes").AsInt(), 23);
    EXPECT_EQ(v.VotesBuffer(), "");
    // Selecting again shows the stored count; 0 clears it.
    v.Select(1);
    v.Select(0);
    EXPECT_EQ(v.caption, "Votes: 23");
    v.VoteKey(Qt::Key_0);
    v.VoteKey(Qt::Key_Return);
    EXPECT_EQ(v.caption, "Votes: 0");
    EXPECT_TRUE(m.Stored(a, "Votes").IsNull());
}

TEST(ThumbView, UnflaggingInTheFlaggedViewRemovesTheCell) {
    ThumbMonth m;
    qint64 ids[4];
    for (int i = 0; i < 4; ++i)
        ids[i] = m.Add({QString("f%1.jpg").arg(i), "Open", 20, QString(), "Yes"});
    m.ctx.settings.ThumbsPerRow = 3;
    ThumbView& v = m.Show("<Flagged>");
    ASSERT_EQ(v.Cells().size(), 4u);
    // With three per row, cell 3 starts the second row at 8 + cellHeight + 8.
    EXPECT_EQ(v.Cells()[3].pos.y(), v.Geometry().cellHeight + 16);
    v.Select(1);
    // In the flagged view, unflagging removes the cell. The later cells move back one place and
    // take the positions of their new indexes, and the selection is cleared.
    v.ToggleFlag();
    EXPECT_EQ(m.Stored(ids[1], "Flagged").AsString(), "");
    ASSERT_EQ(v.Cells().size(), 3u);
    EXPECT_EQ(v.Cells()[1].entryId, ids[2]);
    EXPECT_EQ(v.Cells()[1].pos, ThumbCellPosition(1, v.Geometry()));
    EXPECT_EQ(v.Cells()[2].pos.y(), 8); // the fourth moved up a row
    EXPECT_EQ(v.Selected(), -1);
    // Elsewhere a flag just changes colour.
    ThumbMonth o;
    const qint64 id = o.Add({"g.jpg"});
    ThumbView& w = o.Show();
    w.Select(0);
    w.ToggleFlag();
    EXPECT_EQ(o.Stored(id, "Flagged").AsString(), "Yes");
    EXPECT_TRUE(w.Cells()[0].flagged);
    w.ToggleFlag();
    EXPECT_EQ(w.Cells().size(), 1u);
    EXPECT_FALSE(w.Cells()[0].flagged);
}

TEST(ThumbView, PhotographerCaption) {
    ThumbMonth m;
    m.Add({"a.jpg"});
    ThumbView& v = m.Show();
    // With nothing selected, the caption stays empty.
    v.Photographer();
    EXPECT_EQ(v.caption, "");
    v.Select(0);
    v.Photographer();
    EXPECT_EQ(v.caption, "Photographer: Ann Lee");
}

TEST(ThumbView, CellsStopAtTheScrollLimit) {
    // One column of cells 278 high: cell 114 would start at 114 x 286 + 8 = 32612, cell 115 at 32898.
    ThumbMonth m;
    for (int i = 0; i < 116; ++i)
        m.Add({QString("s%1.jpg").arg(i, 3, 10, QChar('0'))});
    m.ctx.settings.ThumbsPerRow = 1;
    ThumbView& v = m.Show();
    const int last = int(v.Cells().size()) - 1;
    EXPECT_LT(v.Cells()[size_t(last)].pos.y(), kThumbTopLimit);
    EXPECT_GE(ThumbCellPosition(last + 1, v.Geometry()).y(), kThumbTopLimit);
    EXPECT_TRUE(v.LimitReached());
    // With LimitReached set, FinishBuild reports that some cells were left out.
    v.FinishBuild(int(v.Cells().size()), false);
    EXPECT_EQ(m.app.ui.LastMessage(),
              "Not all thumbnails could be drawn - try to increase the number of thumbs per "
              "row or decrease the amount of thumbs to be viewed");
}

TEST(ThumbView, UserStopKeepsTheCellsBuilt) {
    ThumbMonth m;
    for (int i = 0; i < 5; ++i)
        m.Add({QString("u%1.jpg").arg(i)});
    ThumbView& v = m.Show();
    // A stop by the user after two cells keeps just those two and says so in the caption.
    v.FinishBuild(2, true);
    EXPECT_EQ(v.Cells().size(), 2u);
    EXPECT_EQ(v.caption, "User intervention - not all Thumbnails were drawn.");
}

// With applyFilter off, "<All (Filtered)>" asks before showing more than 60 entries. At 60 it goes
// ahead without asking; at 61 it asks, and the prepared No stops it.
TEST(ThumbView, MoreThanSixtyEntriesAsk) {
    for (int n : {60, 61}) {
        ThumbMonth m;
        for (int i = 0; i < n; ++i)
            m.Add({QString("q%1.jpg").arg(i), "Open", std::nullopt, QString(), QString(), QString(), 1000,
                   false});
        SaveMainTables(m.ctx);
        m.ctx.state.entryFilter.applyFilter = false;
        ApplyEntryDateFilter(m.ctx);
        // The No answer is queued before the call; only the 61-entry case reaches the question.
        m.app.ui.Answer(MsgButton::No);
        const bool go = ConfirmThumbnails(m.ctx, "<All (Filtered)>");
        EXPECT_EQ(go, n == 60) << n;
        EXPECT_EQ(
            m.app.ui.Saw("No \"Competition Month\" is selected - Thumbnails for the other selected Filter "
                         "options will be displayed. Continue?"),
            n == 61);
        // "<All (Month)>" goes ahead in both cases.
        EXPECT_TRUE(ConfirmThumbnails(m.ctx, "<All (Month)>"));
    }
}

TEST(ThumbView, SliderDelayTicks) {
    ThumbSliderDelay d;
    using A = ThumbSliderDelay::Action;
    d.Moved();
    std::vector<A> seen;
    while (d.Running())
        seen.push_back(d.Tick());
    // After a movement, the second tick shows placeholders and the fifth brings the full drawing,
    // after which Running turns false.
    EXPECT_EQ(seen, (std::vector<A>{A::None, A::Placeholders, A::None, A::None, A::Full}));
    // A movement between ticks starts the count again.
    d.Moved();
    d.Tick();
    d.Moved();
    EXPECT_EQ(d.Tick(), A::None);
    EXPECT_EQ(d.Tick(), A::Placeholders);
}
