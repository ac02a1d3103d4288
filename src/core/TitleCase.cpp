/*
 * Puts photo titles into title case by walking the text as code points, so characters outside the
 * basic plane are cased too, then applies two fixed replacements.
 */
#include "core/TitleCase.h"

#include <QList>

namespace {
bool StartsWord(char32_t previous) {
    switch (previous) {
    case U' ':
    case U'(':
    case U',':
    case U'.':
    case U'[':
    case U'\\':
    case U'{':
        return true;
    default:
        return false;
    }
}
} // namespace

QString TitleCase(const QString& text) {
    QString result;
    result.reserve(text.size());
    char32_t previous = 0;
    bool first = true;
    // Example: "the CAT's (big) day" gives "The Cat's (Big) Day".
    for (const char32_t c : text.toUcs4()) {
        const char32_t cased = (first || StartsWord(previous)) ? QChar::toUpper(c) : QChar::toLower(c);
        result.append(QString::fromUcs4(&cased, 1));
        previous = c;
        first = false;
    }
    result.replace(QStringLiteral("'N"), QStringLiteral("'n"));
    // Looped: "a Vs Vs b" shares a space between its two matches.
    while (result.contains(QStringLiteral(" Vs ")))
        result.replace(QStringLiteral(" Vs "), QStringLiteral(" vs "));
    return result;
}
