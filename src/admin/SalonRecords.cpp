/*
 * Keeps the salon tables consistent with one another. Each salon result is a salonMembers row that
 * copies its salon's name and date and its member's display name. A member's SalonAcc holds the
 * sum of AccCnt and MerCnt over that member's rows, and a salon's MemCnt holds its number of rows.
 * Writes that change more than one of these tables run under a TableUpdateScope journal. Within
 * such a write, each table is saved in a fixed order and the journal is closed with Done only once
 * every save has succeeded.
 */
#include "admin/SalonRecords.h"

#include "admin/MemberValues.h"
#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/ListFilters.h"
#include "core/NameText.h"
#include "core/TableUpdateJournal.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Shows the error and logs it as "<handler> - <message>".
void Failed(AppContext& ctx, const QString& handler, const QString& message) {
    ctx.ui.ShowError(message);
    ctx.LogError(handler + QStringLiteral(" - ") + message);
}

void Save(AppContext& ctx, TableId id) {
    ctx.db.Get(id).Save(TablePath(ctx, id));
}

// Every salon action needs all three tables defined; otherwise it does nothing.
bool Ready(const AppContext& ctx) {
    return ctx.db.salons.IsDefined() && ctx.db.salonMembers.IsDefined() && ctx.db.members.IsDefined();
}

// The number of result rows of a salon.
int SalonRowCount(Table& salonMembers, qint64 salonId) {
    // The count comes from a view narrowed to the salon's rows, set inside a TableWalk on
    // salonMembers.
    TableWalk walk(salonMembers);
    salonMembers.SetView(Predicate::Eq(FieldName::SalonID, salonId), QString());
    return salonMembers.RecordCount();
}

// Sets the salon's MemCnt to its number of rows; the salon stays current.
void CountSalonRows(AppContext& ctx, qint64 salonId) {
    Table& salons = ctx.db.salons;
    // When the salon is not found, nothing changes.
    if (!salons.Locate({{FieldName::SalonID, salonId}}))
        return;
    salons.Edit();
    salons.SetValue(FieldName::MemCnt, SalonRowCount(ctx.db.salonMembers, salonId));
    salons.Post();
}

// Adds `delta` to a member's SalonAcc; false when the member is gone.
bool AddToSalonAcc(Table& members, qint64 memberId, qint64 delta) {
    TableWalk walk(members);
    // The filter is cleared so that a member hidden from the member list is still found. For
    // example, a SalonAcc of 7 with a delta of -3 becomes 4.
    members.ClearFilter();
    if (!members.Locate({{FieldName::MemberID, memberId}}))
        return false;
    members.Edit();
    members.SetValue(FieldName::SalonAcc, members.AsInt(FieldName::SalonAcc) + delta);
    members.Post();
    return true;
}

} // namespace

QList<SalonResultRow> SalonResultRows(AppContext& ctx, qint64 salonId) {
    QList<SalonResultRow> rows;
    Table& t = ctx.db.salonMembers;
    if (!t.IsDefined())
        return rows;
    TableWalk walk(t);
    t.SetView(Predicate::Eq(FieldName::SalonID, salonId), QString());
    // Rows are sorted by the member's stored display name.
    t.SetOrder(FieldName::MemName, SortDirection::Ascending);
    for (t.First(); !t.Eof(); t.Next())
        rows.append({t.AsInt(FieldName::SalonMemID), t.AsInt(FieldName::MemberID),
                     t.AsString(FieldName::MemName), t.AsInt(FieldName::AccCnt), t.AsInt(FieldName::MerCnt)});
    return rows;
}

QList<SalonMemberChoice> AvailableSalonMembers(AppContext& ctx, qint64 salonId) {
    QList<SalonMemberChoice> choices;
    if (!Ready(ctx))
        return choices;
    QSet<qint64> taken;
    // Members who already have a row for this salon are left out, and so is the placeholder "0 -
    // Dummy", matched without regard to case.
    for (const SalonResultRow& r : SalonResultRows(ctx, salonId))
        taken.insert(r.memberId);
    Table& members = ctx.db.members;
    TableWalk walk(members);
    members.ClearFilter();
    // All members, not only the filtered ones, are listed by last name and then first name.
    members.SetOrder(FieldName::LastName + QLatin1Char(';') + FieldName::FirstName, SortDirection::Ascending);
    for (members.First(); !members.Eof(); members.Next()) {
        const qint64 id = members.AsInt(FieldName::MemberID);
        const QString last = members.AsString(FieldName::LastName);
        if (taken.contains(id) || last.compare(QLatin1String("0 - Dummy"), Qt::CaseInsensitive) == 0)
            continue;
        choices.append({id, SalonMemberName(last, members.AsString(FieldName::FirstName))});
    }
    return choices;
}

qint64 AppendSalon(AppContext& ctx, const QString& name, const QDate& date) {
    if (!Ready(ctx))
        return 0;
    SalonForm form;
    form.name = name;
    form.day = date.day();
    form.month = date.month();
    form.year = date.year();
    // An invalid date gets its own message here, before the form checks would report it as well.
    if (!date.isValid()) {
        ctx.ui.ShowMessage(QStringLiteral("Invalid date selected - Salon was not added"));
        return 0;
    }
    if (ValidateSalonForm(ctx, form) != SalonField::None)
        return 0;
    Table& salons = ctx.db.salons;
    try {
        salons.Append();
        salons.SetValue(FieldName::SalDate, date);
        salons.SetValue(FieldName::SalName, NameText(name));
        salons.SetValue(FieldName::MemCnt, 0);
        salons.Post();
        // The new SalonID is read after Post. Any failure returns 0, which AddSalonClick treats as
        // "not added".
        const qint64 id = salons.AsInt(FieldName::SalonID);
        Save(ctx, TableId::Salons);
        return id;
    } catch (const TableError& e) {
        salons.Cancel();
        Failed(ctx, QStringLiteral("btnAddSalonClick"), e.Message());
        return 0;
    }
}

bool StoreSalon(AppContext& ctx, qint64 salonId, const QString& name, const QDate& date) {
    Table& salons = ctx.db.salons;
    if (!Ready(ctx) || !salons.Locate({{FieldName::SalonID, salonId}}))
        return false;
    if (!date.isValid()) {
        ctx.ui.ShowMessage(QStringLiteral("Invalid date selected - Salon was not updated"));
        return false;
    }
    SalonForm form;
    form.editing = true;
    form.salonId = salonId;
    // The stored name becomes initialName, so keeping the name skips the duplicate check.
    form.initialName = salons.AsString(FieldName::SalName);
    form.name = name;
    form.day = date.day();
    form.month = date.month();
    form.year = date.year();
    if (ValidateSalonForm(ctx, form) != SalonField::None)
        return false;
    const QString newName = NameText(name);
    // Set when either the name or the date changes. Either one must then be copied into every
    // result row, and only then is the journal opened.
    const bool renamed =
        salons.AsString(FieldName::SalName) != newName || salons.AsDate(FieldName::SalDate) != date;
    Table& rows = ctx.db.salonMembers;
    TableUpdateScope journal(ctx);
    if (renamed && !journal.Open({.salons = true}, QStringLiteral("btnEditSalonClick")))
        return false;
    try {
        salons.Edit();
        salons.SetValue(FieldName::SalDate, date);
        salons.SetValue(FieldName::SalName, newName);
        // MemCnt is recounted on every store, including when neither name nor date has changed.
        salons.SetValue(FieldName::MemCnt, SalonRowCount(rows, salonId));
        salons.Post();
        Save(ctx, TableId::Salons);
        if (renamed) {
            TableWalk walk(rows);
            rows.SetView(Predicate::Eq(FieldName::SalonID, salonId), QString());
            for (rows.First(); !rows.Eof(); rows.Next()) {
                rows.Edit();
                rows.SetValue(FieldName::SalName, newName);
                rows.SetValue(FieldName::SalDate, date);
                rows.Post();
            }
        }
        // The salons table is saved before its rows, and the journal is closed only after the rows
        // are saved as well.
        if (renamed) {
            Save(ctx, TableId::SalonMembers);
            journal.Done();
        }
        return true;
    } catch (const TableError& e) {
        salons.Cancel();
        Failed(ctx, QStringLiteral("btnEditSalonClick"), e.Message());
        return false;
    }
}

bool AddSalonClick(AppContext& ctx, const SalonDialog& dialog) {
    if (!Ready(ctx))
        return false;
    const QDate today = ctx.clock.Today();
    SalonForm form;
    form.title = QStringLiteral("Add Salon");
    form.day = today.day();
    form.month = today.month();
    form.year = today.year();
    // The year picker spans the years around today, and the form opens on today's date.
    form.years = SalonYears(today);
    if (!dialog(form))
        return false;
    return AppendSalon(ctx, form.name, SalonFormDate(form)) != 0;
}

bool EditSalonClick(AppContext& ctx, const SalonDialog& dialog) {
    Table& salons = ctx.db.salons;
    // A RecNo below zero means no salon is current.
    if (!Ready(ctx) || salons.IsEmpty() || salons.RecNo() < 0) {
        ctx.ui.ShowMessage(QStringLiteral("No Salon to View/Edit."));
        return false;
    }
    const QDate date = salons.AsDate(FieldName::SalDate);
    SalonForm form;
    form.title = QStringLiteral("View/Edit Salon");
    form.editing = true;
    form.salonId = salons.AsInt(FieldName::SalonID);
    form.initialName = salons.AsString(FieldName::SalName);
    form.name = form.initialName;
    // A stored date that is invalid opens as 1 January of the current year.
    form.day = date.isValid() ? date.day() : 1;
    form.month = date.isValid() ? date.month() : 1;
    form.year = date.isValid() ? date.year() : ctx.clock.Today().year();
    // The stored year is added to the picker when it lies outside the usual range.
    form.years = SalonYears(ctx.clock.Today(), form.year);
    const qint64 id = form.salonId;
    const bool accepted = dialog(form);
    // Results changed in the dialog were saved already; the salon stays current either way.
    salons.Locate({{FieldName::SalonID, id}});
    if (!accepted)
        return false;
    return StoreSalon(ctx, id, form.name, SalonFormDate(form));
}

bool DeleteSalonClick(AppContext& ctx) {
    Table& salons = ctx.db.salons;
    if (!Ready(ctx) || salons.IsEmpty() || salons.RecNo() < 0) {
        ctx.ui.ShowMessage(QStringLiteral("No Salon to Delete."));
        return false;
    }
    const qint64 id = salons.AsInt(FieldName::SalonID);
    Table& rows = ctx.db.salonMembers;
    // The journal and the confirmation text both depend on whether any results are linked.
    const bool linked = SalonRowCount(rows, id) > 0;
    const QString question =
        linked ? QStringLiteral(
                     "This Salon has linked Members. Are you sure you still want to delete the Salon\"?")
               : QStringLiteral("Are you sure you want to delete the selected Salon?");
    if (!ctx.ui.AskYesNo(question, QStringLiteral("Confirm Delete"), MsgButton::No))
        return false;
    TableUpdateScope journal(ctx);
    if (linked && !journal.Open({.salons = true}, QStringLiteral("btnDeleteSalonClick")))
        return false;
    try {
        if (linked) {
            {
                TableWalk walk(rows);
                rows.SetView(Predicate::Eq(FieldName::SalonID, id), QString());
                // The first row is always taken and deleted until the view is empty, so the
                // shrinking view never makes the loop skip a row.
                while (!rows.IsEmpty()) {
                    rows.First();
                    // Each row's acceptances and merits are taken off its member's SalonAcc; a
                    // member that no longer exists is passed over.
                    AddToSalonAcc(ctx.db.members, rows.AsInt(FieldName::MemberID),
                                  -(rows.AsInt(FieldName::AccCnt) + rows.AsInt(FieldName::MerCnt)));
                    rows.Delete();
                }
            }
            // The save order is result rows, then salons, then members when totals changed, and
            // Done comes last.
            Save(ctx, TableId::SalonMembers);
        }
        salons.Locate({{FieldName::SalonID, id}});
        salons.Delete();
        Save(ctx, TableId::Salons);
        if (linked)
            Save(ctx, TableId::Members);
        journal.Done();
        return true;
    } catch (const TableError& e) {
        Failed(ctx, QStringLiteral("btnDeleteSalonClick"), e.Message());
        return false;
    }
}

bool AddSalonResult(AppContext& ctx, qint64 salonId, qint64 memberId, qint64 acceptances, qint64 merits) {
    if (!Ready(ctx))
        return false;
    Table& salons = ctx.db.salons;
    Table& members = ctx.db.members;
    Table& rows = ctx.db.salonMembers;
    QString salonName;
    QDate salonDate;
    {
        TableWalk walk(salons);
        if (!salons.Locate({{FieldName::SalonID, salonId}})) {
            ctx.ui.ShowMessage(QStringLiteral("No salon with SalonID ") + QString::number(salonId) +
                               QLatin1Char('.'));
            return false;
        }
        salonName = salons.AsString(FieldName::SalName);
        salonDate = salons.AsDate(FieldName::SalDate);
    }
    QString memberName;
    {
        TableWalk walk(members);
        members.ClearFilter();
        // A member chosen in the dialog that is gone meanwhile is not added.
        if (!members.Locate({{FieldName::MemberID, memberId}}))
            return false;
        memberName =
            SalonMemberName(members.AsString(FieldName::LastName), members.AsString(FieldName::FirstName));
    }
    {
        TableWalk walk(rows);
        rows.ClearFilter();
        // The salon and member pair is checked over all rows, so a member can have only one result
        // per salon.
        if (rows.Locate({{FieldName::SalonID, salonId}, {FieldName::MemberID, memberId}})) {
            ctx.ui.ShowMessage(memberName + QStringLiteral(" already has results for this Salon."));
            return false;
        }
    }
    TableUpdateScope journal(ctx);
    if (!journal.Open({.salons = true}, QStringLiteral("btnAddSalonMemClick")))
        return false;
    try {
        {
            TableWalk walk(rows);
            rows.Append();
            rows.SetValue(FieldName::SalonID, salonId);
            // The row copies the salon's name and date and the member's display name, which is why
            // renames elsewhere must update it.
            rows.SetValue(FieldName::SalName, salonName);
            rows.SetValue(FieldName::SalDate, salonDate);
            rows.SetValue(FieldName::MemberID, memberId);
            rows.SetValue(FieldName::MemName, memberName);
            rows.SetValue(FieldName::AccCnt, acceptances);
            rows.SetValue(FieldName::MerCnt, merits);
            rows.Post();
        }
        // The order is result rows, then the member's SalonAcc, then the salon's MemCnt; each
        // table is saved before the next is changed.
        Save(ctx, TableId::SalonMembers);
        AddToSalonAcc(members, memberId, acceptances + merits);
        Save(ctx, TableId::Members);
        CountSalonRows(ctx, salonId);
        Save(ctx, TableId::Salons);
        journal.Done();
        return true;
    } catch (const TableError& e) {
        Failed(ctx, QStringLiteral("btnAddSalonMemClick"), e.Message());
        return false;
    }
}

bool AddSalonMemberClick(AppContext& ctx, qint64 salonId, qint64 memberId) {
    // Cancelling, or typing text that is not a whole number, gives 0: " 3 " reads as 3 and "abc"
    // as 0. A negative number is kept as typed.
    auto ask = [&ctx](const QString& caption, const QString& prompt) -> qint64 {
        QString answer = QStringLiteral("0");
        if (!ctx.ui.InputQuery(caption, prompt, answer))
            return 0;
        bool ok = false;
        const qint64 n = answer.trimmed().toLongLong(&ok);
        return ok ? n : 0;
    };
    const qint64 acceptances =
        ask(QStringLiteral("Acceptances received"), QStringLiteral("Acceptances received for this Salon:"));
    const qint64 merits =
        ask(QStringLiteral("1st, 2nd, Judges Choice & Certificate of Merit Awards received"),
            QStringLiteral("1st, 2nd, JC & COM Awards received for this Salon:"));
    return AddSalonResult(ctx, salonId, memberId, acceptances, merits);
}

bool DeleteSalonResult(AppContext& ctx, qint64 salonMemId) {
    if (!Ready(ctx))
        return false;
    Table& rows = ctx.db.salonMembers;
    TableUpdateScope journal(ctx);
    // The journal is opened before the row is looked up; when the row is missing, the journal is
    // closed with Done and nothing is written.
    if (!journal.Open({.salons = true}, QStringLiteral("btnDeleteSalonMemClick")))
        return false;
    try {
        qint64 salonId = 0;
        {
            TableWalk walk(rows);
            rows.ClearFilter();
            if (!rows.Locate({{FieldName::SalonMemID, salonMemId}})) {
                journal.Done();
                return false;
            }
            salonId = rows.AsInt(FieldName::SalonID);
            // A row whose member is gone changes no total.
            if (AddToSalonAcc(ctx.db.members, rows.AsInt(FieldName::MemberID),
                              -(rows.AsInt(FieldName::AccCnt) + rows.AsInt(FieldName::MerCnt))))
                Save(ctx, TableId::Members);
            rows.Delete();
        }
        Save(ctx, TableId::SalonMembers);
        // MemCnt is recounted after the delete, so it reflects the remaining rows.
        CountSalonRows(ctx, salonId);
        Save(ctx, TableId::Salons);
        journal.Done();
        return true;
    } catch (const TableError& e) {
        Failed(ctx, QStringLiteral("btnDeleteSalonMemClick"), e.Message());
        return false;
    }
}

bool DeleteSalonMemberClick(AppContext& ctx, qint64 salonMemId) {
    if (!ctx.ui.AskYesNo(QStringLiteral("Are you sure you want to delete the selected Member?"),
                         QStringLiteral("Confirm Delete"), MsgButton::No))
        return false;
    return DeleteSalonResult(ctx, salonMemId);
}

bool RecalculateMemberSalonTotals(AppContext& ctx) {
    if (!Ready(ctx))
        return false;
    BusyState busy(ctx.ui);
    // The totals are summed over all result rows. A member with rows of 2+1 and 4+0 gets 7, and a
    // member with no rows gets 0.
    QHash<qint64, qint64> totals;
    {
        Table& rows = ctx.db.salonMembers;
        TableWalk walk(rows);
        rows.ClearFilter();
        for (rows.First(); !rows.Eof(); rows.Next())
            totals[rows.AsInt(FieldName::MemberID)] +=
                rows.AsInt(FieldName::AccCnt) + rows.AsInt(FieldName::MerCnt);
    }
    Table& members = ctx.db.members;
    try {
        {
            TableWalk walk(members);
            // Members are walked unfiltered in the order of the MemberID index.
            members.SetView(Predicate(), FieldName::MemberID + QStringLiteral("__IdxA"));
            for (members.First(); !members.Eof(); members.Next()) {
                const qint64 total = totals.value(members.AsInt(FieldName::MemberID), 0);
                // A member is written only when SalonAcc is null or differs from the total, but
                // the table is saved once in every case.
                if (!members.IsNull(FieldName::SalonAcc) && members.AsInt(FieldName::SalonAcc) == total)
                    continue;
                members.Edit();
                members.SetValue(FieldName::SalonAcc, total);
                members.Post();
            }
        }
        Save(ctx, TableId::Members);
        return true;
    } catch (const TableError& e) {
        // The busy state is ended before the error is shown.
        busy.End();
        Failed(ctx, QStringLiteral("btnReCalcSalonsClick"), e.Message());
        return false;
    }
}

bool RecalculateSalonEntriesClick(AppContext& ctx) {
    if (!ctx.ui.AskYesNo(QStringLiteral("Are you sure you want to re-calculate Member Salon Entries?"),
                         QStringLiteral("Confirm Salons Re-Calculate")))
        return false;
    // Runs only after the user confirms.
    return RecalculateMemberSalonTotals(ctx);
}
