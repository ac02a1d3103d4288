/*
 * Builds, converts and compares the typed cell values that tables hold, and maps field types to
 * and from their text names. Int, Money units and Date Julian days share one 64-bit slot, Real
 * uses a double and Text a string, so each reader switches on kind_ and converts from whichever
 * slot is live.
 */
#include "db/Value.h"

#include <QLocale>
#include <cmath>

Value::Value(QDate v) {
    if (v.isValid()) {
        kind_ = Kind::Date;
        // Dates are kept as Julian day numbers, so AsInt and AsFloat of a date give that day
        // number, and two equal dates compare equal as integers.
        num_ = v.toJulianDay();
    }
}

Value::Value(const QString& v) {
    if (!v.isEmpty()) {
        kind_ = Kind::Text;
        text_ = v;
    }
}

namespace {
QString MoneyText(qint64 units) {
    const bool negative = units < 0;
    // The value is negated in unsigned arithmetic so that the most negative qint64 still gets its
    // magnitude, which signed negation cannot hold.
    const quint64 abs = negative ? quint64(0) - quint64(units) : quint64(units);
    QString text = QString::number(abs / Money::kScale);
    quint64 fraction = abs % Money::kScale;
    if (fraction != 0) {
        // The fraction is padded to four digits and its trailing zeros dropped: a fraction of 500
        // becomes "0500" and then "05". A whole amount prints with no point at all.
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}
} // namespace

QString Value::AsString() const {
    switch (kind_) {
    case Kind::Null:
        return {};
    case Kind::Int:
        return QString::number(num_);
    case Kind::Real:
        // FloatingPointShortest gives the fewest digits that read back as the same double, so 0.1
        // prints as "0.1".
        return QString::number(real_, 'g', QLocale::FloatingPointShortest);
    case Kind::Money:
        return MoneyText(num_);
    case Kind::Date:
        return QDate::fromJulianDay(num_).toString(Qt::ISODate);
    case Kind::Text:
        return text_;
    }
    return {};
}

qint64 Value::AsInt() const {
    switch (kind_) {
    case Kind::Null:
        return 0;
    case Kind::Int:
        return num_;
    case Kind::Real:
        return std::llround(real_);
    case Kind::Money:
        // Money is turned into a double before llround, so a half rounds away from zero.
        return std::llround(static_cast<double>(num_) / Money::kScale);
    case Kind::Date:
        return num_;
    case Kind::Text:
        // The text is trimmed first, so " 42 " reads as 42, while "4.5" fails toLongLong and reads
        // as 0.
        return text_.trimmed().toLongLong();
    }
    return 0;
}

double Value::AsFloat() const {
    switch (kind_) {
    case Kind::Null:
        return 0;
    case Kind::Int:
        return static_cast<double>(num_);
    case Kind::Real:
        return real_;
    case Kind::Money:
        return static_cast<double>(num_) / Money::kScale;
    case Kind::Date:
        return static_cast<double>(num_);
    case Kind::Text:
        return text_.trimmed().toDouble();
    }
    return 0;
}

Money Value::AsMoney() const {
    switch (kind_) {
    case Kind::Money:
        return Money::FromUnits(num_);
    case Kind::Int:
        // Whole numbers are scaled to units. Every other kind goes through AsFloat, so null gives
        // zero money and text is parsed as a decimal.
        return Money::FromUnits(num_ * Money::kScale);
    default:
        return Money::FromDouble(AsFloat());
    }
}

QDate Value::AsDate() const {
    if (kind_ == Kind::Date)
        return QDate::fromJulianDay(num_);
    if (kind_ == Kind::Text)
        return QDate::fromString(text_.trimmed(), Qt::ISODate);
    return {};
}

// The kinds must match first, so Int 1 and Money worth 1 are not equal.
bool operator==(const Value& a, const Value& b) {
    if (a.kind_ != b.kind_)
        return false;
    switch (a.kind_) {
    case Value::Kind::Null:
        return true;
    case Value::Kind::Real:
        return a.real_ == b.real_;
    case Value::Kind::Text:
        return a.text_ == b.text_;
    default:
        return a.num_ == b.num_;
    }
}

QString FieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::Text:
        return QStringLiteral("text");
    case FieldType::Integer:
        return QStringLiteral("integer");
    case FieldType::Real:
        return QStringLiteral("real");
    case FieldType::Money:
        return QStringLiteral("money");
    case FieldType::Date:
        return QStringLiteral("date");
    case FieldType::AutoInc:
        return QStringLiteral("key");
    }
    return {};
}

bool FieldTypeFromName(const QString& name, FieldType& type) {
    // The name is found by running each type through FieldTypeName, so the two functions stay
    // inverse. An unknown name returns false and leaves type as it was.
    for (FieldType t : {FieldType::Text, FieldType::Integer, FieldType::Real, FieldType::Money,
                        FieldType::Date, FieldType::AutoInc}) {
        if (FieldTypeName(t) == name) {
            type = t;
            return true;
        }
    }
    return false;
}
