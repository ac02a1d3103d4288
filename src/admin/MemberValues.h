#pragma once

#include "db/Money.h"

#include <QDate>
#include <QList>
#include <QString>

class Table;

// What the member dialog holds, as typed (texts untrimmed). The checks and the record writer trim.
struct MemberValues {
    QString lastName;
    QString firstName;
    QString entryName;
    QString email;
    QString phoneCell;
    QString phoneAlt;
    QString rating; // "1" ... "5" or "M"; empty when none is chosen
    bool membershipPaid = false;
    Money fee;
    QDate datePaid;
    QDate dateExp;
    bool committee = false;
    QString username;
    QString siteId;     // the "Website ID" box: up to four digits, empty for none
    int birthDay = 0;   // 1 ... 31, 0 when not chosen
    int birthMonth = 0; // 1 ... 12, 0 when not chosen
    bool applyToAll = false;

    // The birthday as stored: the day and month in 2012 (a leap year), null when they form no date.
    QDate BirthDayDate() const;
    qint64 SiteIdNumber() const { return siteId.trimmed().toLongLong(); }
};

// Paid dates are never shown before this day.
QDate EarliestPaidDate();

// How the dialog was opened: the names it keeps to compare against, and the members that were in view.
struct MemberDialogSession {
    bool editing = false;
    qint64 memberId = 0; // editing only
    QString initialFirstName;
    QString initialLastName;
    QString initialEntryName;
    qint64 storedSiteId = 0;
    qint64 salonAcc = 0;
    QDate lastEntry;
    int entryNameFormat = 0;     // the setting in force: 0, 1 or 2 (free text)
    MemberValues values;         // what the dialog shows first
    QList<qint64> membersInView; // the member list's view when the dialog opened
};

// The values of the members table's current row, as the dialog shows them for View/Edit.
MemberValues ReadMemberValues(const Table& members);
// Writes the dialog's values into the row being appended or edited, trimmed and in their stored forms.
// Raises TableError.
void WriteMemberValues(Table& members, const MemberValues& values);

// The display name of a member in salon results: last name, ", ", first name, or the last name alone.
QString SalonMemberName(const QString& lastName, const QString& firstName);
