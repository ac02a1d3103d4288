#pragma once

#include <QString>

// A repeated title carries "_" + a number in its record; wherever titles are shown the suffix is hidden.
inline QString StripUnderScoreCnt(const QString& title) {
    const qsizetype at = title.indexOf(QLatin1Char('_'));
    return (at < 0 ? title : title.left(at)).trimmed();
}
