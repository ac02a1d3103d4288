/*
 * Checks StoreVotes: the count reaches the table file, zero clears the field to null, and the
 * entries order is left as it was. Unknown ids are reported as NotFound, and counts outside 0 to
 * kMaxVotes as OutOfRange.
 */
#include "scoring/WinnersMonthFixture.h"

TEST(WinnersVotes, StoredOnDiskAndZeroClears) {
    WinnersMonth m;
    const qint64 a = m.Add({27});
    const qint64 b = m.Add({25});
    // A custom sort order is set first, so the check further down can prove StoreVotes restores
    // it.
    m.ctx.db.entries.SetOrder("Title", SortDirection::Descending);
    const QString index = m.ctx.db.entries.IndexName();

    EXPECT_EQ(StoreVotes(m.ctx, a, 23), StoreVotesResult::Stored);
    EXPECT_EQ(m.FileField(a, "Votes").AsInt(), 23);
    EXPECT_TRUE(m.FileField(b, "Votes").IsNull());
    EXPECT_EQ(StoreVotes(m.ctx, a, 0), StoreVotesResult::Stored);
    EXPECT_TRUE(m.FileField(a, "Votes").IsNull());
    EXPECT_EQ(m.ctx.db.entries.IndexName(), index);

    EXPECT_EQ(StoreVotes(m.ctx, 999, 3), StoreVotesResult::NotFound);
    // The range includes both ends: kMaxVotes + 1 and -1 are refused, and kMaxVotes itself is
    // stored.
    EXPECT_EQ(StoreVotes(m.ctx, a, kMaxVotes + 1), StoreVotesResult::OutOfRange);
    EXPECT_EQ(StoreVotes(m.ctx, a, -1), StoreVotesResult::OutOfRange);
    EXPECT_EQ(StoreVotes(m.ctx, a, kMaxVotes), StoreVotesResult::Stored);
    EXPECT_EQ(m.Votes(a), kMaxVotes);
}
