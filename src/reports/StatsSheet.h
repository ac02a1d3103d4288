#pragma once

#include <QDate>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class AppContext;

// What the on-screen statistics sheet shows for one month.
struct StatsFigures {
    QString monthText; // "March 2026": the month and year pickers' texts
    QString subject;   // empty when the month has none
    QString judges;    // "A (12) & B (10)"; empty when no entry names a judge
    int count = 0;
    qint64 sum = 0;
    QStringList categories; // must-be-scored categories, subject-linked first, then by name
    QList<int> catCounts;
    QList<qint64> catSums;
    QList<int> dist; // a count per score 0 .. maxScore
    bool trendLine = false;
    QList<double> trend; // per score: its count over the competition year / the months with entries
};

struct StatsChart {
    int graphLow = 15;
    int graphHigh = 28;
    int maxScore = 30;
};

// The competition year around a month: 12 months from yearlyStartMonth, the one that holds `month`.
struct CompetitionYear {
    QDate first;
    QDate last;
};
CompetitionYear CompetitionYearOf(const QDate& month, int yearlyStartMonth);

// The month pass (entries of the month in must-be-scored categories) and, with the trend line, the
// yearly pass (every entry of the competition year). The entry list's view is left as it was.
StatsFigures StatsFiguresFor(AppContext& ctx, const QDate& month, bool trendLine);

// Where the sheet's parts landed, for the tests.
struct StatsLayout {
    int u = 0;        // H div 100
    int m = 0;        // H div 10
    int chartTop = 0; // chart top: 13u below the category header row
    int baseY = 0;    // y0, the bars' base line
    int barWidth = 0; // w
    int offset = 0;   // m + t: the chart starts at the left margin
    int labelStep = 1;
    int topValue = 0;
    QList<QRect> bars;   // bar rectangles, low bin first
    QList<QPoint> trend; // trend points
    QStringList lines;   // the texts of the info lines as drawn (label + text)
};

// Draws the sheet at `size` (white, "Calibri"): title, month, subject, judges, count and average, the
// category table and the score distribution chart with its optional trend line, inside a black frame.
// A failure while drawing is logged through `log` and leaves the sheet as far as it was drawn.
QImage DrawStatsSheet(const StatsFigures& figures, const QSize& size, const StatsChart& chart,
                      const std::function<void(const QString&)>& log = {}, StatsLayout* layout = nullptr);

// PaintStats: the sheet of the entry list's selected month at `size`.
QImage PaintStats(AppContext& ctx, const QSize& size, bool trendLine);
