/*
 * Decides whether the statistics view may open and moves its month. StartCompStats resets the list
 * to the month view. It then checks that there are entries and a valid month, asks for
 * confirmation and looks for unscored entries before asking the trend question. MonthHasUnscored
 * sets its own entries view inside a TableWalk.
 */
#include "reports/CompStatsView.h"

#include "core/AppContext.h"
#include "core/DateFilterMove.h"
#include "core/ListFilters.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "reports/CompetitionSummary.h"

namespace {
// An entry of the month in a must-be-scored category without a mark.
bool MonthHasUnscored(AppContext& ctx, const QDate& month) {
    Table& entries = ctx.db.entries;
    // Categories kept by the first flag of SummaryCategoryOrder. Every other category gets a
    // not-equal clause, so the view holds only the month's entries in kept categories.
    const QStringList scored = SummaryCategoryOrder(ctx.db.categories, true, false);
    QList<Predicate> parts{Predicate::Eq(FieldName::CompDate, month)};
    for (const QString& name : SummaryCategoryOrder(ctx.db.categories, false, false))
        if (!scored.contains(name))
            parts << Predicate::Ne(FieldName::Category, name);
    TableWalk walk(entries);
    entries.SetView(Predicate::And(parts), QString());
    const int mark = entries.FieldIndex(FieldName::Mark);
    // One entry without a mark is enough. An empty view gives false.
    for (int r = 0; r < entries.RecordCount(); ++r)
        if (entries.GetValue(r, mark).IsNull())
            return true;
    return false;
}
} // namespace

CompStatsStart StartCompStats(AppContext& ctx) {
    CompStatsStart out;
    Ui& ui = ctx.ui;
    // The reset comes before the checks so they see the month's entries. Only the exits after the
    // checks reset again.
    ResetToMonthView(ctx);
    if (!ctx.db.entries.IsDefined() || ctx.db.entries.IsEmpty()) {
        ui.ShowMessage(QStringLiteral("No entries found - please select a month with entries."));
        return out;
    }
    const QDate month = ctx.state.entryFilter.month;
    if (!month.isValid()) {
        ui.ShowMessage(
            QStringLiteral("Unable to encode date using the selected values - please verify and try again."));
        return out;
    }
    // The filter's month is used as its first day, both in the question and in the unscored test.
    const QDate first(month.year(), month.month(), 1);
    if (!ui.AskYesNo(QStringLiteral("Is the selected Date: \"") + LongMonthText(first) +
                         QStringLiteral("\", the correct date to be used when viewing the montly stats?"),
                     QStringLiteral("Confirm Entry Date"))) {
        ResetToMonthView(ctx);
        return out;
    }
    if (MonthHasUnscored(ctx, first)) {
        ui.ShowMessage(
            QStringLiteral("One or more entries do(es) not have scores - please capture scores for "
                           "all entries for the selected month."));
    } else {
        // No is the default button of the trend question.
        out.trendLine = ui.AskYesNo(
            QStringLiteral("Do you want to include the Trendline for the yearly score distribution?"),
            QStringLiteral("Include Trendline"), MsgButton::No);
        out.show = true;
    }
    ResetToMonthView(ctx);
    return out;
}

bool StatsMonthStep(AppContext& ctx, int step, bool wheel) {
    // A positive step moves forward; zero or a negative step moves back. A key always repaints,
    // even when the month did not change.
    const bool changed = DateFilterMove(ctx, step > 0);
    return changed || !wheel;
}
