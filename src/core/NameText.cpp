/*
 * Cleans a typed name in one pass: control characters are dropped, and each marks a place where
 * one blank may go.
 */
#include "core/NameText.h"

QString NameText(const QString& typed) {
    QString out;
    out.reserve(typed.size());
    bool blankPending = false;
    for (const QChar c : typed) {
        const bool control = c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                             c == QChar::ParagraphSeparator;
        if (control) {
            blankPending = true;
            continue;
        }
        // A blank goes in only after kept text that does not already end in one, so "a\n\tb"
        // becomes "a b".
        if (blankPending && !out.isEmpty() && !out.endsWith(QLatin1Char(' ')) && c != QLatin1Char(' '))
            out += QLatin1Char(' ');
        blankPending = false;
        out += c;
    }
    return out.trimmed();
}
