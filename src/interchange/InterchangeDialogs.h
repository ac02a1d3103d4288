#pragma once

#include "interchange/InterchangeFileChoice.h"

#include <QDate>
#include <QLocale>

// The filter lists of the file dialogs, verbatim.
inline const QString kCsvFileFilter =
    QStringLiteral("Comma separated files|*.csv|Text files|*.txt|All files|*.*");
// The second pattern of the first entry has no dot; the website names its files that way.
inline const QString kWebsiteExportFilter =
    QStringLiteral("QPC website export (HTML)|*.xls;*php|Comma separated files|*.csv|All files|*.*");
inline const QString kTextFileFilter = QStringLiteral("Text files|*.txt|All files|*.*");
inline const QString kZipFileFilter = QStringLiteral("PKZIP Compressed files|*.zip|All files|*.*");
inline const QString kReportCsvFilter = QStringLiteral("Comma Delimited files|*.csv|All files|*.*");

// The dialog settings of each import and export. Months and days go into titles and names in the file
// patterns; month names come from the locale.
InterchangeDialog MemberExportDialog(const QDate& today);
InterchangeDialog MemberImportDialog();
InterchangeDialog MemberListExportDialog();
InterchangeDialog CompetitionDataExportDialog(const QDate& month, const QLocale& locale = QLocale::system());
InterchangeDialog ScoreImportDialog();
InterchangeDialog MemberUpdateDialog();
InterchangeDialog ScoreVerificationDialog();
// The default name is built from the filters in force by the caller.
InterchangeDialog FilteredEntriesExportDialog(const QString& defaultName);
InterchangeDialog SalonExportDialog();
InterchangeDialog SalonImportDialog();
InterchangeDialog InterclubExportDialog(const QDate& today);
InterchangeDialog WebExportDialog(const QDate& month, const QLocale& locale = QLocale::system());
