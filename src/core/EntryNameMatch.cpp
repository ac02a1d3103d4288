/*
 * Folds entry names into one comparable form: lower-cased, decomposed into compatibility form,
 * with apostrophes and combining marks dropped, letters with no separable accent spelled out,
 * whitespace collapsed and spaces beside a "." removed, then case-folded. EntryNamesMatch runs
 * both names through FoldEntryName and compares the results.
 */
#include "core/EntryNameMatch.h"

#include <QList>

namespace {

// The ASCII apostrophe, the curly quotes, the modifier-letter apostrophe, the backtick and the
// acute accent are all dropped, so "O’Brien" and "O'Brien" fold alike.
bool IsApostrophe(char32_t c) {
    return c == U'\'' || c == U'\u2018' || c == U'\u2019' || c == U'\u02BC' || c == U'`' || c == U'\u00B4';
}

// Letters that carry no separable accent but are written with a plain letter in file names.
const char* PlainSpelling(char32_t c) {
    switch (c) {
    case U'ß':
        return "ss";
    case U'æ':
        return "ae";
    case U'œ':
        return "oe";
    case U'ø':
        return "o";
    case U'ł':
        return "l";
    case U'đ':
    case U'ð':
        return "d";
    case U'þ':
        return "th";
    case U'ı':
        return "i";
    default:
        return nullptr;
    }
}

} // namespace

QString FoldEntryName(const QString& name) {
    // Lowering before the KD decomposition lets "É" split into "e" plus a combining mark that the
    // test below drops.
    const QString decomposed = name.toLower().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    bool pendingSpace = false;
    for (const char32_t c : decomposed.toUcs4()) {
        if (IsApostrophe(c))
            continue;
        const auto category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        if (QChar::isSpace(c)) {
            // Leading whitespace never sets a pending space, and a trailing one is never written
            // because the space is only added before the next kept character: "  a  b " becomes "a
            // b".
            pendingSpace = !folded.isEmpty();
            continue;
        }
        if (pendingSpace) {
            folded.append(QLatin1Char(' '));
            pendingSpace = false;
        }
        // PlainSpelling lists only lower-case letters, so the character is lowered again here: "ß"
        // becomes "ss".
        if (const char* plain = PlainSpelling(QChar::toLower(c)))
            folded.append(QLatin1String(plain));
        else
            folded.append(QString::fromUcs4(&c, 1));
    }
    // The filename clean-up joins a "." with the spaces around it ("j. smith" becomes "j.smith").
    while (folded.contains(QStringLiteral(" .")))
        folded.replace(QStringLiteral(" ."), QStringLiteral("."));
    // Example: "j . smith" first loses " ." to give "j. smith", then ". " to give "j.smith".
    while (folded.contains(QStringLiteral(". ")))
        folded.replace(QStringLiteral(". "), QStringLiteral("."));
    return folded.toCaseFolded();
}

bool EntryNamesMatch(const QString& a, const QString& b) {
    return FoldEntryName(a) == FoldEntryName(b);
}
