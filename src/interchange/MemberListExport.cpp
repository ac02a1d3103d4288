/*
 * Builds the member list file for the scoring laptop. ExportMemberList gathers the lines from
 * MemberListLines before asking for a file, so an empty table gives a message without a dialog. It
 * then reads the first line of any file already at the chosen path and passes it to
 * NextMemberListVersionLine. Finally it writes the new version line followed by the member lines.
 */
#include "interchange/MemberListExport.h"

#include "core/BusyState.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "interchange/CsvTextFile.h"
#include "interchange/CsvValues.h"
#include "interchange/InterchangeDialogs.h"
#include "interchange/MemberColumns.h"
#include "interchange/SettingFolder.h"

#include <QFileInfo>

QString NextMemberListVersionLine(const QString& previousFirstLine) {
    qint64 version = 0;
    const qsizetype at = previousFirstLine.indexOf(QLatin1String("ver:"), 0, Qt::CaseInsensitive);
    if (at >= 0) {
        QString digits = previousFirstLine.mid(at + 4, 20);
        digits.remove(QLatin1Char('.'));
        bool ok = false;
        version = ReadWholeNumber(digits, &ok);
        // A number beyond what the line can hold starts the list again rather than going negative.
        if (!ok || version < 0 || version >= 999999999999999LL)
            version = 0;
    }
    // At least four digits, more when needed: 12345 gives "12345" and so "Ver:1.2.3.4.5".
    const QString number = QStringLiteral("%1").arg(version + 1, 4, 10, QLatin1Char('0'));
    QStringList parts;
    for (QChar c : number)
        parts << QString(c);
    return QStringLiteral("Ver:") + parts.join(QLatin1Char('.'));
}

QStringList MemberListLines(Table& members) {
    QStringList lines;
    TableWalk walk(members);
    members.SetView(Predicate(), QString());
    // Sorted by first name, then last name, ascending, whatever order the list shows.
    members.SetOrder(FieldName::FirstName + QLatin1Char(';') + FieldName::LastName, SortDirection::Ascending);
    for (members.First(); !members.Eof(); members.Next()) {
        if (IsPlaceholderMember(members))
            continue;
        // E.g. "John~Smith|js", each part trimmed.
        lines << members.AsString(FieldName::FirstName).trimmed() + QLatin1Char('~') +
                     members.AsString(FieldName::LastName).trimmed() + QLatin1Char('|') +
                     members.AsString(FieldName::EntryName).trimmed();
    }
    return lines;
}

MemberFileOutcome ExportMemberList(AppContext& ctx) {
    Table& members = ctx.db.members;
    QStringList memberLines;
    if (members.IsDefined()) {
        try {
            memberLines = MemberListLines(members);
        } catch (const TableError& e) {
            ctx.LogError(QStringLiteral("btnExportMemberListClick - Error while exporting member list: ") +
                         e.Message());
            ctx.ui.ShowError(QStringLiteral("Error while exporting member list: ") + e.Message());
            return MemberFileOutcome::Failed;
        }
    }
    // Also reached when the table is not defined or every row is the placeholder member; no file
    // dialog is shown then.
    if (memberLines.isEmpty()) {
        ctx.ui.ShowMessage(kNoMembersToExportText);
        return MemberFileOutcome::Stopped;
    }
    const QString path = ChooseSettingFile(ctx, MemberListExportDialog(), &Settings::LastMemListExportDir);
    if (path.isEmpty())
        return MemberFileOutcome::Stopped;
    BusyState busy(ctx.ui);
    QString previous;
    // Only the first line of an existing file is used.
    if (QFileInfo(path).isFile()) {
        QStringList old;
        // An unreadable old list only means the versions start again.
        if (ReadTextLines(path, old) && !old.isEmpty())
            previous = old.first();
    }
    QString error;
    if (!WriteTextLines(path, QStringList{NextMemberListVersionLine(previous)} + memberLines, &error)) {
        busy.End();
        ctx.LogError(QStringLiteral("btnExportMemberListClick - Error while exporting member list: ") +
                     error);
        ctx.ui.ShowError(QStringLiteral("Error while exporting member list: ") + error);
        return MemberFileOutcome::Failed;
    }
    busy.End();
    ctx.ui.ShowMessage(QStringLiteral("Member List Export complete."));
    return MemberFileOutcome::Done;
}
