#pragma once

#include <QString>
#include <QStringList>

// One line of the website's member register (comma-separated, line 3 onward), cells by position:
// 1 ID (the website's member number), 2 USERNAME, 5 NAME ("Surname, First names"), 6 EMAIL, 7 CELLNO,
// 8 TELNO, 9 RATING ("1 Star" ... "5 Star", "Master"), 11 committee flag, 12 membership-paid flag.

struct MemberRegisterValues {
    qint64 id = 0;
    QString username;
    QString surname;
    QString firstNames;
    QString entryName;
    QString email;
    QString phoneCell; // ten digits, or empty
    QString phoneAlt;
    QString rating;    // "1".."5", "M", or "0" when the register has none
    QString committee; // "Yes" or "No"
    QString paid;
};

struct MemberRegisterLine {
    enum class Kind {
        Skipped, // empty, starting with a comma, or the website's "admin" account: no fault either
        Faulty,  // the faults say why; nothing of it is applied
        Good,
    } kind = Kind::Skipped;
    MemberRegisterValues values;
    QStringList faults; // each "• " + message
};

// A line's values are checked against the members table's field sizes too: a value too long to store
// is a fault of its line.
MemberRegisterLine ReadMemberRegisterLine(const QString& line);

// The size of a text field of the members table (0 for a field that is none).
int MemberTextFieldSize(const QString& field);

// A telephone cell as stored: spaces dropped, read as a whole number of the website's integer range and
// written with at least ten digits; empty when that gives no number at all. Valid when empty in effect
// or exactly ten digits starting with 0. A number outside that range (an international number with its
// plus sign and eleven digits) reads as no number: it is cleared without a fault.
QString RegisterPhoneNumber(const QString& cell, bool* valid = nullptr);
