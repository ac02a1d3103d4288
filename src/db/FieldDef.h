#pragma once

#include <QList>
#include <QString>

// The kinds of field a table holds.
//  Text     text of at most `size` characters; an empty text is null
//  Integer  32-bit signed integer
//  Real     double
//  Money    fixed point with four decimals (see Money)
//  Date     calendar date without time
//  AutoInc  32-bit key handed out by the table on Post: 1, 2, 3, ... never reused within a file
enum class FieldType { Text, Integer, Real, Money, Date, AutoInc };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // characters, text fields only
    bool required = false;

    friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

using FieldDefs = QList<FieldDef>;

inline FieldDef TextField(const QString& name, int size, bool required = false) {
    return {name, FieldType::Text, size, required};
}
inline FieldDef IntegerField(const QString& name, bool required = false) {
    return {name, FieldType::Integer, 0, required};
}
inline FieldDef RealField(const QString& name, bool required = false) {
    return {name, FieldType::Real, 0, required};
}
inline FieldDef MoneyField(const QString& name, bool required = false) {
    return {name, FieldType::Money, 0, required};
}
inline FieldDef DateField(const QString& name, bool required = false) {
    return {name, FieldType::Date, 0, required};
}
inline FieldDef KeyField(const QString& name) {
    return {name, FieldType::AutoInc, 0, false};
}

// "text", "integer", "real", "money", "date", "key": the names used in a table file's field list.
QString FieldTypeName(FieldType type);
// The reverse of FieldTypeName; false for an unknown name.
bool FieldTypeFromName(const QString& name, FieldType& type);
