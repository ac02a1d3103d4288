/*
 * Scans every record of the entries table, with filter and order cleared, for the smallest and
 * largest valid CompDate.
 */
#include "db/EntryDateSpan.h"
#include "db/FieldNames.h"

#include "db/TableWalk.h"

EntryDateSpan EntryDatesOf(Table& entries) {
    EntryDateSpan span;
    if (!entries.IsDefined())
        return span;
    const int dateField = entries.FindField(FieldName::CompDate);
    if (dateField < 0)
        return span;
    Table& all = entries;
    TableWalk walk(all); // puts the view back
    all.ClearFilter();
    all.ClearOrder();
    for (int r = 0; r < all.RecordCount(); ++r) {
        const QDate d = all.GetValue(r, dateField).AsDate();
        // Null or unreadable dates are skipped, so a table holding only those gives both dates
        // invalid.
        if (!d.isValid())
            continue;
        if (!span.first.isValid() || d < span.first)
            span.first = d;
        if (!span.last.isValid() || d > span.last)
            span.last = d;
    }
    return span;
}
