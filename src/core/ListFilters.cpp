/*
 * Turns the filter state into table views. Each Apply function builds a Predicate, sets it on its
 * table and writes the results (counts, judge items, grid hint) back into the same state struct
 * that the controls read. MemberClause reads every member row through AllMembers and turns a
 * member pick or the ticked ratings into member IDs, so entries are filtered by ID and the tables
 * are not joined. Both Apply functions number their stages in `step`. On a TableError or
 * std::exception they restore the previous view and report the failing step.
 */
#include "core/ListFilters.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "db/MonthJudge.h"
#include "db/TableWalk.h"

#include <QSet>

#include <algorithm>
#include <exception>

namespace {
// Only used to leave this member out when counting members for the rating boxes.
const QString kDummyName = QStringLiteral("0 - Dummy");

bool SameText(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// The rating test of both lists: the rating's first character is ticked; with all six ticked every member
// passes whatever its rating holds ("0" or nothing, as website updates can leave it).
bool RatingPasses(const QString& rating, const QString& ticked) {
    // With every rating ticked, a member passes even with an empty rating or "0". Otherwise the
    // rating's first character, upper-cased, must be among the ticked ones; an empty rating then
    // fails.
    if (ticked.size() >= kAllRatings.size() &&
        std::all_of(kAllRatings.cbegin(), kAllRatings.cend(), [&](QChar c) { return ticked.contains(c); }))
        return true;
    return !rating.isEmpty() && ticked.contains(rating.at(0).toUpper());
}

struct MemberRow {
    int id = 0;
    QString last;
    QString first;
    QString rating;
    QString paid;
};

// Every member, whatever the member list shows.
QList<MemberRow> AllMembers(Table& members) {
    QList<MemberRow> rows;
    if (!members.IsDefined())
        return rows;
    TableWalk walk(members);
    // The filter is cleared so that rows are read from the whole table, not from the member list's
    // current view.
    members.ClearFilter();
    const int idField = members.FieldIndex(FieldName::MemberID);
    const int lastField = members.FieldIndex(FieldName::LastName);
    const int firstField = members.FieldIndex(FieldName::FirstName);
    const int ratingField = members.FieldIndex(FieldName::Rating);
    const int paidField = members.FieldIndex(FieldName::MembershipPD);
    rows.reserve(members.RecordCount());
    for (int r = 0; r < members.RecordCount(); ++r) {
        rows.append({int(members.GetValue(r, idField).AsInt()), members.GetValue(r, lastField).AsString(),
                     members.GetValue(r, firstField).AsString(), members.GetValue(r, ratingField).AsString(),
                     members.GetValue(r, paidField).AsString()});
    }
    return rows;
}

// The member picker's text ("Last, First" or one name) back to its member; -1 when none matches.
int MemberByPickText(const QList<MemberRow>& members, const QString& text) {
    // The text is split at the first comma: "X, Y" gives last name "X" and first name "Y". Without
    // a comma, the first member whose last name matches wins, whatever the first name is.
    const int comma = text.indexOf(QLatin1Char(','));
    const QString last = (comma < 0 ? text : text.left(comma)).trimmed();
    const QString first = comma < 0 ? QString() : text.mid(comma + 1).trimmed();
    for (const MemberRow& m : members) {
        if (!SameText(m.last.trimmed(), last))
            continue;
        if (comma < 0 || SameText(m.first.trimmed(), first))
            return m.id;
    }
    return -1;
}

Predicate IdsIn(const QList<int>& ids) {
    // An empty list becomes {-1}, so the In clause still has a value. -1 is also what
    // MemberByPickText returns when nothing matches.
    return Predicate::In(FieldName::MemberID, ids.isEmpty() ? QList<int>{-1} : ids);
}

Predicate MemberClause(AppContext& ctx, EntryFilterState& f) {
    const QList<MemberRow> members = AllMembers(ctx.db.members);
    // With one member picked, the rating boxes are disabled and the clause is that member's ID
    // alone.
    const bool allMembers = f.member == kPickAll || f.member == kPickAllPaid;
    if (!allMembers) {
        f.ratingsEnabled = false;
        return IdsIn({MemberByPickText(members, f.member)});
    }
    // The dummy member is left out of the count, so a table holding only it and one real member
    // still disables the boxes.
    int listed = 0;
    for (const MemberRow& m : members) {
        if (!SameText(m.last, kDummyName))
            ++listed;
    }
    // With one member the boxes have nothing to choose between.
    f.ratingsEnabled = listed > 1;
    // While the boxes are disabled the stored ticks are ignored and every rating counts as ticked.
    const QString ticked = f.ratingsEnabled ? f.ratings : kAllRatings;
    const bool paidOnly = f.member == kPickAllPaid;
    QList<int> ids;
    // No rating ticked means no member, so the entry view comes out empty.
    if (ticked.isEmpty())
        return IdsIn(ids);
    // Every rating ticked lets every entry through, whatever its member's rating holds.
    if (!paidOnly && ticked.size() == kAllRatings.size())
        return Predicate();
    for (const MemberRow& m : members) {
        // The paid test is a case-insensitive "Yes".
        if (RatingPasses(m.rating, ticked) && (!paidOnly || SameText(m.paid, QStringLiteral("Yes"))))
            ids.append(m.id);
    }
    return IdsIn(ids);
}

// Distinct judges of the view, sorted, "<Unknown>" for entries without one.
QStringList JudgeItems(const Table& entries) {
    // Judges are compared in lower case, so "ann" and "Ann" give one item, spelled as on the first
    // row seen. Empty cells become kPickUnknown. The list is sorted case-insensitively before
    // kPickAll is put first.
    const int judgeField = entries.FieldIndex(FieldName::Judge);
    QSet<QString> seen;
    QStringList judges;
    for (int r = 0; r < entries.RecordCount(); ++r) {
        QString judge = entries.GetValue(r, judgeField).AsString();
        if (judge.isEmpty())
            judge = kPickUnknown;
        if (!seen.contains(judge.toLower())) {
            seen.insert(judge.toLower());
            judges << judge;
        }
    }
    judges.sort(Qt::CaseInsensitive);
    judges.prepend(kPickAll);
    return judges;
}

int FlaggedInView(const Table& entries) {
    const int flaggedField = entries.FieldIndex(FieldName::Flagged);
    int flagged = 0;
    for (int r = 0; r < entries.RecordCount(); ++r) {
        // A "Yes" in any case counts as flagged.
        if (SameText(entries.GetValue(r, flaggedField).AsString(), QStringLiteral("Yes")))
            ++flagged;
    }
    return flagged;
}

// Keeps the bound grid from following the intermediate views; it repaints once at the end.
class QuietTable {
public:
    // The destructor runs on every exit, so the controls come back after an exception too.
    explicit QuietTable(Table& table) : table_(table) { table_.DisableControls(); }
    ~QuietTable() { table_.EnableControls(); }
    QuietTable(const QuietTable&) = delete;
    QuietTable& operator=(const QuietTable&) = delete;

private:
    Table& table_;
};

void ReportFilterError(AppContext& ctx, const QString& operation, int step, const QString& message) {
    // Shown as "Internal error while applying filter (Step 2): ..."; the log line is prefixed with
    // the operation's name.
    const QString text = QStringLiteral("Internal error while applying filter (Step ") +
                         QString::number(step) + QStringLiteral("): ") + message;
    ctx.ui.ShowError(text);
    ctx.LogError(operation + QStringLiteral(" - ") + text);
}
} // namespace

void ApplyEntryDateFilter(AppContext& ctx) {
    EntryFilterState& f = ctx.state.entryFilter;
    Table& entries = ctx.db.entries;
    if (f.selectingAll || f.additionalImagesShown || !entries.IsDefined())
        return;
    // Saved before any change so that a failure can put the old view back.
    const Predicate previousFilter = entries.Filter();
    const QString previousIndex = entries.IndexName();
    // A month view is "Filter" on without "Range". It is ordered by file name alone; every other
    // view is ordered by month, then file name.
    const bool monthView = f.applyFilter && !f.dateRange;
    const QString order = monthView ? FieldName::FileName : QStringLiteral("CompDate;FileName");
    const QString indexName = order + QStringLiteral("__IdxA");
    // Names the stage reached when an exception is thrown; the error report shows it.
    int step = 1;
    QString error;
    // Lives until the function returns, so the restore and the error report below also run with
    // the controls disabled.
    QuietTable quiet(entries);
    try {
        // Besides the clause, MemberClause sets f.ratingsEnabled.
        const Predicate memberClause = MemberClause(ctx, f);

        step = 2;
        const QString date = FieldName::CompDate;
        Predicate filter;
        // Range takes precedence over "Filter", and both of its ends are included.
        if (f.dateRange)
            filter = Predicate::Ge(date, f.rangeStart) && Predicate::Le(date, f.rangeEnd) && memberClause;
        else if (f.applyFilter)
            filter = Predicate::Eq(date, f.month) && memberClause;
        else
            filter = memberClause;
        if (f.flaggedOnly)
            filter = filter && Predicate::Eq(FieldName::Flagged, QStringLiteral("Yes"), Qt::CaseInsensitive);
        // The view is set before the judge narrows it, so the judge items still list every judge
        // of the unnarrowed view.
        entries.SetView(filter, indexName);

        step = 3;
        f.judgeItems = JudgeItems(entries);
        // The stored judge is matched case-insensitively and takes the list's spelling. A judge no
        // longer in the view falls back to kPickAll.
        const auto chosen = std::find_if(f.judgeItems.cbegin(), f.judgeItems.cend(),
                                         [&](const QString& item) { return SameText(item, f.judge); });
        f.judge = chosen == f.judgeItems.cend() ? kPickAll : *chosen;
        if (f.judge != kPickAll) {
            // An empty judge is a null cell; a name is any value, apostrophes included.
            const Value judge = f.judge == kPickUnknown ? Value() : Value(f.judge);
            entries.SetView(filter && Predicate::Eq(FieldName::Judge, judge, Qt::CaseInsensitive), indexName);
        }

        step = 4;
        f.sort = monthView ? ListSortState{FieldName::FileName, QString(), 0}
                           : ListSortState{FieldName::CompDate, FieldName::FileName, 0};
        // The most frequent judge is found only for a chosen judge or a month view. A range or all
        // months with every judge gives an empty month judge.
        f.monthJudge = f.judge != kPickAll || monthView ? MostFrequentJudge(entries) : QString();

        step = 5;
        f.count = entries.RecordCount();
        f.flaggedCount = FlaggedInView(entries);
        f.gridHint = f.count > 0 ? QStringLiteral("List of Entries - Double-click to preview")
                                 : QStringLiteral("List of Entries");
        // Moves to the first row of the final view.
        entries.First();
        return;
    } catch (const TableError& e) {
        error = e.Message();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    try {
        entries.SetView(previousFilter, previousIndex);
    } catch (const TableError&) {
        // If the old view cannot be set again either, the table is left unfiltered.
        entries.ClearFilter();
    }
    ReportFilterError(ctx, QStringLiteral("ApplyEntryDateFilter"), step, error);
}

void ApplyMemberFilter(AppContext& ctx) {
    MemberFilterState& f = ctx.state.memberFilter;
    Table& members = ctx.db.members;
    if (f.selectingAll || !members.IsDefined())
        return;
    const Predicate previousFilter = members.Filter();
    int step = 1;
    QString error;
    try {
        QSet<int> owners;
        // The camera test applies only while the picker is shown, a specific camera or "Unknown"
        // is chosen and the cameras table exists.
        const bool byCamera =
            f.camerasVisible && f.camera.kind != CameraPick::Kind::All && ctx.db.cameras.IsDefined();
        if (byCamera) {
            Table& cameras = ctx.db.cameras;
            // "Unknown" matches rows whose make and model are both "Unknown", in any case.
            const QString make =
                f.camera.kind == CameraPick::Kind::Unknown ? QStringLiteral("Unknown") : f.camera.make;
            const QString model =
                f.camera.kind == CameraPick::Kind::Unknown ? QStringLiteral("Unknown") : f.camera.model;
            TableWalk walk(cameras);
            cameras.SetFilter(Predicate::Eq(FieldName::Make, make, Qt::CaseInsensitive) &&
                              Predicate::Eq(FieldName::Model, model, Qt::CaseInsensitive));
            const int idField = cameras.FieldIndex(FieldName::MemberID);
            for (int r = 0; r < cameras.RecordCount(); ++r)
                owners.insert(int(cameras.GetValue(r, idField).AsInt()));
        }

        step = 2;
        QList<int> ids;
        // AllMembers clears the members filter and reads every member, not just the current view.
        for (const MemberRow& m : AllMembers(members)) {
            const bool rated =
                f.ratings.isEmpty() ? m.rating == QStringLiteral("0") : RatingPasses(m.rating, f.ratings);
            if (!rated || (byCamera && !owners.contains(m.id)))
                continue;
            // The paid picker's text is compared directly with the member's paid value, in any
            // case.
            if (f.paid != kPickAll && !SameText(m.paid, f.paid))
                continue;
            ids.append(m.id);
        }

        step = 3;
        // The current index is passed back, so the member order stays as it was.
        members.SetView(IdsIn(ids), members.IndexName());
        f.count = members.RecordCount();
        f.gridHint = f.count > 0 ? QStringLiteral("List of Members - Double-click to View/Edit")
                                 : QStringLiteral("List of Members");
        return;
    } catch (const TableError& e) {
        error = e.Message();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    try {
        // Only the filter is put back; this function never changes the index.
        members.SetFilter(previousFilter);
    } catch (const TableError&) {
        members.ClearFilter();
    }
    ReportFilterError(ctx, QStringLiteral("ApplyMemberFilter"), step, error);
}

void SelectAllRatings(AppContext& ctx) {
    ctx.state.entryFilter.ratings = kAllRatings;
    ApplyEntryDateFilter(ctx);
}

void ClearAllRatings(AppContext& ctx) {
    ctx.state.entryFilter.ratings.clear();
    ApplyEntryDateFilter(ctx);
}

void SelectAllMemberRatings(AppContext& ctx, bool ticked) {
    ctx.state.memberFilter.ratings = ticked ? kAllRatings : QString();
    ApplyMemberFilter(ctx);
}

void ResetToMonthView(AppContext& ctx) {
    EntryFilterState& f = ctx.state.entryFilter;
    // The guards of ApplyEntryDateFilter still apply, so while selectingAll or additional images
    // are on, the state changes but no view is built.
    f.flaggedOnly = false;
    f.dateRange = false;
    f.applyFilter = true;
    f.member = kPickAll;
    f.judge = kPickAll;
    f.ratings = kAllRatings;
    ApplyEntryDateFilter(ctx);
}

QString SetFlaggedCountCaption(AppContext& ctx) {
    EntryFilterState& f = ctx.state.entryFilter;
    // When the entries table is not defined the count is 0.
    f.flaggedCount = ctx.db.entries.IsDefined() ? FlaggedInView(ctx.db.entries) : 0;
    return QStringLiteral("Flagged: ") + QString::number(f.flaggedCount);
}
