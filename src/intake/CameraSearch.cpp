/*
 * Rebuilds the cameras table from scratch by reading the camera tags of each entry's image, and
 * writes the make and model back onto the entry. Rebuild does all the work. SearchForCameras asks
 * for confirmation first and then shows the problem list. RebuildCameraCatalogue runs the same
 * rebuild with no question and shows a percentage on the status line. An entry whose file is
 * missing, or whose member is absent, becomes a problem line instead of a camera record. After the
 * walk, both tables are saved and the entry and member filters are applied again.
 */
#include "intake/CameraSearch.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "db/ListFilters.h"
#include "db/TableWalk.h"
#include "intake/CameraCatalogue.h"

#include <QFileInfo>
#include <QSet>

namespace {

// Prefix for every log line written here, so the log shows which operation the error came from.
const QString kOp = QStringLiteral("btnSearchCamerasClick - ");

// `automatic` only switches on the status-line percentage. `ran` is set before any check, so a run
// refused here still reports ran = true.
CameraSearchResult Rebuild(AppContext& ctx, bool automatic) {
    CameraSearchResult result;
    result.ran = true;
    Database& db = ctx.db;
    // Without all three tables nothing is touched. A refused run then reads ran = true and saved =
    // false, which tells it apart from a user's No (ran = false).
    if (!db.entries.IsDefined() || !db.cameras.IsDefined() || !db.members.IsDefined()) {
        result.saved = false;
        return result;
    }
    // Lives until the function returns, so the busy state also covers the saves and the filter
    // calls below.
    BusyState busy(ctx.ui);
    {
        // The three walks live only in this inner block, so they end before the tables are saved
        // and filtered again.
        TableWalk entriesView(db.entries);
        TableWalk membersView(db.members);
        TableWalk camerasView(db.cameras);

        // The member IDs are gathered once from an unfiltered view, so each entry's member check
        // below is a set lookup rather than a table search.
        QSet<qint64> memberIds;
        db.members.SetView(Predicate(), QString());
        for (int r = 0; r < db.members.RecordCount(); ++r)
            memberIds.insert(db.members.GetValue(r, QStringLiteral("MemberID")).AsInt());

        // The table is emptied first, so every camera row afterwards comes from this run's
        // RecordCamera calls.
        db.cameras.EmptyTable();
        db.cameras.SetView(Predicate(), QString());
        Table& entries = db.entries;
        entries.SetView(Predicate(), QString());
        const int total = entries.RecordCount();
        result.entries = total;
        for (int r = 0; r < total; ++r) {
            entries.MoveTo(r);
            const QString path = entries.AsString(QStringLiteral("DirLocation")) +
                                 entries.AsString(QStringLiteral("FileName"));
            const qint64 memberId = entries.AsInt(QStringLiteral("MemberID"));
            // A missing file is checked before a missing member. Either case skips the tag read
            // and leaves that entry's CamMake and CamModel as they were.
            if (!QFileInfo::exists(path)) {
                result.problems.append(QStringLiteral("• File: \"") + path +
                                       QStringLiteral("\" exists in the database, but not in its location."));
            } else if (!memberIds.contains(memberId)) {
                result.problems.append(QStringLiteral("• MemberID: \"") + QString::number(memberId) +
                                       QStringLiteral("\" not found in member DB for file: \"") + path +
                                       QStringLiteral("\"."));
            } else {
                CameraName camera = ReadEntryCamera(path);
                // Without any tags the camera is recorded as Unknown/Unknown. The entry itself
                // gets the names only when IsComplete holds; otherwise both fields are written
                // blank.
                if (camera.make.isEmpty() && camera.model.isEmpty())
                    camera = {QStringLiteral("Unknown"), QStringLiteral("Unknown")};
                // A TableError from either the catalogue or the entry write cancels the entry
                // edit, is logged, and becomes a problem line. The walk then goes on with the next
                // entry.
                try {
                    RecordCamera(db.cameras, memberId, camera);
                    entries.Edit();
                    entries.SetValue(QStringLiteral("CamMake"),
                                     Value(camera.IsComplete() ? camera.make : QString()));
                    entries.SetValue(QStringLiteral("CamModel"),
                                     Value(camera.IsComplete() ? camera.model : QString()));
                    entries.Post();
                } catch (const TableError& e) {
                    entries.Cancel();
                    ctx.LogError(kOp + e.Message());
                    result.problems.append(QStringLiteral("• ") + path + QStringLiteral(" - ") + e.Message());
                }
            }
            // Updates every tenth entry and at the last one. For example, with total 25 the
            // updates come at 10 (10*100/25 = 40%), 20 (80%) and 25 (100%).
            if (automatic && ((r + 1) % 10 == 0 || r + 1 == total))
                ctx.ui.SetStatus(
                    QStringLiteral("New fields were added to the database.  Re-Importing Camera detail - ") +
                    QString::number((r + 1) * 100 / total) + QStringLiteral("% complete."));
            busy.Progress(QString(), r + 1, total);
        }
    }
    // Cameras are saved before entries. Each save has its own catch, so a failure on one still
    // lets the other be tried, and both failures are reported.
    for (TableId id : {TableId::Cameras, TableId::Entries}) {
        try {
            db.Get(id).Save(TablePath(ctx, id));
        } catch (const TableError& e) {
            result.saved = false;
            ctx.LogError(kOp + QStringLiteral("Unable to save ") + TableName(id) +
                         QStringLiteral(" - Error: ") + e.Message());
            ctx.ui.ShowError(QStringLiteral("Search for Cameras - Unable to save the ") + TableName(id) +
                             QStringLiteral(" table: ") + e.Message());
        }
    }
    // The views were left unfiltered by the walk above, so the user's filters are applied again
    // here.
    ApplyEntryDateFilter(ctx);
    ApplyMemberFilter(ctx);
    return result;
}

} // namespace

// A No returns a default result: ran false, entries 0, saved true.
CameraSearchResult SearchForCameras(AppContext& ctx) {
    if (!ctx.ui.AskYesNo(
            QStringLiteral("A scan in the EXIF information in every Competition Entry in the database "
                           "will be done to collect camera information. It might take a while to "
                           "complete the operation.  Do you want to continue?"),
            QStringLiteral("Start Camera Database build")))
        return {};
    CameraSearchResult result = Rebuild(ctx, false);
    // The heading counts the problem lines. One line gives the singular text; for example, 3 lines
    // give "3 Entries and/or members were not found...".
    if (!result.problems.isEmpty()) {
        const int n = int(result.problems.size());
        const QString heading =
            n == 1 ? QStringLiteral("1 Entry or member was not found - please refer to the detail below:")
                   : QString::number(n) +
                         QStringLiteral(
                             " Entries and/or members were not found - please refer to the detail below:");
        ShowReportList(ctx.ui, QStringLiteral("\"Browse & Add Monthly Entries\" errors"), heading,
                       result.problems);
    }
    return result;
}

// No question and no report box: any problems only travel back in the result.
CameraSearchResult RebuildCameraCatalogue(AppContext& ctx) {
    return Rebuild(ctx, true);
}
