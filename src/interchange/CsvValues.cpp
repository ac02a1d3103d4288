/*
 * Converts numbers and dates between their values and the text of the comma-separated files.
 * Readers trim with CsvTrim first, report success through an optional flag, and give 0 or a null
 * date on failure. Writers turn an unset date into an empty text. The private helpers pad numbers
 * with zeros, test for plain ASCII digits, and match month names of the given locale in long or
 * short form, standalone or in context.
 */
#include "interchange/CsvValues.h"

#include "interchange/CsvTrim.h"

#include <cmath>
#include <limits>

namespace {

// Pads to at least width digits but never cuts, so a five-digit year stays five digits.
QString Padded(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// An empty text fails, so an empty cell never counts as a number or a date part.
bool IsDigits(const QString& s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// 1 to 12 for a month name of the locale, 0 when the text names none.
int MonthFromName(const QString& name, const QLocale& locale) {
    for (int m = 1; m <= 12; ++m) {
        // Both the in-context and the standalone names are tried, because some locales inflect a
        // month name inside a date differently from the name standing alone.
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            if (name.compare(locale.monthName(m, type), Qt::CaseInsensitive) == 0 ||
                name.compare(locale.standaloneMonthName(m, type), Qt::CaseInsensitive) == 0)
                return m;
        }
    }
    return 0;
}

} // namespace

QString LocaleDecimalText(double value, const QLocale& locale) {
    if (!std::isfinite(value))
        value = 0;
    // Rounding a tiny negative such as -0.0004 to three decimals gives "-0.000", whose sign is
    // dropped so that zero never shows as negative.
    QString s = QString::number(value, 'f', 3);
    if (s == QLatin1String("-0.000"))
        s.remove(0, 1);
    // Only the '.' from QString::number is swapped, so 1234.5 in a locale with a comma decimal
    // becomes "1234,500".
    return s.replace(QLatin1Char('.'), locale.decimalPoint());
}

qint64 ReadWholeNumber(const QString& text, bool* ok) {
    const QString t = CsvTrim(text);
    // The sign is stripped only for the digit test; toLongLong still parses the trimmed text with
    // its sign, and a value past the qint64 range sets good to false.
    QString digits = t;
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
        digits.remove(0, 1);
    bool good = IsDigits(digits);
    qint64 value = good ? t.toLongLong(&good, 10) : 0;
    if (!good)
        value = 0;
    if (ok)
        *ok = good;
    return value;
}

double ReadDecimal(const QString& text, const QLocale& locale, bool* ok) {
    QLocale l = locale;
    // The refusal is added to the options the caller's locale already has, on a copy, so the
    // locale passed in is unchanged.
    l.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool good = false;
    double value = l.toDouble(CsvTrim(text), &good);
    // An infinite or NaN result counts as unreadable, the same as a parse failure.
    if (!good || !std::isfinite(value)) {
        good = false;
        value = 0;
    }
    if (ok)
        *ok = good;
    return value;
}

int TruncateToInt(double value) {
    if (std::isnan(value))
        return 0;
    // The clamp compares after truncation, so anything at or beyond the int limits saturates
    // instead of overflowing the cast.
    const double t = std::trunc(value);
    if (t >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

bool IsUnsetDate(const QDate& date) {
    return !date.isValid() || date <= QDate(1899, 12, 30);
}

QString CsvDateText(const QDate& date, CsvDateFormat format, const QLocale& locale) {
    if (IsUnsetDate(date))
        return {};
    switch (format) {
    // MonthYear writes the standalone short month name and DayMonth the in-context long name;
    // ReadCsvDate accepts all four forms, so either one reads back.
    case CsvDateFormat::MonthYear:
        return locale.standaloneMonthName(date.month(), QLocale::ShortFormat) + QLatin1Char(' ') +
               Padded(date.year(), 4);
    case CsvDateFormat::DayMonth:
        return Padded(date.day(), 2) + QLatin1Char(' ') + locale.monthName(date.month(), QLocale::LongFormat);
    case CsvDateFormat::YearMonthDay:
        // These patterns have no separators: year 987, month 3, day 5 gives "09870305".
        return Padded(date.year(), 4) + Padded(date.month(), 2) + Padded(date.day(), 2);
    case CsvDateFormat::YearMonth:
        return Padded(date.year(), 4) + Padded(date.month(), 2);
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QString GuardedDateCell(const QDate& date, CsvDateFormat format, const QLocale& locale) {
    // The date goes inside a ="…" formula, which a spreadsheet shows as literal text instead of
    // reinterpreting it as a date or number.
    return QStringLiteral("=\"") + CsvDateText(date, format, locale) + QLatin1Char('"');
}

QDate ReadCsvDate(const QString& text, CsvDateFormat format, const QLocale& locale, int year) {
    const QString t = CsvTrim(text);
    switch (format) {
    case CsvDateFormat::MonthYear:
    case CsvDateFormat::DayMonth: {
        // Splits at the first space only; both parts are trimmed again, so extra blanks between
        // them are allowed.
        const qsizetype space = t.indexOf(QLatin1Char(' '));
        if (space < 0)
            return {};
        const QString first = CsvTrim(QStringView(t).left(space));
        const QString second = CsvTrim(QStringView(t).mid(space + 1));
        if (format == CsvDateFormat::MonthYear) {
            const int m = MonthFromName(first, locale);
            // The year must be exactly four digits, and the date is the first day of the named
            // month.
            if (m == 0 || second.size() != 4 || !IsDigits(second))
                return {};
            return QDate(second.toInt(), m, 1);
        }
        const int m = MonthFromName(second, locale);
        // The day may be one or two digits; a day the month lacks, such as 31 with April, makes
        // QDate invalid, and with the default year 2012 (a leap year) 29 with February is
        // accepted.
        if (m == 0 || first.size() > 2 || !IsDigits(first))
            return {};
        return QDate(year, m, first.toInt());
    }
    case CsvDateFormat::YearMonthDay:
        // Month and day ranges are left to QDate, so "09871340" gives an invalid date.
        if (t.size() != 8 || !IsDigits(t))
            return {};
        return QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    case CsvDateFormat::YearMonth:
        if (t.size() != 6 || !IsDigits(t))
            return {};
        // Gives the first day of the month, like MonthYear.
        return QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), 1);
    }
    return {};
}
