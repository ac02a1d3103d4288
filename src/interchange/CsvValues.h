#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Numbers and dates as the comma-separated files write and read them. Month names come from the locale
// (the system's by default); tests pass one of their own.

// "#0.000" with the locale's decimal separator and no thousands separators (reports only).
QString LocaleDecimalText(double value, const QLocale& locale = QLocale::system());

// A whole number written as text: trimmed, optional sign, decimal digits only. 0 when unreadable.
qint64 ReadWholeNumber(const QString& text, bool* ok = nullptr);

// A decimal number in the locale's notation (its decimal separator; thousands separators are refused so
// that "7,9" never reads as 79). 0 when unreadable, infinite or not a number.
double ReadDecimal(const QString& text, const QLocale& locale = QLocale::system(), bool* ok = nullptr);

// Toward zero, kept within the range of int.
int TruncateToInt(double value);

// The fixed date patterns of the files.
enum class CsvDateFormat {
    MonthYear,    // "MMM YYYY": abbreviated month name, four-digit year (a competition month)
    DayMonth,     // "DD MMMM": two-digit day, full month name (a birthday, which has no year)
    YearMonthDay, // "YYYYMMDD" (salon dates)
    YearMonth,    // "YYYYMM" (in file names)
};

// A date is unset when it is null, invalid, or at or before the zero date 30 December 1899.
bool IsUnsetDate(const QDate& date);

// The date in the pattern; empty when the date is unset.
QString CsvDateText(const QDate& date, CsvDateFormat format, const QLocale& locale = QLocale::system());

// The date as a guarded cell; ="" when it is unset.
QString GuardedDateCell(const QDate& date, CsvDateFormat format, const QLocale& locale = QLocale::system());

// Reads a date written in the pattern (month names of the locale, short or full, without regard to case).
// DayMonth dates take the given year. A null date when the text does not hold a real date.
QDate ReadCsvDate(const QString& text, CsvDateFormat format, const QLocale& locale = QLocale::system(),
                  int year = 2012);
