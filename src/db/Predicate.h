#pragma once

#include "db/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

// A filter condition built in code, never parsed from text, so that any value (O'Brien, "50% off") is just
// a value:
//   Predicate::Eq("CompDate", QDate(2018, 3, 1)) && Predicate::In("MemberID", {3, 7, 12})
// Literals are converted to the field's type when the filter is set. Texts compare exactly unless
// Qt::CaseInsensitive is given. A null cell equals only a null literal (Eq("Judge", "") finds empty
// judges); Ne is the negation of Eq; Ge and Le never match a null cell.
class Predicate {
public:
    enum class Op { All, Eq, Ne, Ge, Le, In, And };

    Predicate() = default; // matches every row

    static Predicate Eq(const QString& field, const Value& value, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    static Predicate Ne(const QString& field, const Value& value, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    static Predicate Ge(const QString& field, const Value& value, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    static Predicate Le(const QString& field, const Value& value, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    static Predicate In(const QString& field, const QList<Value>& values,
                        Qt::CaseSensitivity cs = Qt::CaseSensitive);
    static Predicate In(const QString& field, const QList<int>& values);
    static Predicate In(const QString& field, std::initializer_list<int> values) {
        return In(field, QList<int>(values));
    }
    static Predicate And(const QList<Predicate>& parts);

    friend Predicate operator&&(const Predicate& a, const Predicate& b) { return And({a, b}); }

    Op op() const { return op_; }
    const QString& field() const { return field_; }
    const QList<Value>& values() const { return values_; }
    Qt::CaseSensitivity caseSensitivity() const { return cs_; }
    const QList<Predicate>& parts() const { return parts_; }
    bool IsAll() const { return op_ == Op::All; }

    // Every field the condition reads.
    QStringList Fields() const;

private:
    Op op_ = Op::All;
    QString field_;
    QList<Value> values_;
    Qt::CaseSensitivity cs_ = Qt::CaseSensitive;
    QList<Predicate> parts_;
};
