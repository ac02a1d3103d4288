/*
 * Keeps a text journal in the work folder while an operation changes several tables, and settles
 * it at the next start if the operation never closed it. The journal holds recount flags and
 * backup/live file pairs. Opening merges with any journal already on disk, and closing deletes the
 * file. Settling copies each remaining backup over its live file and reloads the matching table.
 * It then recomputes salon fields, members' last entry dates and, through a callback, the cameras.
 * TableUpdateScope wraps opening and closing for one operation.
 */
#include "core/TableUpdateJournal.h"

#include "core/AppContext.h"
#include "core/WholeFileWrite.h"
#include "db/FieldNames.h"
#include "db/TableError.h"
#include "db/TableFileCopy.h"
#include "db/TableWalk.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {
// Each flag is one line of exactly this text. A restore line is "restore", a tab, the backup path,
// a tab and the live path.
const QString kSalons = QStringLiteral("recount salons");
const QString kLastEntries = QStringLiteral("recount last entries");
const QString kCameras = QStringLiteral("recount cameras");
const QString kRestore = QStringLiteral("restore\t");

// Flags come first, then one line per restore pair, each followed by a newline; an empty journal
// is written as a single newline.
QByteArray Text(const TableUpdateJournal& j) {
    QStringList lines;
    if (j.salons)
        lines << kSalons;
    if (j.lastEntries)
        lines << kLastEntries;
    if (j.cameras)
        lines << kCameras;
    for (const auto& r : j.restores)
        lines << kRestore + r.first + QLatin1Char('\t') + r.second;
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// False when there is no journal.
bool Read(const AppContext& ctx, TableUpdateJournal& j) {
    // Any file that opens counts as a journal, even an empty one. Unknown lines, including the
    // empty line after the final newline, are ignored.
    QFile file(TableUpdateJournalPath(ctx));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line == kSalons)
            j.salons = true;
        else if (line == kLastEntries)
            j.lastEntries = true;
        else if (line == kCameras)
            j.cameras = true;
        else if (line.startsWith(kRestore)) {
            // A restore line is kept only when it splits into exactly three tab-separated parts.
            const QStringList parts = line.split(QLatin1Char('\t'));
            if (parts.size() == 3)
                j.restores.append({parts.at(1), parts.at(2)});
        }
    }
    return true;
}

// For example, " Brown " and " Ann" give "Brown, Ann"; an empty first name gives just "Brown".
QString DisplayName(const QString& lastName, const QString& firstName) {
    const QString last = lastName.trimmed();
    const QString first = firstName.trimmed();
    return first.isEmpty() ? last : last + QStringLiteral(", ") + first;
}

// Only a defined table bound to a file is saved, and it is written to its current TablePath.
void SaveIfLoaded(AppContext& ctx, TableId id) {
    Table& t = ctx.db.Get(id);
    if (t.IsDefined() && !t.BoundPath().isEmpty())
        t.Save(TablePath(ctx, id));
}

// Works on the current row. An equal value causes no edit, so nothing is saved needlessly; changed
// is only ever set, never cleared, so one flag covers a whole walk.
template <class T> void SetIfDifferent(Table& t, const QString& field, const T& value, bool& changed) {
    if (t.GetValue(field) == Value(value))
        return;
    t.Edit();
    t.SetValue(field, Value(value));
    t.Post();
    changed = true;
}
} // namespace

QString TableUpdateJournalPath(const AppContext& ctx) {
    return ctx.workFolder + QStringLiteral("Table Update.journal");
}

// Flags are ORed and restore pairs appended onto any journal already on disk, so nothing it asks
// for is lost. The whole file is then rewritten.
bool OpenTableUpdateJournal(AppContext& ctx, const TableUpdateJournal& journal, QString* error) {
    TableUpdateJournal j;
    Read(ctx, j);
    j.salons = j.salons || journal.salons;
    j.lastEntries = j.lastEntries || journal.lastEntries;
    j.cameras = j.cameras || journal.cameras;
    j.restores += journal.restores;
    return WriteWholeFile(TableUpdateJournalPath(ctx), Text(j), error);
}

void CloseTableUpdateJournal(AppContext& ctx) {
    const QString path = TableUpdateJournalPath(ctx);
    // A journal that cannot be removed is only logged; the next start will settle it again.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        ctx.LogError(QStringLiteral("Unable to remove ") + path);
}

bool TableUpdateScope::Open(const TableUpdateJournal& journal, const QString& operation) {
    QString error;
    if (OpenTableUpdateJournal(ctx_, journal, &error))
        return true;
    // The operation's name goes only to the log; the user sees just the reason.
    ctx_.LogError(operation + QStringLiteral(" - Nothing was changed: ") + error);
    ctx_.ui.ShowError(QStringLiteral("Nothing was changed: ") + error);
    return false;
}

// Call this only after the operation's tables are saved: a journal still on disk is what makes the
// next start settle.
void TableUpdateScope::Done() {
    CloseTableUpdateJournal(ctx_);
}

// Does nothing unless all three tables are defined. Salon and member data are read first. Then
// each salon-members row gets its salon's name and date and its member's display name, each
// salon's MemCnt becomes its row count, and each member's SalonAcc becomes the sum of AccCnt plus
// MerCnt over their rows.
void RecountSalons(AppContext& ctx) {
    Table& salons = ctx.db.salons;
    Table& rows = ctx.db.salonMembers;
    Table& members = ctx.db.members;
    if (!salons.IsDefined() || !rows.IsDefined() || !members.IsDefined())
        return;
    QHash<qint64, QPair<QString, QDate>> salonOf;
    QHash<qint64, QString> nameOf;
    QHash<qint64, qint64> rowCount;
    QHash<qint64, qint64> totals;
    {
        TableWalk walk(salons);
        salons.SetView(Predicate(), QString());
        for (salons.First(); !salons.Eof(); salons.Next())
            salonOf.insert(salons.AsInt(FieldName::SalonID),
                           {salons.AsString(FieldName::SalName), salons.AsDate(FieldName::SalDate)});
    }
    {
        TableWalk walk(members);
        members.SetView(Predicate(), QString());
        for (members.First(); !members.Eof(); members.Next())
            nameOf.insert(
                members.AsInt(FieldName::MemberID),
                DisplayName(members.AsString(FieldName::LastName), members.AsString(FieldName::FirstName)));
    }
    bool rowsChanged = false;
    {
        TableWalk walk(rows);
        rows.SetView(Predicate(), QString());
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const qint64 salon = rows.AsInt(FieldName::SalonID);
            const qint64 member = rows.AsInt(FieldName::MemberID);
            // Rows are counted and summed even for ids missing from the other tables; such ids
            // simply never match a record later.
            ++rowCount[salon];
            totals[member] += rows.AsInt(FieldName::AccCnt) + rows.AsInt(FieldName::MerCnt);
            // A row of an unknown salon keeps its stored name and date; an unknown member, or one
            // with an empty display name, leaves MemName alone.
            if (salonOf.contains(salon)) {
                SetIfDifferent(rows, FieldName::SalName, salonOf.value(salon).first, rowsChanged);
                SetIfDifferent(rows, FieldName::SalDate, salonOf.value(salon).second, rowsChanged);
            }
            if (nameOf.contains(member) && !nameOf.value(member).isEmpty())
                SetIfDifferent(rows, FieldName::MemName, nameOf.value(member), rowsChanged);
        }
    }
    bool salonsChanged = false;
    {
        TableWalk walk(salons);
        salons.SetView(Predicate(), QString());
        for (salons.First(); !salons.Eof(); salons.Next())
            SetIfDifferent(salons, FieldName::MemCnt, rowCount.value(salons.AsInt(FieldName::SalonID)),
                           salonsChanged);
    }
    bool membersChanged = false;
    {
        TableWalk walk(members);
        members.SetView(Predicate(), QString());
        for (members.First(); !members.Eof(); members.Next())
            SetIfDifferent(members, FieldName::SalonAcc, totals.value(members.AsInt(FieldName::MemberID)),
                           membersChanged);
    }
    // Each table is saved only when one of its fields actually changed.
    if (rowsChanged)
        SaveIfLoaded(ctx, TableId::SalonMembers);
    if (salonsChanged)
        SaveIfLoaded(ctx, TableId::Salons);
    if (membersChanged)
        SaveIfLoaded(ctx, TableId::Members);
}

void RecountLastEntries(AppContext& ctx) {
    Table& entries = ctx.db.entries;
    Table& members = ctx.db.members;
    if (!entries.IsDefined() || !members.IsDefined())
        return;
    QHash<qint64, QDate> latest;
    {
        TableWalk walk(entries);
        entries.SetView(Predicate(), QString());
        for (entries.First(); !entries.Eof(); entries.Next()) {
            const QDate d = entries.AsDate(FieldName::CompDate);
            // A new id starts with an invalid date, so its first entry's date is always taken. An
            // invalid date compares below any valid one and never replaces it.
            QDate& l = latest[entries.AsInt(FieldName::MemberID)];
            if (!l.isValid() || d > l)
                l = d;
        }
    }
    bool changed = false;
    {
        TableWalk walk(members);
        members.SetView(Predicate(), QString());
        // Members without entries keep theirs.
        for (members.First(); !members.Eof(); members.Next()) {
            const qint64 id = members.AsInt(FieldName::MemberID);
            // Members whose entries all carry invalid dates are skipped, just like members with
            // none.
            if (latest.contains(id) && latest.value(id).isValid())
                SetIfDifferent(members, FieldName::LastEntry, latest.value(id), changed);
        }
    }
    if (changed)
        SaveIfLoaded(ctx, TableId::Members);
}

TableUpdateSettled SettleTableUpdateJournal(AppContext& ctx, const std::function<void()>& rebuildCameras) {
    TableUpdateJournal j;
    // A read-only database or a missing journal leaves everything as it is and returns Nothing.
    if (ctx.db.ReadOnly() || !Read(ctx, j))
        return TableUpdateSettled::Nothing;
    ctx.LogError(QStringLiteral("An operation on several tables was cut short: it is settled from ") +
                 TableUpdateJournalPath(ctx));
    try {
        // Restores run before the recounts, so counts are made from the put-back files.
        for (const auto& [backup, live] : j.restores) {
            if (!QFileInfo(backup).isFile())
                continue; // put back and removed already
            QString error;
            if (!CopyTableFile(backup, live, error))
                throw TableError(QStringLiteral("Unable to put back ") + live + QStringLiteral(" from ") +
                                 backup + QStringLiteral(": ") + error);
            for (TableId id : kAllTables) {
                // Tables are matched through QFileInfo rather than by comparing path strings, and
                // every table bound to the live file is reloaded.
                if (QFileInfo(TablePath(ctx, id)) == QFileInfo(live))
                    ctx.db.Get(id).Load(live);
            }
        }
        if (j.salons)
            RecountSalons(ctx);
        if (j.lastEntries)
            RecountLastEntries(ctx);
        // Without a rebuildCameras callback the cameras flag is ignored, and the journal is still
        // removed on success.
        if (j.cameras && rebuildCameras)
            rebuildCameras();
    } catch (const std::exception& e) {
        // A TableError arrives here as std::exception, so its own Message is used when the
        // dynamic_cast succeeds.
        const QString message = dynamic_cast<const TableError*>(&e)
                                    ? static_cast<const TableError&>(e).Message()
                                    : QString::fromLocal8Bit(e.what());
        const QString text = QStringLiteral("An operation on several tables was cut short and could not be "
                                            "settled - the application will now close. Message: ") +
                             message;
        ctx.ui.ShowError(text);
        ctx.LogError(QStringLiteral("LoadDataSets - ") + text);
        // The journal stays on disk after a failure, so the next start tries again.
        return TableUpdateSettled::Failed;
    }
    // The journal is removed only once every restore and recount has succeeded.
    CloseTableUpdateJournal(ctx);
    return TableUpdateSettled::Settled;
}
