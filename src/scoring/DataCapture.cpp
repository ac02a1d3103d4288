/*
 * Ends data-capture mode by checking the captured values and then awarding. A first walk in
 * EntryID order clears each out-of-range Mark, MonthPos or Votes and records it. Only when that
 * walk cleared nothing does a second walk, in CompDate then FileName order, set each Award from
 * its Mark through GetAward. Table errors are logged and shown with stopped left false, and the
 * entries file is saved either way unless additional images are shown.
 */
#include "scoring/DataCapture.h"

#include "core/AppContext.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "scoring/AwardLookup.h"
#include "scoring/MemberRatings.h"
#include "scoring/SaveEntriesTable.h"

namespace {
bool InRange(const Value& v, qint64 high) {
    // Null is valid and both bounds are inclusive: with MaxScore 20, a mark of 20 passes and 21 is
    // cleared.
    return v.IsNull() || (v.AsInt() >= 0 && v.AsInt() <= high);
}

bool ValidPosition(const QString& pos) {
    // Compared as exact text, so " 1" or "01" is cleared.
    return pos.isEmpty() || pos == QLatin1String("1") || pos == QLatin1String("2") ||
           pos == QLatin1String("3");
}

// Clears the current entry's invalid values.
void ClearInvalid(Table& entries, int maxScore, QList<ClearedValue>& cleared) {
    const qint64 id = entries.AsInt(FieldName::EntryID);
    // Bad values are gathered first so the row is edited and posted once for all of them.
    QList<ClearedValue> here;
    const Value mark = entries.GetValue(FieldName::Mark);
    if (!InRange(mark, maxScore))
        here.append({id, FieldName::Mark, mark.AsString()});
    const QString pos = entries.AsString(FieldName::MonthPos);
    if (!ValidPosition(pos))
        here.append({id, FieldName::MonthPos, pos});
    const Value votes = entries.GetValue(FieldName::Votes);
    if (!InRange(votes, kMaxCapturedVotes))
        here.append({id, FieldName::Votes, votes.AsString()});
    if (here.isEmpty())
        return;
    entries.Edit();
    for (const ClearedValue& c : here)
        entries.SetValue(c.field, Value());
    entries.Post();
    // Values are recorded only after Post succeeds.
    cleared += here;
}
} // namespace

bool DataCaptureField(const QString& field) {
    return field == FieldName::Mark || field == FieldName::MonthPos || field == FieldName::Votes;
}

bool StartDataCapture(AppContext& ctx) {
    if (ctx.db.entries.IsDefined() && !ctx.db.entries.IsEmpty())
        return true;
    ctx.ui.ShowMessage(QStringLiteral("No entries to Update."));
    return false;
}

DataCaptureStop StopDataCapture(AppContext& ctx) {
    DataCaptureStop r;
    Table& entries = ctx.db.entries;
    if (!entries.IsDefined())
        return r;
    try {
        {
            // Clearing a value may move the row in the user's order: walk a fixed order of the same rows.
            TableWalk walk(entries);
            entries.SetOrder(FieldName::EntryID, SortDirection::Ascending);
            for (entries.First(); !entries.Eof(); entries.Next())
                ClearInvalid(entries, ctx.settings.MaxScore, r.cleared);
        }
        // Awards are recomputed only when nothing was cleared; otherwise stopped stays false and
        // the mode continues until the data is re-captured.
        if (r.cleared.isEmpty()) {
            // Member ratings are read once for the whole walk.
            const RatingLookup ratings = MemberRatingsOf(ctx.db.members);
            TableWalk walk(entries);
            entries.SetOrder(QStringLiteral("CompDate;FileName"), SortDirection::Ascending);
            for (entries.First(); !entries.Eof(); entries.Next()) {
                const QString award =
                    GetAward(ctx.awards, int(entries.AsInt(FieldName::MemberID)),
                             int(entries.AsInt(FieldName::Mark)), ctx.settings.MaxScore, ratings, &ctx.log);
                // Entries whose award already matches are not edited.
                if (award == entries.AsString(FieldName::Award))
                    continue;
                entries.Edit();
                entries.SetValue(FieldName::Award, award);
                entries.Post();
            }
            r.stopped = true;
        }
    } catch (const TableError& e) {
        // A failed edit is cancelled so the table returns to browse state.
        if (entries.State() != TableState::Browse)
            entries.Cancel();
        ctx.LogError(QStringLiteral("btnCapScoresClick - Error: ") + e.Message());
        ctx.ui.ShowError(QStringLiteral("Error: ") + e.Message());
        r.stopped = false;
    }
    if (!r.cleared.isEmpty())
        ctx.ui.ShowMessage(QStringLiteral(
            "Some captured Data was invalid and was cleared - please re-capture the cleared data."));
    // Saving follows errors and cleared values too.
    r.saved = ctx.state.entryFilter.additionalImagesShown ||
              SaveEntriesTable(ctx, QStringLiteral("btnCapScoresClick"));
    return r;
}
