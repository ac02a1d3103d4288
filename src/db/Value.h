#pragma once

#include "db/FieldDef.h"
#include "db/Money.h"

#include <QDate>
#include <QString>

// One typed value of a table cell, or null. Tables convert what they are given to the field's type
// (see Table::SetValue); the As...() readers are lenient the way callers expect: null reads as 0, "" or an
// invalid date.
class Value {
public:
    enum class Kind { Null, Int, Real, Money, Date, Text };

    Value() = default;
    Value(int v) : kind_(Kind::Int), num_(v) {}
    Value(qint64 v) : kind_(Kind::Int), num_(v) {}
    Value(double v) : kind_(Kind::Real), real_(v) {}
    Value(Money v) : kind_(Kind::Money), num_(v.units) {}
    Value(QDate v);          // an invalid date is null
    Value(const QString& v); // an empty text is null
    Value(const char* v) : Value(QString::fromUtf8(v)) {}

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }

    QString AsString() const; // numbers in plain digits, money with up to four decimals, dates ISO
    qint64 AsInt() const;     // reals and money rounded half away from zero; unparsable text is 0
    double AsFloat() const;
    Money AsMoney() const;
    QDate AsDate() const; // dates, and texts in ISO form

    // Same kind and same content (texts exactly).
    friend bool operator==(const Value& a, const Value& b);

private:
    Kind kind_ = Kind::Null;
    union {
        qint64 num_ = 0; // Int, Money (units), Date (Julian day)
        double real_;
    };
    QString text_;
};
