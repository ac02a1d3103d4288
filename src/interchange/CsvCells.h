#pragma once

#include <QString>
#include <QStringList>

// Cells of the comma-separated files. Plain values go in as they stand: there is no escaping of commas,
// quotes or line breaks, so a value holding a comma shifts the cells behind it for a reader, except in a
// quoted cell or one written with CsvLine::Cell. Each writer agrees with its own counterpart reader.

// The spreadsheet text guard: ="value". A spreadsheet shows the bare text and does not turn a telephone
// number or a date into a number or a date of its own. An empty value gives ="".
QString GuardedCell(const QString& value);

// A value between two double quotes.
QString QuotedCell(const QString& value);

// Reads a guarded cell back: after trimming, drops a leading "=", then a leading double quote, then a
// trailing double quote, each only while the value is not empty. A plain value comes through trimmed.
QString ReadGuardedCell(const QString& cell);

// The formula guard of files meant to be opened in a spreadsheet (member, filtered entries, salon and
// inter-club files): a text a spreadsheet would run as a formula (beginning with "=", "+", "-", "@", a tab
// or a carriage return) gets a leading apostrophe, the spreadsheet's own mark for "text". A text that
// already begins with an apostrophe gets one more, so that the reader takes exactly one off and every
// value comes back as it was. The score files, which the scoring laptop reads, never carry it.
QString SpreadsheetText(const QString& value);
// The value of a cell written by SpreadsheetText (given unquoted and trimmed).
QString ReadSpreadsheetText(const QString& cell);

// Every cell quoted, cells joined by commas (the report files and the per-category entry lists).
QString QuotedLine(const QStringList& cells);

// A line of cells built from left to right: one comma between cells, none after the last.
class CsvLine {
public:
    CsvLine& Plain(const QString& value);
    // A value as it stands unless it holds a comma or a double quote: then in double quotes, the quotes
    // inside doubled, so that CommaScanner::NextCell reads it back whole.
    CsvLine& Cell(const QString& value);
    // Cell() of the formula-guarded text (SpreadsheetText), for files meant for a spreadsheet.
    CsvLine& SheetCell(const QString& value);
    CsvLine& Number(qint64 value);
    CsvLine& Guarded(const QString& value);
    CsvLine& Quoted(const QString& value);
    // Cells already formed (a header row, a group of cells built elsewhere).
    CsvLine& Raw(const QString& cells);

    const QString& Text() const { return text_; }
    operator QString() const { return text_; }

private:
    void Separate();

    QString text_;
    bool first_ = true;
};
