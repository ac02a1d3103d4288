#pragma once

#include "db/Table.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

// Rows of a table's view by a key made from their values, for operations that look a row up once per
// line of a long file: a Locate per line would walk the table each time.
//
// Row numbers are rows of the view, which must stay where they are while the index is used: the caller
// sets a view without filter and order (under a TableWalk), in which a posted new row comes last and no
// posted change moves a row. After each Post the caller hands the row to Refresh(). Of several rows with
// the same key the first is found, as a Locate from the top finds it.
//
//   TableWalk walk(members);
//   members.SetView(Predicate(), QString());
//   TableKeyIndex byNames(members, [](const Table& t, int row) { return ...; });
//   const int row = byNames.Find(key);        // -1 when none
//   ... members.Post(); byNames.Refresh(members, members.RecNo());
class TableKeyIndex {
public:
    // The key of a row; an empty key is not indexed.
    using KeyOf = std::function<QString(const Table&, int row)>;

    TableKeyIndex(const Table& table, KeyOf keyOf);

    int Find(const QString& key) const;
    // Takes the row's key (again) after it was posted.
    void Refresh(const Table& table, int row);

    // Texts compared without regard to case, joined into one key.
    static QString Folded(const QString& a, const QString& b = QString());

private:
    void Add(const QString& key, int row);
    void Remove(const QString& key, int row);

    KeyOf keyOf_;
    QHash<QString, QList<int>> rows_; // each list ascending
    std::vector<QString> keys_;       // by row: the key it is filed under
};
