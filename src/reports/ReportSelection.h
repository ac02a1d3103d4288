#pragma once

#include "db/ListFilterState.h"
#include "db/Predicate.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class AppContext;

// One item of the reports' member picker. The member is kept by its MemberID: two members may share a
// last name (or a whole name).
struct ReportMemberItem {
    QString text;        // "<All>", "<All Paid Members>", "Last, First"
    qint64 memberId = 0; // 0 for the first two items
};

// "<All>", "<All Paid Members>", then every member in name order as the entry list's member picker shows
// them (a leading "0 - Dummy" member is left out).
QList<ReportMemberItem> ReportMemberItems(AppContext& ctx);

// The period, member and star ratings chosen on the reports tab; the additional entry actions share them.
struct ReportSelection {
    QDate start;                   // first day of the start month (S)
    QDate end;                     // first day of the end month (E)
    int memberIndex = 0;           // 0 "<All>", 1 "<All Paid Members>", 2 and beyond one member
    qint64 memberId = 0;           // the member of index 2 and beyond
    QString memberText;            // the picker's text
    QString ratings = kAllRatings; // the ticked boxes' characters, "1".."5" and "M" in box order
};

enum class PeriodCheck {
    Go,            // on with the run
    StartAfterEnd, // "The To Date may not be less than the From Date" was shown
    Declined,      // No to the months without entries
};

// The range check: the start may not lie after the end; months of the range without entries are named in
// one question ("Continue"). monthsWithEntries receives how many months have entries. The entry list's
// view is left as it was.
PeriodCheck CheckReportPeriod(AppContext& ctx, const QDate& start, const QDate& end,
                              int* monthsWithEntries = nullptr);

// "Month YYYY" in the system's long month names: the texts of the month and year pickers.
QString ReportMonthText(const QDate& month);

// The entries of the period: CompDate from start to end.
Predicate ReportPeriodCondition(const QDate& start, const QDate& end);

// The member condition of the selection: one member by id, or every member whose rating is ticked (and,
// for "<All Paid Members>", who has paid), MemberID IN (-1) when nobody qualifies. Nothing when the chosen
// member is no longer in the member table.
std::optional<Predicate> ReportMemberCondition(AppContext& ctx, const ReportSelection& selection);
