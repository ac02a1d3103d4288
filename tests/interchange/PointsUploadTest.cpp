/*
 * Tests for the points upload, which walks the month's entries in categories that must be scored,
 * starting from the list's current row. Each press copies, in turn, an entry's mark and then its
 * title through the copy callback, while the panel shows the entry and how many are left.
 * UploadClub seeds one member, two scored categories and one unscored category, and the month's
 * subject. Start sets the month filter, places the cursor and answers the sort-order question
 * before PreparePointsUpload runs. A month without entries, a month without scored entries, or a
 * declined sort order gives no upload.
 */
#include "interchange/PointsUpload.h"
#include "WebsiteClub.h"
#include "core/ListFilters.h"
#include "support/QtPrinters.h"

namespace {

// The fixture's entries all belong to Smith, and Start copies into the copies list so the tests
// can read what went to the clipboard in order.
struct UploadClub : WebsiteClub {
    UploadClub() {
        smith = int(seed.Member({.last = "Smith", .first = "John"}));
        seed.Category({.name = "Open", .ind = "o", .mustScore = true});
        seed.Category({.name = "Set", .ind = "s", .mustScore = true});
        seed.Category({.name = "Practice", .ind = "p", .mustScore = false});
        seed.Subject(QDate(2026, 3, 1), "Shadows");
    }

    void Entry(const QString& file, const QString& category, const QString& title, int mark,
               const QString& pos) {
        // Every seeded entry has "Judge Dee" as its judge, which the panel test reads back.
        seed.Entry({.member = smith,
                    .file = file,
                    .category = category,
                    .title = title,
                    .mark = mark,
                    .pos = pos,
                    .judge = "Judge Dee"});
    }

    // The month's list as the window shows it, the cursor on the row'th entry.
    std::unique_ptr<PointsUpload> Start(int row = 0) {
        AppContext& ctx = *app.ctx;
        ctx.state.entryFilter.month = QDate(2026, 3, 1);
        ApplyEntryDateFilter(ctx);
        ctx.db.entries.MoveTo(row);
        // PreparePointsUpload asks to confirm the current sort order. A queued Yes lets it go on,
        // while a No makes it return nothing, as the last refusal case shows.
        app.ui.Answer(MsgButton::Yes); // the sort order
        return PreparePointsUpload(ctx, [this](const QString& text) { copies << text; });
    }

    int smith = 0;
    QStringList copies;
};

TEST(PointsUpload, SixPressesOnThreeEntriesCopyScoreAndTitleInTurnThenSayThereIsNoMore) {
    UploadClub club;
    // "Tom's Boat_2" is copied as "Toms Boat": the apostrophe is dropped and the "_2" repeat
    // suffix is cut.
    club.Entry("o1-a.jpg", "Open", "Tom's Boat_2", 27, "1"); // an apostrophe and a repeat number
    club.Entry("o2-b.jpg", "Open", "Fog", 25, "2");
    club.Entry("p1-c.jpg", "Practice", "Skipped", 10, ""); // need not be scored: not uploaded
    club.Entry("s1-d.jpg", "Set", "Hills & Dales", 24, "3");
    const auto upload = club.Start();
    ASSERT_TRUE(upload);
    EXPECT_EQ(club.app.ui.shown.last().text, "Currently the entries are sorted by: \"FileName\". Continue?");
    EXPECT_EQ(club.app.ui.shown.last().caption, "Confirm Sort Order");
    // The count is three, not four, because the Practice entry's category need not be scored.
    EXPECT_EQ(upload->Panel().countLine, "Records still to be uploaded: 3");
    EXPECT_EQ(upload->Panel().subject, "Shadows");

    QList<bool> categoryAlerts;
    // Even presses copy a mark and odd presses copy a title. categoryChanged is read after each
    // mark press: it is true for the first Open entry, false for the second, and true again when
    // Set begins.
    for (int i = 0; i < 6; ++i) {
        upload->Step();
        if (i % 2 == 0)
            categoryAlerts << upload->Panel().categoryChanged;
    }
    EXPECT_EQ(club.copies, (QStringList{"27", "Toms Boat", "25", "Fog", "24", "Hills & Dales"}));
    EXPECT_EQ(categoryAlerts, (QList<bool>{true, false, true}));
    // The sixth press copies the last title, so nothing is left. The count line shows the no-more
    // text as an alert, and the panel marks the title, not the mark, as copied.
    EXPECT_EQ(upload->Panel().countLine, kNoMoreRecordsText);
    EXPECT_TRUE(upload->Panel().countLineAlert);
    EXPECT_TRUE(upload->Panel().titleCopied);
    EXPECT_FALSE(upload->Panel().markCopied);

    // A further press copies the last title again and still says so.
    upload->Step();
    EXPECT_EQ(club.copies.last(), "Hills & Dales");
    EXPECT_EQ(upload->Panel().countLine, kNoMoreRecordsText);
}

TEST(PointsUpload, StartingAtTheSecondEntryCountsOneLess) {
    UploadClub club;
    club.Entry("o1-a.jpg", "Open", "A", 27, "1");
    club.Entry("o2-b.jpg", "Open", "B", 25, "2");
    club.Entry("o3-c.jpg", "Open", "C", 24, "3");
    const auto upload = club.Start(1);
    ASSERT_TRUE(upload);
    // With the cursor on row 1, entry A is skipped, so two of three remain, and the first press
    // copies B's mark, 25.
    EXPECT_EQ(upload->Panel().countLine, "Records still to be uploaded: 2");
    upload->Step();
    EXPECT_EQ(club.copies, QStringList{"25"});
    EXPECT_EQ(upload->Panel().points, "25");
    EXPECT_EQ(upload->Panel().member, "Smith, John");
    EXPECT_EQ(upload->Panel().judge, "Judge Dee");
    EXPECT_EQ(upload->Panel().position, "2");
}

TEST(PointsUpload, EntriesThatLookTheSameAreEachUploaded) {
    UploadClub club;
    club.Entry("o1-a.jpg", "Open", "A", 27, "1");
    club.Entry("o2-b.jpg", "Open", "B", 25, "2");
    club.Entry("o3-c.jpg", "Open", "Twin", 24, "3");
    club.Entry("o4-d.jpg", "Open", "Twin_2", 24, "3");
    const auto upload = club.Start();
    ASSERT_TRUE(upload);
    QList<qint64> moved;
    // onMoved reports each advance to the next entry. Four entries give three moves.
    upload->onMoved = [&moved](qint64 id) { moved << id; };
    for (int i = 0; i < 7; ++i)
        upload->Step();
    EXPECT_EQ(club.copies, (QStringList{"27", "A", "25", "B", "24", "Twin", "24"}));
    // After seven presses the fourth entry's mark is copied but its title is still pending, so one
    // record is counted as left.
    EXPECT_EQ(upload->Panel().countLine, "Records still to be uploaded: 1");
    upload->Step();
    EXPECT_EQ(club.copies.last(), "Twin");
    EXPECT_EQ(upload->Panel().countLine, kNoMoreRecordsText);
    EXPECT_EQ(moved.size(), 3);
}

TEST(PointsUpload, AMonthWithoutEntriesOrWinnersIsRefused) {
    {
        UploadClub club;
        EXPECT_FALSE(club.Start());
        EXPECT_EQ(club.app.ui.LastMessage(), kUploadNoEntriesText);
    }
    {
        UploadClub club;
        club.Entry("o1-a.jpg", "Open", "A", 27, "1");
        club.Entry("o2-b.jpg", "Open", "B", 25, "2");
        club.Entry("p1-c.jpg", "Practice", "C", 24, "3"); // not among the scored categories
        EXPECT_FALSE(club.Start());
        EXPECT_EQ(club.app.ui.LastMessage(), kUploadNoWinnersText);
    }
    {
        UploadClub club;
        club.Entry("o1-a.jpg", "Open", "A", 27, "1");
        club.Entry("o2-b.jpg", "Open", "B", 25, "2");
        club.Entry("o3-c.jpg", "Open", "C", 24, "3");
        // Here No is queued and the month filter is set directly instead of through Start, which
        // queues its own Yes. Declining the sort order makes PreparePointsUpload return nothing.
        club.app.ui.Answer(MsgButton::No);
        club.app.ctx->state.entryFilter.month = QDate(2026, 3, 1);
        EXPECT_FALSE(PreparePointsUpload(*club.app.ctx, [](const QString&) {}));
    }
}

} // namespace
