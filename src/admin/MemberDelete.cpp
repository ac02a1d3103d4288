/*
 * Deletes the current member after a confirmation whose wording depends on whether entries are
 * linked. It then removes the member's camera rows, salon-member rows and entry rows, with the
 * entries' image files, and finally the member row, saving each table file along the way. Image
 * files go through one EntryFileTrash, whose counts build the closing message; paths it kept are
 * listed in a report. Any exception is caught, shown and logged, and the summary of moved files
 * still appears. Afterwards the hooks refresh the window and the member filter is reapplied, with
 * the cursor put back near its old row.
 */
#include "admin/MemberDelete.h"

#include "admin/EntryFileTrash.h"
#include "core/AppContext.h"
#include "db/ListFilters.h"
#include "db/TableWalk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace {
const QString kMemberId = QStringLiteral("MemberID");

// A table takes part only when it is defined and its file exists on disk; a missing cameras or
// salon-members file is skipped, not created.
bool TableFileExists(const AppContext& ctx, TableId id) {
    return ctx.db.Get(id).IsDefined() && QFileInfo::exists(TablePath(ctx, id));
}

// Deletes every row of the member from a table; true when there was one.
bool DeleteRowsOf(Table& table, qint64 memberId) {
    TableWalk walk(table);
    // Deleting the first row repeatedly empties the view, because each Delete shrinks the view and
    // the next matching row becomes the first.
    table.SetView(Predicate::Eq(kMemberId, memberId), QString());
    const bool any = table.RecordCount() > 0;
    while (table.RecordCount() > 0) {
        table.First();
        table.Delete();
    }
    return any;
}

bool HasEntries(Table& entries, qint64 memberId) {
    if (!entries.IsDefined())
        return false;
    TableWalk walk(entries);
    // The result decides both the question's wording and whether entries and their image files are
    // deleted.
    entries.SetFilter(Predicate::Eq(kMemberId, memberId));
    return entries.RecordCount() > 0;
}

QString ImagePath(const Table& entries) {
    QString dir = entries.AsString(QStringLiteral("DirLocation"));
    // Adds '/' when the folder has no trailing separator, so "C:\Pics" and "a.jpg" join to
    // "C:\Pics/a.jpg", which becomes "C:\Pics\a.jpg" with Windows separators.
    if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\')))
        dir += QLatin1Char('/');
    return QDir::toNativeSeparators(dir + entries.AsString(QStringLiteral("FileName")));
}

// The member's entries, their image files moved out of the way; returns the paths whose files remained.
QStringList DeleteEntriesOf(Table& entries, qint64 memberId, EntryFileTrash& trash) {
    QStringList remained;
    TableWalk walk(entries);
    entries.SetView(Predicate::Eq(kMemberId, memberId), QString());
    while (entries.RecordCount() > 0) {
        entries.First();
        const QString path = ImagePath(entries);
        // The row is deleted whatever happens to its file; only Kept paths are collected, while
        // Missing, Trashed and MovedToFolder paths are not.
        if (trash.Dispose(path) == EntryFileTrash::Fate::Kept)
            remained.append(path);
        entries.Delete();
    }
    return remained;
}

// Hooks may be empty, and then nothing is called.
void Call(const std::function<void()>& hook) {
    if (hook)
        hook();
}
} // namespace

bool DeleteMember(AppContext& ctx, const MemberListHooks& hooks) {
    Table& members = ctx.db.members;
    if (!members.IsDefined() || members.IsEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No members to Delete."));
        return false;
    }
    // The ID and name come from the current row of the filtered member view, before any table is
    // touched.
    const qint64 memberId = members.AsInt(kMemberId);
    const QString name = members.AsString(QStringLiteral("FirstName")) + QLatin1Char(' ') +
                         members.AsString(QStringLiteral("LastName"));
    Table& entries = ctx.db.entries;
    const bool hasEntries = HasEntries(entries, memberId);
    const QString question =
        hasEntries
            ? name +
                  QStringLiteral(" has competition entries linked to him/her.  Are you sure you still want "
                                 "to delete member: ") +
                  name + QLatin1Char('?')
            : QStringLiteral("Are you sure you want to delete member: ") + name + QLatin1Char('?');
    if (ctx.ui.Ask(question, QStringLiteral("Confirm Delete"), MsgButtons::YesNo, MsgButton::No,
                   MsgIcon::Warning) != MsgButton::Yes)
        return false;

    // The row number is kept so the cursor can be put back after the list is filtered again.
    const int position = members.RecNo();
    EntryFileTrash trash(ctx.workFolder, hooks.trashFile);
    QStringList remained;
    bool deleted = false;
    try {
        if (TableFileExists(ctx, TableId::Cameras)) {
            DeleteRowsOf(ctx.db.cameras, memberId);
            // While the additional-images set is shown, the cameras file is left unsaved; the
            // salon-members and members files are always saved.
            if (!hooks.additionalImagesShown)
                ctx.db.cameras.Save(TablePath(ctx, TableId::Cameras));
            Call(hooks.refreshCameraPickList);
        }
        if (TableFileExists(ctx, TableId::SalonMembers)) {
            DeleteRowsOf(ctx.db.salonMembers, memberId);
            ctx.db.salonMembers.Save(TablePath(ctx, TableId::SalonMembers));
        }
        if (hasEntries) {
            remained = DeleteEntriesOf(entries, memberId, trash);
            if (!hooks.additionalImagesShown)
                entries.Save(TablePath(ctx, TableId::Entries));
        }
        {
            TableWalk walk(members);
            members.ClearFilter();
            // Searches the unfiltered table. If the member has gone, the TableError skips the
            // members save and leaves deleted false, although the other tables were already
            // changed.
            if (!members.Locate({{kMemberId, memberId}}))
                throw TableError(QStringLiteral("The member is no longer in the list."));
            members.Delete();
        }
        members.Save(TablePath(ctx, TableId::Members));
        deleted = true;
    } catch (const std::exception& e) {
        // A TableError supplies its own message; any other exception supplies what().
        const QString text = dynamic_cast<const TableError*>(&e) ? static_cast<const TableError&>(e).Message()
                                                                 : QString::fromUtf8(e.what());
        ctx.ui.ShowError(QStringLiteral("An error occured while trying to delete member: ") + name +
                         QLatin1Char('.'));
        ctx.LogError(
            (hasEntries
                 ? QStringLiteral("btnDelMemClick - An error occured while trying to delete member "
                                  "with entries linked: ")
                 : QStringLiteral("btnDelMemClick - An error occured while trying to delete member: ")) +
            name + QStringLiteral(" - ") + text);
    }

    // Files moved before a failure are where the summary says, deleted or not.
    const QString moved = trash.Summary();
    // Files moved into "Deleted Entries" are logged, since no trash was available for them.
    if (trash.MovedToFolder() > 0)
        ctx.LogError(QStringLiteral("btnDelMemClick - No trash available: ") + moved);
    if (deleted) {
        if (remained.isEmpty()) {
            ctx.ui.ShowMessage(name + QStringLiteral(" was successfully deleted.") +
                               (moved.isEmpty() ? QString() : QLatin1Char(' ') + moved));
        } else {
            QStringList lines;
            for (const QString& path : remained)
                lines.append(QStringLiteral("• ") + path);
            if (!moved.isEmpty())
                lines.append(moved);
            ShowReportList(
                ctx.ui, QStringLiteral("Entries which could not be deleted"),
                name + QStringLiteral(" was deleted although ") + QString::number(remained.size()) +
                    QStringLiteral(" of his/her Competition Entries could not be deleted - please refer "
                                   "to the detail below:"),
                lines);
        }
    } else if (!moved.isEmpty()) {
        // Even when the deletion failed, files already moved are reported, because they are no
        // longer where they were.
        ctx.ui.ShowMessage(moved);
    }
    Call(hooks.refreshEntryList);
    ApplyMemberFilter(ctx);
    // qBound keeps the old row inside the shorter list: if the cursor was on row 5 and 5 rows
    // remain, it moves to row 4.
    if (members.RecordCount() > 0)
        members.MoveTo(qBound(0, position, members.RecordCount() - 1));
    Call(hooks.refreshMemberList);
    return deleted;
}
