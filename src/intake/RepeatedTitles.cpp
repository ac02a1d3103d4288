/*
 * Hands out titles that are unique within a category for one month, from a list sorted ignoring
 * case that Seed fills from recorded titles and Use extends with each title it gives. Insert and
 * every lookup share the one case-blind ordering, which keeps lower_bound and binary_search valid.
 */
#include "intake/RepeatedTitles.h"

#include <algorithm>

namespace {
bool LessNoCase(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}
} // namespace

void RepeatedTitles::Insert(const QString& item) {
    items_.insert(std::lower_bound(items_.begin(), items_.end(), item, LessNoCase), item);
}

void RepeatedTitles::Seed(const QString& category, const QString& title) {
    // A stored repeat "Sunset_2" stands for the item "Sunset~2".
    const qsizetype underscore = title.indexOf(QLatin1Char('_'));
    bool numbered = false;
    // Only the first underscore is tried, and the title counts as a repeat only when the text
    // after it parses as an integer: "Sunset_2" in "Open" becomes "Open^Sunset~2", while
    // "Sunset_x" stays whole.
    if (underscore > 0)
        title.mid(underscore + 1).toInt(&numbered);
    const QString item = numbered ? category + QLatin1Char('^') + title.left(underscore).trimmed() +
                                        QLatin1Char('~') + title.mid(underscore + 1)
                                  : category + QLatin1Char('^') + title;
    const auto at = std::lower_bound(items_.begin(), items_.end(), item, LessNoCase);
    // A title seeded twice is stored once.
    if (at == items_.end() || at->compare(item, Qt::CaseInsensitive) != 0)
        items_.insert(at, item);
}

QString RepeatedTitles::Use(const QString& category, const QString& title) {
    const QString key = category + QLatin1Char('^') + title;
    const auto at = std::lower_bound(items_.begin(), items_.end(), key, LessNoCase);
    if (at == items_.end() || at->compare(key, Qt::CaseInsensitive) != 0) {
        items_.insert(at, key);
        return title;
    }
    // With "Open^Sunset" and "Open^Sunset~2" stored, Use("Open", "Sunset") counts n = 2, finds
    // "Open^Sunset~3" free and returns "Sunset_3".
    const auto n = std::count_if(
        at, items_.end(), [&](const QString& item) { return item.contains(key, Qt::CaseInsensitive); });
    // A repeat deleted from an earlier run leaves a gap in the count; never hand out a number in use.
    qsizetype next = n + 1;
    while (std::binary_search(items_.begin(), items_.end(), key + QLatin1Char('~') + QString::number(next),
                              LessNoCase))
        ++next;
    const QString number = QString::number(next);
    Insert(key + QLatin1Char('~') + number);
    return title + QLatin1Char('_') + number;
}

QString WithoutRepeatNumber(const QString& title) {
    const qsizetype underscore = title.lastIndexOf(QLatin1Char('_'));
    // The title comes back unchanged when its last underscore is first, last, or followed by
    // anything but ASCII digits: "Sunset_12" gives "Sunset", while "Sunset_2b" and "_2" stay as
    // they are.
    if (underscore <= 0 || underscore + 1 >= title.size())
        return title;
    for (qsizetype i = underscore + 1; i < title.size(); ++i)
        if (!title.at(i).isDigit() || title.at(i).unicode() > 0x7F)
            return title;
    return title.left(underscore).trimmed();
}
