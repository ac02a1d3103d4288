#pragma once

#include <QString>

#include <utility>

// Walks a line from the left, cell by cell (the score import and the score verification). A value is the
// text up to the next comma; the text up to and including that comma is then used up. Quotes mean
// nothing here: readers that fold quotes do so before scanning.
class CommaScanner {
public:
    explicit CommaScanner(QString line) : line_(std::move(line)) {}

    // The next cell, untrimmed. Without a further comma the rest of the line is the last cell; once the
    // line is used up, every further cell is empty.
    QString Next() { return NextUpTo(QLatin1Char(',')); }

    // The text up to the next separator, which is used up with it (the rest of the line when none).
    QString NextUpTo(QChar separator);

    // Moves past the first occurrence of marker in what is left; false (and nothing used) when absent.
    bool SkipPast(const QString& marker);

    // What is left of the line.
    QString Rest() const { return line_.mid(pos_); }
    bool AtEnd() const { return pos_ >= line_.size(); }

private:
    QString line_;
    qsizetype pos_ = 0;
};
