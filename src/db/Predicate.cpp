/*
 * Builds filter conditions as small trees. Each leaf factory fills in one operator, a field name,
 * the literal list and the case rule. And flattens nested conjunctions and drops parts that match
 * everything. Fields walks the tree to list every field a condition reads.
 */
#include "db/Predicate.h"

Predicate Predicate::Eq(const QString& field, const Value& value, Qt::CaseSensitivity cs) {
    Predicate p;
    p.op_ = Op::Eq;
    p.field_ = field;
    p.values_ = {value};
    p.cs_ = cs;
    return p;
}

Predicate Predicate::Ne(const QString& field, const Value& value, Qt::CaseSensitivity cs) {
    // Ne, Ge and Le reuse Eq's setup of field, single literal and case rule, and only swap the
    // operator.
    Predicate p = Eq(field, value, cs);
    p.op_ = Op::Ne;
    return p;
}

Predicate Predicate::Ge(const QString& field, const Value& value, Qt::CaseSensitivity cs) {
    Predicate p = Eq(field, value, cs);
    p.op_ = Op::Ge;
    return p;
}

Predicate Predicate::Le(const QString& field, const Value& value, Qt::CaseSensitivity cs) {
    Predicate p = Eq(field, value, cs);
    p.op_ = Op::Le;
    return p;
}

Predicate Predicate::In(const QString& field, const QList<Value>& values, Qt::CaseSensitivity cs) {
    Predicate p;
    p.op_ = Op::In;
    p.field_ = field;
    p.values_ = values;
    p.cs_ = cs;
    return p;
}

Predicate Predicate::In(const QString& field, const QList<int>& values) {
    QList<Value> list;
    list.reserve(values.size());
    for (int v : values)
        list.append(Value(v));
    // Integer lists take the default case rule, which only matters for text fields anyway.
    return In(field, list);
}

Predicate Predicate::And(const QList<Predicate>& parts) {
    Predicate p;
    for (const Predicate& part : parts) {
        if (part.op_ == Op::All)
            continue;
        // Nested And parts are spliced in, so a && b && c yields one flat three-part And rather
        // than a tree.
        if (part.op_ == Op::And)
            p.parts_.append(part.parts_);
        else
            p.parts_.append(part);
    }
    // A single remaining part is returned as it is. If every part was All, or the list was empty,
    // p stays All and matches every row.
    if (p.parts_.size() == 1)
        return p.parts_.first();
    if (!p.parts_.isEmpty())
        p.op_ = Op::And;
    return p;
}

QStringList Predicate::Fields() const {
    QStringList fields;
    if (op_ == Op::And) {
        for (const Predicate& part : parts_)
            fields.append(part.Fields());
    } else if (op_ != Op::All) {
        fields.append(field_);
    }
    return fields;
}
