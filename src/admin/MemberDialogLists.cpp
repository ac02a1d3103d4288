/*
 * Supplies the member dialog's camera and salon lists and toggles the salon list's sort order. The
 * sort state lives only in the salon-members table's index name. MemberSalonSortField and
 * MemberSalonSortDescending read the "__IdxA" or "__IdxD" suffix back from it, and
 * SortMemberSalons uses them to choose the next direction.
 */
#include "admin/MemberDialogLists.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "db/TableWalk.h"

#include <QFileInfo>

namespace {
// Both suffixes are six characters long, which the chopped(6) in MemberSalonSortField relies on.
const QLatin1String kAscending("__IdxA");
const QLatin1String kDescending("__IdxD");
} // namespace

QList<MemberCameraRow> MemberCameraRows(AppContext& ctx, qint64 memberId) {
    QList<MemberCameraRow> rows;
    Table& cameras = ctx.db.cameras;
    if (!cameras.IsDefined() || !QFileInfo::exists(TablePath(ctx, TableId::Cameras)))
        return rows;
    TableWalk walk(cameras);
    // The member's cameras are ordered by make and then model, ascending, inside a TableWalk.
    cameras.SetView(Predicate::Eq(FieldName::MemberID, memberId), QStringLiteral("Make;Model__IdxA"));
    for (int r = 0; r < cameras.RecordCount(); ++r) {
        MemberCameraRow row{cameras.GetValue(r, FieldName::Make).AsString(),
                            cameras.GetValue(r, FieldName::Model).AsString(),
                            cameras.GetValue(r, FieldName::UsedCnt).AsInt()};
        // Only a camera whose make and model are both "unknown" is rewritten; a single unknown
        // part is kept as stored.
        if (row.make.compare(QLatin1String("unknown"), Qt::CaseInsensitive) == 0 &&
            row.model.compare(QLatin1String("unknown"), Qt::CaseInsensitive) == 0)
            row.make = row.model = QStringLiteral("UNKNOWN");
        rows.append(row);
    }
    return rows;
}

QList<MemberSalonRow> MemberSalonRows(AppContext& ctx) {
    QList<MemberSalonRow> rows;
    const Table& t = ctx.db.salonMembers;
    if (!t.IsDefined())
        return rows;
    for (int r = 0; r < t.RecordCount(); ++r)
        rows.append({t.GetValue(r, FieldName::SalDate).AsDate(), t.GetValue(r, FieldName::SalName).AsString(),
                     t.GetValue(r, FieldName::AccCnt).AsInt(), t.GetValue(r, FieldName::MerCnt).AsInt()});
    return rows;
}

QString MemberSalonSortField(const AppContext& ctx) {
    const QString index = ctx.db.salonMembers.IndexName();
    // "SalName__IdxD" gives "SalName"; an index name without either suffix gives an empty field.
    return index.endsWith(kAscending) || index.endsWith(kDescending) ? index.chopped(6) : QString();
}

bool MemberSalonSortDescending(const AppContext& ctx) {
    return ctx.db.salonMembers.IndexName().endsWith(kDescending);
}

void SortMemberSalons(AppContext& ctx, const QString& field) {
    Table& t = ctx.db.salonMembers;
    if (!t.IsDefined())
        return;
    const bool sameField = MemberSalonSortField(ctx).compare(field, Qt::CaseInsensitive) == 0;
    // Descending only when the same field is clicked again while it is ascending; a new field, or
    // a second click on a descending one, goes ascending. So Date goes ascending, then descending,
    // then ascending again.
    const bool descending = sameField && !MemberSalonSortDescending(ctx);
    t.SetOrder(field, descending ? SortDirection::Descending : SortDirection::Ascending);
}
