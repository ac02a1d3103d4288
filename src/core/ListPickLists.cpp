/*
 * Builds the item lists for the member, paid and camera pickers from the members and cameras
 * tables. Each table is read in a name-ordered view set inside a TableWalk. RefreshCameraPicker
 * also updates the member filter state: the picker is shown only when there are items, and a
 * chosen camera that is gone falls back to kPickAll.
 */
#include "core/ListPickLists.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "db/TableWalk.h"

namespace {
const QString kDummyName = QStringLiteral("0 - Dummy");
}

QStringList MemberPickItems(AppContext& ctx) {
    QStringList items{kPickAll, kPickAllPaid};
    Table& members = ctx.db.members;
    if (!members.IsDefined())
        return items;
    TableWalk walk(members);
    // An empty Predicate together with the name index gives every member in last-name, first-name
    // order.
    members.SetView(Predicate(), QStringLiteral("LastName;FirstName__IdxA"));
    const int lastField = members.FieldIndex(FieldName::LastName);
    const int firstField = members.FieldIndex(FieldName::FirstName);
    for (int r = 0; r < members.RecordCount(); ++r) {
        const QString last = members.GetValue(r, lastField).AsString();
        const QString first = members.GetValue(r, firstField).AsString();
        // The dummy member is skipped only when it is the first row in that order.
        if (r == 0 && QString::compare(last, kDummyName, Qt::CaseInsensitive) == 0)
            continue;
        // When only one name is set, that name alone is the item; when both are empty the item is
        // empty.
        if (!last.isEmpty() && !first.isEmpty())
            items << last + QStringLiteral(", ") + first;
        else
            items << (last.isEmpty() ? first : last);
    }
    return items;
}

QStringList PaidPickItems() {
    return {kPickAll, QStringLiteral("Yes"), QStringLiteral("No")};
}

QList<CameraPick> CameraPickItems(AppContext& ctx) {
    QList<CameraPick> items;
    Table& cameras = ctx.db.cameras;
    // An empty list makes RefreshCameraPicker hide the picker.
    if (!cameras.IsDefined() || cameras.TotalCount() == 0)
        return items;
    items << CameraPick{CameraPick::Kind::All, {}, {}, kPickAll}
          << CameraPick{CameraPick::Kind::Unknown, QStringLiteral("Unknown"), QStringLiteral("Unknown"),
                        kPickUnknown};
    TableWalk walk(cameras);
    cameras.SetView(Predicate(), QStringLiteral("Make;Model__IdxA"));
    const int makeField = cameras.FieldIndex(FieldName::Make);
    const int modelField = cameras.FieldIndex(FieldName::Model);
    QString previous;
    bool any = false;
    for (int r = 0; r < cameras.RecordCount(); ++r) {
        CameraPick pick;
        pick.kind = CameraPick::Kind::Camera;
        pick.make = cameras.GetValue(r, makeField).AsString();
        pick.model = cameras.GetValue(r, modelField).AsString();
        pick.text = pick.make + QLatin1Char(' ') + pick.model;
        // The upper-case compare catches any spelling of an all-unknown camera, which the
        // "<Unknown>" item already covers.
        if (pick.text.toUpper() == QStringLiteral("UNKNOWN UNKNOWN"))
            continue;
        // Rows come in make-and-model order, so repeats are neighbours.
        if (any && pick.text == previous)
            continue;
        previous = pick.text;
        any = true;
        items << pick;
    }
    return items;
}

QList<CameraPick> RefreshCameraPicker(AppContext& ctx) {
    const QList<CameraPick> items = CameraPickItems(ctx);
    MemberFilterState& f = ctx.state.memberFilter;
    f.camerasVisible = !items.isEmpty();
    // A chosen camera not among the new items, including when the list is empty, reverts to
    // kPickAll.
    if (!items.contains(f.camera))
        f.camera = CameraPick{CameraPick::Kind::All, {}, {}, kPickAll};
    return items;
}
