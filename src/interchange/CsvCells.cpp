/*
 * Builds and reads back the cell forms of the comma-separated files: the ="..." guard, plain
 * double quotes, the apostrophe formula guard and escaped cells. CsvLine collects cells from left
 * to right, with Separate putting a comma before every cell but the first, and each adder writes
 * one of these forms.
 */
#include "interchange/CsvCells.h"

#include "interchange/CsvTrim.h"

QString GuardedCell(const QString& value) {
    return QStringLiteral("=\"") + value + QLatin1Char('"');
}

QString QuotedCell(const QString& value) {
    // Quotes already inside the value are not doubled here; Cell does that.
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString ReadGuardedCell(const QString& cell) {
    QString v = CsvTrim(cell);
    if (!v.isEmpty() && v.startsWith(QLatin1Char('=')))
        v.remove(0, 1);
    // ="0412" loses its "=" and both quotes and gives 0412; a plain "abc" loses its quotes too.
    if (!v.isEmpty() && v.startsWith(QLatin1Char('"')))
        v.remove(0, 1);
    if (!v.isEmpty() && v.endsWith(QLatin1Char('"')))
        v.chop(1);
    return v;
}

namespace {
bool StartsFormula(const QString& value) {
    if (value.isEmpty())
        return false;
    static const QString starts = QStringLiteral("=+-@\t\r'");
    return starts.contains(value.front());
}
} // namespace

QString SpreadsheetText(const QString& value) {
    return StartsFormula(value) ? QLatin1Char('\'') + value : value;
}

QString ReadSpreadsheetText(const QString& cell) {
    // "''x" gives "'x", while "'abc" stays as it is, because abc would not start a formula and so
    // was written with no guard.
    if (cell.startsWith(QLatin1Char('\'')) && StartsFormula(cell.mid(1)))
        return cell.mid(1);
    return cell;
}

QString QuotedLine(const QStringList& cells) {
    CsvLine line;
    for (const QString& c : cells)
        line.Quoted(c);
    return line.Text();
}

void CsvLine::Separate() {
    if (!first_)
        text_ += QLatin1Char(',');
    first_ = false;
}

CsvLine& CsvLine::Plain(const QString& value) {
    Separate();
    text_ += value;
    return *this;
}

CsvLine& CsvLine::Cell(const QString& value) {
    // A value such as say "hi", ok is written as "say ""hi"", ok".
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')))
        return Plain(value);
    QString doubled = value;
    doubled.replace(QLatin1String("\""), QLatin1String("\"\""));
    return Quoted(doubled);
}

CsvLine& CsvLine::SheetCell(const QString& value) {
    return Cell(SpreadsheetText(value));
}

CsvLine& CsvLine::Number(qint64 value) {
    Separate();
    text_ += QString::number(value);
    return *this;
}

CsvLine& CsvLine::Guarded(const QString& value) {
    Separate();
    text_ += GuardedCell(value);
    return *this;
}

CsvLine& CsvLine::Quoted(const QString& value) {
    Separate();
    text_ += QuotedCell(value);
    return *this;
}

CsvLine& CsvLine::Raw(const QString& cells) {
    // The given text gets at most one leading comma; commas inside it pass as they stand.
    return Plain(cells);
}
