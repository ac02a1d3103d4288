/*
 * Builds the member position report. PopulateReportTableData reads the entries table's current
 * view and the whole members table. It sums each member's entries, marks and award points into one
 * MemberPosRow and sorts the rows with a default MemberPosSort. The grid re-sorts them through
 * Click and Apply, and TickMemberPosColumn keeps the name columns apart. MemberPosCsvLines writes
 * the ticked columns, indexed the same way as MemberPosField and MemberPosGridTitle.
 */
#include "reports/MemberPositions.h"

#include "core/AppContext.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "interchange/CsvCells.h"

#include <QHash>

#include <algorithm>
#include <cmath>

QString MemberPosField(int column) {
    // These are listed in MemberPosColumn order; value() gives an empty string for an index
    // outside 0 to 7.
    static const QStringList fields{QStringLiteral("LastName"),    QStringLiteral("FirstName"),
                                    QStringLiteral("MemDispName"), QStringLiteral("Rating"),
                                    QStringLiteral("EntryCnt"),    QStringLiteral("TotMark"),
                                    QStringLiteral("AvgMark"),     QStringLiteral("TotPoint")};
    return fields.value(column);
}

QString MemberPosGridTitle(int column) {
    static const QStringList titles{QStringLiteral("Last Name"),    QStringLiteral("First Name"),
                                    QStringLiteral("Display Name"), QStringLiteral("Star"),
                                    QStringLiteral("Entry Count"),  QStringLiteral("Tot Mark"),
                                    QStringLiteral("Ave Mark"),     QStringLiteral("Tot Point")};
    return titles.value(column);
}

int EntryAwardPoints(const QList<TAwardPoint>& points, const QString& award, const QString& monthPos) {
    auto lookup = [&](const QString& name) {
        for (const TAwardPoint& p : points)
            if (p.Award.compare(name, Qt::CaseInsensitive) == 0)
                return p.Point;
        return 0;
    };
    // Award points and position points add up. With "Gold" worth 5 and "monthly 2nd place" worth
    // 3, award "Gold" with position " 2 " gives 8. A name missing from the table counts 0, and a
    // position other than 1, 2 or 3 adds nothing.
    int total = lookup(award);
    const QString pos = monthPos.trimmed();
    if (pos == QStringLiteral("1"))
        total += lookup(QStringLiteral("monthly 1st place"));
    else if (pos == QStringLiteral("2"))
        total += lookup(QStringLiteral("monthly 2nd place"));
    else if (pos == QStringLiteral("3"))
        total += lookup(QStringLiteral("monthly 3rd place"));
    return total;
}

namespace {
QString RatingText(const QString& rating) {
    // Only an upper-case "M" becomes Master; any other text, such as "3", becomes "3 Star".
    if (rating == QStringLiteral("M"))
        return QStringLiteral("Master");
    return rating + QStringLiteral(" Star");
}

// Column values for sorting: texts ignoring case, numbers as numbers.
int Compare(const MemberPosRow& a, const MemberPosRow& b, int column) {
    auto num = [](double x, double y) { return x < y ? -1 : (x > y ? 1 : 0); };
    switch (column) {
    case MpLastName:
        return QString::compare(a.LastName, b.LastName, Qt::CaseInsensitive);
    case MpFirstName:
        return QString::compare(a.FirstName, b.FirstName, Qt::CaseInsensitive);
    case MpDisplayName:
        return QString::compare(a.MemDispName, b.MemDispName, Qt::CaseInsensitive);
    case MpRating:
        // Rating sorts by its shown text, not as a number.
        return QString::compare(a.Rating, b.Rating, Qt::CaseInsensitive);
    case MpEntryCnt:
        return num(a.EntryCnt, b.EntryCnt);
    case MpTotMark:
        return num(a.TotMark, b.TotMark);
    case MpAvgMark:
        return num(a.AvgMark, b.AvgMark);
    case MpTotPoint:
        return num(a.TotPoint, b.TotPoint);
    // An unknown column makes every pair equal, which leaves the order as it was.
    default:
        return 0;
    }
}

bool Figure(int column) {
    return column == MpEntryCnt || column == MpTotMark || column == MpAvgMark || column == MpTotPoint;
}
} // namespace

QList<MemberPosRow> PopulateReportTableData(AppContext& ctx) {
    Table& entries = ctx.db.entries;
    Table& members = ctx.db.members;
    QList<MemberPosRow> rows;
    if (!entries.IsDefined())
        return rows;
    // Members by id, read once.
    struct Member {
        QString last, first, rating;
    };
    QHash<qint64, Member> byId;
    if (members.IsDefined()) {
        TableWalk walk(members);
        // Clearing the filter reads every member, not only those in the members view. A MemberID
        // met twice keeps the later record, because QHash::insert replaces the earlier one.
        members.ClearFilter();
        for (int r = 0; r < members.RecordCount(); ++r)
            byId.insert(members.GetValue(r, FieldName::MemberID).AsInt(),
                        {members.GetValue(r, FieldName::LastName).AsString(),
                         members.GetValue(r, FieldName::FirstName).AsString(),
                         members.GetValue(r, FieldName::Rating).AsString()});
    }
    const QList<TAwardPoint>& points = ctx.awards.AwardPoints;
    const int memberField = entries.FieldIndex(FieldName::MemberID);
    const int markField = entries.FieldIndex(FieldName::Mark);
    const int awardField = entries.FieldIndex(FieldName::Award);
    const int posField = entries.FieldIndex(FieldName::MonthPos);
    // Highest mark first; a stable order keeps equal marks in the view's order.
    QList<int> order;
    // The entries are not unfiltered, so only entries in the current view count.
    for (int r = 0; r < entries.RecordCount(); ++r)
        order << r;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return entries.GetValue(a, markField).AsInt() > entries.GetValue(b, markField).AsInt();
    });
    QHash<qint64, int> rowOf;
    for (int r : order) {
        const qint64 id = entries.GetValue(r, memberField).AsInt();
        const double mark = double(entries.GetValue(r, markField).AsInt());
        const int pts = EntryAwardPoints(points, entries.GetValue(r, awardField).AsString(),
                                         entries.GetValue(r, posField).AsString());
        // Each later entry of a member updates its row and recomputes the average. For example,
        // marks 12, 10 and 9 give EntryCnt 3, TotMark 31 and AvgMark 10.33.
        const auto at = rowOf.constFind(id);
        if (at != rowOf.constEnd()) {
            MemberPosRow& row = rows[*at];
            row.EntryCnt += 1;
            row.TotMark += mark;
            row.AvgMark = row.TotMark / row.EntryCnt;
            row.TotPoint += pts;
            continue;
        }
        MemberPosRow row;
        row.MemberID = id;
        const auto m = byId.constFind(id);
        if (m != byId.constEnd()) {
            row.FirstName = m->first;
            row.LastName = m->last;
            row.Rating = RatingText(m->rating);
        } else {
            // A member with no record gets empty names, so its MemDispName below is a single
            // space.
            row.Rating = QStringLiteral("Unknown");
        }
        row.MemDispName = row.FirstName + QLatin1Char(' ') + row.LastName;
        row.EntryCnt = 1;
        row.TotMark = mark;
        row.AvgMark = mark;
        row.TotPoint = pts;
        rowOf.insert(id, int(rows.size()));
        rows.append(row);
    }
    // Rows are created in the order of each member's best entry; this sort then orders them by
    // TotMark, breaking ties by MemberID, both descending.
    MemberPosSort().Apply(rows);
    return rows;
}

void MemberPosSort::Click(int column) {
    if (column < 0 || column >= MpColumnCount)
        return;
    // Clicking the first column again only flips the direction and keeps the second column.
    if (column == col1) {
        descending = !descending;
        return;
    }
    // For example, from the default order a click on Last Name sorts by Last Name then TotMark,
    // both ascending, and MemberID no longer breaks ties.
    col2 = col1;
    col1 = column;
    byMemberIdSecond = false;
    descending = Figure(column);
}

void MemberPosSort::Apply(QList<MemberPosRow>& rows) const {
    // The second column and MemberID are consulted only when the earlier keys tie, and stable_sort
    // keeps fully tied rows in their present order. descending reverses the combined result, so
    // both columns run the same way.
    std::stable_sort(rows.begin(), rows.end(), [this](const MemberPosRow& a, const MemberPosRow& b) {
        int c = Compare(a, b, col1);
        if (c == 0 && col2 >= 0)
            c = Compare(a, b, col2);
        if (c == 0 && byMemberIdSecond)
            c = a.MemberID < b.MemberID ? -1 : (a.MemberID > b.MemberID ? 1 : 0);
        return descending ? c > 0 : c < 0;
    });
}

void TickMemberPosColumn(bool include[MpColumnCount], int column, bool ticked) {
    if (column < 0 || column >= MpColumnCount)
        return;
    include[column] = ticked;
    // Unticking a column changes no other column.
    if (!ticked)
        return;
    if (column == MpLastName || column == MpFirstName)
        include[MpDisplayName] = false;
    else if (column == MpDisplayName)
        include[MpLastName] = include[MpFirstName] = false;
}

qint64 RoundHalfEven(double value) {
    // Infinity and NaN give 0. In the default rounding mode 10.5 gives 10 and 11.5 gives 12.
    if (!std::isfinite(value))
        return 0;
    return qint64(std::nearbyint(value)); // the default rounding mode sends halves to the even neighbour
}

QStringList MemberPosCsvLines(const QString& clubName, const QString& period, const QString& category,
                              const QList<MemberPosRow>& rows, const bool include[MpColumnCount]) {
    QStringList lines;
    // The output is a title line and an empty line, then a category line and another empty line
    // only when a category is given, then a header of the ticked columns in column order.
    lines << QuotedLine({clubName + QStringLiteral(" - Member Position Report - ") + period}) << QString();
    if (!category.isEmpty())
        lines << QuotedLine({QStringLiteral("Category: ") + category}) << QString();
    QStringList header;
    for (int c = 0; c < MpColumnCount; ++c)
        if (include[c])
            header << MemberPosGridTitle(c);
    lines << QuotedLine(header);
    for (const MemberPosRow& row : rows) {
        // These cells are built in MemberPosColumn order so that all[c] holds column c. EntryCnt,
        // TotMark and TotPoint are cast to whole numbers, while AvgMark is rounded half to even,
        // so 10.5 is written as 10.
        const QStringList all{row.LastName,
                              row.FirstName,
                              row.MemDispName,
                              row.Rating,
                              QString::number(qint64(row.EntryCnt)),
                              QString::number(qint64(row.TotMark)),
                              QString::number(RoundHalfEven(row.AvgMark)),
                              QString::number(qint64(row.TotPoint))};
        QStringList cells;
        for (int c = 0; c < MpColumnCount; ++c)
            if (include[c])
                cells << all[c];
        lines << QuotedLine(cells);
    }
    return lines;
}
