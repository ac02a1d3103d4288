#include "viewer/TitleText.h"

#include "core/StripUnderScoreCnt.h"

#include <QRegularExpression>

QString TitleText(const QString& title) {
    QString text = StripUnderScoreCnt(title);
    // Overlapping matches ("A N N B") need the loop.
    static const QRegularExpression n(QStringLiteral(" [Nn] "));
    QString previous;
    while (previous != text) {
        previous = text;
        text.replace(n, QStringLiteral(" 'n "));
    }
    return text;
}
