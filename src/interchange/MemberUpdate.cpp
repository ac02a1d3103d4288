#include "interchange/MemberUpdate.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/ListFilters.h"
#include "core/TablePaths.h"
#include "core/TableUpdateJournal.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "interchange/CsvTextFile.h"
#include "interchange/InterchangeDialogs.h"
#include "interchange/MemberRegisterLine.h"
#include "interchange/WebsiteExportFile.h"

#include <QFileInfo>

namespace {

const QString kHandler = QStringLiteral("btnMembersImpUpdClick - ");
const QString kErrorText = QStringLiteral("Error while updating member data: ");

QString Joined(const QStringList& lines) {
    return lines.join(QLatin1Char('\n'));
}

// Applies register lines to the members table, one member at a time.
class RegisterApplier {
public:
    RegisterApplier(AppContext& ctx, MemberUpdateResult& result)
        : ctx_(ctx), members_(ctx.db.members), result_(result) {}

    void Apply(const MemberRegisterValues& v) {
        const bool bySiteId = MoveToMember(v);
        existed_ = bySiteId || matchedByName_;
        if (!existed_) {
            members_.Append();
            members_.SetValue(FieldName::SiteID, Value(v.id));
        } else {
            members_.Edit();
            if (matchedByName_)
                members_.SetValue(FieldName::SiteID, Value(v.id));
        }
        const QString oldName = DisplayName();
        newUser_ = QStringLiteral("• ") + v.firstNames + QLatin1Char(' ') + v.surname + QStringLiteral(" (") +
                   v.username + QStringLiteral(") - New user added.");

        Set(FieldName::Username, v.username);
        if (!matchedByName_) {
            Set(FieldName::LastName, v.surname);
            Set(FieldName::FirstName, v.firstNames);
        }
        Set(FieldName::EntryName, v.entryName);
        Set(FieldName::EMail, v.email);
        Set(FieldName::PhoneCell, v.phoneCell);
        Set(FieldName::PhoneAlt, v.phoneAlt);
        Set(FieldName::Rating, v.rating);
        Set(FieldName::Committee, v.committee);
        Set(FieldName::MembershipPD, v.paid);
        const qint64 memberId = existed_ ? members_.AsInt(FieldName::MemberID) : 0;
        const QString newName = DisplayName();
        members_.Post();

        // A name-matched member keeps its spelling, so its salon results keep theirs too.
        if (existed_ && newName != oldName)
            RenameSalonResults(memberId, v.surname, v.firstNames);
    }

private:
    // Makes the register line's member current; true when found by member number. matchedByName_ tells
    // the second way.
    bool MoveToMember(const MemberRegisterValues& v) {
        matchedByName_ = false;
        const int rows = members_.RecordCount();
        for (int row = 0; row < rows; ++row) {
            const Value site = members_.GetValue(row, FieldName::SiteID);
            if (!site.IsNull() && site.AsInt() == v.id) {
                members_.MoveTo(row);
                return true;
            }
        }
        for (int row = 0; row < rows; ++row) {
            if (members_.GetValue(row, FieldName::LastName)
                        .AsString()
                        .compare(v.surname, Qt::CaseInsensitive) == 0 &&
                members_.GetValue(row, FieldName::FirstName)
                        .AsString()
                        .compare(v.firstNames, Qt::CaseInsensitive) == 0) {
                members_.MoveTo(row);
                matchedByName_ = true;
                return false;
            }
        }
        return false;
    }

    QString DisplayName() const {
        return members_.AsString(FieldName::LastName) + QStringLiteral(", ") +
               members_.AsString(FieldName::FirstName);
    }

    // The logged setter: a changed field of a known member, or a new member once, goes into the log.
    void Set(const QString& field, const QString& value) {
        if (existed_) {
            const QString old = members_.AsString(field);
            if (old != value) {
                const QString who = (members_.AsString(FieldName::FirstName) + QLatin1Char(' ') +
                                     members_.AsString(FieldName::LastName))
                                        .trimmed();
                result_.changes << QStringLiteral("• ") + who + QStringLiteral(" (") +
                                       members_.AsString(FieldName::Username) +
                                       QStringLiteral(") - Changed Field: \"") + field +
                                       QStringLiteral("\" from \"") + old + QStringLiteral("\" to \"") +
                                       value + QStringLiteral("\".");
            }
        } else if (field == FieldName::Username) {
            result_.changes << newUser_;
        }
        members_.SetValue(field, Value(value));
    }

    void RenameSalonResults(qint64 memberId, const QString& surname, const QString& firstNames) {
        Table& salonMembers = ctx_.db.salonMembers;
        const QString path = TablePath(ctx_, TableId::SalonMembers);
        if (!QFileInfo::exists(path) || !salonMembers.IsDefined())
            return;
        const QString name = firstNames.isEmpty() ? surname : surname + QStringLiteral(", ") + firstNames;
        {
            TableWalk walk(salonMembers);
            salonMembers.SetView(Predicate::Eq(FieldName::MemberID, memberId), QString());
            for (salonMembers.First(); !salonMembers.Eof(); salonMembers.Next()) {
                salonMembers.Edit();
                salonMembers.SetValue(FieldName::MemName, name);
                salonMembers.Post();
            }
        }
        salonMembers.Save(path);
    }

    AppContext& ctx_;
    Table& members_;
    MemberUpdateResult& result_;
    bool existed_ = false;
    bool matchedByName_ = false;
    QString newUser_;
};

// Writes a list beside the input file; a failure is told and logged, and the rest goes on.
void WriteList(AppContext& ctx, const QString& path, const QStringList& lines) {
    QString error;
    if (!WriteTextLines(path, lines, &error)) {
        ctx.LogError(kHandler + error);
        ctx.ui.ShowError(error);
    }
}

QString Heading(int count, const QString& one, const QString& many) {
    return count == 1 ? one : QString::number(count) + many;
}

void ReportChanges(AppContext& ctx, const MemberUpdateResult& result, const QString& folder) {
    const QDate today = ctx.clock.Today();
    if (!result.changes.isEmpty()) {
        QStringList lines{Heading(int(result.changes.size()),
                                  QStringLiteral("1 Change was applied to the Member database:"),
                                  QStringLiteral(" Changes were applied to the Member database:")),
                          QString()};
        lines += result.changes;
        const QString name = MemberUpdateLogName(today);
        WriteList(ctx, folder + name, lines);
        ctx.ui.ShowMessage(Joined(lines) +
                           QStringLiteral("\n\nThe Changes log is saved in a file named: \"") + name +
                           QStringLiteral("\" saved in: \"") + folder + QStringLiteral("\"."));
    }
    if (result.faults.isEmpty()) {
        ctx.ui.ShowMessage(result.changes.isEmpty() ? kMemberUpdateNoDifferences : kMemberUpdateDone);
        return;
    }
    QStringList lines{
        Heading(int(result.faults.size()),
                QStringLiteral("1 Error was found in the Member detail file - please refer to the "
                               "detail below:"),
                QStringLiteral(" Errors were found in the Member detail file - please refer to "
                               "the detail below:")),
        QString()};
    lines += result.faults;
    WriteList(ctx, folder + kMemberUpdateErrorsFile, lines);
    ctx.ui.ShowMessage(Joined(lines) + QStringLiteral("\n\nThe Error detail is saved in a file named: \"") +
                           kMemberUpdateErrorsFile + QStringLiteral("\" saved in: \"") + folder +
                           QStringLiteral("\".\n\nThe entries containing these errors were not updated - "
                                          "please fix the errors and re-do the update."),
                       {}, MsgIcon::Warning);
}

// The list as it was before: its filter again, the first member, the count, the pick-lists.
void RestoreMemberList(AppContext& ctx, const MemberUpdateOptions& options) {
    Table& members = ctx.db.members;
    ApplyMemberFilter(ctx);
    if (members.IsDefined()) {
        members.First();
        members.EnableControls();
    }
    ctx.ui.SetProgress(QStringLiteral("Count: ") +
                       QString::number(members.IsDefined() ? members.RecordCount() : 0));
    if (options.refreshMemberList)
        options.refreshMemberList();
}

} // namespace

QString MemberUpdateLogName(const QDate& today) {
    return QStringLiteral("Member DB updates ") + today.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral(".txt");
}

MemberUpdateResult UpdateMembersFromWeb(AppContext& ctx, const MemberUpdateOptions& options) {
    MemberUpdateResult result;
    const QString path =
        ChooseInterchangeFile(ctx.ui, ctx.workFolder, MemberUpdateDialog(), MemberUpdateFolder(ctx));
    if (path.isEmpty())
        return result;

    BusyState busy(ctx.ui);
    QStringList lines;
    if (!LoadWebsiteExport(ctx, path, kHandler + kErrorText, kMemberUpdateConvertError, lines)) {
        result.outcome = MemberUpdateOutcome::Failed;
        return result;
    }

    Table& members = ctx.db.members;
    if (!members.IsDefined()) {
        ctx.ui.ShowError(kErrorText + QStringLiteral("the members table is not loaded"));
        ctx.LogError(kHandler + kErrorText + QStringLiteral("the members table is not loaded"));
        result.outcome = MemberUpdateOutcome::Failed;
        return result;
    }
    members.ClearFilter();
    members.DisableControls();

    // Renamed members' salon results are saved as the lines are applied, the members at the end: a kill
    // between them is caught up at the next start.
    QString journalError;
    if (!OpenTableUpdateJournal(ctx, {.salons = true}, &journalError))
        ctx.LogError(kHandler + journalError);
    try {
        RegisterApplier applier(ctx, result);
        for (int i = 2; i < lines.size(); ++i) {
            const MemberRegisterLine line = ReadMemberRegisterLine(lines.at(i));
            if (line.kind == MemberRegisterLine::Kind::Skipped)
                continue;
            if (line.kind == MemberRegisterLine::Kind::Faulty)
                result.faults += line.faults;
            else
                applier.Apply(line.values);
            ++result.lines;
            ctx.ui.SetProgress(QStringLiteral("Members Imported/Updated: ") + QString::number(result.lines));
            ctx.ui.ProcessEvents();
        }
        members.Save(TablePath(ctx, TableId::Members));
        CloseTableUpdateJournal(ctx);
    } catch (const TableError& e) {
        // The member being changed is dropped; the lines applied before it are kept in the file.
        if (members.State() != TableState::Browse)
            members.Cancel();
        QString saveError;
        try {
            members.Save(TablePath(ctx, TableId::Members));
        } catch (const TableError& s) {
            saveError = s.Message();
        }
        RestoreMemberList(ctx, options);
        busy.End();
        ctx.ui.ShowError(kErrorText + e.Message());
        ctx.LogError(kHandler + kErrorText + e.Message());
        if (!saveError.isEmpty())
            ctx.LogError(kHandler + kErrorText + saveError);
        result.outcome = MemberUpdateOutcome::Failed;
        return result;
    }

    RestoreMemberList(ctx, options);
    busy.End();
    ReportChanges(ctx, result, QFileInfo(path).absolutePath() + QLatin1Char('/'));
    result.outcome = MemberUpdateOutcome::Done;
    return result;
}
