/*
 * Checks leaving data-capture mode. Invalid marks, votes and month positions in the filtered month
 * are cleared and reported, and the mode stays on; when all values are valid, every award is
 * recomputed from its mark. CaptureMonth gives the fixture the default award strings and ranges 1
 * to 6, plus one member, so awards can be worked out. Its Set helper writes a raw value past any
 * checking, to plant values the grid would hold. The last test covers starting capture with and
 * without entries, and which columns capture may edit.
 */
#include "scoring/DataCapture.h"
#include "scoring/AwardDefaults.h"
#include "scoring/WinnersMonthFixture.h"

namespace {

struct CaptureMonth : WinnersMonth {
    CaptureMonth() {
        ctx.awards.AwardStrings = DefaultAwardStrings();
        // The award ranges are filled for indexes 1 to 6 so that any valid mark maps to an award.
        for (int r = 1; r <= 6; ++r)
            ctx.awards.AwardRanges[r] = DefaultAwardRange(r);
        SeedMember(ctx.db.members, {.last = "Smith", .first = "John", .rating = "5"});
    }
    // Writes one field of one entry directly. If the EntryID cannot be located, ASSERT_TRUE ends
    // the helper before any edit begins.
    void Set(qint64 id, const QString& field, const Value& v) {
        ASSERT_TRUE(ctx.db.entries.Locate({{"EntryID", id}}));
        ctx.db.entries.Edit();
        ctx.db.entries.SetValue(field, v);
        ctx.db.entries.Post();
    }
};

// Invalid grid values are cleared and reported, the mode stays on; the edges are kept.
TEST(DataCapture, InvalidValuesAreClearedAndTheModeStaysOn) {
    CaptureMonth m;
    // The values 31, 5001 and "4" are each one past the edge that entry b shows is still accepted.
    const qint64 a = m.Add({31, 5001, "4"});
    const qint64 b = m.Add({30, 5000, "3"});
    // Zeros and an empty month position count as valid.
    const qint64 c = m.Add({0, 0, ""});
    const qint64 d = m.Add({std::nullopt});
    m.Set(d, "Votes", -1);
    // The trailing space makes "1 " invalid even though "1" is not.
    m.Set(d, "MonthPos", "1 ");
    const qint64 other = m.Add({99, 9999, "7", "Open", QDate(2026, 2, 1)});
    ApplyEntryDateFilter(m.ctx);
    // The cursor is moved here so the test can check that the stop puts it back.
    m.ctx.db.entries.MoveTo(1);

    const DataCaptureStop r = StopDataCapture(m.ctx);
    // The stop reports a save but leaves the mode on, because values had to be cleared.
    EXPECT_FALSE(r.stopped);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(m.app.ui.LastMessage(),
              "Some captured Data was invalid and was cleared - please re-capture the cleared data.");
    QStringList cleared;
    for (const ClearedValue& v : r.cleared)
        cleared << QStringLiteral("%1 %2 %3").arg(v.entryId).arg(v.field, v.value);
    // The report lists entries in the order they were added. Within an entry the fields come in
    // name order: Mark, MonthPos, Votes.
    EXPECT_EQ(cleared,
              QStringList({QStringLiteral("%1 Mark 31").arg(a), QStringLiteral("%1 MonthPos 4").arg(a),
                           QStringLiteral("%1 Votes 5001").arg(a), QStringLiteral("%1 MonthPos 1 ").arg(d),
                           QStringLiteral("%1 Votes -1").arg(d)}));
    // Cleared numbers become null, while a cleared month position becomes an empty string.
    EXPECT_TRUE(m.FileField(a, "Mark").IsNull());
    EXPECT_TRUE(m.FileField(a, "Votes").IsNull());
    EXPECT_EQ(m.FileField(a, "MonthPos").AsString(), "");
    EXPECT_EQ(m.FileField(b, "Mark").AsInt(), 30);
    EXPECT_EQ(m.FileField(b, "Votes").AsInt(), 5000);
    EXPECT_EQ(m.FileField(b, "MonthPos").AsString(), "3");
    EXPECT_EQ(m.FileField(c, "Mark").AsInt(), 0);
    // Another month is not looked at; the awards are not touched yet; the cursor is back.
    EXPECT_EQ(m.Field(other, "Votes").AsInt(), 9999);
    // Entry b's award keeps its old value, because awards are only recomputed when every value is
    // valid.
    EXPECT_EQ(m.FileField(b, "Award").AsString(), "Merit");
    EXPECT_EQ(m.ctx.db.entries.RecNo(), 1);
}

// With every value valid the awards follow the marks, also those never touched; an empty mark counts 0.
TEST(DataCapture, AllValidRecomputesEveryAward) {
    CaptureMonth m;
    // With the default ranges, 22 maps to Silver and 25 to Gold.
    const qint64 a = m.Add({22});
    const qint64 b = m.Add({25});
    // A null mark counts as 0 and gets an empty award.
    const qint64 c = m.Add({std::nullopt});
    // The sort set before filtering is checked again after the stop, so recomputing awards must
    // not change the list order.
    m.ctx.state.entryFilter.sort = ListSortState{"Mark", QString(), 1};
    ApplyEntryDateFilter(m.ctx);
    const QString order = m.ctx.db.entries.IndexName();
    const DataCaptureStop r = StopDataCapture(m.ctx);
    EXPECT_TRUE(r.stopped);
    EXPECT_TRUE(r.cleared.isEmpty());
    EXPECT_EQ(m.FileField(a, "Award").AsString(), "Silver");
    EXPECT_EQ(m.FileField(b, "Award").AsString(), "Gold");
    EXPECT_EQ(m.FileField(c, "Award").AsString(), "");
    EXPECT_EQ(m.ctx.db.entries.IndexName(), order);
    EXPECT_FALSE(
        m.app.ui.Saw("Some captured Data was invalid and was cleared - please re-capture the cleared data."));
}

TEST(DataCapture, StartNeedsEntriesAndOnlyThreeColumnsAreEditable) {
    CaptureMonth m;
    // Without any entry the start is refused with a message.
    EXPECT_FALSE(StartDataCapture(m.ctx));
    EXPECT_EQ(m.app.ui.LastMessage(), "No entries to Update.");
    m.Add({20});
    EXPECT_TRUE(StartDataCapture(m.ctx));
    for (const QString& f : {"Mark", "MonthPos", "Votes"})
        EXPECT_TRUE(DataCaptureField(f));
    for (const QString& f : {"Award", "Title", "CompDate", "Flagged"})
        EXPECT_FALSE(DataCaptureField(f));
}

} // namespace
