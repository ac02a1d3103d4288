/*
 * Gives each import and export its file dialog settings: kind, title, filter list, default
 * extension, proposed name, and the key under which the last folder is remembered. Make fills
 * those six fields and leaves the other fields of InterchangeDialog at their defaults. Only
 * InterclubExportDialog changes more: its folder section and the default answer to replacing a
 * file. Titles use locale month names, while proposed names use the digit-only date patterns, so
 * file names do not change with the locale.
 */
#include "interchange/InterchangeDialogs.h"

#include "interchange/CsvValues.h"

namespace {

InterchangeDialog Make(FileDialogKind kind, const QString& title, const QString& filter, const QString& ext,
                       const QString& name, const QString& key) {
    InterchangeDialog d;
    d.kind = kind;
    d.title = title;
    d.filter = filter;
    d.defaultExt = ext;
    d.defaultName = name;
    d.folderKey = key;
    return d;
}

const auto Open = FileDialogKind::Open;
const auto Save = FileDialogKind::Save;

} // namespace

InterchangeDialog MemberExportDialog(const QDate& today) {
    // The name holds the day in YearMonthDay form, so day 5 of month 3 of year 987 proposes
    // "Member Data 09870305.csv".
    return Make(Save, QStringLiteral("Member Export"), kCsvFileFilter, QStringLiteral("csv"),
                QStringLiteral("Member Data ") + CsvDateText(today, CsvDateFormat::YearMonthDay) +
                    QStringLiteral(".csv"),
                QStringLiteral("LastMemExportDir"));
}

InterchangeDialog MemberImportDialog() {
    // Uses the same LastMemExportDir key as the member export, so the import opens where the last
    // export was saved.
    return Make(Open, QStringLiteral("Select .csv file containing exported Member data"), kCsvFileFilter,
                QStringLiteral("csv"), QStringLiteral("Member Data.csv"), QStringLiteral("LastMemExportDir"));
}

InterchangeDialog MemberListExportDialog() {
    return Make(Save, QStringLiteral("Member List Export"), kTextFileFilter, QStringLiteral("txt"),
                QStringLiteral("MemberList.txt"), QStringLiteral("LastMemListExportDir"));
}

InterchangeDialog CompetitionDataExportDialog(const QDate& month, const QLocale& locale) {
    // The title takes the locale's short month name, while the proposed name takes YearMonth
    // digits.
    return Make(Save,
                QStringLiteral("Export Competition data for ") +
                    CsvDateText(month, CsvDateFormat::MonthYear, locale),
                kCsvFileFilter, QStringLiteral("csv"),
                QStringLiteral("Competition Data - ") + CsvDateText(month, CsvDateFormat::YearMonth) +
                    QStringLiteral(".csv"),
                QStringLiteral("LastImpExpScoreDir"));
}

InterchangeDialog ScoreImportDialog() {
    // Uses the same LastImpExpScoreDir key as the competition data export, so both open in one
    // folder.
    return Make(Open, QStringLiteral("Select .csv file containing Score data or Competition Export Data"),
                kCsvFileFilter, QStringLiteral("csv"), QStringLiteral("Competition Data.csv"),
                QStringLiteral("LastImpExpScoreDir"));
}

InterchangeDialog MemberUpdateDialog() {
    // For an open dialog the default extension only helps ChooseInterchangeFile find a typed name
    // that lacks it.
    return Make(Open, QStringLiteral("Select file containing Member data"), kWebsiteExportFilter,
                QStringLiteral("xls"), QStringLiteral("export.members.xls"),
                QStringLiteral("LastMemUpdateDir"));
}

InterchangeDialog ScoreVerificationDialog() {
    return Make(Open, QStringLiteral("Select file containing Score data or Competition Export Data"),
                kWebsiteExportFilter, QStringLiteral("xls"), QStringLiteral("export data.csv"),
                QStringLiteral("LastVerifyScoresDir"));
}

InterchangeDialog FilteredEntriesExportDialog(const QString& defaultName) {
    // The name is passed without an extension; ChooseInterchangeFile adds csv after the choice
    // unless the name already ends in one.
    return Make(Save, QStringLiteral("Filtered Entries Export"), kCsvFileFilter, QStringLiteral("csv"),
                defaultName, QStringLiteral("LastFilteredEntryExportDir"));
}

InterchangeDialog SalonExportDialog() {
    return Make(Save, QStringLiteral("Export Salon data"), kCsvFileFilter, QStringLiteral("csv"),
                QStringLiteral("Salon Data.csv"), QStringLiteral("LastImpExpSalonDir"));
}

InterchangeDialog SalonImportDialog() {
    return Make(Open, QStringLiteral("Select .csv file containing Salon data"), kCsvFileFilter,
                QStringLiteral("csv"), QStringLiteral("Salon Data.csv"),
                QStringLiteral("LastImpExpSalonDir"));
}

InterchangeDialog InterclubExportDialog(const QDate& today) {
    // The extension is given with its dot; BareExtension in ChooseInterchangeFile strips it, so it
    // acts like "csv".
    InterchangeDialog d =
        Make(Save, QStringLiteral("Export Interclub Entries"), kCsvFileFilter, QStringLiteral(".csv"),
             QStringLiteral("Interclub Entries - ") + CsvDateText(today, CsvDateFormat::YearMonth) +
                 QStringLiteral(".csv"),
             QStringLiteral("LastICExportDir"));
    // The remembered folder is read and written in the Interclub section of the settings store.
    d.folderSection = QStringLiteral("Interclub");
    // No is the default answer when the chosen file already exists, so accepting the default keeps
    // the old file.
    d.replaceDefault = MsgButton::No;
    return d;
}

InterchangeDialog WebExportDialog(const QDate& month, const QLocale& locale) {
    // The zip name puts YearMonth digits directly after "WebEx": month 3 of year 987 gives
    // "WebEx098703.zip".
    return Make(Save,
                QStringLiteral("Website Export - Entries for ") +
                    CsvDateText(month, CsvDateFormat::MonthYear, locale),
                kZipFileFilter, QStringLiteral("zip"),
                QStringLiteral("WebEx") + CsvDateText(month, CsvDateFormat::YearMonth) +
                    QStringLiteral(".zip"),
                QStringLiteral("LastWebExportDir"));
}
