/*
 * Checks how FullScreenViewer picks and orders entries for each collection: the month, the
 * filtered month, flagged entries, winners and a named category. Each test fills ViewerMonth and
 * opens a collection through Open, through a key, or through SetCollection followed by
 * ViewEntries. It then reads the entries table, the banner the overlays received, the viewer mode
 * and the host's state. ViewIds lists EntryID values in the table's current record order.
 */
#include "ViewerFixture.h"

#include "viewer/ViewerCollections.h"

namespace {
QList<qint64> ViewIds(Table& e) {
    QList<qint64> ids;
    for (int r = 0; r < e.RecordCount(); ++r)
        ids << e.GetValue(r, "EntryID").AsInt();
    return ids;
}
} // namespace

TEST(ViewerCollections, NothingToShowGivesItsMessageAndLeavesTheViewerClosed) {
    struct Case {
        const char* collection;
        bool withEntries;
        const char* message;
    };
    const Case cases[] = {
        {"<All (Month)>", false, "No Entries found - check the filter options."},
        {"<All (Filtered)>", false, "No Entries found - check the filter options."},
        {"<Flagged>", true, "No Flagged entries found"},
        {"<Winners>", true, "No Winners found"},
        {"Set", true,
         "No images for the category: \"Set\" could be found. Check the selected \"Competition Date\"."},
    };
    // For an empty collection, the viewer stays in normal mode, no window opens and the main
    // controls stay enabled. Only the category case sends the host to its entries page, and only
    // once.
    for (const Case& c : cases) {
        ViewerMonth m;
        if (c.withEntries)
            m.Add({"a.jpg"});
        FullScreenViewer& v = m.Open(c.collection);
        EXPECT_EQ(m.app.ui.LastMessage(), c.message) << c.collection;
        EXPECT_EQ(v.ModeName(), "normal") << c.collection;
        EXPECT_FALSE(m.host.windowOpen) << c.collection;
        EXPECT_TRUE(m.host.controlsEnabled) << c.collection;
        EXPECT_EQ(m.host.entriesPageShown, QString(c.collection) == "Set" ? 1 : 0) << c.collection;
    }
}

TEST(ViewerCollections, FromTheBlankScreenNothingFoundKeepsTheBlankScreen) {
    ViewerMonth m;
    m.Add({"a.jpg"});
    FullScreenViewer& v = m.Viewer();
    v.BlankScreenMode();
    // F asks for flagged entries and S for the "Set" category. Neither has any, and blank mode
    // survives both.
    m.Keys("F");
    EXPECT_EQ(m.app.ui.LastMessage(), "No Flagged entries found");
    EXPECT_EQ(v.ModeName(), "blank");
    m.Keys("S");
    EXPECT_EQ(v.ModeName(), "blank");
    EXPECT_TRUE(m.app.ui.LastMessage().startsWith("No images for the category: \"Set\""));
}

TEST(ViewerCollections, CategoryIsOrderedBySizeAndTheUserOrderComesBack) {
    ViewerMonth m;
    const qint64 big = m.Add({"a.jpg", "Set", {}, {}, {}, {}, 9000});
    m.Add({"b.jpg", "Open"});
    const qint64 small = m.Add({"c.jpg", "Set", {}, {}, {}, {}, 100});
    const qint64 mid = m.Add({"d.jpg", "Set", {}, {}, {}, {}, 5000});
    FullScreenViewer& v = m.Viewer();
    Table& e = m.ctx.db.entries;
    // A descending Title order is set first, so the final checks can see this order come back
    // after the category's own order.
    e.SetOrder("Title", SortDirection::Descending);
    m.ctx.state.entryFilter.sort = {"Title", "", 1};
    const QString userIndex = e.IndexName();
    v.SetCollection("Set");
    v.ViewEntries();

    // Only the "Set" entries remain, smallest file first: 100, 5000, 9000.
    EXPECT_EQ(ViewIds(e), (QList<qint64>{small, mid, big}));
    EXPECT_EQ(m.overlays.banner.caption, "Category: Set");
    EXPECT_EQ(m.overlays.banner.description, "The set subject of the month");
    EXPECT_EQ(m.overlays.banner.theme, "Subject: Doors");
    EXPECT_EQ(m.overlays.banner.autoCloseTime, 0) << "a category banner waits until dismissed";
    // The main controls are disabled while the category is on screen.
    EXPECT_FALSE(m.host.controlsEnabled);

    m.Keys("PageDown"); // dismisses the banner, shows the first
    EXPECT_EQ(m.OnScreen(), "c.jpg");
    // Escape returns to normal mode and restores the user's index, sort and month filter.
    m.Keys("Escape");
    EXPECT_EQ(v.ModeName(), "normal");
    EXPECT_EQ(e.IndexName(), userIndex);
    EXPECT_EQ(m.ctx.state.entryFilter.sort.col1, "Title");
    EXPECT_EQ(e.RecordCount(), 4) << "the month filter is back";
    EXPECT_EQ(m.host.count, "Count: 4");
    EXPECT_TRUE(m.host.controlsEnabled);
}

TEST(ViewerCollections, CategoryNotFoundPutsBackThePlainMonthAndTheUserOrder) {
    ViewerMonth m;
    m.Add({"a.jpg", "Open", {}, {}, "Yes"});
    m.Add({"b.jpg", "Open"});
    FullScreenViewer& v = m.Viewer();
    Table& e = m.ctx.db.entries;
    m.ctx.state.entryFilter.flaggedOnly = true;
    ApplyEntryDateFilter(m.ctx);
    e.SetOrder("Title", SortDirection::Descending);
    const QString userIndex = e.IndexName();
    v.SetCollection("Set");
    v.ViewEntries();
    EXPECT_EQ(e.RecordCount(), 2) << "the plain month, flagged or not";
    EXPECT_EQ(e.IndexName(), userIndex);
    EXPECT_EQ(v.ModeName(), "normal");
}

TEST(ViewerCollections, FlaggedAndWinnersNarrowTheCurrentFilter) {
    ViewerMonth m;
    m.Add({"a.jpg", "Open", 20, {}, "Yes", "2"});
    m.Add({"b.jpg", "Open", 25, {}, {}, "1"});
    m.Add({"c.jpg", "Set", 10, {}, "Yes"});
    m.Add({"d.jpg", "Open", 23, {}, {}, "3"});
    FullScreenViewer& v = m.Open("<Flagged>");
    EXPECT_EQ(m.overlays.banner.caption, "Flagged Entries");
    EXPECT_EQ(m.overlays.banner.autoCloseTime, 2000);
    // Flagged keeps a.jpg and c.jpg, the two flagged entries, and its banner closes itself after
    // 2000 ms.
    EXPECT_EQ(m.ctx.db.entries.RecordCount(), 2);
    m.Keys("Escape Escape");
    EXPECT_EQ(v.ModeName(), "normal");

    m.Open("<Winners>");
    EXPECT_EQ(m.overlays.banner.caption, "Winners");
    v.CloseBanner(); // its 2000 ms are up
    QStringList order;
    for (int r = 0; r < m.ctx.db.entries.RecordCount(); ++r)
        order << m.ctx.db.entries.GetValue(r, "FileName").AsString();
    // Winners keep the three entries that have a position, ordered 1, 2, 3; c.jpg has no position.
    EXPECT_EQ(order, (QStringList{"b.jpg", "a.jpg", "d.jpg"}));
    EXPECT_EQ(m.OnScreen(), "b.jpg");
}

TEST(ViewerCollections, FilterEntriesAppliesTheRulesWithoutTheViewer) {
    ViewerMonth m;
    m.Add({"a.jpg", "Set", {}, {}, {}, {}, 300});
    m.Add({"b.jpg", "Open"});
    m.Add({"c.jpg", "Set", {}, {}, {}, {}, 200});
    FullScreenViewer& v = m.Viewer();
    v.SetCollection("Set");
    // FilterEntries applies the category filter and the size order (200 before 300) without
    // changing mode or raising a banner.
    v.FilterEntries();
    EXPECT_EQ(m.ctx.db.entries.RecordCount(), 2);
    EXPECT_EQ(m.ctx.db.entries.GetValue(0, "FileName").AsString(), "c.jpg");
    EXPECT_EQ(v.ModeName(), "normal");
    EXPECT_TRUE(m.overlays.said.isEmpty()) << "no banner";
}

TEST(ViewerCollections, ReservedLettersNeverOpenACategory) {
    ViewerMonth m;
    m.Viewer();
    EXPECT_EQ(CategoryForViewerKey(m.ctx, Qt::Key_O), "Open");
    EXPECT_EQ(CategoryForViewerKey(m.ctx, Qt::Key_X), "Secret");
    // O and X map to the fixture's categories, while each reserved letter gives an empty name.
    for (int key : {Qt::Key_A, Qt::Key_B, Qt::Key_D, Qt::Key_F, Qt::Key_I, Qt::Key_P, Qt::Key_R, Qt::Key_W})
        EXPECT_EQ(CategoryForViewerKey(m.ctx, key), "") << key;
    EXPECT_EQ(CategoryForViewerKey(m.ctx, Qt::Key_Q), "") << "no category has it";
}
