/*
 * Narrows the entries view by combining its current filter with one "category is not X" test for
 * each category whose MustScore is not "YES", then stores the new row count in the filter state.
 */
#include "interchange/ScoredCategories.h"

#include "core/AppContext.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"

void RestrictToScoredCategories(AppContext& ctx) {
    Table& categories = ctx.db.categories;
    Table& entries = ctx.db.entries;
    if (!entries.IsDefined() || !categories.IsDefined() || categories.FindField(FieldName::MustScore) < 0)
        return;
    // The current filter is kept as the first part. A list still holding one part therefore means
    // no category was excluded, and the view is left untouched.
    QList<Predicate> parts{entries.Filter()};
    {
        TableWalk walk(categories);
        categories.ClearFilter();
        for (int row = 0; row < categories.RecordCount(); ++row)
            if (categories.GetValue(row, FieldName::MustScore).AsString().toUpper() != QLatin1String("YES"))
                parts << Predicate::Ne(FieldName::Category, categories.GetValue(row, FieldName::CatName));
    }
    if (parts.size() == 1)
        return;
    entries.SetFilter(Predicate::And(parts));
    ctx.state.entryFilter.count = entries.RecordCount();
}
