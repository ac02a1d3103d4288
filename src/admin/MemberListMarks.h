#pragma once

#include "db/Value.h"

#include <QDate>
#include <QString>

// How the member list draws one cell: marked (red, or lime in the selected row) for a doubtful value,
// with the hint shown while the pointer rests on it, and the text in its place (a birthday today reads
// "dd MMMM").
struct MemberCellMark {
    bool marked = false;
    QString hint; // empty: the list's own hint
    QString text; // empty: the cell's usual text
};

// The mark of the cell of `field` ("EMail", "PhoneCell", "PhoneAlt", "Rating", "BirthDay"; other fields
// are never marked) in a row whose last name is `lastName`. The placeholder member "0 - Dummy" and empty
// cells are never marked.
MemberCellMark MarkMemberCell(const QString& field, const Value& value, const QString& lastName,
                              const QDate& today);

// The member list's hint for the cell under the pointer.
QString MemberCellHint(const MemberCellMark& mark);
