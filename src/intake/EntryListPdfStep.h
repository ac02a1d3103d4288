#pragma once

#include <QDate>
#include <QString>

class AppContext;

// The judge's list of the month's entries ("EntryList.pdf" in the judge folder), made at the end of adding
// entries. The document itself comes with the entries PDF; until then this step writes nothing.
void CreateEntryListPdf(AppContext& ctx, const QDate& compDate, const QString& subject, const QString& path);
