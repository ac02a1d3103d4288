/*
 * Turns a count-per-score list into chart bars and decides which bar labels fit. BinScores builds
 * the labels and counts. MinimalLabelStep and ChartLabelStep choose how many bars share a label,
 * and BarCarriesLabel applies that step to each bar. ShortenToFit trims a text against a fit test
 * supplied by the caller.
 */
#include "reports/ChartLabels.h"

#include <algorithm>
#include <cmath>

ScoreBins BinScores(const QList<int>& distribution, int graphLow, int graphHigh, int maxScore) {
    ScoreBins bins;
    // Take graphLow 15, graphHigh 28 and maxScore 30. This gives n = 14: the low bin 0..15, twelve
    // bars 16..27 and the high bin 28..30.
    const int n = graphHigh - graphLow + 1;
    if (n < 1)
        return bins;
    auto countAt = [&](int score) {
        // Scores outside the list count as zero.
        return score >= 0 && score < distribution.size() ? distribution[score] : 0;
    };
    for (int s = 0; s <= graphLow; ++s)
        bins.lowSum += countAt(s);
    for (int s = graphHigh; s <= maxScore; ++s)
        bins.highSum += countAt(s);
    bins.labels << (graphLow > 0 ? QStringLiteral("<= ") + QString::number(graphLow)
                                 : QString::number(graphLow));
    bins.counts << bins.lowSum;
    for (int s = graphLow + 1; s < graphHigh; ++s) {
        bins.labels << QString::number(s);
        bins.counts << countAt(s);
    }
    // When graphHigh equals graphLow only the low bin is shown, though highSum is still summed.
    if (n > 1) {
        bins.labels << (graphHigh < maxScore ? QStringLiteral(">= ") + QString::number(graphHigh)
                                             : QString::number(graphHigh));
        bins.counts << bins.highSum;
    }
    return bins;
}

int MinimalLabelStep(double needed, double available) {
    if (!(available > 0) || !std::isfinite(needed))
        return 1;
    // A tolerance keeps an exact fit (needed == 2 x available) from asking for one step more.
    const double steps = std::ceil(needed / available - 1e-9);
    // The cap keeps the int conversion in range. For needed 250 and available 100 the step is
    // ceil(2.5) = 3.
    return std::max(1, int(std::min(steps, 1e6)));
}

int ChartLabelStep(int minimal, int divides) {
    minimal = std::max(1, minimal);
    // With minimal 5 and divides 12 the result is 6. With divides 13 no divisor lies below 13, so
    // 5 is returned.
    for (int d = minimal; d < divides; ++d)
        if (divides % d == 0)
            return d;
    return minimal;
}

bool BarCarriesLabel(int i, int n, int step) {
    if (i == 0 || i == n - 1)
        return true;
    // With n = 14 and step 3, the labelled bars are 0, 3, 6, 9 and 13; bar 12 is n - 2 and is
    // skipped.
    if (step > 1 && i == n - 2)
        return false;
    return i % std::max(1, step) == 0;
}

QString ShortenToFit(const QString& text, const std::function<bool(const QString&)>& fits) {
    if (fits(text))
        return text;
    QString base = text;
    if (base.endsWith(QStringLiteral("...")))
        base.chop(3);
    // Stops at the first length that fits. If nothing fits, only "..." comes back.
    while (!base.isEmpty()) {
        base.chop(1);
        if (fits(base + QStringLiteral("...")))
            break;
    }
    return base + QStringLiteral("...");
}
