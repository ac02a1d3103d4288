/*
 * Computes one month's competition figures from the entries table and paints them as a statistics
 * sheet image: heading, info lines, a category table and a score-distribution bar chart with an
 * optional trend line. StatsFiguresFor gathers the data, a month pass through SummariseEntries
 * plus, for the trend, a pass over the competition year. DrawStatsSheet lays everything out in
 * units derived from the image height and copies positions into a StatsLayout when one is given.
 * PaintStats joins the two for the entry list's selected month.
 */
#include "reports/StatsSheet.h"

#include "core/AppContext.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "reports/ChartLabels.h"
#include "reports/CompetitionSummary.h"
#include "viewer/ScreenFont.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace {
const QString kFont = QStringLiteral("Calibri");
const QColor kBlue(143, 177, 233);
const QColor kGrey(192, 192, 192);
const QColor kTrendPen(6, 88, 210);

// The size is kept at 1 point or more, so a 20-pixel-high image (H/30 = 0) still gets a usable
// font.
QFont Font(int points, bool bold = false) {
    QFont f = ScreenFont(kFont, std::max(1, points));
    f.setBold(bold);
    return f;
}

// Round with halves to the even neighbour.
int RoundEven(double v) {
    // Relies on the default to-nearest rounding mode: 2.5 gives 2, 3.5 gives 4.
    return int(std::nearbyint(v));
}

int RoundUpTo(int value, int step) {
    // Rounds up to a multiple of step: 23 gives 25, 25 stays 25; zero and negatives are returned
    // as they are.
    return value <= 0 ? value : ((value + step - 1) / step) * step;
}

void TextTop(QPainter& p, const QFont& f, int x, int top, const QString& text) {
    p.setFont(f);
    // drawText places a baseline, so the ascent is added to put the text's top at `top`.
    p.drawText(QPoint(x, top + QFontMetrics(f).ascent()), text);
}

int Width(const QFont& f, const QString& text) {
    return QFontMetrics(f).horizontalAdvance(text);
}

void Centred(QPainter& p, const QFont& f, int pageWidth, int top, const QString& text) {
    // Integer halving of the spare width; text wider than the page gets a negative x.
    TextTop(p, f, (pageWidth - Width(f, text)) / 2, top, text);
}

// A table cell: filled, outlined, its text written when the cell is high enough for it. Returns the next
// cell's x.
int TextInBox(QPainter& p, const QFont& f, const QString& text, const QColor& fill, int x, int y, int width,
              int height, bool centred, int penWidth) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRect(x, y, width, height);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(x, y, width, height);
    const QFontMetrics fm(f);
    // Text is left out, not clipped, when the cell is lower than the font height plus 2.
    if (height >= fm.height() + 2) {
        p.setFont(f);
        // Centring counts the text as 2 pixels wider than measured before halving the spare width.
        const int tx = centred ? x + (width - (fm.horizontalAdvance(text) + 2)) / 2 : x + 1;
        p.drawText(QPoint(tx, y + 3 + fm.ascent()), text);
    }
    return x + width;
}
} // namespace

CompetitionYear CompetitionYearOf(const QDate& month, int yearlyStartMonth) {
    // A start month outside 1..12 is clamped, so 0 acts as January and 13 as December.
    const int start = std::clamp(yearlyStartMonth, 1, 12);
    // Months before the start month belong to the year that began the calendar year before: start
    // 9 and March 2025 give 2024-09-01 to 2025-08-01.
    const int year = month.month() < start ? month.year() - 1 : month.year();
    const QDate first(year, start, 1);
    // last is the first day of the twelfth month, as CompDate values are compared by date.
    return {first, first.addMonths(11)};
}

StatsFigures StatsFiguresFor(AppContext& ctx, const QDate& monthDate, bool trendLine) {
    StatsFigures f;
    // Normalised to the first day, since the month pass matches CompDate by equality.
    const QDate month(monthDate.year(), monthDate.month(), 1);
    f.monthText = LongMonthText(month);
    f.trendLine = trendLine;
    // A negative MaxScore acts as 0, which leaves one slot, for score 0.
    const int maxScore = std::max(0, ctx.settings.MaxScore);
    f.dist = QList<int>(maxScore + 1, 0);
    f.trend = QList<double>(maxScore + 1, 0.0);
    f.categories = SummaryCategoryOrder(ctx.db.categories, true, false);
    f.catCounts = QList<int>(f.categories.size(), 0);
    f.catSums = QList<qint64>(f.categories.size(), 0);
    // Without an entries table the zeroed figures are returned, already sized to the scores and
    // categories.
    Table& entries = ctx.db.entries;
    if (!entries.IsDefined())
        return f;
    TableWalk walk(entries);
    QList<Predicate> parts{Predicate::Eq(FieldName::CompDate, month)};
    // Every category of the second ordering that is not shown is excluded by a not-equal
    // condition; entries of a category in neither list still pass.
    for (const QString& name : SummaryCategoryOrder(ctx.db.categories, false, false))
        if (!f.categories.contains(name))
            parts << Predicate::Ne(FieldName::Category, name);
    entries.SetView(Predicate::And(parts), QStringLiteral("CompDate;Judge__IdxA"));
    QList<SummaryEntry> list;
    for (int r = 0; r < entries.RecordCount(); ++r)
        list.append({entries.GetValue(r, FieldName::CompDate).AsDate(),
                     entries.GetValue(r, FieldName::Judge).AsString(),
                     int(entries.GetValue(r, FieldName::Mark).AsInt()),
                     entries.GetValue(r, FieldName::Category).AsString()});
    SummaryOptions options;
    options.start = options.end = month;
    options.maxScore = maxScore;
    options.periodOnly = true;
    // With start equal to end and periodOnly set, only the first month block is read.
    const CompetitionSummary s = SummariseEntries(list, f.categories, {}, options);
    if (!s.months.isEmpty()) {
        const SummaryBlock& b = s.months.first();
        f.judges = b.judges;
        f.count = b.count;
        f.sum = b.sum;
        f.catCounts = b.catCounts;
        f.catSums = b.catSums;
        f.dist = b.dist;
    }
    // value() leaves the subject empty for a month without one.
    f.subject = SubjectsByMonth(ctx.db.subjects).value(month);

    if (trendLine) {
        const CompetitionYear year = CompetitionYearOf(month, ctx.settings.YearlyStartMonth);
        // The yearly pass has no category condition, so every entry of the competition year counts
        // toward the trend.
        entries.SetView(Predicate::Ge(FieldName::CompDate, year.first) &&
                            Predicate::Le(FieldName::CompDate, year.last),
                        QStringLiteral("CompDate;Judge__IdxA"));
        int months = 0;
        int lastMonth = 0;
        for (int r = 0; r < entries.RecordCount(); ++r) {
            const int m = entries.GetValue(r, FieldName::CompDate).AsDate().month();
            // Rows come sorted by date, so each change of month number is one more month with
            // entries: entries in September, October and December give 3.
            if (m != lastMonth) {
                ++months;
                lastMonth = m;
            }
            const qint64 mark = entries.GetValue(r, FieldName::Mark).AsInt();
            // Marks outside 0..maxScore are not counted, though their rows still count toward the
            // months.
            if (mark >= 0 && mark <= maxScore)
                f.trend[int(mark)] += 1;
        }
        for (double& v : f.trend)
            if (v > 0 && months > 0)
                v /= months;
    }
    return f;
}

QImage DrawStatsSheet(const StatsFigures& f, const QSize& size, const StatsChart& c,
                      const std::function<void(const QString&)>& log, StatsLayout* layout) {
    // A zero or negative size is raised to 1 by 1 so the painter always has a device.
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(Qt::white);
    StatsLayout local;
    // Positions go into the caller's layout when given, otherwise into a local one that is
    // discarded.
    StatsLayout& L = layout ? *layout : local;
    auto report = [&](const QString& where, const QString& what) {
        if (log)
            log(QStringLiteral("PaintStats - ") + where + QStringLiteral("Error: ") + what);
    };
    QPainter p(&img);
    p.setPen(Qt::black);
    const int H = img.height();
    const int Wd = img.width();
    // Geometry is in parts of the height: for H = 1000, u = 10, the side margin m = 100 and the
    // chart height ch = 250.
    const int u = H / 100;
    const int m = H / 10;
    const int ch = H / 4;
    // The frame and cell outlines are at least 1 pixel wide.
    const int penWidth = std::max(1, u / 10);
    L.u = u;
    L.m = m;
    try {
        int y = H / 15;
        Centred(p, Font(H / 30, true), Wd, y, QStringLiteral("Competition results breakdown"));
        y += 7 * u;
        Centred(p, Font(H / 27, true), Wd, y, f.monthText);
        y += 9 * u;

        const QFont bold = Font(H / 50, true);
        const QFont plain = Font(H / 50);
        // Each info line is a bold label and plain text, 4u apart; a shortened text is cut until
        // label and text fit between the side margins.
        auto line = [&](const QString& label, QString text, bool shorten) {
            const int lw = Width(bold, label);
            if (shorten)
                text =
                    ShortenToFit(text, [&](const QString& t) { return lw + Width(plain, t) <= Wd - 2 * m; });
            TextTop(p, bold, m, y, label);
            TextTop(p, plain, m + lw, y, text);
            L.lines << label + text;
            y += 4 * u;
        };
        if (!f.subject.isEmpty())
            line(QStringLiteral("Set Subject for the month:  "), f.subject, true);
        if (!f.judges.isEmpty())
            line(f.judges.contains(QLatin1Char('(')) ? QStringLiteral("Judges:  ")
                                                     : QStringLiteral("Judge:  "),
                 f.judges, true);
        line(QStringLiteral("Number of Entries:  "), QString::number(f.count), false);
        // The average is shown only with a positive sum and count, so there is no division by
        // zero.
        if (f.sum > 0 && f.count > 0)
            line(QStringLiteral("Average Score:  "), AverageText(double(f.sum) / f.count), false);
        y += 2 * u;

        // The category table.
        const int n = int(f.categories.size());
        const QFont headFont = Font(H / 50 + 1);
        const QFont cellFont = Font(H / 50);
        // Rows are 1.25 times the font height, rounded half to even.
        const int headH = RoundEven(1.25 * QFontMetrics(headFont).height());
        const int cellH = RoundEven(1.25 * QFontMetrics(cellFont).height());
        // Computed even with no categories, because the chart is placed from it.
        const int headerBottom = y + headH;
        if (n > 0) {
            try {
                // The last column takes what is left, so the row spans exactly Wd - 2m: 800 over 3
                // columns gives 267, 267 and 266.
                const int colW = RoundEven(double(Wd - 2 * m) / n);
                int x = m;
                for (int i = 0; i < n; ++i) {
                    const int w = i == n - 1 ? Wd - 2 * m - (n - 1) * colW : colW;
                    x = TextInBox(p, headFont, f.categories[i], kBlue, x, y, w, headH, true, penWidth);
                }
                x = m;
                for (int i = 0; i < n; ++i) {
                    const int w = i == n - 1 ? Wd - 2 * m - (n - 1) * colW : colW;
                    // value() gives 0 for a category without a count or sum.
                    x = TextInBox(p, cellFont, CategoryCellText(f.catCounts.value(i), f.catSums.value(i)),
                                  kGrey, x, headerBottom, w, cellH, true, penWidth);
                }
            } catch (const std::exception& e) {
                report(QStringLiteral("TextInBox - "), QString::fromLocal8Bit(e.what()));
            }
        }

        // The chart.
        const int chartTop = headerBottom + 13 * u;
        L.chartTop = chartTop;
        const ScoreBins bins = BinScores(f.dist, c.graphLow, c.graphHigh, c.maxScore);
        const int bars = int(bins.counts.size());
        if (bars > 0) {
            const int labelSize = H / 55;
            const QFont labelFont = Font(labelSize);
            const int A = Wd - 2 * m;
            // An estimate of the label width: "100" per bar plus (2·bars − 1)/2 spaces, so 15 bars
            // need 15 widths of "100" and 14.5 spaces.
            const double needed = bars * Width(labelFont, QStringLiteral("100")) +
                                  (2.0 * bars - 1) / 2 * Width(labelFont, QStringLiteral(" "));
            const int step = ChartLabelStep(MinimalLabelStep(needed, A), bars - 1);
            L.labelStep = step;

            int top = 0;
            for (int v : f.dist)
                top = std::max(top, v);
            // The vertical scale must hold the tallest single score and both end-bin sums.
            top = std::max({top, bins.lowSum, bins.highSum});
            QList<double> trendBars;
            if (f.trendLine) {
                int lowCeil = 0;
                int highCeil = 0;
                for (int s = 0; s < f.trend.size(); ++s) {
                    // Trend values are rounded up, and summed per end bin, so the scale also holds
                    // the trend line; the 1e-9 keeps 2.0 at 2, while 2.4 becomes 3.
                    const int ceil = int(std::ceil(f.trend[s] - 1e-9));
                    top = std::max(top, ceil);
                    if (s <= c.graphLow)
                        lowCeil += ceil;
                    if (s >= c.graphHigh && s <= c.maxScore)
                        highCeil += ceil;
                }
                top = std::max({top, lowCeil, highCeil});
                double low = 0;
                double high = 0;
                for (int s = 0; s < f.trend.size(); ++s) {
                    if (s <= c.graphLow)
                        low += f.trend[s];
                    if (s >= c.graphHigh && s <= c.maxScore)
                        high += f.trend[s];
                }
                // Trend points follow the bars: the low-end sum, each score strictly between
                // graphLow and graphHigh, then the high-end sum when there is more than one bar.
                trendBars << low;
                for (int s = c.graphLow + 1; s < c.graphHigh; ++s)
                    trendBars << f.trend.value(s);
                if (bars > 1)
                    trendBars << high;
            }
            // A multiple of 5 with 25 for an empty chart: 23 becomes 25, 0 becomes 25.
            top = RoundUpTo(top, 5);
            if (top == 0)
                top = 25;
            L.topValue = top;

            // Each bar is followed by a gap of its own width; w shrinks until all bars plus half a
            // bar fit: A = 800 with 15 bars gives w = 26, using 780 + 13.
            int w = A / (2 * bars);
            while (w > 0 && w * 2 * bars + w / 2 > A)
                --w;
            // Bars are centred in the width between the margins, under the category table.
            const int t = m + (A - w * 2 * bars) / 2;
            const int y0 = chartTop + ch;
            // k is the depth of the drawn side and top faces, a third of the bar width.
            const int k = w / 3;
            L.barWidth = w;
            L.offset = t;
            L.baseY = y0;

            p.setFont(labelFont);
            auto label = [&](int x, int top, const QString& text) {
                const int tw = Width(labelFont, text) + 2;
                TextTop(p, labelFont, x + (w - tw) / 2, top, text);
            };
            for (int i = 0; i < bars; ++i) {
                try {
                    // Bar i starts half a bar plus u in, then two bar widths per bar.
                    const int x = t + RoundEven(w / 2.0 + u + 2.0 * i * w);
                    const int count = bins.counts[i];
                    // Heights scale count/top onto ch; a count of 0 draws a flat bar.
                    const int h = count == 0 ? 0 : RoundEven(double(count) / top * ch);
                    L.bars << QRect(x, y0 - h, w, h);
                    p.setPen(QPen(Qt::black, 1));
                    p.setBrush(kBlue);
                    p.drawRect(x, y0 - h, w, h);
                    p.setBrush(Qt::NoBrush);
                    // The side face and then the top face are outlines shifted k up and to the
                    // right of the front rectangle.
                    p.drawPolyline(QList<QPoint>{{x + w, y0 - 1},
                                                 {x + w + k, y0 - k - 1},
                                                 {x + w + k, y0 - h - k - 1},
                                                 {x + w - 1, y0 - h}});
                    p.drawPolyline(
                        QList<QPoint>{{x + w + k, y0 - h - k - 1}, {x + k + 1, y0 - h - k - 1}, {x, y0 - h}});
                    // Only the bars BarCarriesLabel picks for the label step get labels; the
                    // others are drawn bare.
                    if (!BarCarriesLabel(i, bars, step))
                        continue;
                    // The first bar reads "<=" and graphLow on two lines when graphLow is 1 or
                    // more; with more than one bar, the last reads ">=" and graphHigh when
                    // graphHigh is below maxScore.
                    const bool lowTwoLine = i == 0 && c.graphLow >= 1;
                    const bool highTwoLine = i == bars - 1 && bars > 1 && c.graphHigh < c.maxScore;
                    if (lowTwoLine || highTwoLine) {
                        label(x, y0 + labelSize / 6 + 1,
                              lowTwoLine ? QStringLiteral("<=") : QStringLiteral(">="));
                        label(x, y0 + labelSize / 6 + labelSize + labelSize / 3,
                              QString::number(lowTwoLine ? c.graphLow : c.graphHigh));
                    } else {
                        label(x, y0 + labelSize, bins.labels[i]);
                    }
                    // The count sits three label sizes above the bar, shifted by k over the drawn
                    // top face.
                    label(x + k, y0 - h - 3 * labelSize, QString::number(count));
                } catch (const std::exception& e) {
                    report(QStringLiteral("CreateBarPillar - "), QString::fromLocal8Bit(e.what()));
                }
            }
            try {
                p.setPen(QPen(Qt::black, 1));
                // The base line runs from t + u across all bars and their gaps.
                p.drawLine(t + u, y0, t + u + 2 * bars * w, y0);
                const QFont titleFont = Font(labelSize + 5);
                const QString title = QStringLiteral("Score Distribution");
                TextTop(p, titleFont, t + u + (2 * bars * w - Width(titleFont, title)) / 2,
                        y0 + 3 * (labelSize + 5), title);
            } catch (const std::exception& e) {
                report(QStringLiteral("CreateBarChartFrame - "), QString::fromLocal8Bit(e.what()));
            }
            if (f.trendLine) {
                try {
                    p.setRenderHint(QPainter::Antialiasing, true);
                    p.setPen(QPen(kTrendPen, 2));
                    p.setBrush(Qt::NoBrush);
                    QPoint previous;
                    for (int i = 0; i < bars; ++i) {
                        const double v = trendBars.value(i);
                        // Points sit over bar centres, t + u + w(2i + 1), and a value of 0 or less
                        // sits on the base line.
                        const QPoint pt(t + RoundEven(u + double(w) * (2 * i + 1)),
                                        v <= 0 ? y0 : y0 - RoundEven(v / top * ch));
                        L.trend << pt;
                        // Antialiasing is on only while the trend line is drawn.
                        p.drawEllipse(pt, 3, 3);
                        if (i > 0)
                            p.drawLine(previous, pt);
                        previous = pt;
                    }
                    p.setRenderHint(QPainter::Antialiasing, false);
                } catch (const std::exception& e) {
                    report(QStringLiteral("CreateTrendLine - "), QString::fromLocal8Bit(e.what()));
                }
            }
        }

        p.setPen(QPen(Qt::black, penWidth));
        p.setBrush(Qt::NoBrush);
        // The frame is inset 2u from each edge.
        p.drawRect(QRect(QPoint(2 * u, 2 * u), QPoint(Wd - 2 * u, H - 2 * u)));
    } catch (const std::exception& e) {
        // Each inner part has its own catch so the rest can still be drawn; this one catches
        // failures outside them.
        report(QString(), QString::fromLocal8Bit(e.what()));
    }
    return img;
}

QImage PaintStats(AppContext& ctx, const QSize& size, bool trendLine) {
    // The month is the entry list's selected month, and the chart limits come from the settings.
    const StatsFigures f = StatsFiguresFor(ctx, ctx.state.entryFilter.month, trendLine);
    return DrawStatsSheet(f, size, {ctx.settings.GraphLow, ctx.settings.GraphHigh, ctx.settings.MaxScore},
                          [&ctx](const QString& line) { ctx.LogError(line); });
}
