/*
 * Writes table files in the layouts older releases used and reads back who owns each entry and
 * salon result, so migration tests can compare actual owners with expected ones. WriteOldClub
 * defines each Table from the current field list, minus the fields the shape marks as old, fills
 * the rows and saves each table to its path. The Expected functions rebuild the same names from
 * the same shape. Owners loads tables from their saved files, so it sees only what was written to
 * disk.
 */
#include "support/OldClubFiles.h"

#include "core/AppContext.h"
#include "db/FieldNames.h"
#include "db/TableDefs.h"

#include <memory>

namespace {
// Keeps the current field order and drops each listed name; a listed name the table lacks is
// ignored.
FieldDefs Without(TableId id, const QStringList& names) {
    FieldDefs defs;
    for (const FieldDef& f : TableFields(id)) {
        if (!names.contains(f.name))
            defs.append(f);
    }
    return defs;
}

// Two camera fields plus a name and a mark field for each judge from 1 to 7, 16 names in all.
QStringList EntryExtras() {
    QStringList names{"CamMake", "CamModel"};
    for (int n = 1; n <= 7; ++n)
        names << FieldName::JudgeName(n) << FieldName::JudgeMark(n);
    return names;
}

// Every entry shares one date, folder, title and category; only the member and file name differ,
// so the file name is the key Owners reports by.
void AddEntry(Table& entries, qint64 member, const QString& file) {
    entries.Append();
    entries.SetValue("MemberID", member);
    entries.SetValue("CompDate", QDate(2014, 3, 1));
    entries.SetValue("FileName", file);
    entries.SetValue("DirLocation", "/photos/Categories/Open/");
    entries.SetValue("Title", "Title");
    entries.SetValue("Category", "Open");
    entries.Post();
}

// Every salon row has SalonID 1, and SalName tells the rows apart. memberIds and deletedMemberIds
// must not share a number, or two rows would both be named "S<id>".
void AddSalonResult(Table& salon, qint64 member, const QString& name) {
    salon.Append();
    salon.SetValue("SalonID", 1);
    salon.SetValue("SalName", name);
    salon.SetValue("SalDate", QDate(2014, 5, 1));
    salon.SetValue("MemberID", member);
    salon.SetValue("MemName", "Someone");
    salon.SetValue("AccCnt", 2);
    salon.Post();
}

// The returned pointer owns a new Table named for id and loaded from that table's path.
std::unique_ptr<Table> Loaded(const AppContext& ctx, TableId id) {
    auto t = std::make_unique<Table>(TableName(id));
    t->Load(TablePath(ctx, id));
    return t;
}

// Maps each row's key field to its owner's last name. MemberID 0 gives "0", and a number with no
// member row gives "?" plus the number, e.g. gone1_1.jpg with MemberID 1 gives "?1". If two rows
// share a key, the later row's owner wins.
QMap<QString, QString> Owners(const AppContext& ctx, TableId id, const QString& keyField) {
    const auto members = Loaded(ctx, TableId::Members);
    QMap<qint64, QString> names;
    for (members->First(); !members->Eof(); members->Next())
        names.insert(members->AsInt("MemberID"), members->AsString("LastName"));
    const auto rows = Loaded(ctx, id);
    QMap<QString, QString> owners;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const qint64 m = rows->AsInt("MemberID");
        owners.insert(rows->AsString(keyField),
                      m == 0 ? QStringLiteral("0") : names.value(m, QStringLiteral("?%1").arg(m)));
    }
    return owners;
}
} // namespace

void WriteOldClub(const AppContext& ctx, const OldClubShape& shape) {
    Table members("Members");
    // With oldMembers set, the three fee fields are left out of the Members layout.
    members.Define(shape.oldMembers ? Without(TableId::Members, {"MFAmount", "MFDatePaid", "MFDateExp"})
                                    : TableFields(TableId::Members));
    for (qint64 id : shape.memberIds) {
        members.Append();
        members.SetValue("MemberID", id);
        members.SetValue("LastName", QStringLiteral("M%1").arg(id));
        members.SetValue("FirstName", "Ann");
        members.SetValue("EntryName", QStringLiteral("m%1 ann").arg(id));
        members.SetValue("EMail", QStringLiteral("m%1@example.org").arg(id));
        members.SetValue("Rating", "3");
        members.SetValue("MembershipPD", "Yes");
        members.SetValue("Committee", "No");
        members.Post();
    }
    // Each table is saved as soon as it is filled, so every file exists before the next table is
    // built.
    members.Save(TablePath(ctx, TableId::Members));

    Table entries("Entries");
    entries.Define(shape.oldEntries ? Without(TableId::Entries, EntryExtras())
                                    : TableFields(TableId::Entries));
    Table salon("SalonMembers");
    salon.Define(TableFields(TableId::SalonMembers));
    for (qint64 id : shape.memberIds) {
        AddEntry(entries, id, QStringLiteral("m%1_1.jpg").arg(id));
        AddEntry(entries, id, QStringLiteral("m%1_2.jpg").arg(id));
        AddSalonResult(salon, id, QStringLiteral("S%1").arg(id));
    }
    // Deleted members get entry and salon rows but no member row, which leaves those MemberIDs
    // pointing at no member.
    for (qint64 id : shape.deletedMemberIds) {
        AddEntry(entries, id, QStringLiteral("gone%1_1.jpg").arg(id));
        AddSalonResult(salon, id, QStringLiteral("S%1").arg(id));
    }
    entries.Save(TablePath(ctx, TableId::Entries));
    salon.Save(TablePath(ctx, TableId::SalonMembers));

    Table categories("Categories");
    categories.Define(shape.oldCategories
                          ? Without(TableId::Categories, {"MustScore", "IncWebExp", "Anonymous"})
                          : TableFields(TableId::Categories));
    // Categories gets one row, "Open"; each listed field is set as text.
    categories.Append();
    for (const auto& [field, value] : QList<std::pair<QString, QString>>{{"CatName", "Open"},
                                                                         {"Desc", "Anything"},
                                                                         {"Folder", "Open"},
                                                                         {"EntryInd", "o"},
                                                                         {"Hotkey", "o"},
                                                                         {"CompReq", "No"},
                                                                         {"SubjLink", "No"}})
        categories.SetValue(field, value);
    categories.SetValue("MemCompMax", 3);
    // The three newer fields are set only when the layout has them.
    if (!shape.oldCategories) {
        categories.SetValue("MustScore", "No");
        categories.SetValue("IncWebExp", "No");
        categories.SetValue("Anonymous", "No");
    }
    categories.Post();
    categories.Save(TablePath(ctx, TableId::Categories));

    Table subjects("Subjects");
    subjects.Define(TableFields(TableId::Subjects));
    subjects.Append();
    subjects.SetValue("CompDate", QDate(2014, 3, 1));
    subjects.SetValue("Subject", "Shadows");
    subjects.Post();
    subjects.Save(TablePath(ctx, TableId::Subjects));

    Table cameras("Cameras");
    cameras.Define(TableFields(TableId::Cameras));
    cameras.Append();
    // The camera belongs to the first member, or to member 1 when the list is empty.
    cameras.SetValue("MemberID", shape.memberIds.value(0, 1));
    cameras.SetValue("Make", "Canon");
    cameras.SetValue("Model", "EOS 5D");
    cameras.SetValue("UsedCnt", 2);
    cameras.Post();
    cameras.Save(TablePath(ctx, TableId::Cameras));

    Table salons("Salons");
    salons.Define(TableFields(TableId::Salons));
    // Salons is saved with its fields but no rows.
    salons.Save(TablePath(ctx, TableId::Salons));
}

QMap<QString, QString> EntryOwners(const AppContext& ctx) {
    return Owners(ctx, TableId::Entries, "FileName");
}

QMap<QString, QString> SalonOwners(const AppContext& ctx) {
    return Owners(ctx, TableId::SalonMembers, "SalName");
}

// With the default shape this gives seven keys: m3_1.jpg and m3_2.jpg to M3, likewise for 7 and
// 12, and gone1_1.jpg and gone5_1.jpg to "0".
QMap<QString, QString> ExpectedEntryOwners(const OldClubShape& shape) {
    QMap<QString, QString> owners;
    for (qint64 id : shape.memberIds) {
        owners.insert(QStringLiteral("m%1_1.jpg").arg(id), QStringLiteral("M%1").arg(id));
        owners.insert(QStringLiteral("m%1_2.jpg").arg(id), QStringLiteral("M%1").arg(id));
    }
    for (qint64 id : shape.deletedMemberIds)
        owners.insert(QStringLiteral("gone%1_1.jpg").arg(id), QStringLiteral("0"));
    return owners;
}

// With the default shape: S3, S7 and S12 go to M3, M7 and M12, and S1 and S5 go to "0".
QMap<QString, QString> ExpectedSalonOwners(const OldClubShape& shape) {
    QMap<QString, QString> owners;
    for (qint64 id : shape.memberIds)
        owners.insert(QStringLiteral("S%1").arg(id), QStringLiteral("M%1").arg(id));
    for (qint64 id : shape.deletedMemberIds)
        owners.insert(QStringLiteral("S%1").arg(id), QStringLiteral("0"));
    return owners;
}
