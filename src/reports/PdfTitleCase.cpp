/*
 * Title-cases text by looking only at the character before each letter, and contracts a capital N
 * standing alone between spaces.
 */
#include "reports/PdfTitleCase.h"

QString PdfTitleCase(const QString& text) {
    if (text.trimmed().isEmpty())
        return QString();
    static const QString wordStarters = QStringLiteral(" (,-.[\\{");
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // For example "(rock-n roll)" becomes "(Rock-N Roll)".
        const bool startsWord = i == 0 || wordStarters.contains(out.at(i - 1));
        out[i] = startsWord ? out.at(i).toUpper() : out.at(i).toLower();
    }
    return out;
}

QString ContractN(const QString& text) {
    QString out = text;
    return out.replace(QStringLiteral(" N "), QStringLiteral(" 'n "), Qt::CaseSensitive);
}
