/*
 * Scans one line by hand. After the leading blanks, each cell is either a quoted run or a run up
 * to a blank or comma. Trailing blanks and at most one comma are then skipped. The two caret
 * helpers undo the space-to-caret step.
 */
#include "interchange/SplitCsvLine.h"

namespace {

bool IsBlank(QChar c) {
    return c.unicode() <= 0x20;
}

} // namespace

QStringList SplitCsvLine(const QString& original) {
    QString line = original;
    line.replace(QLatin1Char(' '), QLatin1Char('^'));
    const qsizetype n = line.size();
    const QChar quote = QLatin1Char('"');
    const QChar comma = QLatin1Char(',');
    QStringList values;
    qsizetype i = 0;
    while (i < n && IsBlank(line.at(i)))
        ++i;
    while (i < n) {
        QString value;
        if (line.at(i) == quote) {
            ++i;
            while (i < n) {
                if (line.at(i) == quote) {
                    // A doubled quote inside a quoted value adds one quote and skips both, so
                    // "a""b" yields a"b.
                    if (i + 1 < n && line.at(i + 1) == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i; // the closing quote
                    break;
                }
                value += line.at(i++);
            }
        } else {
            const qsizetype start = i;
            while (i < n && !IsBlank(line.at(i)) && line.at(i) != comma)
                ++i;
            value = line.mid(start, i - start);
        }
        values.append(value);
        while (i < n && IsBlank(line.at(i)))
            ++i;
        if (i < n && line.at(i) == comma) {
            // Only a comma that is the last character adds an empty value here. Otherwise the next
            // pass reads an empty unquoted run, so "a,,b" yields a, empty, b.
            if (i == n - 1)
                values.append(QString());
            ++i;
            while (i < n && IsBlank(line.at(i)))
                ++i;
        }
    }
    return values;
}

QString CaretsToSpaces(QString text) {
    return text.replace(QLatin1Char('^'), QLatin1Char(' '));
}

QString RemoveCarets(QString text) {
    return text.remove(QLatin1Char('^'));
}
