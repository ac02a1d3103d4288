/*
 * Turns member records into dialog values and back. ReadMemberValues normalises what is stored: it
 * keeps only a known rating, clamps the paid dates to EarliestPaidDate and splits the birthday
 * into day and month. WriteMemberValues stores the values trimmed and name-cased, writes flags as
 * "Yes"/"No" and shortens the entry name to its field size. SalonMemberName builds the name that
 * salon result rows copy.
 */
#include "admin/MemberValues.h"
#include "core/NameText.h"
#include "db/FieldNames.h"

#include "db/Table.h"

namespace {
const int kEntryNameSize = 70;

QString YesNo(bool b) {
    return b ? QStringLiteral("Yes") : QStringLiteral("No");
}
} // namespace

QDate MemberValues::BirthDayDate() const {
    // A day or month of zero (not chosen), or a negative one, yields a null date rather than an
    // attempt to build one.
    if (birthDay <= 0 || birthMonth <= 0)
        return {};
    // 2012 is used so that 29 February is a valid date. Day 31 with month 4 gives an invalid
    // QDate.
    return QDate(2012, birthMonth, birthDay); // invalid (null) when they form no date
}

QDate EarliestPaidDate() {
    return QDate(2015, 1, 1);
}

MemberValues ReadMemberValues(const Table& members) {
    MemberValues v;
    v.lastName = members.AsString(FieldName::LastName);
    v.firstName = members.AsString(FieldName::FirstName);
    v.entryName = members.AsString(FieldName::EntryName);
    v.email = members.AsString(FieldName::EMail);
    v.phoneCell = members.AsString(FieldName::PhoneCell);
    v.phoneAlt = members.AsString(FieldName::PhoneAlt);
    // Only the first character is kept, in upper case: "m" becomes "M" and "3b" becomes "3".
    // Anything outside "12345M", such as "7", becomes empty.
    const QString rating = members.AsString(FieldName::Rating).left(1).toUpper();
    v.rating = QStringLiteral("12345M").contains(rating) ? rating : QString();
    // Matched without regard to case, so "yes" and "YES" both read as paid; every other text reads
    // as unpaid.
    v.membershipPaid =
        members.AsString(FieldName::MembershipPD).compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
    v.fee = members.AsMoney(FieldName::MFAmount);
    auto paidDate = [&](const char* field) {
        const QDate d = members.AsDate(QString::fromLatin1(field));
        // A paid date that is invalid or earlier than EarliestPaidDate is shown as
        // EarliestPaidDate.
        return d.isValid() && d >= EarliestPaidDate() ? d : EarliestPaidDate();
    };
    v.datePaid = paidDate("MFDatePaid");
    v.dateExp = paidDate("MFDateExp");
    v.committee =
        members.AsString(FieldName::Committee).compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
    v.username = members.AsString(FieldName::Username);
    const qint64 site = members.AsInt(FieldName::SiteID);
    // A SiteID of zero or below shows as an empty box.
    v.siteId = site > 0 ? QString::number(site) : QString();
    const QDate birthday = members.AsDate(FieldName::BirthDay);
    // Only the day and month are kept; the stored year (2012 for birthdays written by this code)
    // is dropped.
    if (birthday.isValid()) {
        v.birthDay = birthday.day();
        v.birthMonth = birthday.month();
    }
    return v;
}

void WriteMemberValues(Table& members, const MemberValues& v) {
    members.SetValue(FieldName::LastName, NameText(v.lastName));
    members.SetValue(FieldName::FirstName, NameText(v.firstName));
    // A built name can outgrow the field (two 40-character names); the field keeps what fits.
    members.SetValue(FieldName::EntryName, NameText(v.entryName).toLower().left(kEntryNameSize).trimmed());
    members.SetValue(FieldName::EMail, v.email.trimmed());
    members.SetValue(FieldName::PhoneCell, v.phoneCell.trimmed());
    members.SetValue(FieldName::PhoneAlt, v.phoneAlt.trimmed());
    members.SetValue(FieldName::Rating, v.rating);
    members.SetValue(FieldName::MembershipPD, YesNo(v.membershipPaid));
    members.SetValue(FieldName::MFAmount, v.fee);
    members.SetValue(FieldName::MFDatePaid, v.datePaid);
    members.SetValue(FieldName::MFDateExp, v.dateExp);
    members.SetValue(FieldName::Committee, YesNo(v.committee));
    members.SetValue(FieldName::Username, NameText(v.username));
    // SiteIdNumber yields 0 for an empty or non-numeric box.
    members.SetValue(FieldName::SiteID, v.SiteIdNumber());
    members.SetValue(FieldName::BirthDay, v.BirthDayDate());
}

QString SalonMemberName(const QString& lastName, const QString& firstName) {
    const QString last = NameText(lastName);
    const QString first = NameText(firstName);
    // The first name is tested after NameText, so a first name of only spaces gives the last name
    // alone.
    return first.isEmpty() ? last : last + QStringLiteral(", ") + first;
}
