/*
 * Narrows the entry table's view to the collection picked in the selector and reports the result
 * as a CollectionOutcome. ChooseCollection first refuses when the table is undefined or its view
 * is empty, then keeps the current filter, adds a flagged or placed predicate, or switches to one
 * category ordered by Category;SizeB. Refusals go through Refused, which shows the message before
 * returning. Before a category is shown, the user's index and sort columns are saved in the
 * caller's RememberedOrder. RestoreOrder puts them back once and clears the flag, so a second
 * category in a row does not overwrite the saved order.
 */
#include "viewer/ViewerCollections.h"

#include "admin/CategoryForm.h"
#include "admin/CategoryLists.h"
#include "core/AppContext.h"
#include "core/ListFilters.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"

#include <QRegularExpression>

namespace {
const QString kNoEntries = QStringLiteral("No Entries found - check the filter options.");

// Tests whether the current filter ANDed with extra leaves any entry, setting that filter on
// entries while a TableWalk is in scope. Callers that keep the narrowed view set the combined
// filter again themselves.
bool AnyInView(Table& entries, const Predicate& extra) {
    TableWalk walk(entries);
    entries.SetFilter(entries.Filter() && extra);
    return !entries.IsEmpty();
}

// Finds the category row by name with the categories filter cleared. An undefined table or an
// unknown name gives an empty string, so the banner then has no description and the category
// counts as not linked.
QString CategoryField(AppContext& ctx, const QString& name, const QString& field) {
    Table& c = ctx.db.categories;
    if (!c.IsDefined())
        return {};
    TableWalk walk(c);
    c.ClearFilter();
    if (!c.Locate({{FieldName::CatName, name}}))
        return {};
    return c.AsString(field);
}

// The category's description with "<BR>" as blanks, and the month's subject when the category is linked.
BannerRequest CategoryBanner(AppContext& ctx, const QString& name) {
    BannerRequest b;
    b.caption = QStringLiteral("Category: ") + name;
    static const QRegularExpression br(QStringLiteral("<BR>"), QRegularExpression::CaseInsensitiveOption);
    // The match ignores case: "Nature<br>Close-ups" becomes "Nature Close-ups".
    b.description = CategoryField(ctx, name, FieldName::Desc).replace(br, QStringLiteral(" "));
    // Only a SubjLink of "Yes", in any case, links; the empty string from a missing category means
    // unlinked.
    const bool linked =
        CategoryField(ctx, name, FieldName::SubjLink).compare(QStringLiteral("Yes"), Qt::CaseInsensitive) ==
        0;
    Table& subjects = ctx.db.subjects;
    if (linked && ctx.state.entryFilter.applyFilter && subjects.IsDefined() && !ctx.db.entries.IsEmpty()) {
        // The month is the competition date of whichever entry the table is on, which is why a
        // non-empty view is required above.
        const QDate month = ctx.db.entries.AsDate(FieldName::CompDate);
        TableWalk walk(subjects);
        subjects.ClearFilter();
        if (subjects.Locate({{FieldName::CompDate, month}}))
            b.theme = QStringLiteral("Subject: ") + subjects.AsString(FieldName::Subject);
    }
    b.autoCloseTime = 0;
    return b;
}

BannerRequest GroupBanner(const QString& caption) {
    BannerRequest b;
    b.caption = caption;
    b.autoCloseTime = 2000;
    return b;
}

// Kind defaults to Found, so only the banner needs setting.
CollectionOutcome Found(const BannerRequest& banner) {
    CollectionOutcome o;
    o.banner = banner;
    return o;
}

// Returns an outcome with no banner after showing the message. The empty-category case builds its
// own outcome instead, because it also asks for the entries page.
CollectionOutcome Refused(AppContext& ctx, CollectionOutcome::Kind kind, const QString& message) {
    ctx.ui.ShowMessage(message);
    CollectionOutcome o;
    o.kind = kind;
    return o;
}
} // namespace

CollectionOutcome ChooseCollection(AppContext& ctx, const QString& item, RememberedOrder& remembered) {
    Table& entries = ctx.db.entries;
    EntryFilterState& f = ctx.state.entryFilter;
    // An undefined table gets the same refusal as an empty view.
    if (!entries.IsDefined())
        return Refused(ctx, CollectionOutcome::Kind::Empty, kNoEntries);

    if (item == kAllMonth) {
        // The month item resets the view before testing for emptiness, so it can recover from a
        // filter that left nothing. Every later item needs entries in the current view.
        ResetToMonthView(ctx);
        if (entries.IsEmpty())
            return Refused(ctx, CollectionOutcome::Kind::Empty, kNoEntries);
        return Found(GroupBanner(QStringLiteral("All Entries")));
    }
    if (entries.IsEmpty())
        return Refused(ctx, CollectionOutcome::Kind::Empty, kNoEntries);

    if (item == kAllFiltered)
        return Found(GroupBanner(QStringLiteral("All Entries")));

    if (item == kFlaggedCollection) {
        const Predicate flagged =
            Predicate::Eq(FieldName::Flagged, QStringLiteral("Yes"), Qt::CaseInsensitive);
        if (!AnyInView(entries, flagged))
            return Refused(ctx, CollectionOutcome::Kind::NotFound,
                           QStringLiteral("No Flagged entries found"));
        // The flagged predicate is ANDed onto the filter here for the view that is kept.
        entries.SetFilter(entries.Filter() && flagged);
        entries.First();
        return Found(GroupBanner(QStringLiteral("Flagged Entries")));
    }

    if (item == kWinnersCollection) {
        // Placed entries have MonthPos "1", "2" or "3", and the kept view is ordered by the
        // MonthPos index.
        const Predicate placed = Predicate::In(
            FieldName::MonthPos,
            QList<Value>{Value(QStringLiteral("1")), Value(QStringLiteral("2")), Value(QStringLiteral("3"))});
        if (!AnyInView(entries, placed))
            return Refused(ctx, CollectionOutcome::Kind::NotFound, QStringLiteral("No Winners found"));
        entries.SetView(entries.Filter() && placed, QStringLiteral("MonthPos__IdxA"));
        entries.First();
        return Found(GroupBanner(QStringLiteral("Winners")));
    }

    // A category: the whole month of that category, smallest files first.
    if (!remembered.kept) {
        // Saved only when nothing is kept yet, so picking category after category still keeps the
        // order the user had before the first one.
        remembered.kept = true;
        remembered.indexName = entries.IndexName();
        remembered.col1 = f.sort.col1;
        remembered.col2 = f.sort.col2;
        remembered.sortDir = f.sort.dir;
    }
    // Member and judge are set to kPickAll before ApplyEntryDateFilter runs, so the category
    // predicate narrows that filter rather than the user's narrowed view.
    f.member = kPickAll;
    f.judge = kPickAll;
    ApplyEntryDateFilter(ctx);
    entries.SetView(entries.Filter() && Predicate::Eq(FieldName::Category, item, Qt::CaseInsensitive),
                    QStringLiteral("Category;SizeB__IdxA"));
    entries.First();
    // Empty here means the category has no entries under the date filter just applied.
    if (entries.IsEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No images for the category: \"") + item +
                           QStringLiteral("\" could be found. Check the selected \"Competition Date\"."));
        // The controls show what the filter now is: the plain month.
        f.applyFilter = true;
        f.dateRange = false;
        f.flaggedOnly = false;
        f.ratings = kAllRatings;
        // The filter becomes just the month's competition date, matching the controls set above.
        // RestoreOrder then brings back the user's order and clears kept.
        entries.SetFilter(Predicate::Eq(FieldName::CompDate, f.month));
        RestoreOrder(ctx, remembered);
        CollectionOutcome o;
        o.kind = CollectionOutcome::Kind::NotFound;
        o.category = true;
        o.showEntries = true;
        return o;
    }
    CollectionOutcome o = Found(CategoryBanner(ctx, item));
    o.category = true;
    return o;
}

// Runs at most once per saved order: kept is cleared before the sort, index and position are put
// back, and a call with nothing kept changes nothing.
void RestoreOrder(AppContext& ctx, RememberedOrder& remembered) {
    if (!remembered.kept)
        return;
    remembered.kept = false;
    ctx.state.entryFilter.sort = {remembered.col1, remembered.col2, remembered.sortDir};
    ctx.db.entries.SetOrder(remembered.indexName);
    ctx.db.entries.First();
}

QString CategoryForViewerKey(const AppContext& ctx, int key) {
    if (key < Qt::Key_A || key > Qt::Key_Z)
        return {};
    // Qt's A–Z key codes are contiguous, so Qt::Key_C, which is Key_A + 2, gives "C". Keys outside
    // A–Z and reserved letters give an empty string.
    const QString letter = QString(QChar(QLatin1Char(char('A' + (key - Qt::Key_A)))));
    if (kReservedHotkeys.contains(letter))
        return {};
    return CategoryForHotkey(ctx, letter);
}
