#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Table;

// One entry as the summary reads it (an entry without a mark counts as 0).
struct SummaryEntry {
    QDate compDate;
    QString judge;
    int mark = 0;
    QString category;
};

// The figures of one month or of the whole period.
struct SummaryBlock {
    QDate month;          // first day of the month (null for the period)
    int count = 0;        // entries
    qint64 sum = 0;       // sum of their marks
    QString judges;       // "A (12) & B (10)"; a single judge of every entry is named alone
    QString subject;      // the month's set subject, "<Unknown>" when there is none
    QList<int> catCounts; // per category of the order list
    QList<qint64> catSums;
    QList<int> dist; // a count per score 0 .. maxScore
};

// What the summary reports print, worked out once for both the CSV and the PDF form.
struct CompetitionSummary {
    QStringList categories;        // subject-linked categories first, then by name
    QList<SummaryBlock> months;    // the month blocks that are printed, in month order
    bool moreThanOneMonth = false; // the period block follows the months
    QString periodHeading;         // empty when it is not printed (period-only mode)
    SummaryBlock period;           // catCounts, catSums and dist of the whole run
    QDate first;                   // first and last CompDate of the run
    QDate last;
};

struct SummaryOptions {
    QDate start; // S and E: the first days of the chosen months
    QDate end;
    int maxScore = 30;
    bool periodOnly = false; // report 1, or report 0 over a single month
};

// The category order: subject-linked categories ("SubjLink" "Yes") first, each group by name. A category
// for which `leaveOut` answers true is not listed.
QStringList SummaryCategoryOrder(Table& categories, bool excludeNoScore, bool excludeAnon);

// The month's set subject per month (first day), from the subjects table.
QHash<QDate, QString> SubjectsByMonth(Table& subjects);

// The summary pass over entries sorted by CompDate, then Judge.
CompetitionSummary SummariseEntries(const QList<SummaryEntry>& sorted, const QStringList& categories,
                                    const QHash<QDate, QString>& subjects, const SummaryOptions& options);

// Averages as "#0.000" with the system's decimal separator.
QString AverageText(double value);
// A category cell: count + " (" + average + ")", the average "0" when the sum or the count is below 1.
QString CategoryCellText(int count, qint64 sum);
// The whole month's average: sum / count as "#0.000" ("0.000" for no entries).
QString BlockAverageText(const SummaryBlock& block);
// The period's entries (the sum of the category counts) and their average.
int PeriodEntries(const SummaryBlock& period);
QString PeriodAverageText(const SummaryBlock& period);
// "Month YYYY" in the system's long month names.
QString LongMonthText(const QDate& month);
