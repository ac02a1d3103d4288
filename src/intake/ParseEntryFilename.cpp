/*
 * Breaks an entry filename into category indicator, entry number, member entry name and title,
 * following a format string that holds up to three tokens joined by one field separator.
 * TokenOrder finds which tokens the format holds and in what order, and Separators finds the
 * literal text in front of each. The parser then requires every such text to be the field
 * separator, and the name to hold exactly as many separators, before cutting it into one value per
 * token. The category-and-number value is split by the longest matching indicator, or else at its
 * first digit, and any failed check returns a result whose ok stays false.
 */
#include "intake/ParseEntryFilename.h"

#include <array>

namespace {

// The name without its extension. Only trailing copies of the last extension go, so a "." inside the
// title ("st. ives") survives and "x.jpg.jpg" still loses both.
bool SplitOffExtension(const QString& fileName, QString& namePart) {
    // No dot means no extension, and the whole parse then fails.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString ext = fileName.mid(dot);
    namePart = fileName.left(dot);
    // A lone trailing dot gives ext "." of size one, which goes once but is never chopped again,
    // so "a.." keeps "a.".
    if (ext.size() > 1)
        while (namePart.endsWith(ext, Qt::CaseInsensitive))
            namePart.chop(ext.size());
    return true;
}

bool CaseAllowed(const QString& name, EntryNameCase allowedCase) {
    switch (allowedCase) {
    case EntryNameCase::UpperOnly:
        // The whole name is compared with its upper-case form, so digits and punctuation pass and
        // any lower-case letter fails.
        return name == name.toUpper();
    case EntryNameCase::LowerOnly:
        return name == name.toLower();
    case EntryNameCase::Mixed:
        break;
    }
    return true;
}

// The tokens present in the format, in the order in which they appear.
QStringList TokenOrder(QString format) {
    static const std::array<QString, 3> tokens{TokenCategoryAndEntryNumber, TokenMemberEntryName,
                                               TokenPhotoTitle};
    QStringList order;
    // Each round takes the earliest remaining token and deletes it from the local copy, so the
    // next round finds the one after it; three rounds cover the three known tokens.
    for (int round = 0; round < 3; ++round) {
        qsizetype best = -1;
        const QString* found = nullptr;
        for (const QString& t : tokens) {
            const qsizetype at = format.indexOf(t);
            if (at >= 0 && (best < 0 || at < best)) {
                best = at;
                found = &t;
            }
        }
        if (!found)
            break;
        order.append(*found);
        format.remove(best, found->size());
    }
    return order;
}

// The literal text in front of each token; text after the last token is ignored.
QStringList Separators(QString format, const QStringList& tokens) {
    QStringList separators;
    for (const QString& t : tokens) {
        const qsizetype at = format.indexOf(t);
        if (at < 0)
            continue;
        // A token at the very start adds nothing, so for tokens t1, t2, t3 both t1_t2_t3 and
        // _t1_t2 give two "_" separators, the second format's first one leading.
        if (at > 0)
            separators.append(format.left(at));
        // Cutting through the token keeps the next search from matching text already passed.
        format.remove(0, at + t.size());
    }
    return separators;
}

// The longest indicator that starts the value wins, so "cm1" is "cm" even when "c" comes first.
qsizetype MatchIndicator(const QString& value, const QStringList& indicators) {
    const QString lower = value.toLower();
    qsizetype bestLength = -1;
    for (const QString& ind : indicators) {
        if (ind.isEmpty())
            continue;
        // Only a strictly longer match replaces the best, so among equal lengths the first in the
        // list wins; -1 means none matched.
        if (ind.size() > bestLength && lower.startsWith(ind.toLower()))
            bestLength = ind.size();
    }
    return bestLength;
}

} // namespace

int CountOccurrences(const QString& text, const QString& what) {
    if (what.isEmpty())
        return 0;
    int count = 0;
    qsizetype from = 0;
    // Searching on from the end of each match keeps the count non-overlapping: "aaaa" holds "aa"
    // twice.
    while ((from = text.indexOf(what, from, Qt::CaseInsensitive)) >= 0) {
        ++count;
        from += what.size();
    }
    return count;
}

ParsedEntryFilename ParseEntryFilename(const QString& fileName, const QString& formatString,
                                       const QString& fieldSep, EntryNameCase allowedCase, bool allowSpaces,
                                       const QStringList& indicators) {
    ParsedEntryFilename failed;
    // Only the format is upper-cased before the token search; the filename keeps its own case.
    const QString format = formatString.toUpper();
    QString name;
    if (fileName.trimmed().isEmpty() || format.isEmpty() || !SplitOffExtension(fileName, name))
        return failed;
    if (name.isEmpty() || !CaseAllowed(name, allowedCase))
        return failed;

    const QStringList tokens = TokenOrder(format);
    QStringList separators = Separators(format, tokens);
    // A format with a single token, or tokens back to back, has no separator to split on and
    // fails, as does an empty field separator.
    if (separators.isEmpty() || fieldSep.isEmpty())
        return failed;
    for (const QString& s : separators)
        if (s != fieldSep)
            return failed;
    // An extra separator inside an entry name or title fails the parse instead of shifting the
    // fields: t1_t2_t3 against "cm12_ann_lee_sunset" finds three "_" for two separators.
    if (CountOccurrences(name, fieldSep) != separators.size())
        return failed;

    // A leading separator in the format means the name also starts with one: whatever precedes the
    // name's first separator is discarded with it.
    if (format.startsWith(separators.first())) {
        name.remove(0, name.indexOf(fieldSep, 0, Qt::CaseInsensitive) + fieldSep.size());
        separators.removeFirst();
    }
    QString values[3];
    for (const QString& t : tokens) {
        QString value;
        // While separators remain, a token takes the text up to the next one, and the last token
        // takes the rest. Tracing t1_t2_t3 on "cm12_ann lee_sunset" gives "cm12", "ann lee" and
        // "sunset".
        if (!separators.isEmpty()) {
            const qsizetype at = name.indexOf(fieldSep, 0, Qt::CaseInsensitive);
            value = name.left(at);
            name.remove(0, at + fieldSep.size());
            separators.removeFirst();
        } else {
            value = name;
        }
        // With spaces allowed, surrounding whitespace is trimmed; otherwise a value with any
        // leading or trailing whitespace fails the parse.
        if (allowSpaces)
            value = value.trimmed();
        else if (value != value.trimmed())
            return failed;
        // Slots are fixed by token, not by position; a token absent from the format leaves its
        // slot empty.
        const int slot = t == TokenCategoryAndEntryNumber ? 0 : t == TokenMemberEntryName ? 1 : 2;
        values[slot] = value;
    }

    const QString& catAndNumber = values[0];
    if (catAndNumber.isEmpty())
        return failed;
    ParsedEntryFilename result;
    // A matched indicator keeps the case written in the filename, and the rest, possibly empty,
    // becomes the entry number untrimmed.
    const qsizetype indLength = MatchIndicator(catAndNumber, indicators);
    if (indLength >= 0) {
        result.categoryInd = catAndNumber.left(indLength);
        result.entryNumber = catAndNumber.mid(indLength);
    } else {
        // Without a known indicator the first ASCII digit starts the entry number: "X 12" gives
        // "X" and "12" after trimming, and a value without a digit fails.
        qsizetype digit = -1;
        for (qsizetype i = 0; i < catAndNumber.size(); ++i)
            if (catAndNumber[i] >= QLatin1Char('0') && catAndNumber[i] <= QLatin1Char('9')) {
                digit = i;
                break;
            }
        if (digit < 0)
            return failed;
        result.categoryInd = catAndNumber.left(digit).trimmed();
        result.entryNumber = catAndNumber.mid(digit).trimmed();
    }
    result.entryName = values[1];
    result.title = values[2];
    result.ok = true;
    return result;
}
