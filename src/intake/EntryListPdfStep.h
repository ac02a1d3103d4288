#pragma once

#include <QDate>
#include <QString>

class AppContext;

// The judge's list of the month's entries ("EntryList.pdf" in the judge folder), made at the end of adding
// entries, with the scores once some entry of the month has one. A failure is shown and logged and
// returns false; it never undoes what was added.
bool CreateEntryListPdf(AppContext& ctx, const QDate& compDate, const QString& subject, const QString& path);
