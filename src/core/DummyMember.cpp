/*
 * Scans the whole members table for the placeholder member and deletes every matching row. The
 * table is saved to its file only when something was deleted.
 */
#include "core/DummyMember.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "db/TableWalk.h"

namespace {
bool Is(const QString& value, const QString& wanted) {
    return QString::compare(value, wanted, Qt::CaseInsensitive) == 0;
}
} // namespace

bool RemoveDummyMember(AppContext& ctx) {
    Table& members = ctx.db.members;
    // An undefined or read-only table is left untouched, and the result is false.
    if (!members.IsDefined() || members.ReadOnly())
        return false;
    const QString dummy = QStringLiteral("0 - Dummy");
    bool removed = false;
    {
        // TableWalk scopes the scan. The filter is cleared so that rows hidden by a filter are
        // checked too.
        TableWalk walk(members);
        members.ClearFilter();
        members.First();
        while (!members.Eof()) {
            if (Is(members.AsString(FieldName::LastName), dummy) &&
                Is(members.AsString(FieldName::FirstName), dummy) &&
                Is(members.AsString(FieldName::EntryName), dummy + QLatin1Char(' ') + dummy)) {
                // After Delete the loop does not call Next, and it goes on from the record then
                // current. This is how duplicate placeholders are all removed.
                members.Delete();
                removed = true;
            } else {
                members.Next();
            }
        }
    }
    if (removed)
        members.Save(TablePath(ctx, TableId::Members));
    return removed;
}
