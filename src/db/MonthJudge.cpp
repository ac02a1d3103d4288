#include "db/MonthJudge.h"
#include "db/FieldNames.h"

#include "db/ListFilterState.h"
#include "db/Table.h"

#include <QHash>

QString MostFrequentJudge(const Table& entries) {
    const int judgeField = entries.FieldIndex(FieldName::Judge);
    QHash<QString, int> counts;
    QHash<QString, QString> shown; // first spelling seen of each name
    for (int r = 0; r < entries.RecordCount(); ++r) {
        QString judge = entries.GetValue(r, judgeField).AsString();
        if (judge.isEmpty())
            judge = kPickUnknown;
        const QString key = judge.toLower();
        ++counts[key];
        if (!shown.contains(key))
            shown.insert(key, judge);
    }
    // Highest count wins, then the name that sorts last: the order of "count + name" lines with the
    // counts zero-padded, without the padding's limit of 999.
    QString best;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QString& name = shown.value(it.key());
        if (it.value() > bestCount ||
            (it.value() == bestCount && QString::compare(name, best, Qt::CaseInsensitive) > 0)) {
            best = name;
            bestCount = it.value();
        }
    }
    return best;
}
