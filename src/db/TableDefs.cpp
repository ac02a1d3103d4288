/*
 * Builds, for each club table, the list of its fields in file order. TableFields picks one builder
 * by TableId, and each builder returns a new FieldDefs on every call. A whole save of a table
 * defined from such a list writes the fields to _Fields numbered 1, 2, … in this order, and a
 * later Load reads them back in that order. Define raises TableError for a name given twice or for
 * two key fields, so each list names every field once and holds at most one KeyField.
 */
#include "db/TableDefs.h"

#include "db/FieldNames.h"

namespace {
FieldDefs MembersFields() {
    return {
        KeyField(FieldName::MemberID),
        TextField(FieldName::LastName, 40, true),
        TextField(FieldName::FirstName, 40),
        TextField(FieldName::EntryName, 70, true),
        TextField(FieldName::EMail, 100),
        TextField(FieldName::PhoneCell, 10),
        TextField(FieldName::PhoneAlt, 10),
        TextField(FieldName::Rating, 1, true),
        TextField(FieldName::MembershipPD, 3, true),
        TextField(FieldName::Committee, 3, true),
        TextField(FieldName::Username, 40),
        IntegerField(FieldName::SiteID),
        IntegerField(FieldName::SalonAcc),
        DateField(FieldName::BirthDay),
        DateField(FieldName::LastEntry),
        MoneyField(FieldName::MFAmount),
        DateField(FieldName::MFDatePaid),
        DateField(FieldName::MFDateExp),
    };
}

// The fixed fields come first and the judge fields are appended after them, so the key stays the
// first field.
FieldDefs EntriesFields() {
    FieldDefs fields{
        KeyField(FieldName::EntryID),
        IntegerField(FieldName::MemberID, true),
        DateField(FieldName::CompDate, true),
        TextField(FieldName::FileName, 120, true),
        TextField(FieldName::DirLocation, 300, true),
        TextField(FieldName::Title, 45, true),
        TextField(FieldName::Category, 15, true),
        IntegerField(FieldName::Width),
        IntegerField(FieldName::Height),
        IntegerField(FieldName::Size),
        IntegerField(FieldName::SizeB),
        TextField(FieldName::Judge, 70),
        IntegerField(FieldName::Mark),
        IntegerField(FieldName::Votes),
        TextField(FieldName::MonthPos, 2),
        TextField(FieldName::Comment, 150),
        TextField(FieldName::Flagged, 3),
        TextField(FieldName::Award, 13),
        TextField(FieldName::CamMake, 30),
        TextField(FieldName::CamModel, 30),
    };
    // Appends a name and a mark for each of the seven judges, interleaved: JudgeName(1),
    // JudgeMark(1), JudgeName(2), … JudgeMark(7). With the 20 fixed fields that gives 34 fields in
    // all.
    for (int j = 1; j <= 7; ++j) {
        fields.append(TextField(FieldName::JudgeName(j), 70));
        fields.append(RealField(FieldName::JudgeMark(j)));
    }
    return fields;
}

// The only list here without a KeyField.
FieldDefs SubjectsFields() {
    return {
        DateField(FieldName::CompDate, true),
        TextField(FieldName::Subject, 250, true),
    };
}

FieldDefs CategoriesFields() {
    return {
        KeyField(FieldName::CatID),
        TextField(FieldName::CatName, 15, true),
        TextField(FieldName::Desc, 600, true),
        TextField(FieldName::Folder, 15, true),
        TextField(FieldName::EntryInd, 2, true),
        TextField(FieldName::Hotkey, 1, true),
        IntegerField(FieldName::MemCompMax, true),
        TextField(FieldName::CompReq, 3, true),
        TextField(FieldName::SubjLink, 3, true),
        TextField(FieldName::MustScore, 3, true),
        TextField(FieldName::IncWebExp, 3, true),
        TextField(FieldName::Anonymous, 3, true),
    };
}

// Two fields per line; the order is still read left to right: CameraID, MemberID, Make, Model,
// UsedCnt.
FieldDefs CamerasFields() {
    return {
        KeyField(FieldName::CameraID),          IntegerField(FieldName::MemberID, true),
        TextField(FieldName::Make, 30, true),   TextField(FieldName::Model, 30),
        IntegerField(FieldName::UsedCnt, true),
    };
}

FieldDefs SalonsFields() {
    return {
        KeyField(FieldName::SalonID),
        TextField(FieldName::SalName, 100, true),
        DateField(FieldName::SalDate, true),
        IntegerField(FieldName::MemCnt),
    };
}

// As with Cameras, the order runs left to right across each line, beginning SalonMemID, SalonID,
// SalName, SalDate.
FieldDefs SalonMembersFields() {
    return {
        KeyField(FieldName::SalonMemID),          IntegerField(FieldName::SalonID, true),
        TextField(FieldName::SalName, 100, true), DateField(FieldName::SalDate, true),
        IntegerField(FieldName::MemberID, true),  TextField(FieldName::MemName, 80, true),
        IntegerField(FieldName::AccCnt),          IntegerField(FieldName::MerCnt),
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
    // Reached only for a TableId outside the cases above. The empty list gives a table with no
    // fields, for which IsDefined() is false.
    return {};
}
