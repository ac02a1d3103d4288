#include "interchange/FoldQuotedCsvLine.h"

#include "interchange/CsvTrim.h"

namespace {

bool IsBlank(QChar c) {
    return c.unicode() <= 0x20;
}

// Where the quoted cell opening at `open` ends: the index of its closing quote, or -1 when it has none.
// The value goes to `value`.
qsizetype ClosingQuote(QStringView line, qsizetype open, QString& value) {
    const QChar quote = QLatin1Char('"');
    const qsizetype n = line.size();
    value.clear();
    for (qsizetype i = open + 1; i < n; ++i) {
        const QChar c = line.at(i);
        if (c != quote) {
            value += c;
            continue;
        }
        if (i + 1 < n && line.at(i + 1) == quote) {
            value += quote;
            ++i;
            continue;
        }
        qsizetype after = i + 1;
        while (after < n && IsBlank(line.at(after)))
            ++after;
        if (after == n || line.at(after) == QLatin1Char(','))
            return i;
        value += c; // a quote inside the text, not doubled
    }
    return -1;
}

} // namespace

int FoldQuotedCsvLine(const QString& line, QStringList& values) {
    values.clear();
    const qsizetype n = line.size();
    qsizetype pos = 0;
    QString quoted;
    for (;;) {
        qsizetype start = pos;
        while (start < n && IsBlank(line.at(start)))
            ++start;
        qsizetype next = -1; // the comma after this cell, -1 at the end of the line
        if (start < n && line.at(start) == QLatin1Char('"')) {
            const qsizetype close = ClosingQuote(line, start, quoted);
            if (close >= 0) {
                const QString value = CsvTrim(quoted);
                next = line.indexOf(QLatin1Char(','), close + 1);
                values.append(value);
                if (next < 0)
                    break;
                pos = next + 1;
                continue;
            }
            ++start; // no closing quote: the cell is read without its opening quote
        }
        next = line.indexOf(QLatin1Char(','), start);
        const QString value = CsvTrim(QStringView(line).mid(start, next < 0 ? n - start : next - start));
        if (next < 0) {
            // An empty last cell is dropped.
            if (!value.isEmpty())
                values.append(value);
            break;
        }
        values.append(value);
        pos = next + 1;
    }
    return static_cast<int>(values.size());
}
