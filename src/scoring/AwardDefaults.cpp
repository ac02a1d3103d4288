/*
 * Supplies the award lists that a settings file falls back on, and the default score bands. Fixed
 * range strings serve a rating whose key is missing. DefaultRangeCells builds five contiguous
 * bands from a rating's percentage breaks and a highest score, and each band's top is
 * DefaultRangeCeil of a break. The 128-bit helpers let that ceiling be worked out in exact integer
 * arithmetic.
 */
#include "scoring/AwardDefaults.h"

namespace {
using u128 = unsigned __int128;

// Counts significant bits, so 0 gives 0 and 5 (binary 101) gives 3.
int BitLength(u128 v) {
    int n = 0;
    while (v) {
        v >>= 1;
        ++n;
    }
    return n;
}

// Rounds num/den to the nearest integer, halves to even.
u128 DivRoundEven(u128 num, u128 den) {
    u128 q = num / den;
    const u128 r = num % den;
    // A remainder above half rounds up; exactly half rounds up only when q is odd, so 5/2 stays 2
    // and 7/2 becomes 4.
    if (2 * r > den || (2 * r == den && (q & 1)))
        ++q;
    return q;
}

// The fractions of the highest score at which the award bands break, per rating (1..6), in percent.
struct Breaks {
    int none, bronze, silver;
};
// Ratings 4, 5 and 6 (Master), and any value outside 1..3, share the last row.
Breaks BreaksFor(int rating) {
    switch (rating) {
    case 1:
        return {30, 43, 56};
    case 2:
        return {36, 50, 63};
    case 3:
        return {43, 56, 70};
    default:
        return {50, 63, 76};
    }
}
constexpr int GoldBreak = 86;
} // namespace

QStringList DefaultAwardStrings() {
    return {QString(),
            NoAwardName,
            QStringLiteral("Bronze"),
            QStringLiteral("Silver"),
            QStringLiteral("Gold"),
            QStringLiteral("Merit")};
}

QList<TAwardPoint> DefaultAwardPoints(const QStringList& awardStrings) {
    auto has = [&](const QString& name) {
        for (const QString& a : awardStrings)
            if (a.trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QList<TAwardPoint> points;
    const QList<TAwardPoint> awards{{QStringLiteral("Bronze"), 1},
                                    {QStringLiteral("Silver"), 2},
                                    {QStringLiteral("Gold"), 3},
                                    {QStringLiteral("Merit"), 5}};
    for (const TAwardPoint& p : awards)
        if (has(p.Award))
            points.append(p);
    // Monthly 1st Place is added whatever awardStrings holds.
    points.append({QStringLiteral("Monthly 1st Place"), 1});
    return points;
}

QString DefaultAwardRange(int rating) {
    switch (rating) {
    case 1:
        return QStringLiteral("000 - 009|010 - 013|014 - 017|018 - 026|027 - 030");
    case 2:
        return QStringLiteral("000 - 011|012 - 015|016 - 019|020 - 026|027 - 030");
    case 3:
        return QStringLiteral("000 - 013|014 - 017|018 - 021|022 - 026|027 - 030");
    default:
        return QStringLiteral("000 - 015|016 - 019|020 - 023|024 - 026|027 - 030");
    }
}

QString AwardRangesKey(int rating) {
    return rating == 6 ? QStringLiteral("AwardRangesMaster")
                       : QStringLiteral("AwardRanges%1Star").arg(rating);
}

QString RatingColumnName(int rating) {
    return rating == 6 ? QStringLiteral("Master") : QStringLiteral("%1 Star").arg(rating);
}

QString RangeNumber(int value) {
    if (value < 0)
        return QStringLiteral("-") + RangeNumber(-value);
    return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

QString RangeCell(int low, int high) {
    return RangeNumber(low) + QStringLiteral(" - ") + RangeNumber(high);
}

int DefaultRangeCeil(int percent, int maxScore) {
    if (percent <= 0 || maxScore <= 0)
        return 0;
    // f = m / 2^e with the significand m normalised into [2^63, 2^64).
    int e = 0;
    // Picks the smallest e for which percent x 2^e / 100 reaches 2^63, so the significand carries
    // 64 bits; for 50 that is e = 64.
    while ((u128(percent) << e) / 100 < (u128(1) << 63))
        ++e;
    const u128 m = DivRoundEven(u128(percent) << e, 100);
    // m may have rounded up to 2^64; the product rounding below copes with 65 bits.
    u128 product = m * u128(maxScore);
    // The low bits are rounded away, half to even, only when the product is longer than 64 bits.
    const int excess = BitLength(product) - 64;
    if (excess > 0)
        product = DivRoundEven(product, u128(1) << excess) << excess;
    const u128 one = u128(1) << e;
    // With percent 50 and maxScore 30, m = 2^63 and product = 15 x 2^64 needs no rounding; with
    // one = 2^64 the ceiling is 15.
    return int((product + one - 1) >> e);
}

// For maxScore 30 and rating 4 the ceilings are 15, 19 (from 18.9), 23 (from 22.8) and 26 (from
// 25.8). Each band starts one above the last ceiling, which gives "000 - 015", "016 - 019", "020 -
// 023", "024 - 026", "027 - 030".
QStringList DefaultRangeCells(int rating, int maxScore) {
    const Breaks b = BreaksFor(rating);
    const int cNone = DefaultRangeCeil(b.none, maxScore);
    const int cBronze = DefaultRangeCeil(b.bronze, maxScore);
    const int cSilver = DefaultRangeCeil(b.silver, maxScore);
    const int cGold = DefaultRangeCeil(GoldBreak, maxScore);
    return {RangeCell(0, cNone), RangeCell(cNone + 1, cBronze), RangeCell(cBronze + 1, cSilver),
            RangeCell(cSilver + 1, cGold), RangeCell(cGold + 1, maxScore)};
}
