#include "reports/DecimalPointText.h"

#include <cmath>

QString DecimalPointText(double value, int decimals) {
    if (!std::isfinite(value))
        return QString();
    decimals = qBound(0, decimals, 10);
    const double scale = std::pow(10.0, decimals);
    // The small nudge keeps 12.5 stored as 12.4999... from rounding down.
    double scaled = value * scale;
    scaled = scaled >= 0 ? std::floor(scaled + 0.5 + 1e-9) : -std::floor(-scaled + 0.5 + 1e-9);
    const double rounded = scaled / scale;
    QString text = QString::number(rounded, 'f', decimals);
    // No "-0" or "-0.00" for values that round to zero.
    if (scaled == 0 && text.startsWith(QLatin1Char('-')))
        text.remove(0, 1);
    return text;
}
