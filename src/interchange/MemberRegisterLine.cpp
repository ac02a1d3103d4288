/*
 * Reads one line of the website's member register into a MemberRegisterLine. Empty lines, lines
 * starting with a comma and a line whose username is "admin" come back as the default result, with
 * no faults. On any other line every cell check runs and adds its fault. Only a line without
 * faults gets its values filled and is marked Good. MemberTextFieldSize, which the size checks
 * use, looks field widths up in the members table's definition and also serves the member data
 * import.
 */
#include "interchange/MemberRegisterLine.h"

#include "core/NameText.h"
#include "db/FieldNames.h"
#include "db/TableDefs.h"
#include "interchange/CsvTrim.h"
#include "interchange/CsvValues.h"
#include "interchange/SplitCsvLine.h"

#include <limits>

namespace {

// A whole number as the website's register holds it: 32 bits; anything else is no number.
qint64 RegisterNumber(const QString& text, bool* ok) {
    // A number outside the 32-bit range, e.g. 3000000000, counts as unreadable: ok is false and 0
    // is returned.
    bool good = false;
    qint64 value = ReadWholeNumber(text, &good);
    if (good && (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()))
        good = false;
    if (ok)
        *ok = good;
    return good ? value : 0;
}

QString Named(const QString& key, const QString& value) {
    return key + QStringLiteral("=\"") + value + QLatin1Char('"');
}

// The message carries its own trailing " - ", and a, b and c are already key="value" pairs taken
// from the line's cells.
QString Fault(const QString& message, const QString& a, const QString& b, const QString& c) {
    const QString text = message + QStringLiteral("line containing: ") + a + QStringLiteral(", ") + b +
                         QStringLiteral(" and ") + c;
    return QStringLiteral("• ") + CsvTrim(CaretsToSpaces(text));
}

// Only "true", in any case, gives "Yes"; an empty or any other cell gives "No".
QString YesNoFlag(const QString& cell) {
    return CsvTrim(CaretsToSpaces(cell)).toUpper() == QLatin1String("TRUE") ? QStringLiteral("Yes")
                                                                            : QStringLiteral("No");
}

} // namespace

// The field list is read once, on the first call; 0 means no field of that name, which callers
// take as no size limit.
int MemberTextFieldSize(const QString& field) {
    static const FieldDefs fields = TableFields(TableId::Members);
    for (const FieldDef& f : fields)
        if (f.name == field)
            return f.size;
    return 0;
}

// E.g. "821234567" gives "0821234567", which is valid. "1234567890" does not start with 0, and a
// negative number gets a leading '-' and so eleven characters, so both are invalid; zero gives an
// empty string and counts as valid.
QString RegisterPhoneNumber(const QString& cell, bool* valid) {
    const qint64 number = RegisterNumber(RemoveCarets(cell), nullptr);
    QString text = QString::number(qAbs(number)).rightJustified(10, QLatin1Char('0'));
    if (number < 0)
        text.prepend(QLatin1Char('-'));
    const bool none = text == QLatin1String("0000000000");
    if (valid)
        *valid = none || (text.size() == 10 && text.startsWith(QLatin1Char('0')));
    return none ? QString() : text;
}

MemberRegisterLine ReadMemberRegisterLine(const QString& line) {
    MemberRegisterLine result;
    if (line.isEmpty() || line.startsWith(QLatin1Char(',')))
        return result;
    const QStringList cells = SplitCsvLine(line);
    // Positions are 1-based; QStringList::value gives an empty string past the end.
    const auto cell = [&cells](int position) { return cells.value(position - 1); };
    // A line whose username cell is exactly "admin" is skipped without a fault.
    if (cell(2) == QLatin1String("admin"))
        return result;

    const QString idCell = cell(1);
    const QString username = cell(2);
    const QString name = cell(5);
    const QString email = cell(6);
    const QString id = Named(QStringLiteral("id"), idCell);
    const QString user = Named(QStringLiteral("username"), username);
    const QString named = Named(QStringLiteral("name"), name);
    const QString mail = Named(QStringLiteral("email"), email);

    QStringList& faults = result.faults;
    bool idRead = false;
    const qint64 siteId = RegisterNumber(idCell, &idRead);
    if (!idRead)
        faults << Fault(QStringLiteral("Unable to get a value in the ID field - "), user, named, mail);
    else if (siteId == 0)
        faults << Fault(QStringLiteral("The value of the ID field may not be 0 - "), user, named, mail);
    if (CsvTrim(CaretsToSpaces(username)).isEmpty())
        faults << Fault(QStringLiteral("The value of the USERNAME field may not be empty - "), id, named,
                        mail);

    // A line break or tab in a name would split the member's line in every file it goes to.
    const QString nameText = NameText(CaretsToSpaces(name));
    // NAME is split at its first comma: "Smith, John Peter" gives surname "Smith" and first names
    // "John Peter"; first names are cut to 255 characters.
    const qsizetype comma = nameText.indexOf(QLatin1Char(','));
    const QString surname = comma < 0 ? QString() : CsvTrim(nameText.left(comma));
    const QString firstNames = comma < 0 ? QString() : CsvTrim(nameText.mid(comma + 1)).left(255);
    if (CsvTrim(nameText).isEmpty())
        faults << Fault(QStringLiteral("The value of the NAME field may not be empty - "), id, user, mail);
    else if (comma < 0)
        faults << Fault(QStringLiteral("The NAME field does not contain a comma to separate the surname and "
                                       "name - "),
                        id, user, named);
    else {
        if (surname.isEmpty())
            faults << Fault(QStringLiteral("Unable to extract the surname from the NAME field - "), id, user,
                            named);
        if (firstNames.isEmpty())
            faults << Fault(QStringLiteral("Unable to extract the name from the NAME field - "), id, user,
                            named);
    }

    const QString emailText = CsvTrim(CaretsToSpaces(email));
    if (!emailText.isEmpty() &&
        (!emailText.contains(QLatin1Char('@')) || !emailText.contains(QLatin1Char('.'))))
        faults << Fault(QStringLiteral("The email address in the EMAIL field is invalid - "), id, user,
                        named);

    bool cellValid = false;
    bool telValid = false;
    const QString phoneCell = RegisterPhoneNumber(cell(7), &cellValid);
    const QString phoneAlt = RegisterPhoneNumber(cell(8), &telValid);
    if (!cellValid)
        faults << Fault(QStringLiteral("The mobile number in the CELLNO field is invalid - "), id, user,
                        named);
    if (!telValid)
        faults << Fault(QStringLiteral("The telephone number in the TELNO field is invalid - "), id, user,
                        named);

    const QString rating = CsvTrim(CaretsToSpaces(cell(9)));
    if (!rating.isEmpty() && !rating.contains(QLatin1String("star"), Qt::CaseInsensitive) &&
        !rating.contains(QLatin1String("master"), Qt::CaseInsensitive))
        faults << Fault(QStringLiteral("The rating in the RATING field is invalid - "), id, user, named);

    // The entry name is the whole NAME lowered with commas and dashes taken out: "Smith-Jones,
    // Ann" becomes "smithjones ann" before NameText.
    QString entryName = CsvTrim(name.toLower());
    entryName.remove(QLatin1Char(',')).remove(QLatin1Char('-'));
    entryName = NameText(CsvTrim(CaretsToSpaces(entryName)));
    const QString usernameText = NameText(CsvTrim(CaretsToSpaces(username)));
    // A value longer than the members table's field could not be stored: the line is a fault rather than
    // a stop of the whole update.
    const auto tooLong = [](const QString& value, const QString& field) {
        const int size = MemberTextFieldSize(field);
        return size > 0 && value.size() > size;
    };
    const auto sizeText = [](const QString& field) {
        return QStringLiteral(" is longer than ") + QString::number(MemberTextFieldSize(field)) +
               QStringLiteral(" characters - ");
    };
    if (tooLong(usernameText, FieldName::Username))
        faults << Fault(QStringLiteral("The value of the USERNAME field") + sizeText(FieldName::Username), id,
                        named, mail);
    if (tooLong(surname, FieldName::LastName))
        faults << Fault(QStringLiteral("The surname in the NAME field") + sizeText(FieldName::LastName), id,
                        user, named);
    if (tooLong(firstNames, FieldName::FirstName))
        faults << Fault(QStringLiteral("The name in the NAME field") + sizeText(FieldName::FirstName), id,
                        user, named);
    if (tooLong(entryName, FieldName::EntryName))
        faults << Fault(QStringLiteral("The entry name made of the NAME field") +
                            sizeText(FieldName::EntryName),
                        id, user, named);
    if (tooLong(emailText, FieldName::EMail))
        faults << Fault(QStringLiteral("The email address in the EMAIL field") + sizeText(FieldName::EMail),
                        id, user, named);

    // Any fault leaves the values empty.
    if (!faults.isEmpty()) {
        result.kind = MemberRegisterLine::Kind::Faulty;
        return result;
    }

    MemberRegisterValues& v = result.values;
    v.id = siteId;
    v.username = usernameText;
    v.surname = surname;
    v.firstNames = firstNames;
    v.entryName = entryName;
    v.email = emailText;
    v.phoneCell = phoneCell;
    v.phoneAlt = phoneAlt;
    // "5 Star" gives "5", "Master" gives "M", and an empty cell gives "0".
    v.rating = rating.isEmpty() ? QStringLiteral("0") : CsvTrim(rating.left(1)).toUpper();
    v.committee = YesNoFlag(cell(11));
    v.paid = YesNoFlag(cell(12));
    result.kind = MemberRegisterLine::Kind::Good;
    return result;
}
