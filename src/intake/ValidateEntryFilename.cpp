/*
 * Checks one entry filename against the format, the category table, the member names and the
 * entries counted so far, and returns the first reason for rejecting it, or an empty text. The
 * filename is parsed, its indicator looked up among the categories, its member name matched with
 * EntryNamesMatch, and the member's running counts per category and in all compared with the
 * limits. An entry that passes the limits is appended to the caller's running list, which carries
 * these counts from one call to the next.
 */
#include "intake/ValidateEntryFilename.h"

#include "core/EntryNameMatch.h"
#include "intake/ParseEntryFilename.h"

#include <QList>

#include <algorithm>
#include <limits>

namespace {

bool IsAllowedChar(char32_t c, char32_t sepFirst) {
    // A sepFirst of 0 means no separator, so U+0000 is never let through by it.
    return c == U' ' || c == U'.' || (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') ||
           (c >= U'a' && c <= U'z') || (sepFirst != 0 && c == sepFirst);
}

// The entry number as a whole number, 0 when it is not one; an all-digit number too big to hold still
// counts as over every limit.
qint64 EntryNumberValue(const QString& entryNumber) {
    const QString trimmed = entryNumber.trimmed();
    bool ok = false;
    // "12" gives 12 and "12a" gives 0, while a twenty-digit string fails toLongLong but is all
    // digits, so it gives the largest qint64.
    const qint64 value = trimmed.toLongLong(&ok);
    if (ok)
        return value;
    if (!trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }))
        return std::numeric_limits<qint64>::max();
    return 0;
}

const CategoryInfo* FindCategory(const QList<CategoryInfo>& categories, const QString& indicator) {
    // The first category whose indicator matches ignoring case; the pointer points into the list
    // and holds only while that list is unchanged.
    for (const CategoryInfo& c : categories)
        if (c.entryInd.compare(indicator, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString RunningItem(const QString& indicator, const QString& entryName) {
    return indicator + QLatin1Char('^') + entryName;
}

} // namespace

QString FirstCharNotAllowed(const QString& fileName, const QString& fieldSep) {
    // Working in UCS-4 returns a character beyond the Basic Multilingual Plane whole, not as half
    // of a surrogate pair.
    const QList<uint> sep = fieldSep.toUcs4();
    const char32_t sepFirst = sep.isEmpty() ? 0 : sep.first();
    for (const char32_t c : fileName.toUcs4())
        if (!IsAllowedChar(c, sepFirst))
            return QString::fromUcs4(&c, 1);
    return {};
}

QString ValidateEntryFilename(const QString& fileName, QStringList& runningList,
                              const EntryCheckInputs& inputs) {
    QString message;
    const QString bad = FirstCharNotAllowed(fileName, inputs.format.fieldSep);
    // An invalid character is only noted here; the parse, category and entry-number checks report
    // first.
    if (!bad.isEmpty())
        message = QStringLiteral("Invalid character: ") + bad;

    const ParsedEntryFilename parsed = ParseEntryFilename(fileName, inputs.format, inputs.categories);
    if (!parsed.ok)
        return QStringLiteral("Unable to split filename into parts.");

    // The per-category checks need a category that exists.
    const CategoryInfo* category = FindCategory(inputs.categories, parsed.categoryInd);
    if (!category)
        return QStringLiteral("Category invalid");
    // A number above the category's maximum is rejected; a value that is not a whole number counts
    // as 0 and passes this check.
    if (EntryNumberValue(parsed.entryNumber) > category->memCompMax)
        return QStringLiteral("Max Entries allowed for Category = ") + QString::number(category->memCompMax);
    if (!message.isEmpty())
        return message;

    const bool known = std::any_of(inputs.memberEntryNames.begin(), inputs.memberEntryNames.end(),
                                   [&](const QString& n) { return EntryNamesMatch(n, parsed.entryName); });
    if (!known)
        return QStringLiteral("Entrant (Member) unknown");

    // Items are compared by equal entry names, never by containment: "ann lee" is not "joann lee".
    int inCategory = 0;
    int inAll = 0;
    for (const QString& item : runningList) {
        const qsizetype caret = item.indexOf(QLatin1Char('^'));
        const QString itemInd = item.left(caret);
        const QString itemName = item.mid(caret + 1);
        if (!EntryNamesMatch(itemName, parsed.entryName))
            continue;
        ++inAll;
        // Comparing category pointers counts indicators written in another case as the same
        // category.
        if (FindCategory(inputs.categories, itemInd) == category)
            ++inCategory;
    }
    if (inCategory >= category->memCompMax)
        return QStringLiteral("Member already has ") + QString::number(inCategory) +
               QStringLiteral(" entries in Category: ") + category->catName;
    if (inAll >= inputs.format.maxMemberEntries)
        return QStringLiteral("Member already has ") + QString::number(inAll) + QStringLiteral(" entries!");

    // The entry is recorded before the duplicate-filename check, so a file rejected as already
    // existing still counts toward its member's limits for the rest of the run.
    runningList.append(RunningItem(parsed.categoryInd, parsed.entryName));
    for (const QString& existing : inputs.monthFileNames)
        if (existing.compare(fileName, Qt::CaseInsensitive) == 0)
            return QStringLiteral("This entry already exists.");
    return {};
}
