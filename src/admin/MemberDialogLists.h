#pragma once

#include <QDate>
#include <QList>
#include <QString>

class AppContext;

struct MemberCameraRow {
    QString make;
    QString model;
    qint64 useCount = 0;
};

struct MemberSalonRow {
    QDate date;
    QString salonName;
    qint64 acc = 0;
    qint64 mer = 0;
};

// The member's cameras ordered by make and model; a camera whose make and model are both "unknown" (any
// case) reads "UNKNOWN" in both. Empty when the cameras file does not exist.
QList<MemberCameraRow> MemberCameraRows(AppContext& ctx, qint64 memberId);

// The salon-member rows in view (the dialog restricts them to the member), in the table's order.
QList<MemberSalonRow> MemberSalonRows(AppContext& ctx);

// A click on the "Date" or "Salon Name" heading: ascending on the first click on a column, toggling
// afterwards. The order stays on the salon-members table for the next dialog.
void SortMemberSalons(AppContext& ctx, const QString& field);
// The field the salon-members table is ordered by (empty when none) and whether it is descending.
QString MemberSalonSortField(const AppContext& ctx);
bool MemberSalonSortDescending(const AppContext& ctx);
