#pragma once

#include <QtGlobal>
#include <cmath>

// A currency amount in ten-thousandths, so that sums and comparisons are exact.
struct Money {
    qint64 units = 0; // 1.0 == 10000 units

    static constexpr qint64 kScale = 10000;

    static Money FromUnits(qint64 units) { return Money{units}; }
    // Rounded to four decimals, halves away from zero.
    static Money FromDouble(double value) { return Money{static_cast<qint64>(std::llround(value * kScale))}; }
    double ToDouble() const { return static_cast<double>(units) / kScale; }

    friend auto operator<=>(const Money&, const Money&) = default;
    Money operator+(Money other) const { return Money{units + other.units}; }
    Money operator-(Money other) const { return Money{units - other.units}; }
};
