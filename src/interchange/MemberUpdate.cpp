/*
 * Reads the website's member register, already turned into comma-separated lines, and brings the
 * members table in line with it, then reports what happened. UpdateMembersFromWeb picks and loads
 * the file, opens the table-update journal, clears the members' view and feeds each good line from
 * the third onward to a RegisterApplier. The applier finds or appends the member, sets its fields
 * through a logging setter and keeps its two key indexes current. The members are saved before the
 * renamed members' salon results, and the journal is closed only after both saves. The changes and
 * faults gathered in the MemberUpdateResult are written beside the input file and shown once the
 * member list is restored.
 */
#include "interchange/MemberUpdate.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/ListFilters.h"
#include "core/TablePaths.h"
#include "core/TableUpdateJournal.h"
#include "db/FieldNames.h"
#include "db/TableKeyIndex.h"
#include "db/TableWalk.h"
#include "interchange/CsvTextFile.h"
#include "interchange/InterchangeDialogs.h"
#include "interchange/MemberRegisterLine.h"
#include "interchange/WebsiteExportFile.h"

#include <QFileInfo>
#include <QHash>

#include <optional>

namespace {

// Prefix of each error log line written by this update.
const QString kHandler = QStringLiteral("btnMembersImpUpdClick - ");
const QString kErrorText = QStringLiteral("Error while updating member data: ");

QString Joined(const QStringList& lines) {
    return lines.join(QLatin1Char('\n'));
}

// Applies register lines to the members table, one member at a time.
class RegisterApplier {
public:
    // The members' view must have no filter and no order while lines are applied (TableKeyIndex).
    RegisterApplier(AppContext& ctx, MemberUpdateResult& result)
        : ctx_(ctx), members_(ctx.db.members), result_(result),
          bySiteId_(members_,
                    [](const Table& t, int row) {
                        // A member with no SiteID gets an empty key, and a register number turned
                        // into text is never empty, so such a member can only be found by name.
                        const Value site = t.GetValue(row, FieldName::SiteID);
                        return site.IsNull() ? QString() : QString::number(site.AsInt());
                    }),
          byNames_(members_, [](const Table& t, int row) {
              // Built the same way as the lookup key in MoveToMember, so a member is found by name
              // only when surname and first names both match after folding.
              return TableKeyIndex::Folded(t.GetValue(row, FieldName::LastName).AsString(),
                                           t.GetValue(row, FieldName::FirstName).AsString());
          }) {}

    // Brings one good line's values into the table: a found member is edited, otherwise a new row
    // is appended carrying the line's member number. On a name match, the row's SiteID, whatever
    // it held, is replaced by the line's number without a log entry.
    void Apply(const MemberRegisterValues& v) {
        const bool bySiteId = MoveToMember(v);
        // Must be set before any Set call, because Set uses it to decide between logging a field
        // change and logging the new-user line.
        existed_ = bySiteId || matchedByName_;
        if (!existed_) {
            members_.Append();
            members_.SetValue(FieldName::SiteID, Value(v.id));
        } else {
            members_.Edit();
            if (matchedByName_)
                members_.SetValue(FieldName::SiteID, Value(v.id));
        }
        // Taken before any field is set; for an appended row the names are still empty, but the
        // comparison at the end is only made for existing members.
        const QString oldName = DisplayName();
        // Built before Set(Username) runs, because that call logs it for a new member.
        newUser_ = QStringLiteral("• ") + v.firstNames + QLatin1Char(' ') + v.surname + QStringLiteral(" (") +
                   v.username + QStringLiteral(") - New user added.");

        // Set logs each change under the names and username the row holds at that moment. The
        // Username change therefore shows the old username, and fields set after the names show
        // the new names.
        Set(FieldName::Username, v.username);
        // Only a member found by number, or a new one, takes the register's spelling of the names.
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
        // Read before Post; a new member's number is not needed because a new member never goes
        // into renamed_.
        const qint64 memberId = existed_ ? members_.AsInt(FieldName::MemberID) : 0;
        const QString newName = DisplayName();
        members_.Post();
        // Both indexes learn the posted row, so a later line in the same file with the same number
        // or name finds this member rather than appending a second one. For example, two lines
        // with member number 57 give one new member, and the second line edits it.
        bySiteId_.Refresh(members_, members_.RecNo());
        byNames_.Refresh(members_, members_.RecNo());

        // A name-matched member keeps its spelling, so its salon results keep theirs too.
        if (existed_ && newName != oldName)
            renamed_.insert(memberId, v.firstNames.isEmpty()
                                          ? v.surname
                                          : v.surname + QStringLiteral(", ") + v.firstNames);
    }

    // The salon results of the renamed members carry their new names: one walk, one save.
    void RenameSalonResults() {
        Table& salonMembers = ctx_.db.salonMembers;
        const QString path = TablePath(ctx_, TableId::SalonMembers);
        // Nothing is done when no member was renamed, when the salon results have no file, or when
        // their table is not loaded; renamed_ is kept in each of these cases.
        if (renamed_.isEmpty() || !QFileInfo::exists(path) || !salonMembers.IsDefined())
            return;
        {
            TableWalk walk(salonMembers);
            salonMembers.SetView(Predicate(), QString());
            for (salonMembers.First(); !salonMembers.Eof(); salonMembers.Next()) {
                // A member may have many salon results, and each one gets the new name; results of
                // members who were not renamed are left untouched.
                const auto it = renamed_.constFind(salonMembers.AsInt(FieldName::MemberID));
                if (it == renamed_.constEnd())
                    continue;
                salonMembers.Edit();
                salonMembers.SetValue(FieldName::MemName, *it);
                salonMembers.Post();
            }
        }
        // Cleared before the save, so a second call, as the error path in UpdateMembersFromWeb can
        // make, returns at once after a completed walk.
        renamed_.clear();
        salonMembers.Save(path);
    }

private:
    // Makes the register line's member current; true when found by member number. matchedByName_ tells
    // the second way.
    bool MoveToMember(const MemberRegisterValues& v) {
        // Reset first, so the previous line's name match cannot carry over to a line found by
        // number.
        matchedByName_ = false;
        // The member number is tried before the name.
        int row = bySiteId_.Find(QString::number(v.id));
        if (row >= 0) {
            members_.MoveTo(row);
            return true;
        }
        row = byNames_.Find(TableKeyIndex::Folded(v.surname, v.firstNames));
        if (row >= 0) {
            members_.MoveTo(row);
            matchedByName_ = true;
        }
        return false;
    }

    // Always gives "LastName, FirstName", with the comma even when the first names are empty; it
    // is used only to see whether a line changed the names.
    QString DisplayName() const {
        return members_.AsString(FieldName::LastName) + QStringLiteral(", ") +
               members_.AsString(FieldName::FirstName);
    }

    // The logged setter: a changed field of a known member, or a new member once, goes into the log.
    void Set(const QString& field, const QString& value) {
        // For a known member, an unchanged value logs nothing. For a new member, only the Username
        // call logs, using newUser_, so a new member gives exactly one log line.
        if (existed_) {
            const QString old = members_.AsString(field);
            if (old != value) {
                // Trimmed so a member without first names is not logged with a leading space.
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
        // The value is written in every case, whether or not it changed.
        members_.SetValue(field, Value(value));
    }

    AppContext& ctx_;
    Table& members_;
    MemberUpdateResult& result_;
    TableKeyIndex bySiteId_;
    TableKeyIndex byNames_;
    // A second rename of the same member in one run replaces the first value.
    QHash<qint64, QString> renamed_; // member number -> display name for the salon results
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

// With a count of 1 the singular sentence is used as written; with 4 the result is "4" followed by
// the plural text, which begins with a space.
QString Heading(int count, const QString& one, const QString& many) {
    return count == 1 ? one : QString::number(count) + many;
}

// Changes go to the dated log and are shown first. With no faults, a closing message follows, and
// it is the no-differences message only when no change was logged. With faults, a warning replaces
// the closing message.
void ReportChanges(AppContext& ctx, const MemberUpdateResult& result, const QString& folder) {
    const QDate today = ctx.clock.Today();
    if (!result.changes.isEmpty()) {
        QStringList lines{Heading(int(result.changes.size()),
                                  QStringLiteral("1 Change was applied to the Member database:"),
                                  QStringLiteral(" Changes were applied to the Member database:")),
                          QString()};
        lines += result.changes;
        // One log name per day, so two runs on the same day use the same file name.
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
    // EnableControls pairs with DisableControls in UpdateMembersFromWeb; this function is only
    // called after that call.
    Table& members = ctx.db.members;
    ApplyMemberFilter(ctx);
    if (members.IsDefined()) {
        members.First();
        members.EnableControls();
    }
    // Shows a count of 0 when the members table is not loaded.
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

// The outcome stays Stopped when no file is chosen. It becomes Failed when loading fails, when the
// members table is not loaded or on a table error, and Done otherwise, even when faults were
// listed.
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
    // Both the normal path and the TableError path below reach RestoreMemberList, which enables
    // the controls again.
    members.DisableControls();

    // The renamed members' salon results are saved after the members: a kill between the two saves is caught
    // up at the next start.
    QString journalError;
    // A journal that cannot be opened is only logged; the update goes on without it.
    if (!OpenTableUpdateJournal(ctx, {.salons = true}, &journalError))
        ctx.LogError(kHandler + journalError);
    // Both report files go into this folder, and the trailing slash lets file names be appended
    // directly.
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    QString error;
    QString saveError;
    {
        // No filter and no order while the lines are applied: rows keep their places (TableKeyIndex).
        // The list's order comes back afterwards; its filter is applied again by RestoreMemberList.
        TableWalk walk(members);
        members.SetView(Predicate(), QString());
        // Optional so the error path can tell whether the applier, and its indexes, had been built
        // before the error.
        std::optional<RegisterApplier> applier;
        try {
            applier.emplace(ctx, result);
            // Starts at the third line, because the first two hold the sheet's title and the
            // column captions.
            for (int i = 2; i < lines.size(); ++i) {
                const MemberRegisterLine line = ReadMemberRegisterLine(lines.at(i));
                if (line.kind == MemberRegisterLine::Kind::Skipped)
                    continue;
                // A faulty line adds its faults and changes nothing, and the loop moves on to the
                // next line.
                if (line.kind == MemberRegisterLine::Kind::Faulty) {
                    result.faults += line.faults;
                    continue;
                }
                applier->Apply(line.values);
                ++result.lines;
                ctx.ui.SetProgress(QStringLiteral("Members Imported/Updated: ") +
                                   QString::number(result.lines));
                // Lets the window repaint the progress text during a long register.
                ctx.ui.ProcessEvents();
            }
            members.Save(TablePath(ctx, TableId::Members));
            applier->RenameSalonResults();
            CloseTableUpdateJournal(ctx);
        } catch (const TableError& e) {
            // The member being changed is dropped; the lines applied before it are kept in the file, and
            // what they changed is logged as after a whole run.
            error = e.Message();
            // A row left in edit or insert state by the failing line is cancelled, so the save
            // below stores only the lines already posted.
            if (members.State() != TableState::Browse)
                members.Cancel();
            try {
                members.Save(TablePath(ctx, TableId::Members));
                if (applier)
                    applier->RenameSalonResults();
                CloseTableUpdateJournal(ctx);
            } catch (const TableError& s) {
                saveError = s.Message();
            }
        }
    }

    // Runs on success and on failure alike, before any message, so the list is back in place while
    // the reports are shown.
    RestoreMemberList(ctx, options);
    busy.End();
    if (!error.isEmpty()) {
        ctx.ui.ShowError(kErrorText + error);
        ctx.LogError(kHandler + kErrorText + error);
        // When the save after an error also fails, both errors are logged and the change and fault
        // lists are not reported.
        if (!saveError.isEmpty())
            ctx.LogError(kHandler + kErrorText + saveError);
        else
            ReportChanges(ctx, result, folder);
        result.outcome = MemberUpdateOutcome::Failed;
        return result;
    }
    ReportChanges(ctx, result, folder);
    result.outcome = MemberUpdateOutcome::Done;
    return result;
}
