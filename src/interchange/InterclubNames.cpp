/*
 * Turns delivered inter-club file names into target names with pure string work. A name is
 * cleaned, then split by a format made of "%…%" tokens and literal separators, and a target name
 * is built from a second format. OrderedTokens finds each token's position for both steps. Clubs
 * are list items "Name | ID", whose parts ClubId and ClubName read back; AddClub keeps the list
 * sorted and identifiers unique. The CSV header and lines describe one split name per row.
 */
#include "interchange/InterclubNames.h"

#include "interchange/CsvCells.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
// Club identifiers are cut to this length both when read from an item and when added.
constexpr int kMaxClubId = 10;

// A token and its position in the upper-cased format.
struct TokenAt {
    int at;
    QString token;
};

// The tokens present in `format`, in the order they appear.
QList<TokenAt> OrderedTokens(const QString& format, const QStringList& tokens) {
    QList<TokenAt> found;
    for (const QString& t : tokens) {
        // Only the first occurrence of each token counts; tokens absent from the format are
        // dropped.
        const int at = int(format.indexOf(t));
        if (at >= 0)
            found << TokenAt{at, t};
    }
    std::sort(found.begin(), found.end(), [](const TokenAt& a, const TokenAt& b) { return a.at < b.at; });
    return found;
}

// Replaces every pattern until none is left, since one replace pass can leave a new pair: "---"
// becomes "--", then "-".
void ReduceRepeatedly(QString& s, const QStringList& from, const QString& to) {
    for (bool changed = true; changed;) {
        changed = false;
        for (const QString& f : from)
            if (s.contains(f)) {
                s.replace(f, to);
                changed = true;
            }
    }
}
} // namespace

QString StripImageExtensions(const QString& fileName) {
    // The pattern is anchored at the end and removed repeatedly, so "a.jpg.JPEG" becomes "a" while
    // an inner dot stays.
    static const QRegularExpression ext(QStringLiteral("\\.(jpg|jpeg|jpe)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString name = fileName;
    while (name.contains(ext))
        name.remove(ext);
    return name;
}

QString CleanInterclubName(const QString& fileName) {
    QString s = StripImageExtensions(fileName).trimmed();
    // En dashes become "-" so the dash reductions below also apply to them.
    s.replace(QChar(0x2013), QLatin1Char('-'));
    // Separators and blanks at either end go together: "Tree -" loses both, not just the dash.
    static const QString ends = QStringLiteral(".-_");
    // Trims blanks and removes one end separator at a time until neither end holds either, e.g. "_
    // Tree - ." becomes "Tree".
    const auto stripEnds = [](QString& text) {
        for (;;) {
            text = text.trimmed();
            if (!text.isEmpty() && ends.contains(text.front()))
                text.remove(0, 1);
            else if (!text.isEmpty() && ends.contains(text.back()))
                text.chop(1);
            else
                return;
        }
    };
    stripEnds(s);
    // The reductions repeat until a full pass changes nothing: "Tree  -  Sunset" becomes "Tree -
    // Sunset", then "Tree-Sunset"; a mixed pair such as "-_" stays.
    for (bool changed = true; changed;) {
        const QString before = s;
        ReduceRepeatedly(s, {QStringLiteral("  ")}, QStringLiteral(" "));
        ReduceRepeatedly(s, {QStringLiteral(" -"), QStringLiteral("- "), QStringLiteral("--")},
                         QStringLiteral("-"));
        ReduceRepeatedly(s, {QStringLiteral(" ."), QStringLiteral(". "), QStringLiteral("..")},
                         QStringLiteral("."));
        ReduceRepeatedly(s, {QStringLiteral(" _"), QStringLiteral("_ "), QStringLiteral("__")},
                         QStringLiteral("_"));
        stripEnds(s);
        changed = s != before;
    }
    return s;
}

InterclubSplit SplitInterclubName(const QString& fileName, const QString& format, const QStringList& clubs) {
    InterclubSplit r;
    const QString upper = format.toUpper();
    // Tokens are found in the upper-cased format and compared with the lowercased name, so every
    // value comes out lowercase.
    const QString name = fileName.toLower();
    QString base = StripImageExtensions(name);
    // An unchanged name had no image extension to strip.
    if (base == name || base.isEmpty())
        return r; // no image extension, or nothing before it
    const QList<TokenAt> tokens =
        OrderedTokens(upper, {kClubAndEntryToken, kMemberEntryToken, kPhotoTitleToken});
    if (tokens.isEmpty())
        return r;
    // A literal text before the first token is skipped in the name.
    const QString lead = upper.left(tokens.first().at).toLower();
    if (!lead.isEmpty()) {
        if (!base.startsWith(lead))
            return r;
        base.remove(0, lead.size());
    }
    int pos = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        QString value;
        // Each value runs to the first occurrence of the literal between it and the next token;
        // the last token takes the rest, including any text after it in the format. With
        // separators "-", "acc12-jane-st-ives.jpg" gives "acc12", "jane" and "st-ives". Adjacent
        // tokens, with no literal between them, fail the split.
        if (i + 1 < tokens.size()) {
            const int from = tokens[i].at + int(tokens[i].token.size());
            const QString sep = upper.mid(from, tokens[i + 1].at - from).toLower();
            const int end = sep.isEmpty() ? -1 : int(base.indexOf(sep, pos));
            if (end < 0)
                return r; // the name lacks a separator the format has
            value = base.mid(pos, end - pos);
            pos = end + int(sep.size());
        } else {
            value = base.mid(pos);
        }
        value = value.trimmed();
        if (tokens[i].token == kClubAndEntryToken)
            r.clubAndEntry = value;
        else if (tokens[i].token == kMemberEntryToken)
            r.member = value;
        else
            r.title = value;
    }
    // List identifiers are tried as prefixes in list order and the first match wins, giving the
    // list's upper-case id: "acc12" with "ACC" yields "ACC" and "12".
    for (const QString& club : clubs) {
        const QString id = ClubId(club);
        if (!id.isEmpty() && r.clubAndEntry.startsWith(id, Qt::CaseInsensitive)) {
            r.clubId = id;
            r.entryNumber = r.clubAndEntry.mid(id.size());
            r.ok = true;
            return r;
        }
    }
    // Without a listed identifier, the text before the first digit is taken as it stands; "12"
    // gives an empty id and still succeeds, and a value without any digit fails.
    for (int i = 0; i < r.clubAndEntry.size(); ++i)
        if (r.clubAndEntry[i].isDigit()) {
            r.clubId = r.clubAndEntry.left(i);
            r.entryNumber = r.clubAndEntry.mid(i);
            r.ok = true;
            return r;
        }
    return r;
}

QString BuildInterclubTarget(const QString& targetFormat, const QString& indicator,
                             const InterclubSplit& split, const QStringList& clubs) {
    const QString upper = targetFormat.toUpper();
    const QList<TokenAt> tokens =
        OrderedTokens(upper, {kCategoryAndEntryToken, kClubNameToken, kMemberEntryToken, kPhotoTitleToken});
    // Leftover characters after removing every token serve as gaps, one character per gap in turn,
    // leading text included. With "%CATEGORY_AND_ENTRY_NUMBER%_%CLUB_NAME%_%PHOTO_TITLE%",
    // indicator "P" and entry "12", the result is "P12_Ashgrove Camera Club_st-ives". A " - "
    // separator is spread out: only its blank lands between the first two tokens.
    QString gaps = upper;
    for (const TokenAt& t : tokens)
        gaps.remove(t.token);
    QString target;
    for (int i = 0; i < tokens.size(); ++i) {
        if (i > 0 && i - 1 < gaps.size())
            target += gaps.at(i - 1);
        const QString& t = tokens[i].token;
        if (t == kCategoryAndEntryToken)
            target += indicator + split.entryNumber;
        else if (t == kClubNameToken)
            target += ClubNameForId(clubs, split.clubId);
        else if (t == kMemberEntryToken)
            target += split.member;
        else
            target += split.title;
    }
    return target;
}

QString ClubId(const QString& item) {
    const int at = int(item.indexOf(QStringLiteral(" | ")));
    // The text after the first " | ", trimmed, cut to ten characters and upper-cased; empty when
    // the item has no separator.
    return at < 0 ? QString() : item.mid(at + 3).trimmed().left(kMaxClubId).toUpper();
}

QString ClubName(const QString& item) {
    const int at = int(item.indexOf(QStringLiteral(" | ")));
    // The text before " | ", or the whole item when there is none.
    return (at < 0 ? item : item.left(at)).trimmed();
}

QString ClubNameForId(const QStringList& clubs, const QString& id) {
    // An empty identifier never matches, not even an item with an empty identifier.
    if (id.isEmpty())
        return QString();
    for (const QString& c : clubs)
        if (ClubId(c).compare(id, Qt::CaseInsensitive) == 0)
            return ClubName(c);
    return QString();
}

QStringList DefaultClubs() {
    QStringList clubs = {
        QStringLiteral("Ashgrove Camera Club | ACC"),
        QStringLiteral("Bayside Photographic Society | BPS"),
        QStringLiteral("Cedar Ridge Camera Club | CR"),
        QStringLiteral("Dunmore Lens Society | DLS"),
        QStringLiteral("Eastbrook Photo Circle | EPC"),
        QStringLiteral("Fairhaven Camera Club | FCC"),
        QStringLiteral("Glenwood Photographic Club | GPC"),
        QStringLiteral("Harbourview Camera Club | HCC"),
        QStringLiteral("Ironbark Photo Society | IPS"),
        QStringLiteral("Juniper Valley Camera Club | JVC"),
        QStringLiteral("Kestrel Hill Photographers | KHP"),
        QStringLiteral("Lakeside Camera Club | LCC"),
    };
    // Sorted so the list has the same order that AddClub keeps.
    clubs.sort();
    return clubs;
}

AddClubResult AddClub(QStringList& clubs, const QString& name, const QString& id) {
    const QString n = name.trimmed();
    const QString i = id.trimmed().toUpper().left(kMaxClubId);
    if (n.isEmpty() || i.isEmpty())
        return AddClubResult::Empty;
    const QString item = n + QStringLiteral(" | ") + i;
    // A duplicate item, compared regardless of case, is reported before a clash of identifiers;
    // identifiers are compared exactly, both being upper case.
    for (const QString& c : clubs)
        if (c.compare(item, Qt::CaseInsensitive) == 0)
            return AddClubResult::Exists;
    for (const QString& c : clubs)
        if (ClubId(c) == i)
            return AddClubResult::IdTaken;
    clubs << item;
    clubs.sort();
    return AddClubResult::Added;
}

QString AddClubMessage(AddClubResult result) {
    switch (result) {
    case AddClubResult::Exists:
        return QStringLiteral("Club already exists.");
    case AddClubResult::IdTaken:
        return QStringLiteral("The entered Club Identifier is already linked to another Club.");
    case AddClubResult::Added:
    // Added and Empty give no message text.
    case AddClubResult::Empty:
        break;
    }
    return QString();
}

QString InterclubCsvHeader() {
    return QStringLiteral(
        "Club & Entry No,Member,Photo Title,Category & Entry No,Club Name,Score 1,Score 2,Score "
        "3,Final Score,Original Filename,Re-formatted Filename");
}

QString InterclubCsvLine(const InterclubSplit& split, const QString& indicator, const QString& clubName,
                         const QString& listedName, const QString& targetName) {
    // Meant for a spreadsheet: a cell holding a comma or a quote is quoted, a formula is guarded.
    CsvLine line;
    // Eleven cells, matching the header; the four score cells are left empty and the target name
    // gets ".jpg".
    for (const QString& cell :
         {split.clubAndEntry, split.member, split.title, indicator + split.entryNumber, clubName, QString(),
          QString(), QString(), QString(), listedName, targetName + QStringLiteral(".jpg")})
        line.SheetCell(cell);
    return line.Text();
}
