#include "intake/EntryListPdfStep.h"

void CreateEntryListPdf(AppContext& ctx, const QDate& compDate, const QString& subject, const QString& path) {
    (void)ctx;
    (void)compDate;
    (void)subject;
    (void)path;
}
