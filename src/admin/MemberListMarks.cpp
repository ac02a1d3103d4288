/*
 * Decides how one member-list cell is marked and which hint it shows. MarkMemberCell checks
 * e-mail, phone, rating and birthday cells: it flags invalid values with a hint, or flags a
 * birthday that falls today with a date text. MemberCellHint falls back to the list's default hint
 * when a mark has none.
 */
#include "admin/MemberListMarks.h"

#include <QLocale>

MemberCellMark MarkMemberCell(const QString& field, const Value& value, const QString& lastName,
                              const QDate& today) {
    MemberCellMark mark;
    // Null values, and every cell of the member whose last name is "0 - Dummy", are never marked.
    if (value.IsNull() || lastName.trimmed().compare(QLatin1String("0 - Dummy"), Qt::CaseInsensitive) == 0)
        return mark;
    const QString text = value.AsString();
    if (text.isEmpty())
        return mark;
    auto is = [&](const char* name) { return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("EMail")) {
        if (!text.contains(QLatin1Char('@')) || !text.contains(QLatin1Char('.')))
            mark = {true, QStringLiteral("Invalid Email address."), {}};
    } else if (is("PhoneCell") || is("PhoneAlt")) {
        // Only the length and the leading '0' are checked here, the length first, so "123" reports
        // the digit count.
        if (text.size() != 10)
            mark = {true, QStringLiteral("Invalid number - must contain 10 digits."), {}};
        else if (!text.startsWith(QLatin1Char('0')))
            mark = {true, QStringLiteral("Invalid number - does not start with 0."), {}};
    } else if (is("Rating")) {
        if (!QStringLiteral("12345M").contains(text.left(1)))
            mark = {true, QStringLiteral("Invalid Rating - only 1,2,3,4,5 & M allowed."), {}};
    } else if (is("BirthDay")) {
        const QDate d = value.AsDate();
        // Only day and month are compared, so any birth year matches; the third member gets the
        // date in the current locale as "dd MMMM", such as "05 March".
        if (d.isValid() && d.day() == today.day() && d.month() == today.month())
            mark = {true, {}, QLocale().toString(d, QStringLiteral("dd MMMM"))};
    }
    return mark;
}

QString MemberCellHint(const MemberCellMark& mark) {
    // A mark with no hint, including an unmarked cell, gets the list's default hint.
    return mark.hint.isEmpty() ? QStringLiteral("List of Members - Double-click to View/Edit") : mark.hint;
}
