/*
 * Builds the figures behind the competition summary reports from entries sorted by date and judge:
 * one block per month and one for the whole period, each holding entry counts, mark sums,
 * per-category counts and sums, and a count per score. SummaryCategoryOrder fixes the category
 * columns and SubjectsByMonth supplies the month subjects. Both feed SummariseEntries, which
 * indexes categories by their position in the list it is given, so the same list must be used when
 * the blocks are printed. The text helpers then turn a block's sums into printed cells and
 * averages using the locale's decimal separator.
 */
#include "reports/CompetitionSummary.h"

#include "core/CompetitionMonth.h"
#include "db/FieldNames.h"
#include "db/Table.h"
#include "db/TableWalk.h"
#include "reports/DecimalPointText.h"

#include <QLocale>

#include <algorithm>

namespace {
bool IsYes(const QString& value) {
    return value.trimmed().compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0;
}

// Every list is sized up front so the summary pass can index it without checks: one slot per
// category and maxScore + 1 score slots, e.g. 31 slots for scores 0 to 30.
SummaryBlock EmptyBlock(int categories, int maxScore) {
    SummaryBlock b;
    b.catCounts = QList<int>(categories, 0);
    b.catSums = QList<qint64>(categories, 0);
    b.dist = QList<int>(std::max(0, maxScore) + 1, 0);
    return b;
}

// Trimmed, and the last ", " read " & " so that two judges read A (12) & B (10).
QString FinishJudges(QString text) {
    // Trimming drops the trailing space closeMonth leaves after the last count, so "A (12), B (10)
    // " becomes "A (12) & B (10)". With three judges only the last separator changes, giving "A
    // (5), B (4) & C (3)".
    text = text.trimmed();
    const qsizetype at = text.lastIndexOf(QStringLiteral(", "));
    if (at >= 0)
        text.replace(at, 2, QStringLiteral(" & "));
    return text;
}
} // namespace

QString LongMonthText(const QDate& month) {
    return LongMonthNames().value(month.month() - 1) + QLatin1Char(' ') + QString::number(month.year());
}

QString AverageText(double value) {
    QString text = DecimalPointText(value, 3);
    // Example: 12.5 is formatted as "12.500" and, where the locale's separator is a comma, shown
    // as "12,500".
    const QString point = QLocale().decimalPoint();
    if (point != QStringLiteral("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

QString CategoryCellText(int count, qint64 sum) {
    // Example: 4 entries whose marks sum to 50 give "4 (12.500)", while 4 entries with a zero sum
    // give "4 (0)".
    const QString avg = (sum < 1 || count < 1) ? QStringLiteral("0") : AverageText(double(sum) / count);
    return QString::number(count) + QStringLiteral(" (") + avg + QLatin1Char(')');
}

QString BlockAverageText(const SummaryBlock& block) {
    return AverageText(block.count > 0 ? double(block.sum) / block.count : 0.0);
}

// Counts only entries whose category is in the order list, so it can be below period.count when
// some entries have a category that is not a column.
int PeriodEntries(const SummaryBlock& period) {
    int n = 0;
    for (int c : period.catCounts)
        n += c;
    return n;
}

QString PeriodAverageText(const SummaryBlock& period) {
    const int n = PeriodEntries(period);
    qint64 sum = 0;
    for (qint64 s : period.catSums)
        sum += s;
    return AverageText(n > 0 ? double(sum) / n : 0.0);
}

QStringList SummaryCategoryOrder(Table& categories, bool excludeNoScore, bool excludeAnon) {
    QStringList keys;
    if (!categories.IsDefined())
        return keys;
    TableWalk walk(categories);
    // The filter is cleared so every category record is read. The key prefixes subject-linked
    // names with "0" and the rest with "1", so one sort gives both groups, each by name, and the
    // prefix is cut off again below.
    categories.ClearFilter();
    for (int r = 0; r < categories.RecordCount(); ++r) {
        const QString name = categories.GetValue(r, FieldName::CatName).AsString();
        const QString must = categories.GetValue(r, FieldName::MustScore).AsString();
        const QString anon = categories.GetValue(r, FieldName::Anonymous).AsString();
        // MustScore and Anonymous match "YES" in any case, while SubjLink below must read exactly
        // "Yes" to put a category first.
        if (excludeNoScore && must.compare(QStringLiteral("YES"), Qt::CaseInsensitive) != 0)
            continue;
        if (excludeAnon && anon.compare(QStringLiteral("YES"), Qt::CaseInsensitive) == 0)
            continue;
        const bool linked = categories.GetValue(r, FieldName::SubjLink).AsString() == QStringLiteral("Yes");
        keys << (linked ? QStringLiteral("0") : QStringLiteral("1")) + name;
    }
    std::sort(keys.begin(), keys.end());
    QStringList names;
    for (const QString& k : keys)
        names << k.mid(1);
    return names;
}

QHash<QDate, QString> SubjectsByMonth(Table& subjects) {
    QHash<QDate, QString> map;
    if (!subjects.IsDefined())
        return map;
    TableWalk walk(subjects);
    subjects.ClearFilter();
    for (int r = 0; r < subjects.RecordCount(); ++r) {
        const QDate d = subjects.GetValue(r, FieldName::CompDate).AsDate();
        // The first record for a date wins. SummariseEntries looks subjects up by the first day of
        // the month, so a subject stored on another day reads "<Unknown>".
        if (d.isValid() && !map.contains(d))
            map.insert(d, subjects.GetValue(r, FieldName::Subject).AsString());
    }
    return map;
}

CompetitionSummary SummariseEntries(const QList<SummaryEntry>& sorted, const QStringList& categories,
                                    const QHash<QDate, QString>& subjects, const SummaryOptions& options) {
    CompetitionSummary s;
    s.categories = categories;
    const int nCat = int(categories.size());
    const int maxScore = std::max(0, options.maxScore);
    s.period = EmptyBlock(nCat, maxScore);
    if (sorted.isEmpty())
        return s;

    SummaryBlock month = EmptyBlock(nCat, maxScore);
    QString lastJudge;
    int k = 0;
    QString prevKey;

    auto closeMonth = [&](bool last) {
        // The last run's count is appended only when other judges were already named. A month
        // judged by one person therefore shows the name alone (k equals count), while "A (12), B"
        // becomes "A (12), B (10) ".
        if (!month.judges.isEmpty() && k != month.count)
            month.judges += QStringLiteral(" (") + QString::number(k) + QStringLiteral(") ");
        month.judges = FinishJudges(month.judges);
        month.subject = subjects.value(month.month, QStringLiteral("<Unknown>"));
        // Months before the last are printed unless periodOnly is set. The last month is dropped
        // only in periodOnly mode over several months, so a single-month run in that mode still
        // prints its month.
        const bool print = last ? !(options.periodOnly && s.moreThanOneMonth) : !options.periodOnly;
        if (print)
            s.months.append(month);
    };

    for (const SummaryEntry& e : sorted) {
        const QString key = e.compDate.toString(QStringLiteral("yyyyMM"));
        // A change of year-month closes the finished month and starts a fresh block and a fresh
        // judge run.
        if (!prevKey.isEmpty() && key != prevKey) {
            closeMonth(false);
            month = EmptyBlock(nCat, maxScore);
            lastJudge.clear();
            k = 0;
            s.moreThanOneMonth = true;
        }
        if (prevKey.isEmpty())
            s.first = e.compDate;
        s.last = e.compDate;
        prevKey = key;
        month.month = QDate(e.compDate.year(), e.compDate.month(), 1);

        // Example: entries judged A, A, B build "A" and then "A (2), B" with k = 1; further B
        // entries raise k.
        if (e.judge != lastJudge) {
            month.judges = month.judges.isEmpty() ? e.judge
                                                  : month.judges + QStringLiteral(" (") + QString::number(k) +
                                                        QStringLiteral("), ") + e.judge;
            lastJudge = e.judge;
            k = 1;
        } else {
            ++k;
        }

        ++month.count;
        month.sum += e.mark;
        // Marks outside 0..maxScore still count in count and sum but get no score slot. Entries
        // whose category is not in the list likewise count only in count and sum.
        if (e.mark >= 0 && e.mark <= maxScore) {
            ++month.dist[e.mark];
            ++s.period.dist[e.mark];
        }
        const qsizetype c = categories.indexOf(e.category);
        if (c >= 0) {
            ++month.catCounts[c];
            month.catSums[c] += e.mark;
            ++s.period.catCounts[c];
            s.period.catSums[c] += e.mark;
        }
        ++s.period.count;
        s.period.sum += e.mark;
    }
    closeMonth(true);

    if (s.moreThanOneMonth && !options.periodOnly) {
        const QDate S = options.start;
        const QDate E = options.end;
        const QDate F(s.first.year(), s.first.month(), 1);
        const QDate L(s.last.year(), s.last.month(), 1);
        // From and to name the chosen months S and E. When the first or last entry falls in
        // another month, that month follows in brackets, e.g. "S (F)".
        QString from = LongMonthText(F == S ? F : S);
        if (F != S)
            from += QStringLiteral(" (") + LongMonthText(F) + QLatin1Char(')');
        QString to = LongMonthText(L == E ? L : E);
        if (L != E)
            to += QStringLiteral(" (") + LongMonthText(L) + QLatin1Char(')');
        s.periodHeading =
            QStringLiteral("Competition Results for the period ") + from + QStringLiteral(" to ") + to;
    }
    return s;
}
