#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The score distribution of the reports and the statistics sheet: a count per score 0 .. maxScore, shown
// as a low bin (0 .. graphLow), one bar per score graphLow + 1 .. graphHigh - 1 and a high bin
// (graphHigh .. maxScore).
struct ScoreBins {
    QStringList labels; // "<= 15", "16", ..., ">= 28" (the plain number when the bin holds one score)
    QList<int> counts;
    int lowSum = 0;  // the same as counts.first(), kept for the chart's top value
    int highSum = 0; // counts.last()
};

// The bins of a distribution indexed by score. Nothing when graphHigh - graphLow + 1 < 1.
ScoreBins BinScores(const QList<int>& distribution, int graphLow, int graphHigh, int maxScore);

// The smallest step c >= 1 with needed / c <= available: how many bars share one label at least.
int MinimalLabelStep(double needed, double available);

// The label step of a chart: the smallest divisor of `divides` not below `minimal`, so that labels fall
// evenly; `minimal` itself when that divisor would be `divides` (or there is none), as a prime bar count
// would otherwise leave only the end labels.
int ChartLabelStep(int minimal, int divides);

// Whether bar i of n carries its score and count: the two end bins always, a middle bar on a multiple of
// the step, but not the last middle bar when the step is above 1 (it would crowd the high bin's label).
bool BarCarriesLabel(int i, int n, int step);

// Cuts characters off the end of `text` and appends "..." until fits() accepts it (or nothing is left to
// cut). A text that fits as it is comes back unchanged; an earlier "..." is not repeated.
QString ShortenToFit(const QString& text, const std::function<bool(const QString&)>& fits);
