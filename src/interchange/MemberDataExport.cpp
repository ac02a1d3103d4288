/*
 * Exports the members table as CSV. The user first decides whether a filtered view is kept, then
 * every line is built in memory, and only then is a file asked for and written. A list holding no
 * exportable members therefore stops before any file dialog appears. TableWalk guards the table's
 * view and cursor throughout.
 */
#include "interchange/MemberDataExport.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "db/TableWalk.h"
#include "interchange/CsvTextFile.h"
#include "interchange/InterchangeDialogs.h"
#include "interchange/MemberColumns.h"
#include "interchange/SettingFolder.h"

bool MemberListFiltered(const AppContext& ctx) {
    const MemberFilterState& f = ctx.state.memberFilter;
    // A chosen camera counts only while the camera filter is visible.
    return (f.camerasVisible && f.camera.kind != CameraPick::Kind::All) || f.paid != kPickAll ||
           f.ratings != kAllRatings;
}

QStringList MemberDataLines(Table& members) {
    QStringList lines{kMemberDataHeader};
    TableWalk walk(members);
    // The loop moves the cursor to the end; the walk guard puts it back, and the placeholder
    // member is skipped.
    for (members.First(); !members.Eof(); members.Next())
        if (!IsPlaceholderMember(members))
            lines << MemberDataLine(members);
    return lines;
}

MemberFileOutcome ExportMemberData(AppContext& ctx) {
    Table& members = ctx.db.members;
    if (!members.IsDefined()) {
        ctx.ui.ShowMessage(kNoMembersToExportText);
        return MemberFileOutcome::Stopped;
    }
    // Every way out puts the list's filter, order and current member back.
    TableWalk walk(members);
    // Answering No clears the filter so that every member is exported; the guard restores the
    // filter afterwards.
    if (MemberListFiltered(ctx) &&
        !ctx.ui.AskYesNo(QStringLiteral("The member list is currently filtered - do you want to export the "
                                        "displayed members only?"),
                         QStringLiteral("Confirm filtered export")))
        members.ClearFilter();
    QStringList lines;
    try {
        lines = MemberDataLines(members);
    } catch (const TableError& e) {
        ctx.LogError(QStringLiteral("btnExportMembersClick - Error while exporting members: ") + e.Message());
        ctx.ui.ShowError(QStringLiteral("Error while exporting members: ") + e.Message());
        return MemberFileOutcome::Failed;
    }
    // Only the header means nothing to export, e.g. when the placeholder is the only member.
    if (lines.size() < 2) {
        ctx.ui.ShowMessage(kNoMembersToExportText);
        return MemberFileOutcome::Stopped;
    }
    const QString path =
        ChooseSettingFile(ctx, MemberExportDialog(ctx.clock.Today()), &Settings::LastMemExportDir);
    // Cancelling the file choice writes nothing.
    if (path.isEmpty())
        return MemberFileOutcome::Stopped;
    BusyState busy(ctx.ui);
    QString error;
    if (!WriteTextLines(path, lines, &error)) {
        // The busy state ends before the error is logged and shown.
        busy.End();
        ctx.LogError(QStringLiteral("btnExportMembersClick - Error while exporting members: ") + error);
        ctx.ui.ShowError(QStringLiteral("Error while exporting members: ") + error);
        return MemberFileOutcome::Failed;
    }
    busy.End();
    ctx.ui.ShowMessage(QStringLiteral("Member Export complete."));
    return MemberFileOutcome::Done;
}
