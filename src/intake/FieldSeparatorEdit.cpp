/*
 * Decides what the separator box, the format string and the in-force separator become after an
 * edit of the separator box.
 */
#include "intake/FieldSeparatorEdit.h"

namespace {
// Only the first character is checked, so a separator such as "-a" passes.
bool RefusedFirstChar(QChar c) {
    if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
        (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
        return true;
    return QStringLiteral(" '\".*/:<>?\\|").contains(c);
}
} // namespace

FieldSeparatorEdit EditFieldSeparator(const QString& boxText, const QString& formatString,
                                      const QString& separatorInForce) {
    const QString sep = boxText.trimmed();
    if (sep.isEmpty())
        return {sep, formatString, separatorInForce, false};
    if (RefusedFirstChar(sep.front()))
        return {QString(), formatString, separatorInForce, false};
    QString format = formatString;
    // With old "_" and new "-", "%A%_%B%" becomes "%A%-%B%". An old separator without a "%" on
    // both sides stays as it is.
    format.replace(QLatin1Char('%') + separatorInForce + QLatin1Char('%'),
                   QLatin1Char('%') + sep + QLatin1Char('%'));
    return {sep, format, sep, true};
}
