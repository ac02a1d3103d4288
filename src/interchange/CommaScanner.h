#pragma once

#include <QString>

#include <optional>
#include <utility>

// Walks a line from the left, cell by cell (the score import and the score verification). A value is the
// text up to the next comma; the text up to and including that comma is then used up. Quotes mean
// nothing to Next(): readers that fold quotes do so before scanning, or read with NextCell().
class CommaScanner {
public:
    explicit CommaScanner(QString line) : line_(std::move(line)) {}

    // The next cell, untrimmed. Without a further comma the rest of the line is the last cell; once the
    // line is used up, every further cell is empty.
    QString Next() { return NextUpTo(QLatin1Char(',')); }

    // The text up to the next separator, which is used up with it (the rest of the line when none).
    QString NextUpTo(QChar separator);

    // The next cell of a file whose writer encloses a value holding a comma or a double quote in double
    // quotes, doubling the quotes inside (CsvLine::Cell). Such a cell comes back without its quotes; a
    // cell with no closing quote, or with text after it, is read as Next() reads it.
    QString NextCell();

    // The rest of the line as its last cell: decoded when it is exactly one quoted cell, else Rest().
    QString RestCell() const;

    // Moves past the first occurrence of marker in what is left; false (and nothing used) when absent.
    bool SkipPast(const QString& marker);

    // What is left of the line.
    QString Rest() const { return line_.mid(pos_); }
    bool AtEnd() const { return pos_ >= line_.size(); }

private:
    struct QuotedCell {
        QString value;
        qsizetype end = 0; // just past the cell's comma, or the line's end
        bool last = false; // no comma followed
    };
    // The quoted cell starting at `from` (after characters at or below U+0020); none when the text there
    // is not one well-formed quoted cell.
    std::optional<QuotedCell> QuotedAt(qsizetype from) const;

    QString line_;
    qsizetype pos_ = 0;
};
