#include "db/TableDefs.h"

namespace {
FieldDefs MembersFields() {
    return {
        KeyField(QStringLiteral("MemberID")),
        TextField(QStringLiteral("LastName"), 40, true),
        TextField(QStringLiteral("FirstName"), 40),
        TextField(QStringLiteral("EntryName"), 70, true),
        TextField(QStringLiteral("EMail"), 100),
        TextField(QStringLiteral("PhoneCell"), 10),
        TextField(QStringLiteral("PhoneAlt"), 10),
        TextField(QStringLiteral("Rating"), 1, true),
        TextField(QStringLiteral("MembershipPD"), 3, true),
        TextField(QStringLiteral("Committee"), 3, true),
        TextField(QStringLiteral("Username"), 40),
        IntegerField(QStringLiteral("SiteID")),
        IntegerField(QStringLiteral("SalonAcc")),
        DateField(QStringLiteral("BirthDay")),
        DateField(QStringLiteral("LastEntry")),
        MoneyField(QStringLiteral("MFAmount")),
        DateField(QStringLiteral("MFDatePaid")),
        DateField(QStringLiteral("MFDateExp")),
    };
}

FieldDefs EntriesFields() {
    FieldDefs fields{
        KeyField(QStringLiteral("EntryID")),
        IntegerField(QStringLiteral("MemberID"), true),
        DateField(QStringLiteral("CompDate"), true),
        TextField(QStringLiteral("FileName"), 120, true),
        TextField(QStringLiteral("DirLocation"), 300, true),
        TextField(QStringLiteral("Title"), 45, true),
        TextField(QStringLiteral("Category"), 15, true),
        IntegerField(QStringLiteral("Width")),
        IntegerField(QStringLiteral("Height")),
        IntegerField(QStringLiteral("Size")),
        IntegerField(QStringLiteral("SizeB")),
        TextField(QStringLiteral("Judge"), 70),
        IntegerField(QStringLiteral("Mark")),
        IntegerField(QStringLiteral("Votes")),
        TextField(QStringLiteral("MonthPos"), 2),
        TextField(QStringLiteral("Comment"), 150),
        TextField(QStringLiteral("Flagged"), 3),
        TextField(QStringLiteral("Award"), 13),
        TextField(QStringLiteral("CamMake"), 30),
        TextField(QStringLiteral("CamModel"), 30),
    };
    for (int j = 1; j <= 7; ++j) {
        fields.append(TextField(QStringLiteral("J%1").arg(j), 70));
        fields.append(RealField(QStringLiteral("M%1").arg(j)));
    }
    return fields;
}

FieldDefs SubjectsFields() {
    return {
        DateField(QStringLiteral("CompDate"), true),
        TextField(QStringLiteral("Subject"), 250, true),
    };
}

FieldDefs CategoriesFields() {
    return {
        KeyField(QStringLiteral("CatID")),
        TextField(QStringLiteral("CatName"), 15, true),
        TextField(QStringLiteral("Desc"), 600, true),
        TextField(QStringLiteral("Folder"), 15, true),
        TextField(QStringLiteral("EntryInd"), 2, true),
        TextField(QStringLiteral("Hotkey"), 1, true),
        IntegerField(QStringLiteral("MemCompMax"), true),
        TextField(QStringLiteral("CompReq"), 3, true),
        TextField(QStringLiteral("SubjLink"), 3, true),
        TextField(QStringLiteral("MustScore"), 3, true),
        TextField(QStringLiteral("IncWebExp"), 3, true),
        TextField(QStringLiteral("Anonymous"), 3, true),
    };
}

FieldDefs CamerasFields() {
    return {
        KeyField(QStringLiteral("CameraID")),          IntegerField(QStringLiteral("MemberID"), true),
        TextField(QStringLiteral("Make"), 30, true),   TextField(QStringLiteral("Model"), 30),
        IntegerField(QStringLiteral("UsedCnt"), true),
    };
}

FieldDefs SalonsFields() {
    return {
        KeyField(QStringLiteral("SalonID")),
        TextField(QStringLiteral("SalName"), 100, true),
        DateField(QStringLiteral("SalDate"), true),
        IntegerField(QStringLiteral("MemCnt")),
    };
}

FieldDefs SalonMembersFields() {
    return {
        KeyField(QStringLiteral("SalonMemID")),          IntegerField(QStringLiteral("SalonID"), true),
        TextField(QStringLiteral("SalName"), 100, true), DateField(QStringLiteral("SalDate"), true),
        IntegerField(QStringLiteral("MemberID"), true),  TextField(QStringLiteral("MemName"), 80, true),
        IntegerField(QStringLiteral("AccCnt")),          IntegerField(QStringLiteral("MerCnt")),
    };
}
} // namespace

FieldDefs TableFields(TableId id) {
    switch (id) {
    case TableId::Members:
        return MembersFields();
    case TableId::Entries:
        return EntriesFields();
    case TableId::Subjects:
        return SubjectsFields();
    case TableId::Categories:
        return CategoriesFields();
    case TableId::Cameras:
        return CamerasFields();
    case TableId::Salons:
        return SalonsFields();
    case TableId::SalonMembers:
        return SalonMembersFields();
    }
    return {};
}
