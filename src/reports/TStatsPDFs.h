#pragma once

#include "reports/CompetitionSummary.h"
#include "reports/MemberPositions.h"
#include "reports/TCommonPDF.h"

// The competition summary and member position reports: the club header, per month an info table, a
// category table and a score distribution chart, then the period's; or the member position table.
class TStatsPDFs : public TCommonPDF {
public:
    using TCommonPDF::TCommonPDF;

    // Title "Stats", margins 45/55/35/35, the logo and the header: the club name, the text before its
    // first "<BR>" and the rest (which may hold further line markers).
    void SetupPage(const QString& logo, const QString& text, const QString& clubName);

    struct ChartSettings {
        int graphLow = 15;
        int graphHigh = 28;
        int maxScore = 30;
    };
    // The month blocks and the period block of a summary. In single-member mode memberName is written
    // first and the month charts are low. The label space of a framed chart is never used here.
    void AddSummaryTable(const CompetitionSummary& summary, const QString& memberName, bool singleMember,
                         const ChartSettings& chart);
    // The member position table of the included columns.
    void AddMemberPosTable(const QList<MemberPosRow>& rows, const bool include[MpColumnCount]);

    // The chart's top value: the largest single-score count rounded up to 10 (4 for a single member's month
    // chart), raised to the month's end bins and rounded up to 5, for the period chart raised to its own end
    // bins and rounded up to 10; 25 when nothing was counted.
    static int ChartTopValue(const QList<int>& dist, const QList<int>& monthDist, bool singleMemberMonth,
                             bool period, const ChartSettings& c);

    // The widths of the eight columns for the included ones on this page.
    QList<double> MemberPosWidths(const bool include[MpColumnCount]);

private:
    void MonthBlock(const SummaryBlock& block, double chartHeight, bool singleMember, const ChartSettings& c);
    void PeriodBlock(const CompetitionSummary& s, const ChartSettings& c);
    void InfoTable(const SummaryBlock& block);
    void HeaderRow(const QStringList& captions, const QList<double>& widths, double top);
    void DataRow(const QStringList& texts, const QList<double>& widths, const QList<int>& hAligns,
                 double top);
    void CategoryTable(const QStringList& captions, const QStringList& cells);
    // The chart with its top at the cursor; returns its bottom.
    double Chart(const QList<int>& dist, double chartHeight, bool singleMemberMonth, bool period,
                 const QList<int>& monthDist, const ChartSettings& c);

    QStringList categories_;
};
