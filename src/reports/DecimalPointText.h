#pragma once

#include <QString>

// A number as the picture "#0" (decimals 0) or "#0.00..." writes it: at least one digit before the point,
// exactly `decimals` after it, halves rounded away from zero.
QString DecimalPointText(double value, int decimals);
