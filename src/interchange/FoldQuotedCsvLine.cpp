#include "interchange/FoldQuotedCsvLine.h"

#include "interchange/CsvTrim.h"

namespace {

// Stands for a comma inside a quoted part while the line is cut at the other commas.
const QString kCommaMarker = QStringLiteral("|~~|");

void CutAtCommas(QStringView text, QStringList& values, bool unmark) {
    auto add = [&](QStringView part) {
        QString v = CsvTrim(part);
        if (unmark)
            v.replace(kCommaMarker, QStringLiteral(","));
        values.append(v);
    };
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = text.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            break;
        add(text.mid(start, comma - start));
        start = comma + 1;
    }
    if (!CsvTrim(text.mid(start)).isEmpty())
        add(text.mid(start));
}

} // namespace

int FoldQuotedCsvLine(const QString& line, QStringList& values) {
    values.clear();
    const QChar quote = QLatin1Char('"');
    if (!line.contains(quote)) {
        CutAtCommas(line, values, false);
        return static_cast<int>(values.size());
    }
    // Each pass folds the first quoted part into the text before it, which never holds a quote again;
    // so the folded text is kept apart and only the rest of the line is searched (linear on long lines).
    // Every piece is trimmed, so their concatenation is trimmed too.
    QString folded;
    qsizetype pos = 0;
    const qsizetype n = line.size();
    for (;;) {
        const qsizetype open = line.indexOf(quote, pos);
        if (open < 0)
            break;
        folded += CsvTrim(QStringView(line).mid(pos, open - pos));
        const qsizetype close = line.indexOf(quote, open + 1);
        if (close < 0) {
            pos = open + 1;
        } else {
            QString inner = CsvTrim(QStringView(line).mid(open + 1, close - open - 1));
            folded += inner.replace(QLatin1Char(','), kCommaMarker);
            pos = close + 1;
        }
        while (pos < n && line.at(pos).unicode() <= 0x20)
            ++pos;
    }
    const QString rest = CsvTrim(QStringView(line).mid(pos));
    CutAtCommas(folded + rest, values, true);
    return static_cast<int>(values.size());
}
