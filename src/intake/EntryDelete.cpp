/*
 * Deletes the current entry, or every entry in view for the selected month, then makes the cameras
 * table and the members' LastEntry follow. The current row's camera is read before that row is
 * deleted, and a journal is opened before any deletion. The rows are then deleted and the entries
 * file is saved. Only after a successful save are camera counts taken off and LastEntry updated;
 * after a refused save, the rows are reloaded from the file. A TableError at any point cancels
 * pending edits on all three tables. While additional images are shown, there is no journal, no
 * entries save and no LastEntry update, and the deletion counts as done.
 */
#include "intake/EntryDelete.h"

#include "core/AppContext.h"
#include "core/ListFilters.h"
#include "core/ListPickLists.h"
#include "core/TablePaths.h"
#include "core/TableUpdateJournal.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "scoring/MonthSet.h"
#include "scoring/SaveEntriesTable.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <optional>

namespace {
// Shared by both delete operations for an empty or unusable list.
const QString kNoEntries = QStringLiteral("No entries to Delete - please select a month with entries.");

// A separator is added only when the folder is non-empty and lacks one. For example, "C:\Photos"
// and "a.jpg" give "C:\Photos/a.jpg"; an empty folder gives just the file name.
QString ImagePath(const Table& entries) {
    QString dir = entries.AsString(FieldName::DirLocation);
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\')))
        dir += QLatin1Char('/');
    return dir + entries.AsString(FieldName::FileName);
}

// Filters the members table to the ID inside a walk scope. True when any row matches; an undefined
// table gives false.
bool MemberExists(Table& members, qint64 memberId) {
    if (!members.IsDefined())
        return false;
    TableWalk walk(members);
    members.SetFilter(Predicate::Eq(FieldName::MemberID, memberId));
    return !members.IsEmpty();
}

// The member and camera whose count the current entry holds; nothing when it counts for none.
struct CountedCamera {
    qint64 memberId = 0;
    CameraName camera;
};
// Reads the entries table's current row, so it must run while the row about to be deleted is
// current. Nothing is returned when the cameras table is undefined or empty, the path is not a
// file, the member is gone, or the camera is incomplete; such an entry has no count taken off.
std::optional<CountedCamera> CameraOfEntry(AppContext& ctx, const EntryCameraReader& readCamera) {
    Table& cameras = ctx.db.cameras;
    Table& entries = ctx.db.entries;
    if (!cameras.IsDefined() || cameras.TotalCount() == 0)
        return std::nullopt;
    const QString path = ImagePath(entries);
    const qint64 memberId = entries.AsInt(FieldName::MemberID);
    if (!QFileInfo(path).isFile() || !MemberExists(ctx.db.members, memberId))
        return std::nullopt;
    const CameraName camera = readCamera ? readCamera(path) : ReadEntryCamera(path);
    if (!camera.IsComplete())
        return std::nullopt;
    return CountedCamera{memberId, camera};
}

// The cameras follow only deletions that reached the entries file, so a failed save leaves both files
// agreeing.
void ForgetCameras(AppContext& ctx, const QList<CountedCamera>& counted) {
    // Nothing to forget means no cameras save and no picker refresh.
    if (counted.isEmpty())
        return;
    for (const CountedCamera& c : counted)
        ForgetCamera(ctx.db.cameras, c.memberId, c.camera);
    // Saved as soon as the counts are changed. A TableError from the save reaches the caller's
    // catch and Fail.
    ctx.db.cameras.Save(TablePath(ctx, TableId::Cameras));
    RefreshCameraPicker(ctx);
}

// Each member's latest CompDate among the entries left.
QHash<qint64, QDate> LatestEntries(Table& entries) {
    QHash<qint64, QDate> latest;
    TableWalk walk(entries);
    entries.ClearFilter();
    for (entries.First(); !entries.Eof(); entries.Next()) {
        const qint64 id = entries.AsInt(FieldName::MemberID);
        const QDate d = entries.AsDate(FieldName::CompDate);
        QDate& l = latest[id];
        if (!l.isValid() || d > l)
            l = d;
    }
    return latest;
}

// LastEntry of the given members (all when `only` is empty) follows their remaining entries; members
// without entries keep theirs. Saves the members table when something changed.
void FollowLastEntries(AppContext& ctx, const QSet<qint64>& only) {
    // Skipped while additional images are shown, since the entries in memory are then not the real
    // entries.
    if (ctx.state.entryFilter.additionalImagesShown || !ctx.db.members.IsDefined())
        return;
    const QHash<qint64, QDate> latest = LatestEntries(ctx.db.entries);
    Table& members = ctx.db.members;
    bool changed = false;
    {
        TableWalk walk(members);
        members.ClearFilter();
        for (members.First(); !members.Eof(); members.Next()) {
            const qint64 id = members.AsInt(FieldName::MemberID);
            // A member outside `only`, or with no entries left, keeps the stored LastEntry. For
            // example, with only = {7}, member 7 with its latest entry in March and a LastEntry of
            // April is set back to March.
            if ((!only.isEmpty() && !only.contains(id)) || !latest.contains(id))
                continue;
            const QDate d = latest.value(id);
            // Equal dates are skipped, so the members file is written only when a date actually
            // moved.
            if (members.AsDate(FieldName::LastEntry) == d)
                continue;
            members.Edit();
            members.SetValue(FieldName::LastEntry, d);
            members.Post();
            changed = true;
        }
    }
    if (changed)
        members.Save(TablePath(ctx, TableId::Members));
}

// After a refused save the deleted rows come back from the file, so that the list shows what the file
// holds and a later save does not delete them without their camera counts.
void TakeBackFromFile(AppContext& ctx) {
    // A table never bound to a file has nothing to reload from.
    Table& entries = ctx.db.entries;
    if (entries.BoundPath().isEmpty())
        return;
    try {
        // A reload failure is only logged: the list then keeps its in-memory deletions.
        entries.Load(entries.BoundPath());
    } catch (const TableError& e) {
        ctx.LogError(QStringLiteral("Delete - Error: ") + e.Message());
    }
}

// The entries, the cameras and the members are saved one after another: a kill between them is caught up
// at the next start (camera counts and LastEntry worked out again). Nothing is deleted without it.
bool OpenJournal(AppContext& ctx, const QString& operation) {
    // No journal is needed while additional images are shown, because nothing is saved to the
    // files.
    if (ctx.state.entryFilter.additionalImagesShown)
        return true;
    QString error;
    if (OpenTableUpdateJournal(ctx, {.lastEntries = true, .cameras = true}, &error))
        return true;
    // On failure the caller returns before deleting anything.
    ctx.LogError(operation + QStringLiteral(" - Error: ") + error);
    ctx.ui.ShowError(QStringLiteral("Error: ") + error);
    return false;
}

// Any of the three tables left in an edit is cancelled, so no half-written record remains before
// the error is shown.
void Fail(AppContext& ctx, const QString& operation, const TableError& e) {
    for (Table* t : {&ctx.db.entries, &ctx.db.cameras, &ctx.db.members}) {
        if (t->IsDefined() && t->State() != TableState::Browse)
            t->Cancel();
    }
    ctx.LogError(operation + QStringLiteral(" - Error: ") + e.Message());
    ctx.ui.ShowError(QStringLiteral("Error: ") + e.Message());
}
} // namespace

bool DeleteEntry(AppContext& ctx, const EntryCameraReader& readCamera) {
    Table& entries = ctx.db.entries;
    // Eof here means no current row to delete.
    if (!entries.IsDefined() || entries.IsEmpty() || entries.Eof()) {
        ctx.ui.ShowMessage(kNoEntries);
        return false;
    }
    if (!ctx.ui.AskYesNo(QStringLiteral("Are you sure you want to delete the selected entry?"),
                         QStringLiteral("Confirm Delete"), MsgButton::No))
        return false;
    const QString operation = QStringLiteral("btnDelEntryClick");
    // The row index lets a nearby entry be selected after the filter. For example, deleting row 4
    // of 5 leaves 4 rows, and qBound(0, 4, 3) selects row 3.
    const int row = entries.RecNo();
    // Read before Delete, because the row's fields are gone afterwards.
    const qint64 memberId = entries.AsInt(FieldName::MemberID);
    bool deleted = false;
    try {
        QList<CountedCamera> counted;
        // The camera is read before the journal opens and before the row goes.
        if (const std::optional<CountedCamera> c = CameraOfEntry(ctx, readCamera))
            counted.append(*c);
        if (!OpenJournal(ctx, operation))
            return false;
        entries.Delete();
        // With additional images shown, the short-circuit skips the file save and counts the
        // deletion as done.
        deleted = ctx.state.entryFilter.additionalImagesShown || SaveEntriesTable(ctx, operation);
        if (!deleted)
            TakeBackFromFile(ctx);
        else {
            ForgetCameras(ctx, counted);
            // Only the deleted entry's member is brought up to date.
            FollowLastEntries(ctx, {memberId});
        }
        CloseTableUpdateJournal(ctx);
    } catch (const TableError& e) {
        Fail(ctx, operation, e);
    }
    // Runs after every confirmed attempt, whether it succeeded or failed.
    ApplyEntryDateFilter(ctx);
    if (entries.RecordCount() > 0)
        entries.MoveTo(qBound(0, row, entries.RecordCount() - 1));
    return deleted;
}

bool DeleteMonthEntries(AppContext& ctx, const EntryCameraReader& readCamera) {
    // The view is reset before the month check; the loop below deletes whatever rows are then in
    // view.
    ResetToMonthView(ctx);
    Table& entries = ctx.db.entries;
    if (!ctx.state.entryFilter.month.isValid() || !entries.IsDefined() || entries.IsEmpty()) {
        ctx.ui.ShowMessage(kNoEntries);
        return false;
    }
    const QString month = SelectedMonthText(ctx);
    if (!ctx.ui.AskYesNo(QStringLiteral("Are you sure you want to delete All Entries for \"") + month +
                             QStringLiteral("\"?"),
                         QStringLiteral("Confirm Delete"), MsgButton::No))
        return false;
    const QString operation = QStringLiteral("btnDelMonthEntriesClick");
    bool deleted = false;
    try {
        // Unlike DeleteEntry, the journal is opened before any camera is read.
        if (!OpenJournal(ctx, operation))
            return false;
        QList<CountedCamera> counted;
        entries.DisableControls();
        // Re-enables the controls on every exit from this block, including a thrown TableError.
        struct Enable {
            Table& t;
            ~Enable() { t.EnableControls(); }
        } enable{entries};
        // Always takes the first row, reads its camera, then deletes it, until the view is empty.
        while (entries.RecordCount() > 0) {
            entries.First();
            if (const std::optional<CountedCamera> c = CameraOfEntry(ctx, readCamera))
                counted.append(*c);
            entries.Delete();
        }
        deleted = ctx.state.entryFilter.additionalImagesShown || SaveEntriesTable(ctx, operation);
        if (!deleted)
            TakeBackFromFile(ctx);
        else {
            ForgetCameras(ctx, counted);
            // An empty set means every member with remaining entries is checked.
            FollowLastEntries(ctx, {});
        }
        CloseTableUpdateJournal(ctx);
    } catch (const TableError& e) {
        Fail(ctx, operation, e);
    }
    ApplyEntryDateFilter(ctx);
    // The confirmation text is shown only when the deletion reached the file, or additional images
    // were shown.
    if (deleted)
        ctx.ui.ShowMessage(QStringLiteral("Deleted entries for \"") + month + QStringLiteral("\"."));
    return deleted;
}
