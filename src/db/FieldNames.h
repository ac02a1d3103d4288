/*
 * Gives every field of the club tables one shared QString constant, grouped by table, with a field
 * held by several tables declared once under the first. Being inline variables, each name is a
 * single object across the program. EntryCellWarning compares field names against literals of the
 * same spelling, with case.
 */
#pragma once

#include <QString>

// The name of every field of the seven club tables, once: code names a field through these, so that a
// misspelt name fails to compile. TableFields() builds each table's field list from them.
namespace FieldName {
// Members
inline const QString MemberID = QStringLiteral("MemberID");
// LastName then FirstName is the member list's default order in MemberFilterState.
inline const QString LastName = QStringLiteral("LastName");
inline const QString FirstName = QStringLiteral("FirstName");
inline const QString EntryName = QStringLiteral("EntryName");
inline const QString EMail = QStringLiteral("EMail");
inline const QString PhoneCell = QStringLiteral("PhoneCell");
inline const QString PhoneAlt = QStringLiteral("PhoneAlt");
inline const QString Rating = QStringLiteral("Rating");
inline const QString MembershipPD = QStringLiteral("MembershipPD");
inline const QString Committee = QStringLiteral("Committee");
inline const QString Username = QStringLiteral("Username");
inline const QString SiteID = QStringLiteral("SiteID");
inline const QString SalonAcc = QStringLiteral("SalonAcc");
inline const QString BirthDay = QStringLiteral("BirthDay");
inline const QString LastEntry = QStringLiteral("LastEntry");
inline const QString MFAmount = QStringLiteral("MFAmount");
inline const QString MFDatePaid = QStringLiteral("MFDatePaid");
inline const QString MFDateExp = QStringLiteral("MFDateExp");
// Entries (also MemberID): J1..J7 and M1..M7 come from JudgeName(n) and JudgeMark(n)
inline const QString EntryID = QStringLiteral("EntryID");
// EntryDatesOf reads entries through this field, and ApplyEntryDateFilter names it by a literal of
// the same text, so the two must stay equal.
inline const QString CompDate = QStringLiteral("CompDate");
// This is the entry list's default primary sort column. EntryCellWarning wants its first letter,
// upper-cased, to be one of the categories' EntryInd initials.
inline const QString FileName = QStringLiteral("FileName");
inline const QString DirLocation = QStringLiteral("DirLocation");
// EntryCellWarning measures it against titleMaxLength after trimming spaces at both ends.
inline const QString Title = QStringLiteral("Title");
inline const QString Category = QStringLiteral("Category");
// Width, Height and Size are each compared with a settings limit in EntryCellWarning, which skips
// null cells.
inline const QString Width = QStringLiteral("Width");
inline const QString Height = QStringLiteral("Height");
inline const QString Size = QStringLiteral("Size");
inline const QString SizeB = QStringLiteral("SizeB");
inline const QString Judge = QStringLiteral("Judge");
inline const QString Mark = QStringLiteral("Mark");
inline const QString Votes = QStringLiteral("Votes");
inline const QString MonthPos = QStringLiteral("MonthPos");
inline const QString Comment = QStringLiteral("Comment");
inline const QString Flagged = QStringLiteral("Flagged");
inline const QString Award = QStringLiteral("Award");
inline const QString CamMake = QStringLiteral("CamMake");
inline const QString CamModel = QStringLiteral("CamModel");
// Subjects (also CompDate)
inline const QString Subject = QStringLiteral("Subject");
// Categories
inline const QString CatID = QStringLiteral("CatID");
inline const QString CatName = QStringLiteral("CatName");
inline const QString Desc = QStringLiteral("Desc");
inline const QString Folder = QStringLiteral("Folder");
// Only the first character of a non-empty value counts, upper-cased, when EntryWarningRulesFrom
// builds the set of initials; it looks the field up by a literal.
inline const QString EntryInd = QStringLiteral("EntryInd");
inline const QString Hotkey = QStringLiteral("Hotkey");
inline const QString MemCompMax = QStringLiteral("MemCompMax");
inline const QString CompReq = QStringLiteral("CompReq");
inline const QString SubjLink = QStringLiteral("SubjLink");
inline const QString MustScore = QStringLiteral("MustScore");
inline const QString IncWebExp = QStringLiteral("IncWebExp");
inline const QString Anonymous = QStringLiteral("Anonymous");
// Cameras (also MemberID)
inline const QString CameraID = QStringLiteral("CameraID");
inline const QString Make = QStringLiteral("Make");
inline const QString Model = QStringLiteral("Model");
inline const QString UsedCnt = QStringLiteral("UsedCnt");
// Salons
inline const QString SalonID = QStringLiteral("SalonID");
inline const QString SalName = QStringLiteral("SalName");
inline const QString SalDate = QStringLiteral("SalDate");
inline const QString MemCnt = QStringLiteral("MemCnt");
// SalonMembers (also SalonID, SalName, SalDate, MemberID)
inline const QString SalonMemID = QStringLiteral("SalonMemID");
inline const QString MemName = QStringLiteral("MemName");
inline const QString AccCnt = QStringLiteral("AccCnt");
inline const QString MerCnt = QStringLiteral("MerCnt");

// "J1".."J7" and "M1".."M7": judge n's name and mark.
inline QString JudgeName(int n) {
    // n is written in as given, with no range check: JudgeName(3) is "J3", and JudgeName(10) would
    // be "J10", a name outside J1..J7.
    return QStringLiteral("J%1").arg(n);
}
inline QString JudgeMark(int n) {
    // Same as JudgeName with "M": JudgeMark(7) is "M7".
    return QStringLiteral("M%1").arg(n);
}
} // namespace FieldName
