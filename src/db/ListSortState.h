#pragma once

#include <QString>

// A list's order as its column headers show it: primary and secondary field, 0 ascending or 1 descending.
struct ListSortState {
    QString col1;
    QString col2;
    int dir = 0;

    bool Descending() const { return dir == 1; }
    // "Mark;FileName", or the primary alone when there is no secondary.
    QString FieldList() const { return col2.isEmpty() ? col1 : col1 + QLatin1Char(';') + col2; }
};
