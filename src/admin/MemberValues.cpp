#include "admin/MemberValues.h"

#include "db/Table.h"

namespace {
const int kEntryNameSize = 70;

QString YesNo(bool b) {
    return b ? QStringLiteral("Yes") : QStringLiteral("No");
}
} // namespace

QDate MemberValues::BirthDayDate() const {
    if (birthDay <= 0 || birthMonth <= 0)
        return {};
    return QDate(2012, birthMonth, birthDay); // invalid (null) when they form no date
}

QDate EarliestPaidDate() {
    return QDate(2015, 1, 1);
}

MemberValues ReadMemberValues(const Table& members) {
    MemberValues v;
    v.lastName = members.AsString(QStringLiteral("LastName"));
    v.firstName = members.AsString(QStringLiteral("FirstName"));
    v.entryName = members.AsString(QStringLiteral("EntryName"));
    v.email = members.AsString(QStringLiteral("EMail"));
    v.phoneCell = members.AsString(QStringLiteral("PhoneCell"));
    v.phoneAlt = members.AsString(QStringLiteral("PhoneAlt"));
    const QString rating = members.AsString(QStringLiteral("Rating")).left(1).toUpper();
    v.rating = QStringLiteral("12345M").contains(rating) ? rating : QString();
    v.membershipPaid =
        members.AsString(QStringLiteral("MembershipPD")).compare(QLatin1String("Yes"), Qt::CaseInsensitive) ==
        0;
    v.fee = members.AsMoney(QStringLiteral("MFAmount"));
    auto paidDate = [&](const char* field) {
        const QDate d = members.AsDate(QString::fromLatin1(field));
        return d.isValid() && d >= EarliestPaidDate() ? d : EarliestPaidDate();
    };
    v.datePaid = paidDate("MFDatePaid");
    v.dateExp = paidDate("MFDateExp");
    v.committee =
        members.AsString(QStringLiteral("Committee")).compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
    v.username = members.AsString(QStringLiteral("Username"));
    const qint64 site = members.AsInt(QStringLiteral("SiteID"));
    v.siteId = site > 0 ? QString::number(site) : QString();
    const QDate birthday = members.AsDate(QStringLiteral("BirthDay"));
    if (birthday.isValid()) {
        v.birthDay = birthday.day();
        v.birthMonth = birthday.month();
    }
    return v;
}

void WriteMemberValues(Table& members, const MemberValues& v) {
    members.SetValue(QStringLiteral("LastName"), v.lastName.trimmed());
    members.SetValue(QStringLiteral("FirstName"), v.firstName.trimmed());
    // A built name can outgrow the field (two 40-character names); the field keeps what fits.
    members.SetValue(QStringLiteral("EntryName"),
                     v.entryName.trimmed().toLower().left(kEntryNameSize).trimmed());
    members.SetValue(QStringLiteral("EMail"), v.email.trimmed());
    members.SetValue(QStringLiteral("PhoneCell"), v.phoneCell.trimmed());
    members.SetValue(QStringLiteral("PhoneAlt"), v.phoneAlt.trimmed());
    members.SetValue(QStringLiteral("Rating"), v.rating);
    members.SetValue(QStringLiteral("MembershipPD"), YesNo(v.membershipPaid));
    members.SetValue(QStringLiteral("MFAmount"), v.fee);
    members.SetValue(QStringLiteral("MFDatePaid"), v.datePaid);
    members.SetValue(QStringLiteral("MFDateExp"), v.dateExp);
    members.SetValue(QStringLiteral("Committee"), YesNo(v.committee));
    members.SetValue(QStringLiteral("Username"), v.username.trimmed());
    members.SetValue(QStringLiteral("SiteID"), v.SiteIdNumber());
    members.SetValue(QStringLiteral("BirthDay"), v.BirthDayDate());
}

QString SalonMemberName(const QString& lastName, const QString& firstName) {
    const QString last = lastName.trimmed();
    const QString first = firstName.trimmed();
    return first.isEmpty() ? last : last + QStringLiteral(", ") + first;
}
