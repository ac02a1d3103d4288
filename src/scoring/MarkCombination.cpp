/*
 * Works in half points and whole-percent weights, so combining stays an exact integer fraction and
 * rounding happens only at the end.
 */
#include "scoring/MarkCombination.h"

#include "scoring/ScoringOptions.h"

qint64 ExactScore::RoundedUp() const {
    const qint64 q = numerator / denominator;
    const qint64 r = numerator % denominator;
    // Division truncates toward zero, which is already the ceiling for negatives, and a positive
    // remainder adds one: 29/2 gives 14 remainder 1, so the result is 15.
    return r > 0 ? q + 1 : q;
}

qint64 ExactScore::RoundedHalfAway() const {
    const qint64 twice = 2 * numerator;
    // Doubling lets the half be added exactly: 29/2 gives (58 + 2) / 4 = 15, and 27/2 gives (54 +
    // 2) / 4 = 14.
    if (numerator >= 0)
        return (twice + denominator) / (2 * denominator);
    return -((-twice + denominator) / (2 * denominator));
}

bool MarkToHalfPoints(const QString& text, int& halfPoints) {
    const QString t = text.trimmed();
    QString whole = t;
    int half = 0;
    if (t.endsWith(QLatin1String(".5"))) {
        whole = t.left(t.size() - 2);
        half = 1;
    }
    // ".5" leaves no whole part and is one half point; an empty text is no mark.
    if (whole.isEmpty()) {
        if (!half)
            return false;
        halfPoints = 1;
        return true;
    }
    for (const QChar c : whole)
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    bool ok = false;
    const int v = whole.toInt(&ok);
    // The 100000 cap keeps 2 * v + half within int.
    if (!ok || v > 100000)
        return false;
    halfPoints = 2 * v + half;
    return true;
}

ExactScore CombineMarks(const QList<int>& halfPoints, const QList<int>& weights,
                        const ScoringOptions& options) {
    const int n = int(halfPoints.size());
    if (options.AddJudgesScores) {
        int dropped = -1;
        if (options.DropLowestScore) {
            // The strict < keeps the first of equal lowest marks: with marks 7, 6 and 6, judge 2
            // is dropped.
            for (int k = 0; k < n; ++k)
                if (dropped < 0 || halfPoints[k] < halfPoints[dropped])
                    dropped = k;
        }
        qint64 sum = 0;
        for (int k = 0; k < n; ++k)
            if (k != dropped)
                sum += halfPoints[k];
        return {sum, 2};
    }
    qint64 sum = 0;
    for (int k = 0; k < n; ++k)
        sum += qint64(halfPoints[k]) * (k < weights.size() ? weights[k] : 0);
    // Example: marks 7 and 8.5 (14 and 17 half points) at 50% each give 1550/200 = 7.75. Weights
    // beyond the list count as 0.
    return {sum, 200};
}

int CombinedScore(const QList<int>& halfPoints, const QList<int>& weights, const ScoringOptions& options) {
    return int(CombineMarks(halfPoints, weights, options).Rounded(options.RoundUpwards));
}
