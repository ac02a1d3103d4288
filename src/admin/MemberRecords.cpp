/*
 * Builds the sessions the member dialog opens with and writes what it returns into the members
 * table. AddMember and EditMember run a MemberDialogRunner on a session from NewMemberSession or
 * EditMemberSession, then write the record with WriteMemberValues and save the table. When the
 * dialog asks for it, they set the paid-until date of the members that were in view when the
 * dialog opened. A changed name is copied into the salon results under a TableUpdateScope. Both
 * end by applying the member filter again, making the member current and calling the list's
 * refresh hook.
 */
#include "admin/MemberRecords.h"
#include "db/FieldNames.h"

#include "admin/MemberEntryNames.h"
#include "core/AppContext.h"
#include "core/ListFilters.h"
#include "core/TableUpdateJournal.h"
#include "db/TableWalk.h"

#include <QFileInfo>
#include <QSet>

namespace {

// Collects the MemberID of each row in the table's current view, in view order, so a filtered list
// of three members yields their three IDs.
QList<qint64> MembersInView(const Table& members) {
    QList<qint64> ids;
    const int idField = members.FieldIndex(FieldName::MemberID);
    for (int r = 0; r < members.RecordCount(); ++r)
        ids.append(members.GetValue(r, idField).AsInt());
    return ids;
}

// Sets the paid-until date of the given members.
void ApplyPaidUntil(Table& members, const QList<qint64>& ids, const QDate& dateExp) {
    // A set turns the lookup per row into a hash test; a repeated ID counts once, and an ID with
    // no row is ignored.
    const QSet<qint64> wanted(ids.begin(), ids.end());
    TableWalk walk(members);
    // In the order rows were added: an edit never moves a row under the walk.
    members.SetView(Predicate(), QString());
    // Clearing the view makes every member reachable, so members in `ids` are found even when the
    // list's filter would hide them.
    const int idField = members.FieldIndex(FieldName::MemberID);
    for (int r = 0; r < members.RecordCount(); ++r) {
        if (!wanted.contains(members.GetValue(r, idField).AsInt()))
            continue;
        members.MoveTo(r);
        members.Edit();
        members.SetValue(FieldName::MFDateExp, dateExp);
        members.Post();
    }
}

// The member's salon results carry its display name.
void RenameSalonResults(AppContext& ctx, qint64 memberId, const QString& name) {
    // Skipped when the salon members file does not exist on disk or the table is not defined, so a
    // club without salon results renames nothing.
    Table& salonMembers = ctx.db.salonMembers;
    if (!QFileInfo::exists(TablePath(ctx, TableId::SalonMembers)) || !salonMembers.IsDefined())
        return;
    {
        TableWalk walk(salonMembers);
        salonMembers.SetView(Predicate::Eq(FieldName::MemberID, memberId), QString());
        for (salonMembers.First(); !salonMembers.Eof(); salonMembers.Next()) {
            salonMembers.Edit();
            salonMembers.SetValue(FieldName::MemName, name);
            salonMembers.Post();
        }
    }
    // The save runs only after the block holding the walk has closed.
    salonMembers.Save(TablePath(ctx, TableId::SalonMembers));
}

// An empty hook is skipped, so callers may leave any MemberListHooks member unset.
void Call(const std::function<void()>& hook) {
    if (hook)
        hook();
}

// The error is shown to the user and also logged as "<handler> - <message>".
void ReportFailure(AppContext& ctx, const QString& handler, const QString& message) {
    ctx.ui.ShowError(message);
    ctx.LogError(handler + QStringLiteral(" - ") + message);
}
} // namespace

// RecordCount is taken from the current view, so a filtered list counts only the rows it shows; an
// undefined table reads "Count: 0".
QString MemberCountText(const AppContext& ctx) {
    const Table& members = ctx.db.members;
    return QStringLiteral("Count: ") + QString::number(members.IsDefined() ? members.RecordCount() : 0);
}

QString MemberListHintText(const AppContext& ctx) {
    const Table& members = ctx.db.members;
    return members.IsDefined() && members.RecordCount() > 0
               ? QStringLiteral("List of Members - Double-click to View/Edit")
               : QStringLiteral("List of Members");
}

// A new member starts with rating "1" and both paid dates at EarliestPaidDate. Without a defined
// members table, membersInView stays empty, so "apply to all" reaches nobody.
MemberDialogSession NewMemberSession(AppContext& ctx) {
    MemberDialogSession s;
    s.entryNameFormat = ctx.settings.EntryNameFormat;
    s.values.rating = QStringLiteral("1");
    s.values.datePaid = EarliestPaidDate();
    s.values.dateExp = EarliestPaidDate();
    if (ctx.db.members.IsDefined())
        s.membersInView = MembersInView(ctx.db.members);
    return s;
}

// Reads the members table's current row, so the caller must have a member current. The names are
// trimmed here so that EditMember can compare them with the trimmed dialog values.
MemberDialogSession EditMemberSession(AppContext& ctx) {
    const Table& members = ctx.db.members;
    MemberDialogSession s;
    s.editing = true;
    s.entryNameFormat = ctx.settings.EntryNameFormat;
    s.memberId = members.AsInt(FieldName::MemberID);
    s.values = ReadMemberValues(members);
    s.initialFirstName = s.values.firstName.trimmed();
    s.initialLastName = s.values.lastName.trimmed();
    s.initialEntryName = s.values.entryName.trimmed();
    s.storedSiteId = members.AsInt(FieldName::SiteID);
    s.salonAcc = members.AsInt(FieldName::SalonAcc);
    s.lastEntry = members.AsDate(FieldName::LastEntry);
    s.membersInView = MembersInView(members);
    return s;
}

bool AddMember(AppContext& ctx, const MemberDialogRunner& dialog, const MemberListHooks& hooks) {
    Table& members = ctx.db.members;
    if (!members.IsDefined())
        return false;
    // The members in view are taken before the filter goes off for the dialog's duplicate checks.
    const MemberDialogSession session = NewMemberSession(ctx);
    // The filter is saved and cleared for the dialog, then restored after the write whether or not
    // the write failed.
    const Predicate filter = members.Filter();
    members.ClearFilter();
    bool added = false;
    qint64 newId = 0;
    try {
        if (const std::optional<MemberValues> values = dialog(session)) {
            members.Append();
            WriteMemberValues(members, *values);
            members.Post();
            // The ID is read after Post, from the row that was just appended.
            newId = members.AsInt(FieldName::MemberID);
            // The new member is not in membersInView, because that list was taken before the
            // append, so only its own dateExp applies to it. A single save then covers both the
            // new row and the paid-until dates.
            if (values->applyToAll)
                ApplyPaidUntil(members, session.membersInView, values->dateExp);
            members.Save(TablePath(ctx, TableId::Members));
            added = true;
        }
    } catch (const TableError& e) {
        members.Cancel();
        ReportFailure(ctx, QStringLiteral("btnAddMemClick"), e.Message());
    }
    members.SetFilter(filter);
    ApplyMemberFilter(ctx);
    if (added)
        members.Locate({{FieldName::MemberID, newId}});
    // The refresh hook runs on every path that reaches here, including a cancelled dialog.
    Call(hooks.refreshMemberList);
    return added;
}

bool EditMember(AppContext& ctx, const MemberDialogRunner& dialog, const MemberListHooks& hooks) {
    Table& members = ctx.db.members;
    if (!members.IsDefined() || members.IsEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No members to View/Edit."));
        return false;
    }
    const MemberDialogSession session = EditMemberSession(ctx);
    Table& salonMembers = ctx.db.salonMembers;
    // While the dialog runs, the salon results are narrowed to this member's rows; the filter is
    // cleared as soon as the dialog returns.
    if (salonMembers.IsDefined())
        salonMembers.SetFilter(Predicate::Eq(FieldName::MemberID, session.memberId));
    const std::optional<MemberValues> values = dialog(session);
    if (salonMembers.IsDefined())
        salonMembers.ClearFilter();
    if (!values)
        return false;

    bool written = false;
    // The names are compared as "Last, First" after trimming. Changing either name, or only its
    // surrounding spaces, makes `before` differ from `after`, and only then is the journal opened
    // and are the salon results renamed.
    const QString before = session.initialLastName + QStringLiteral(", ") + session.initialFirstName;
    const QString after = values->lastName.trimmed() + QStringLiteral(", ") + values->firstName.trimmed();
    // The salon results copy the name: a kill between the two saves is caught up at the next start.
    TableUpdateScope journal(ctx);
    // When the journal cannot be opened, nothing is written and the edit is dropped.
    if (before != after && !journal.Open({.salons = true}, QStringLiteral("btnEditMemClick")))
        return false;
    try {
        // The member is located again by ID before it is edited, because the record to change is
        // chosen by the session's memberId.
        members.Locate({{FieldName::MemberID, session.memberId}});
        members.Edit();
        WriteMemberValues(members, *values);
        members.Post();
        members.Save(TablePath(ctx, TableId::Members));
        // `written` is set once the member is saved. If the rename or the paid-until pass throws
        // later, the member stays written and the function still returns true.
        written = true;
        if (before != after) {
            RenameSalonResults(ctx, session.memberId, SalonMemberName(values->lastName, values->firstName));
            // Done is reached only after the salon rows are saved; an exception thrown before it
            // leaves the journal open.
            journal.Done();
        }
        if (values->applyToAll) {
            // membersInView includes the edited member, so it gets the same dateExp. A second save
            // is needed because the record was saved before.
            ApplyPaidUntil(members, session.membersInView, values->dateExp);
            members.Save(TablePath(ctx, TableId::Members));
        }
    } catch (const TableError& e) {
        members.Cancel();
        ReportFailure(ctx, QStringLiteral("btnEditMemClick"), e.Message());
    }
    ApplyMemberFilter(ctx);
    members.Locate({{FieldName::MemberID, session.memberId}});
    Call(hooks.refreshMemberList);
    return written;
}
