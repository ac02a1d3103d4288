/*
 * Makes the judge's entry list PDF, with scores once MonthHasScores finds some for the month.
 */
#include "intake/EntryListPdfStep.h"

#include "reports/EntriesPdf.h"

bool CreateEntryListPdf(AppContext& ctx, const QDate& compDate, const QString& subject, const QString& path) {
    return CreateJudgePDF(ctx, path, compDate, subject, MonthHasScores(ctx, compDate));
}
