/*
 * Pairs each CSV writer with its reader: guarded =\"...\" cells, quoted cells, the CsvLine
 * builder, the spreadsheet formula guard, locale numbers and dates. Each value written and read
 * back must come out unchanged. The exact text is pinned so that file contents stay stable from
 * run to run. Fixed English and German locales keep decimal separators and month names independent
 * of the machine's settings.
 */
#include "interchange/CsvCells.h"
#include "interchange/CsvValues.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Fixed locales rather than the system one, so the decimal separator and the month names are known
// in advance: English writes 7.900 and German 7,900.
const QLocale kEnglish(QLocale::English, QLocale::UnitedKingdom);
const QLocale kGerman(QLocale::German, QLocale::Germany);

TEST(CsvCells, GuardedQuotedAndPlainCells) {
    // GuardedCell wraps the value as a =\"...\" formula that yields the text, so the cell reads as
    // text with its leading zero. An empty value still gets the guard.
    EXPECT_EQ(GuardedCell(QStringLiteral("0821234567")), QStringLiteral("=\"0821234567\""));
    EXPECT_EQ(GuardedCell(QString()), QStringLiteral("=\"\""));
    EXPECT_EQ(QuotedCell(QStringLiteral("Smith, John")), QStringLiteral("\"Smith, John\""));
    // QuotedLine encloses every cell, empty ones too, and joins them with commas. An empty list
    // gives an empty line, not a pair of quotes.
    EXPECT_EQ(QuotedLine({QStringLiteral("Total"), QStringLiteral("12"), QString()}),
              QStringLiteral("\"Total\",\"12\",\"\""));
    EXPECT_EQ(QuotedLine({}), QString());
}

TEST(CsvCells, MemberWithoutPhonesOrBirthdayGetsEmptyGuards) {
    // One cell per builder call, in the order of the calls. An empty phone and an unset birthday
    // each still take a =\"\" cell, so the columns behind them keep their places.
    const QString line = CsvLine()
                             .Number(12)
                             .Plain(QStringLiteral("Smith"))
                             .Guarded(QString())
                             .Guarded(QString())
                             .Plain(QStringLiteral("5 Star"))
                             .Raw(GuardedDateCell(QDate(), CsvDateFormat::DayMonth, kEnglish))
                             .Quoted(QStringLiteral("Smith, John"));
    EXPECT_EQ(line, QStringLiteral("12,Smith,=\"\",=\"\",5 Star,=\"\",\"Smith, John\""));
    // Cells are joined, not terminated: no cells give an empty line, and two empty cells give a
    // single comma.
    EXPECT_EQ(CsvLine().Text(), QString());
    EXPECT_EQ(CsvLine().Plain(QString()).Plain(QString()).Text(), QStringLiteral(","));
}

TEST(CsvCells, ValuesGoInAsTheyStand) {
    // No escaping: a comma in a plain value shifts the cells behind it for a reader.
    EXPECT_EQ(CsvLine().Plain(QStringLiteral("a,b")).Plain(QStringLiteral("c\"d")).Text(),
              QStringLiteral("a,b,c\"d"));
}

// Only a value holding a comma or a quote is enclosed, so every other line is written as before.
TEST(CsvCells, CellsQuoteOnlyWhatWouldBreakTheLine) {
    // Cell encloses only the first two values, because of the comma and the quotes, and doubles
    // each inner quote. Accented letters, an empty value and outer blanks go in as they stand.
    const QString line = CsvLine()
                             .Cell(QStringLiteral("Smith, J"))
                             .Cell(QStringLiteral("Ann \"Bo\" Lee"))
                             .Cell(QStringLiteral("Zoë Jüdge"))
                             .Cell(QString())
                             .Cell(QStringLiteral(" Gold "))
                             .Text();
    EXPECT_EQ(line, QStringLiteral("\"Smith, J\",\"Ann \"\"Bo\"\" Lee\",Zoë Jüdge,, Gold "));
}

// The spreadsheet's formula guard: a leading apostrophe for what a spreadsheet would run, one more for a
// text that already starts with one; reading takes exactly one off, so every text comes back.
TEST(CsvCells, FormulaGuardAndItsReading) {
    // Each pair is a stored value and its written cell, and the loop checks both directions. Only
    // a leading =, +, -, @, tab or CR gets an apostrophe, and a leading apostrophe gets a second
    // one. A blank before = or an = later in the text is left alone.
    const std::pair<QString, QString> cases[] = {
        {"=2+5", "'=2+5"},
        {"+27821234567", "'+27821234567"},
        {"-Sun", "'-Sun"},
        {"@home", "'@home"},
        {"\tx", "'\tx"},
        {"\rx", "'\rx"},
        {"'quoted", "''quoted"},
        {"''", "'''"},
        {"Smith", "Smith"},
        {"a=b", "a=b"},
        {"", ""},
        {" =x", " =x"},
    };
    for (const auto& [value, written] : cases) {
        EXPECT_EQ(SpreadsheetText(value), written) << value.toStdString();
        EXPECT_EQ(ReadSpreadsheetText(written), value) << value.toStdString();
    }
    // A cell a spreadsheet would read as text in any case is taken as it stands.
    EXPECT_EQ(ReadSpreadsheetText("'abc"), "'abc");
    // SheetCell guards first and quotes second. The guarded HYPERLINK formula still holds commas
    // and quotes, so it is enclosed with its quotes doubled, while '=1 needs no quotes.
    EXPECT_EQ(CsvLine().SheetCell("=HYPERLINK(\"x\",\"y\")").SheetCell("=1").Text(),
              "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\",'=1");
}

TEST(CsvCells, ReadingAGuardedCell) {
    // ReadGuardedCell trims the cell, takes off one leading =, and then one leading quote and one
    // trailing quote, each where present. So ==\"a\" loses only its first = and its last quote,
    // giving =\"a.
    const std::pair<QString, QString> cases[] = {
        {"=\"0821234567\"", "0821234567"},
        {" =\"x y\" ", "x y"},
        {"=\"\"", ""},
        {"=\"", ""},
        {"=", ""},
        {"\"\"", ""},
        {"plain", "plain"},
        {"=\"open", "open"},
        {"close\"", "close"},
        {"", ""},
        {"==\"a\"", "=\"a"},
    };
    for (const auto& [cell, expected] : cases)
        EXPECT_EQ(ReadGuardedCell(cell), expected) << cell.toStdString();
}

TEST(CsvValues, DecimalsUseTheLocaleSeparatorAndNoGrouping) {
    // Always three decimals, the locale's separator and no grouping, so 12345.6789 rounds to
    // 12345.679 with no comma to split an English line.
    EXPECT_EQ(LocaleDecimalText(7.9, kEnglish), QStringLiteral("7.900"));
    EXPECT_EQ(LocaleDecimalText(7.9, kGerman), QStringLiteral("7,900"));
    EXPECT_EQ(LocaleDecimalText(12345.6789, kEnglish), QStringLiteral("12345.679"));
    EXPECT_EQ(LocaleDecimalText(0.0, kEnglish), QStringLiteral("0.000"));
    // -0.0001 rounds to zero and is written without a minus sign. NaN is written as 0.000 rather
    // than as text.
    EXPECT_EQ(LocaleDecimalText(-0.0001, kEnglish), QStringLiteral("0.000"));
    EXPECT_EQ(LocaleDecimalText(-2.5, kGerman), QStringLiteral("-2,500"));
    EXPECT_EQ(LocaleDecimalText(std::nan(""), kEnglish), QStringLiteral("0.000"));
}

TEST(CsvValues, ReadingNumbers) {
    bool ok = false;
    // Blanks around the number are allowed, and leading zeros are read as decimal, so 0821234567
    // becomes 821234567.
    EXPECT_EQ(ReadWholeNumber(QStringLiteral(" 42 "), &ok), 42);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ReadWholeNumber(QStringLiteral("-5")), -5);
    EXPECT_EQ(ReadWholeNumber(QStringLiteral("0821234567")), 821234567);
    // Each refused text gives 0 with ok false: empty text, trailing letters, a lone sign, an inner
    // blank, a hex prefix, too many digits and the final non-ASCII bytes.
    for (const char* bad : {"", "4x", "+", "1 2", "0x1F", "99999999999999999999", "\xC2\xB2"}) {
        EXPECT_EQ(ReadWholeNumber(QString::fromUtf8(bad), &ok), 0) << bad;
        EXPECT_FALSE(ok) << bad;
    }

    EXPECT_DOUBLE_EQ(ReadDecimal(QStringLiteral("7.9"), kEnglish), 7.9);
    EXPECT_DOUBLE_EQ(ReadDecimal(QStringLiteral(" 7,9 "), kGerman), 7.9);
    // Only the locale's own separator counts, so in English 7,9 fails rather than having its comma
    // dropped as grouping.
    EXPECT_EQ(ReadDecimal(QStringLiteral("7,9"), kEnglish, &ok), 0.0); // never 79
    EXPECT_FALSE(ok);
    // Infinity, NaN and an overflowing exponent are refused like any other text, so only finite
    // values come back.
    for (const char* bad : {"", "abc", "inf", "nan", "1e999"}) {
        EXPECT_EQ(ReadDecimal(QString::fromLatin1(bad), kEnglish, &ok), 0.0) << bad;
        EXPECT_FALSE(ok) << bad;
    }

    // TruncateToInt drops the fraction toward zero (7.9 gives 7, -7.9 gives -7), clamps
    // out-of-range values to the int limits and turns NaN into 0.
    EXPECT_EQ(TruncateToInt(ReadDecimal(QStringLiteral("7.9"), kEnglish)), 7);
    EXPECT_EQ(TruncateToInt(-7.9), -7);
    EXPECT_EQ(TruncateToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncateToInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
}

struct DateCase {
    QDate date;
    CsvDateFormat format;
    QString english;
};

TEST(CsvValues, DatePatterns) {
    const DateCase cases[] = {
        {QDate(2026, 3, 1), CsvDateFormat::MonthYear, "Mar 2026"},
        {QDate(2012, 3, 5), CsvDateFormat::DayMonth, "05 March"},
        {QDate(2024, 11, 9), CsvDateFormat::YearMonthDay, "20241109"},
        {QDate(2026, 3, 15), CsvDateFormat::YearMonth, "202603"},
        {QDate(1900, 1, 2), CsvDateFormat::YearMonthDay, "19000102"},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(CsvDateText(c.date, c.format, kEnglish), c.english);
        // MonthYear and YearMonth carry no day, so reading them back gives the first of the month.
        // DayMonth carries no year, so the year passed in supplies it.
        EXPECT_EQ(ReadCsvDate(c.english, c.format, kEnglish, c.date.year()),
                  c.format == CsvDateFormat::MonthYear || c.format == CsvDateFormat::YearMonth
                      ? QDate(c.date.year(), c.date.month(), 1)
                      : c.date)
            << c.english.toStdString();
    }
}

TEST(CsvValues, MonthNamesComeFromTheLocale) {
    // The month name comes from the locale, so March is written März in German. The day keeps two
    // digits.
    EXPECT_EQ(CsvDateText(QDate(2012, 3, 5), CsvDateFormat::DayMonth, kGerman),
              QStringLiteral("05 M\u00e4rz"));
    const QString month = CsvDateText(QDate(2026, 10, 1), CsvDateFormat::MonthYear, kGerman);
    // The expected text is built from the locale's short standalone month name, and reading it
    // back gives the first of October.
    EXPECT_EQ(month, kGerman.standaloneMonthName(10, QLocale::ShortFormat) + QStringLiteral(" 2026"));
    EXPECT_EQ(ReadCsvDate(month, CsvDateFormat::MonthYear, kGerman), QDate(2026, 10, 1));
    // Reading ignores letter case, so mÄrz matches März. With no year given, a DayMonth date falls
    // in 2012.
    EXPECT_EQ(ReadCsvDate(QStringLiteral("05 m\u00c4rz"), CsvDateFormat::DayMonth, kGerman),
              QDate(2012, 3, 5));
    // Numeric patterns do not depend on the locale.
    EXPECT_EQ(CsvDateText(QDate(2026, 3, 1), CsvDateFormat::YearMonth, kGerman), QStringLiteral("202603"));
}

TEST(CsvValues, UnsetDatesAreEmptyOrEmptyGuards) {
    // An invalid date and any date up to 30 December 1899 count as unset. They write an empty
    // string, or an empty guard in a guarded cell.
    for (const QDate& unset : {QDate(), QDate(1899, 12, 30), QDate(1800, 1, 1), QDate(2026, 2, 30)}) {
        EXPECT_TRUE(IsUnsetDate(unset));
        EXPECT_EQ(CsvDateText(unset, CsvDateFormat::MonthYear, kEnglish), QString());
        EXPECT_EQ(GuardedDateCell(unset, CsvDateFormat::DayMonth, kEnglish), QStringLiteral("=\"\""));
    }
    EXPECT_FALSE(IsUnsetDate(QDate(1899, 12, 31)));
    EXPECT_EQ(GuardedDateCell(QDate(2025, 7, 1), CsvDateFormat::MonthYear, kEnglish),
              QStringLiteral("=\"Jul 2025\""));
}

TEST(CsvValues, DatesThatDoNotExistAreNotRead) {
    // A day that the month does not have is refused rather than moved to another date.
    EXPECT_FALSE(ReadCsvDate(QStringLiteral("31 April"), CsvDateFormat::DayMonth, kEnglish).isValid());
    // Without a year, DayMonth reads into 2012, a leap year, so 29 February is accepted.
    EXPECT_EQ(ReadCsvDate(QStringLiteral("29 February"), CsvDateFormat::DayMonth, kEnglish),
              QDate(2012, 2, 29));
    // Each text is refused under all four formats: partial dates, unknown month names, a bad day,
    // a two-digit year, wrong digit counts, separators and month 13.
    for (const char* bad : {"", "March", "5 Smarch", "x March", "123 March", "Mar 26", "2024130", "20241301",
                            "2024-1-01", "202413"}) {
        EXPECT_FALSE(ReadCsvDate(QString::fromLatin1(bad), CsvDateFormat::DayMonth, kEnglish).isValid())
            << bad;
        EXPECT_FALSE(ReadCsvDate(QString::fromLatin1(bad), CsvDateFormat::MonthYear, kEnglish).isValid())
            << bad;
        EXPECT_FALSE(ReadCsvDate(QString::fromLatin1(bad), CsvDateFormat::YearMonthDay, kEnglish).isValid())
            << bad;
        EXPECT_FALSE(ReadCsvDate(QString::fromLatin1(bad), CsvDateFormat::YearMonth, kEnglish).isValid())
            << bad;
    }
}

} // namespace
