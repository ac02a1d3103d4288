/*
 * Builds what the reports tab needs from the member and entry tables: the member picker's items,
 * month texts, the date condition of a period, a check of the period's months against the entries,
 * and the member condition of a selection. Each function that changes a table's view or filter
 * does so only while a TableWalk on that table is alive.
 */
#include "reports/ReportSelection.h"

#include "core/AppContext.h"
#include "core/CompetitionMonth.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"

namespace {
// Compared case-insensitively, and only against the first member in name order.
const QString kDummyName = QStringLiteral("0 - Dummy");
}

QList<ReportMemberItem> ReportMemberItems(AppContext& ctx) {
    // The two fixed items carry id 0 and take picker positions 0 and 1, so real members start at
    // index 2, as ReportSelection::memberIndex expects.
    QList<ReportMemberItem> items{{kPickAll, 0}, {kPickAllPaid, 0}};
    Table& members = ctx.db.members;
    // Without a member table only the two fixed items are offered.
    if (!members.IsDefined())
        return items;
    TableWalk walk(members);
    // Sorted by last then first name, so row 0 is the first member in name order; a "0 - Dummy"
    // name anywhere else is kept.
    members.SetView(Predicate(), QStringLiteral("LastName;FirstName__IdxA"));
    const int idField = members.FieldIndex(FieldName::MemberID);
    const int lastField = members.FieldIndex(FieldName::LastName);
    const int firstField = members.FieldIndex(FieldName::FirstName);
    for (int r = 0; r < members.RecordCount(); ++r) {
        const QString last = members.GetValue(r, lastField).AsString();
        const QString first = members.GetValue(r, firstField).AsString();
        if (r == 0 && QString::compare(last, kDummyName, Qt::CaseInsensitive) == 0)
            continue;
        QString text;
        // "Smith" and "Jane" give "Smith, Jane"; "Smith" with no first name gives "Smith"; a
        // member with neither name gets an empty text.
        if (!last.isEmpty() && !first.isEmpty())
            text = last + QStringLiteral(", ") + first;
        else
            text = last.isEmpty() ? first : last;
        items.append({text, members.GetValue(r, idField).AsInt()});
    }
    return items;
}

QString ReportMonthText(const QDate& month) {
    // month() runs 1..12 while the name list is indexed from 0; value() gives an empty name rather
    // than failing for a missing index.
    return LongMonthNames().value(month.month() - 1) + QLatin1Char(' ') + QString::number(month.year());
}

Predicate ReportPeriodCondition(const QDate& start, const QDate& end) {
    return Predicate::Ge(FieldName::CompDate, start) && Predicate::Le(FieldName::CompDate, end);
}

PeriodCheck CheckReportPeriod(AppContext& ctx, const QDate& start, const QDate& end, int* monthsWithEntries) {
    // Zeroed first so the caller reads 0 even when the check stops early.
    if (monthsWithEntries)
        *monthsWithEntries = 0;
    if (start > end) {
        ctx.ui.ShowMessage(QStringLiteral("The To Date may not be less than the From Date"));
        return PeriodCheck::StartAfterEnd;
    }
    Table& entries = ctx.db.entries;
    QStringList missing;
    int found = 0;
    {
        TableWalk walk(entries);
        // Starts from the first of the start month and steps whole months; start 2024-01-15 with
        // end 2024-03-01 checks January, February and March.
        for (QDate m(start.year(), start.month(), 1); m <= end; m = m.addMonths(1)) {
            bool any = false;
            // Without an entries table every month of the range counts as missing.
            if (entries.IsDefined()) {
                // Only entries whose CompDate equals the month's first day count for that month.
                entries.SetView(Predicate::Eq(FieldName::CompDate, m), QString());
                any = !entries.IsEmpty();
            }
            if (any)
                ++found;
            else
                missing << ReportMonthText(m);
        }
    }
    if (monthsWithEntries)
        *monthsWithEntries = found;
    if (missing.isEmpty())
        return PeriodCheck::Go;
    // All missing months go into one question; No gives Declined, Yes carries on as Go.
    const bool go = ctx.ui.AskYesNo(
        QStringLiteral("Entries for the following month(s) cannot be found in the "
                       "database: ") +
            missing.join(QStringLiteral(", ")) + QStringLiteral(".  Do you want to continue?"),
        QStringLiteral("Continue"));
    return go ? PeriodCheck::Go : PeriodCheck::Declined;
}

std::optional<Predicate> ReportMemberCondition(AppContext& ctx, const ReportSelection& selection) {
    Table& members = ctx.db.members;
    if (!members.IsDefined())
        return std::nullopt;
    TableWalk walk(members);
    members.ClearFilter();
    // Index 2 and beyond is a single member, who must still be found by MemberID; otherwise no
    // condition is returned.
    if (selection.memberIndex >= 2) {
        if (!members.Locate({{FieldName::MemberID, selection.memberId}}))
            return std::nullopt;
        return Predicate::Eq(FieldName::MemberID, selection.memberId);
    }
    QList<int> ids;
    const int idField = members.FieldIndex(FieldName::MemberID);
    const int ratingField = members.FieldIndex(FieldName::Rating);
    const int paidField = members.FieldIndex(FieldName::MembershipPD);
    for (int r = 0; r < members.RecordCount(); ++r) {
        const QString rating = members.GetValue(r, ratingField).AsString();
        // Only the rating's first character is compared with the ticked characters, so a rating
        // "4x" qualifies when "4" is ticked; an empty rating never qualifies.
        if (rating.isEmpty() || !selection.ratings.contains(rating.at(0)))
            continue;
        // For "<All Paid Members>" MembershipPD must be exactly "Yes", case included.
        if (selection.memberIndex == 1 && members.GetValue(r, paidField).AsString() != QStringLiteral("Yes"))
            continue;
        ids << int(members.GetValue(r, idField).AsInt());
    }
    if (ids.isEmpty())
        ids << -1;
    return Predicate::In(FieldName::MemberID, ids);
}
