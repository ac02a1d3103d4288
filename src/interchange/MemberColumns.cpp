/*
 * Builds the CSV cells of one member from the members table's current row, each field going
 * through the CsvLine cell kind its column needs. The detail cells are shared by the member data
 * line, which prefixes the member's database id, and are appended to the filtered entries file.
 */
#include "interchange/MemberColumns.h"

#include "db/FieldNames.h"
#include "db/Table.h"
#include "interchange/CsvCells.h"
#include "interchange/CsvValues.h"

#include <QLocale>

// " m " and "M" both give "Master"; other ratings are not trimmed, e.g. "3" gives "3 Star".
QString RatingCellText(const QString& rating) {
    if (rating.trimmed().toUpper() == QLatin1String("M"))
        return QStringLiteral("Master");
    return rating + QStringLiteral(" Star");
}

QString MemberDetailCells(const Table& members) {
    using namespace FieldName;
    // Birthdays are read back with English month names, whatever the system's language.
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    return CsvLine()
        .SheetCell(members.AsString(LastName))
        .SheetCell(members.AsString(FirstName))
        .SheetCell(members.AsString(EntryName))
        .SheetCell(members.AsString(EMail))
        .Guarded(members.AsString(PhoneCell))
        .Guarded(members.AsString(PhoneAlt))
        .Plain(RatingCellText(members.AsString(Rating)))
        .SheetCell(members.AsString(MembershipPD))
        .SheetCell(members.AsString(Committee))
        .SheetCell(members.AsString(Username))
        .Number(members.AsInt(SalonAcc))
        .Guarded(CsvDateText(members.AsDate(BirthDay), CsvDateFormat::DayMonth, english))
        .Guarded(CsvDateText(members.AsDate(LastEntry), CsvDateFormat::MonthYear))
        .Text();
}

QString MemberDataLine(const Table& members) {
    // The detail cells come from MemberDetailCells, so both files carry identical cells after the
    // id.
    return CsvLine().Number(members.AsInt(FieldName::MemberID)).Raw(MemberDetailCells(members)).Text();
}

bool IsPlaceholderMember(const Table& members) {
    // The placeholder is recognised only by the last name "0 - Dummy", in any case.
    return members.AsString(FieldName::LastName).compare(QLatin1String("0 - Dummy"), Qt::CaseInsensitive) ==
           0;
}
