#pragma once

#include "db/FieldNames.h"
#include "db/Table.h"

#include <QString>

// The order of one list of the "Subjects / Categories / Salons" page as its column headers set it: a
// click on another column makes the old primary the secondary and orders by the new one ascending; a
// click on the primary column turns its direction round.
struct SubjectPageOrder {
    QString primary;
    QString secondary;
    SortDirection direction = SortDirection::Ascending;

    // The categories' and subjects' initial orders.
    static SubjectPageOrder Categories() { return {FieldName::CatName, {}, SortDirection::Ascending}; }
    static SubjectPageOrder Subjects() { return {FieldName::CompDate, {}, SortDirection::Descending}; }

    void Click(const QString& field) {
        if (field.compare(primary, Qt::CaseInsensitive) == 0) {
            direction =
                direction == SortDirection::Ascending ? SortDirection::Descending : SortDirection::Ascending;
            return;
        }
        secondary = primary;
        primary = field;
        direction = SortDirection::Ascending;
    }

    // "Primary;Secondary", or the primary alone.
    QString FieldList() const {
        return secondary.isEmpty() ? primary : primary + QLatin1Char(';') + secondary;
    }

    void ApplyTo(Table& table) const {
        if (table.IsDefined())
            table.SetOrder(FieldList(), direction);
    }
};
