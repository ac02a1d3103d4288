#pragma once

#include "reports/PdfTableRows.h"

#include <QList>
#include <QString>
#include <QStringList>

class AppContext;
struct TAwardPoint;

// The eight columns of the member position table and grid, in column order.
enum MemberPosColumn {
    MpLastName,
    MpFirstName,
    MpDisplayName,
    MpRating,
    MpEntryCnt,
    MpTotMark,
    MpAvgMark,
    MpTotPoint,
    MpColumnCount
};

// The data set's field behind each column ("LastName", ..., "TotPoint").
QString MemberPosField(int column);
// The grid's and the CSV header's title of each column ("Last Name", ..., "Tot Point").
QString MemberPosGridTitle(int column);

// The rows of the member position report (PopulateReportTableData) from the entries in the entries
// table's current view: one row per member, entries taken highest mark first, award points from the award
// points table (the award, and "monthly 1st place" .. "monthly 3rd place" for a MonthPos 1 to 3). A member
// whose record is gone shows as "Unknown" with empty names. The rows come sorted by TotMark, then MemberID,
// descending.
QList<MemberPosRow> PopulateReportTableData(AppContext& ctx);

// The points of one entry: its award and its position looked up (letter case ignored) in the table; the
// first matching row of each search counts.
int EntryAwardPoints(const QList<TAwardPoint>& points, const QString& award, const QString& monthPos);

// The sort of the position grid: a first and an optional second column, one direction for both.
struct MemberPosSort {
    int col1 = MpTotMark;
    int col2 = -1; // none; the default order sorts by MemberID after TotMark
    bool descending = true;
    bool byMemberIdSecond = true; // the initial TotMark, MemberID order

    // A click on a column's panel or arrow: a new first column (the old first becomes the second;
    // descending for the four figures, ascending otherwise), or the first column again reversed.
    void Click(int column);
    void Apply(QList<MemberPosRow>& rows) const;
};

// Last Name or First Name clears Display Name, and Display Name clears the other two.
void TickMemberPosColumn(bool include[MpColumnCount], int column, bool ticked);

// The CSV lines of the member position report.
QStringList MemberPosCsvLines(const QString& clubName, const QString& period, const QString& category,
                              const QList<MemberPosRow>& rows, const bool include[MpColumnCount]);

// A whole number with halves to the even neighbour (7.5 -> 8, 6.5 -> 6).
qint64 RoundHalfEven(double value);
