/*
 * Finds an entry by key in a temporary filtered view, writes its vote count and saves the entries
 * file unless additional images are shown.
 */
#include "scoring/EntryVotes.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "db/TableWalk.h"
#include "scoring/SaveEntriesTable.h"

StoreVotesResult StoreVotes(AppContext& ctx, qint64 entryId, int votes, bool additionalImages) {
    // -1 or 5001 is refused before the table is touched.
    if (votes < 0 || votes > kMaxVotes)
        return StoreVotesResult::OutOfRange;
    Table& entries = ctx.db.entries;
    if (!entries.IsDefined())
        return StoreVotesResult::NotFound;
    {
        TableWalk walk(entries);
        entries.SetFilter(Predicate::Eq(FieldName::EntryID, entryId));
        if (entries.Eof())
            return StoreVotesResult::NotFound;
        entries.Edit();
        // Zero is stored as null, so the entry reads as having no votes.
        entries.SetValue(FieldName::Votes, votes == 0 ? Value() : Value(votes));
        entries.Post();
    }
    if (additionalImages)
        return StoreVotesResult::Stored;
    return SaveEntriesTable(ctx, FieldName::Votes) ? StoreVotesResult::Stored : StoreVotesResult::SaveFailed;
}
