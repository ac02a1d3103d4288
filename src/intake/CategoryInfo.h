#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the filename functions need of one category, in the categories table's order.
struct CategoryInfo {
    QString catName;
    QString entryInd;
    int memCompMax = 0;
};

// The category indicator list: each category's EntryInd, in table order.
inline QStringList IndicatorList(const QList<CategoryInfo>& categories) {
    QStringList list;
    for (const CategoryInfo& c : categories)
        list.append(c.entryInd);
    return list;
}
