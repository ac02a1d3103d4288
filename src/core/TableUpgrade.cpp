/*
 * Brings the categories, members and entries tables up to the current field layout at start-up.
 * UpgradeTablesIfNeeded runs the three ...ReqUpdate tests on the tables as loaded, makes the
 * temporary backup, then runs the upgrades in the order categories, members, entries, and stops at
 * the first failure to put the backup back. The categories and entries upgrades share AddFields,
 * which copies every row into a new table with the missing fields appended. The members upgrade
 * renumbers members in three passes and carries the entry and salon-member rows along through a
 * temporary number held in MFAmount. Each step number reached goes to the hooks and into any
 * failure message.
 */
#include "core/TableUpgrade.h"

#include "core/AppContext.h"
#include "core/TableUpdateJournal.h"
#include "db/FieldNames.h"
#include "db/TableError.h"
#include "db/TableWalk.h"

#include <QFileInfo>

QString MembersPassName(int pass) {
    return QStringLiteral("UpdateMemDB (Part %1)").arg(pass);
}

namespace {
// A TableError gives its own message; any other exception's what() text is read in the local 8-bit
// encoding.
QString ErrorText(const std::exception& e) {
    if (const auto* t = dynamic_cast<const TableError*>(&e))
        return t->Message();
    return QString::fromLocal8Bit(e.what());
}

// The step is recorded before its work starts, so a later throw is reported with the step it
// happened in.
void Reach(const UpgradeHooks& hooks, int& step, int n) {
    step = n;
    if (hooks.step)
        hooks.step(n);
}

// Logs first, then closes the splash when a hook is given, then shows the modal box; e.g. op
// "UpdateCatsDB", step 402 and message m give the detail "Step: 402: m".
void ReportFailure(AppContext& ctx, const UpgradeHooks& hooks, const QString& op, int step,
                   const QString& message) {
    const QString detail = QStringLiteral("Step: ") + QString::number(step) + QStringLiteral(": ") + message;
    ctx.LogError(op + QStringLiteral(" Error occured - ") + detail);
    if (hooks.closeSplash)
        hooks.closeSplash();
    ctx.ui.ShowError(QStringLiteral("Error occured - ") + op + QStringLiteral(" - ") + detail);
}

struct AddedField {
    FieldDef def;
    Value value; // given to every existing row
};

// The three three-character text fields categories gained; existing rows get "Yes", "Yes" and
// "No".
QList<AddedField> CategoryFields() {
    return {{TextField(FieldName::MustScore, 3, true), Value(QStringLiteral("Yes"))},
            {TextField(FieldName::IncWebExp, 3, true), Value(QStringLiteral("Yes"))},
            {TextField(FieldName::Anonymous, 3, true), Value(QStringLiteral("No"))}};
}

// Camera make and model, then a name and a mark for each of seven judges: 16 fields, each given a
// default Value on existing rows.
QList<AddedField> EntryFields() {
    QList<AddedField> fields{{TextField(FieldName::CamMake, 30), Value()},
                             {TextField(FieldName::CamModel, 30), Value()}};
    for (int n = 1; n <= 7; ++n) {
        fields.append({TextField(FieldName::JudgeName(n), 70), Value()});
        fields.append({RealField(FieldName::JudgeMark(n)), Value()});
    }
    return fields;
}

// Keeps the order of `fields`; an empty result means the table already has every one of them.
QList<AddedField> Missing(const Table& table, const QList<AddedField>& fields) {
    QList<AddedField> missing;
    for (const AddedField& f : fields) {
        if (table.FindField(f.def.name) < 0)
            missing.append(f);
    }
    return missing;
}

// A test run under its own log line; a failing test counts as "no upgrade needed".
template <class F> bool RunTest(AppContext& ctx, const QString& op, F test) {
    // Starts at 1, so an exception thrown before the test sets its own step is still logged with a
    // step.
    int step = 1;
    try {
        return test(step);
    } catch (const std::exception& e) {
        ctx.LogError(op + QStringLiteral(" failed - Step: ") + QString::number(step) + QStringLiteral(": ") +
                     ErrorText(e));
        return false;
    }
}

// Categories and entries: a new table of the old fields followed by the missing ones, every row copied
// (keys renumbered in row order), saved over the old file and loaded again.
bool AddFields(AppContext& ctx, const UpgradeHooks& hooks, TableId id, const QList<AddedField>& fields,
               const QString& op, const QString& status, int firstStep) {
    int step = firstStep;
    try {
        Reach(hooks, step, firstStep);
        ctx.ui.SetStatus(status);
        Table& old = ctx.db.Get(id);
        const QList<AddedField> added = Missing(old, fields);
        // Old fields keep their order and the missing ones follow them, so the index of every
        // existing field is unchanged.
        FieldDefs defs = old.Fields();
        for (const AddedField& f : added)
            defs.append(f.def);
        Table upgraded(old.Name());
        upgraded.Define(defs);
        Reach(hooks, step, firstStep + 1);
        {
            TableWalk walk(old);
            // The view is reset so that the walk covers every row, not a filtered or reordered
            // set.
            old.SetView(Predicate(), QString());
            for (old.First(); !old.Eof(); old.Next()) {
                upgraded.Append();
                for (int f = 0; f < old.FieldCount(); ++f) {
                    // AutoInc fields are not copied: the new table gives each appended row its own
                    // key.
                    if (old.Field(f).type != FieldType::AutoInc)
                        upgraded.SetValue(old.Field(f).name, old.GetValue(f));
                }
                for (const AddedField& f : added)
                    upgraded.SetValue(f.def.name, f.value);
                upgraded.Post();
            }
        }
        Reach(hooks, step, firstStep + 2);
        // A throw inside Save is reported at firstStep + 2, e.g. 403 for categories and 433 for
        // entries.
        const QString path = TablePath(ctx, id);
        upgraded.Save(path, Table::SaveMode::Whole);
        Reach(hooks, step, firstStep + 3);
        // `old` is the table held in ctx.db, so loading the saved file here replaces what the rest
        // of the program reads.
        old.Load(path);
        Reach(hooks, step, firstStep + 4);
        return true;
    } catch (const std::exception& e) {
        ReportFailure(ctx, hooks, op, step, ErrorText(e));
        return false;
    }
}

// The paid and expiry date given to members whose old table lacked those fields.
const QDate kFeeDate(2015, 1, 1);
} // namespace

bool CatsDBReqUpdate(AppContext& ctx) {
    return RunTest(ctx, QStringLiteral("CatsDBReqUpdate"), [&](int& step) {
        step = 2;
        return !Missing(ctx.db.categories, CategoryFields()).isEmpty();
    });
}

// True when any of the three fee fields is missing, or when all are present but MFAmount is still
// marked required.
bool MemDBReqUpdate(AppContext& ctx) {
    return RunTest(ctx, QStringLiteral("MemDBReqUpdate"), [&](int& step) {
        const Table& members = ctx.db.members;
        step = 2;
        for (const QString& name : {FieldName::MFAmount, FieldName::MFDatePaid, FieldName::MFDateExp}) {
            if (members.FindField(name) < 0)
                return true;
        }
        step = 3;
        return members.FieldByName(FieldName::MFAmount).required;
    });
}

// A table holding these four fields is taken as upgraded; the other judges' fields are not tested.
bool EntDBReqUpdate(AppContext& ctx) {
    return RunTest(ctx, QStringLiteral("EntDBReqUpdate"), [&](int& step) {
        step = 2;
        const Table& entries = ctx.db.entries;
        for (const QString& name :
             {FieldName::CamMake, FieldName::CamModel, FieldName::JudgeName(1), FieldName::JudgeMark(1)}) {
            if (entries.FindField(name) < 0)
                return true;
        }
        return false;
    });
}

bool UpdateCatsDB(AppContext& ctx, const UpgradeHooks& hooks) {
    // Step numbers 401 to 405 belong to categories and 431 to 435 to entries, between them the
    // members' 411 to 426, so a step alone names the table.
    return AddFields(ctx, hooks, TableId::Categories, CategoryFields(), QStringLiteral("UpdateCatsDB"),
                     QStringLiteral("Adding Fields to Categories Database..."), 401);
}

bool UpdateEntDB(AppContext& ctx, const UpgradeHooks& hooks) {
    return AddFields(ctx, hooks, TableId::Entries, EntryFields(), QStringLiteral("UpdateEntDB"),
                     QStringLiteral("Adding Fields to Entries Database..."), 431);
}

namespace {
// Sets MemberID of every row to what `to` maps its number to; numbers not in the map become `otherwise`
// (or stay, when `otherwise` is negative).
void Renumber(Table& table, const QHash<qint64, qint64>& to, qint64 otherwise) {
    // Example: with `to` = {5 → 103} and `otherwise` 0, a row holding 5 becomes 103 and one
    // holding 8 becomes 0; with `otherwise` −1 the row holding 8 is left unchanged.
    TableWalk walk(table);
    table.SetView(Predicate(), QString());
    for (table.First(); !table.Eof(); table.Next()) {
        const qint64 id = table.AsInt(FieldName::MemberID);
        const auto it = to.constFind(id);
        const qint64 now = it != to.constEnd() ? it.value() : otherwise;
        // Rows that already hold their target number are not edited.
        if (now < 0 || now == id)
            continue;
        table.Edit();
        table.SetValue(FieldName::MemberID, Value(now));
        table.Post();
    }
}
} // namespace

bool UpdateMemDB(AppContext& ctx, const UpgradeHooks& hooks) {
    int step = 411;
    // Names the pass in any failure report, so a throw during the second pass is reported as
    // "UpdateMemDB (Part 2)".
    QString part = MembersPassName(1);
    try {
        Reach(hooks, step, 411);
        ctx.ui.SetStatus(QStringLiteral("Adding Fields to Member Database..."));
        Table& members = ctx.db.members;
        Table& entries = ctx.db.entries;
        const QString membersPath = TablePath(ctx, TableId::Members);
        const QString entriesPath = TablePath(ctx, TableId::Entries);
        const QString salonPath = TablePath(ctx, TableId::SalonMembers);
        // Without a salon-members file the salon renumbering and save are skipped, not reported.
        const bool hasSalon = QFileInfo(salonPath).isFile();

        // First pass: the new table numbers the members 1, 2, 3 ...; until the new numbers are known every
        // reference carries a temporary number above every old one, kept in MFAmount.
        FieldDefs defs;
        // The three fee fields are dropped wherever they stood and added again at the end with the
        // current types, so an MFAmount of another type or a required one is replaced.
        for (const FieldDef& f : members.Fields()) {
            if (f.name.compare(FieldName::MFAmount, Qt::CaseInsensitive) != 0 &&
                f.name.compare(FieldName::MFDatePaid, Qt::CaseInsensitive) != 0 &&
                f.name.compare(FieldName::MFDateExp, Qt::CaseInsensitive) != 0)
                defs.append(f);
        }
        defs << MoneyField(FieldName::MFAmount) << DateField(FieldName::MFDatePaid)
             << DateField(FieldName::MFDateExp);
        // The key is the first AutoInc field; a table without one uses MemberID.
        const int keyField = [&] {
            for (int f = 0; f < members.FieldCount(); ++f) {
                if (members.Field(f).type == FieldType::AutoInc)
                    return f;
            }
            return members.FieldIndex(FieldName::MemberID);
        }();
        const QString keyName = members.Field(keyField).name;
        Table upgraded(members.Name());
        upgraded.Define(defs);
        Reach(hooks, step, 412);
        // A fee or date the old table already held is kept; only added fields get the defaults.
        const bool hadFee = members.FindField(FieldName::MFAmount) >= 0;
        const bool hadPaid = members.FindField(FieldName::MFDatePaid) >= 0;
        const bool hadExp = members.FindField(FieldName::MFDateExp) >= 0;
        QHash<qint64, Value> oldFee;
        QHash<qint64, Value> oldPaid;
        QHash<qint64, Value> oldExp;
        QHash<qint64, qint64> temporary; // old MemberID -> temporary number
        {
            TableWalk walk(members);
            members.SetView(Predicate(), QString());
            // Ascending key order makes the new numbers follow the old ones.
            members.SetOrder(keyName, SortDirection::Ascending);
            qint64 highest = 0;
            for (members.First(); !members.Eof(); members.Next())
                highest = std::max(highest, members.GetValue(keyField).AsInt());
            // Example: keys 4, 9 and 12 give highest 12, so the members get 112, 113 and 114, none
            // equal to an old number a row may still hold during the renumbering.
            qint64 t = highest + 100;
            Reach(hooks, step, 413);
            for (members.First(); !members.Eof(); members.Next()) {
                upgraded.Append();
                for (const FieldDef& f : defs) {
                    if (f.type != FieldType::AutoInc && members.FindField(f.name) >= 0)
                        upgraded.SetValue(f.name, members.GetValue(f.name));
                }
                // MFAmount carries the temporary number as money of t whole units; the later
                // passes read it back with AsInt.
                upgraded.SetValue(FieldName::MFAmount, Value(Money::FromUnits(t * Money::kScale)));
                upgraded.SetValue(FieldName::MFDatePaid, Value(kFeeDate));
                upgraded.SetValue(FieldName::MFDateExp, Value(kFeeDate));
                upgraded.Post();
                // Old fee values are kept under the temporary number, since the members' keys
                // change when the table is saved.
                oldFee.insert(t, hadFee ? members.GetValue(FieldName::MFAmount) : Value(Money()));
                oldPaid.insert(t, hadPaid ? members.GetValue(FieldName::MFDatePaid) : Value(kFeeDate));
                oldExp.insert(t, hadExp ? members.GetValue(FieldName::MFDateExp) : Value(kFeeDate));
                temporary.insert(members.GetValue(keyField).AsInt(), t);
                ++t;
            }
        }
        Reach(hooks, step, 414);
        // Rows of members that no longer exist would otherwise meet whoever receives their old number.
        Renumber(entries, temporary, 0);
        Reach(hooks, step, 415);
        Table salon(TableName(TableId::SalonMembers));
        if (hasSalon) {
            salon.Load(salonPath);
            Renumber(salon, temporary, 0);
        }
        Reach(hooks, step, 416);
        // Entries are saved with temporary numbers before the members table is replaced; a failure
        // after this point is undone by the caller restoring the backup.
        entries.Save(entriesPath);
        Reach(hooks, step, 417);
        upgraded.Save(membersPath, Table::SaveMode::Whole);
        Reach(hooks, step, 418);

        // Second pass: the salon results move from the temporary numbers to the new ones.
        part = MembersPassName(2);
        // Reloaded, each member has the key the saved table gave it, while MFAmount still holds
        // its temporary number.
        members.Load(membersPath);
        // Following the example above: 112 → 1, 113 → 2, 114 → 3.
        QHash<qint64, qint64> final; // temporary number -> new MemberID
        {
            TableWalk walk(members);
            members.SetView(Predicate(), QString());
            for (members.First(); !members.Eof(); members.Next())
                final.insert(members.GetValue(FieldName::MFAmount).AsInt(), members.AsInt(keyName));
        }
        Reach(hooks, step, 419);
        if (hasSalon) {
            // With −1, rows set to 0 in the first pass stay 0, because every temporary number is
            // at least 100.
            Renumber(salon, final, -1);
            Reach(hooks, step, 420);
            salon.Save(salonPath);
        }
        Reach(hooks, step, 421);

        // Third pass: the entries follow, and the fee fields get their values.
        part = MembersPassName(3);
        Renumber(entries, final, -1);
        Reach(hooks, step, 422);
        {
            TableWalk walk(members);
            members.SetView(Predicate(), QString());
            for (members.First(); !members.Eof(); members.Next()) {
                // Each member's temporary number picks out the fee and dates its old row had; the
                // defaults apply only when a number is absent from the maps.
                const qint64 t = members.GetValue(FieldName::MFAmount).AsInt();
                members.Edit();
                members.SetValue(FieldName::MFAmount, oldFee.value(t, Value(Money())));
                members.SetValue(FieldName::MFDatePaid, oldPaid.value(t, Value(kFeeDate)));
                members.SetValue(FieldName::MFDateExp, oldExp.value(t, Value(kFeeDate)));
                members.Post();
            }
        }
        Reach(hooks, step, 423);
        members.Save(membersPath);
        Reach(hooks, step, 424);
        entries.Save(entriesPath);
        Reach(hooks, step, 425);
        Reach(hooks, step, 426);
        return true;
    } catch (const std::exception& e) {
        ReportFailure(ctx, hooks, part, step, ErrorText(e));
        return false;
    }
}

TableUpgradeResult UpgradeTablesIfNeeded(AppContext& ctx, const UpgradeHooks& hooks) {
    TableUpgradeResult result;
    if (ctx.db.ReadOnly())
        return result; // another program holds the work folder: it upgrades its files itself
    // All three tests run on the tables as loaded, before any upgrade changes them.
    const bool cats = CatsDBReqUpdate(ctx);
    const bool mems = MemDBReqUpdate(ctx);
    const bool ents = EntDBReqUpdate(ctx);
    if (!cats && !mems && !ents)
        return result;
    // Without a backup nothing is upgraded and the result reports nothing to do.
    if (!MakeTempDBBackup(ctx)) {
        ctx.ui.SetStatus(QStringLiteral("DB needs to be updated, but backup failed..."));
        return result;
    }
    bool ok = true;
    // Each upgrade runs only while the ones before it succeeded.
    if (cats)
        ok = UpdateCatsDB(ctx, hooks);
    if (ok && mems) {
        ok = UpdateMemDB(ctx, hooks);
        // Set whatever the outcome; a failure clears it below.
        result.reimportCameras = true;
    }
    if (ok && ents) {
        ok = UpdateEntDB(ctx, hooks);
        result.reimportCameras = true;
    }
    if (!ok) {
        // When the backup cannot be put back, restoreFailed tells the caller to stop.
        if (!RestoreDBs(ctx, true, hooks)) {
            result.restoreFailed = true;
            const QString text = RestoreRoomText(ctx);
            ctx.LogError(QStringLiteral("RestoreDBs - ") + text);
            ctx.ui.ShowError(text);
        }
        result.reimportCameras = false;
        return result;
    }
    // The cameras are renumbered after the backup is gone: the journal has the next start do it when a kill
    // comes first.
    if (result.reimportCameras) {
        TableUpdateJournal journal;
        journal.cameras = true;
        QString error;
        // A journal that cannot be written is only logged; the upgrade still counts as done.
        if (!OpenTableUpdateJournal(ctx, journal, &error))
            ctx.LogError(QStringLiteral("UpdateMemDB - ") + error);
    }
    // The backup is deleted only after every upgrade and the journal.
    DBBackupDel(ctx, hooks);
    return result;
}
