/*
 * Hashes each row's key to the ascending list of rows holding it, and keeps per row the key it was
 * filed under. Refresh uses that stored key to move a row from its old key to its new one without
 * recomputing the old key.
 */
#include "db/TableKeyIndex.h"

#include <algorithm>

TableKeyIndex::TableKeyIndex(const Table& table, KeyOf keyOf) : keyOf_(std::move(keyOf)) {
    const int rows = table.RecordCount();
    keys_.resize(size_t(rows));
    rows_.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        keys_[size_t(row)] = keyOf_(table, row);
        // Rows are added in ascending order, so each list grows at its end.
        Add(keys_[size_t(row)], row);
    }
}

int TableKeyIndex::Find(const QString& key) const {
    if (key.isEmpty())
        return -1;
    const auto it = rows_.constFind(key);
    // The first entry of the ascending list is the lowest row, the one a Locate from the top would
    // reach first.
    return it == rows_.constEnd() || it->isEmpty() ? -1 : it->first();
}

void TableKeyIndex::Refresh(const Table& table, int row) {
    if (row < 0)
        return;
    // A row past the end was posted after construction. Growing the vector gives it an empty old
    // key, which Remove ignores.
    if (size_t(row) >= keys_.size())
        keys_.resize(size_t(row) + 1);
    QString& filed = keys_[size_t(row)];
    const QString key = keyOf_(table, row);
    if (key == filed)
        return;
    Remove(filed, row);
    filed = key;
    Add(key, row);
}

// The NUL separator keeps ("ab", "c") apart from ("a", "bc"): they fold to "ab\0c" and "a\0bc".
QString TableKeyIndex::Folded(const QString& a, const QString& b) {
    return a.toCaseFolded() + QChar(0) + b.toCaseFolded();
}

void TableKeyIndex::Add(const QString& key, int row) {
    if (key.isEmpty())
        return;
    QList<int>& list = rows_[key];
    // lower_bound finds the insertion point that keeps the list ascending, which Find relies on.
    list.insert(std::lower_bound(list.begin(), list.end(), row), row);
}

void TableKeyIndex::Remove(const QString& key, int row) {
    if (key.isEmpty())
        return;
    const auto it = rows_.find(key);
    if (it == rows_.end())
        return;
    // removeOne drops a single entry, and a key left with no rows is erased.
    it->removeOne(row);
    if (it->isEmpty())
        rows_.erase(it);
}
