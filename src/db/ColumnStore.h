#pragma once

#include "db/FieldDef.h"

#include <QByteArrayView>
#include <QString>
#include <QUtf8StringView>

#include <unordered_map>
#include <vector>

// The cells of one table column, kept about as compactly as the table file keeps them, so that ten years
// of entries load fast and take little memory:
//  - nulls are one bit a cell;
//  - numbers (integers, keys, money units, Julian days) take 32 bits until a value needs 64;
//  - texts are UTF-8 in one block per column, each cell a 32-bit number of its text; a text repeated
//    row after row (a category, a judge, a folder) is kept once;
//  - a column whose cells are all null (a judge's mark nobody gave) holds no values at all.
// Cells are addressed by physical row; AppendRow adds a null cell.
class ColumnStore {
public:
    explicit ColumnStore(FieldType type = FieldType::Text) : type_(type) {}

    FieldType Type() const { return type_; }
    int Rows() const { return rows_; }
    void Reserve(int rows);
    void AppendRow();

    bool IsNull(int row) const { return nulls_[row]; }
    void SetNull(int row);

    // Integer, AutoInc, Money (units), Date (Julian day). 0 for a null cell.
    qint64 Num(int row) const {
        if (wide_)
            return row < int(wideNums_.size()) ? wideNums_[row] : 0;
        return row < int(nums_.size()) ? nums_[row] : 0;
    }
    void SetNum(int row, qint64 value);

    double Real(int row) const { return row < int(reals_.size()) ? reals_[row] : 0.0; }
    void SetReal(int row, double value);

    // "" for a null cell.
    QUtf8StringView TextView(int row) const {
        const quint32 id = row < int(textIds_.size()) ? textIds_[row] : 0;
        return QUtf8StringView(arena_.data() + ends_[id] - Length(id), Length(id));
    }
    QString Text(int row) const { return TextView(row).toString(); }
    void SetText(int row, const QString& text);
    void SetTextUtf8(int row, QByteArrayView utf8);

    // Releases what loading reserved beyond the cells it read.
    void Squeeze();

private:
    qsizetype Length(quint32 id) const { return id == 0 ? 0 : ends_[id] - ends_[id - 1]; }
    quint32 Intern(QByteArrayView utf8);
    void Compact();

    FieldType type_;
    int rows_ = 0;
    int reserved_ = 0;
    std::vector<bool> nulls_;

    bool wide_ = false;
    std::vector<qint32> nums_; // sized lazily: rows past the end are 0
    std::vector<qint64> wideNums_;
    std::vector<double> reals_;

    std::vector<quint32> textIds_; // 0 is the empty text
    std::vector<char> arena_;
    std::vector<quint32> ends_{0}; // text i is arena_[ends_[i-1], ends_[i])
    // Texts seen so far by hash, while repeats pay for the map.
    std::unordered_map<size_t, quint32> seen_;
    int lookups_ = 0;
    int repeats_ = 0;
    bool interning_ = true;
    quint32 entriesAtCompact_ = 0;
};
