/*
 * Turns range strings into score ranges and finds the award a score earns. GetAward maps the
 * member's rating text to an index with RatingIndex and takes that rating's range string.
 * FindAward then walks the parsed ranges in order and names the award at the matching range's
 * position plus one in the award list.
 */
#include "scoring/AwardLookup.h"

#include "core/ErrorLog.h"
#include "scoring/AwardDefaults.h"

namespace {
const QString Separator = QStringLiteral(" - ");

int ReadInt(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // Any unreadable or empty number becomes -1; as a high end, -1 makes a range hold no score of
    // 0 or more.
    return ok ? v : -1;
}
} // namespace

std::optional<ScoreRange> ParseRangePiece(const QString& piece) {
    const QString p = piece.trimmed();
    const int at = p.indexOf(Separator);
    if (at < 0)
        return std::nullopt;
    // The high end is read from the ten characters after the separator's hyphen.
    return ScoreRange{ReadInt(p.left(at)), ReadInt(p.mid(at + 2, 10))};
}

QList<ScoreRange> ParseAwardRanges(const QString& starRange) {
    QList<ScoreRange> ranges;
    // A blank string gives no ranges, so FindAward finds nothing.
    if (starRange.trimmed().isEmpty())
        return ranges;
    for (const QString& piece : starRange.split(QLatin1Char('|')))
        if (const auto r = ParseRangePiece(piece))
            ranges.append(*r);
    return ranges;
}

int RatingIndex(const QString& rating) {
    const QString r = rating.trimmed();
    if (r == QLatin1String("M"))
        return 6;
    if (r == QLatin1String("5"))
        return 5;
    if (r == QLatin1String("4"))
        return 4;
    if (r == QLatin1String("3"))
        return 3;
    if (r == QLatin1String("2"))
        return 2;
    return 1;
}

bool FindAward(const QStringList& awardStrings, const QString& starRange, int mark, QString& awardStr,
               const ErrorLog* log) {
    awardStr.clear();
    const QList<ScoreRange> ranges = ParseAwardRanges(starRange);
    for (int k = 0; k < ranges.size(); ++k) {
        if (ranges[k].low > mark || mark > ranges[k].high)
            continue;
        // Position 0 of the award list is unused. With the default list, "000 - 009|010 - 013" and
        // mark 11 match at k = 1 and name "Bronze" at index 2.
        const int index = k + 1;
        if (index >= awardStrings.size()) {
            if (log)
                log->LogError(QStringLiteral("FindAward - Error: List index out of bounds (%1)").arg(index));
            return false;
        }
        const QString award = awardStrings[index].trimmed();
        if (award.compare(NoAwardName, Qt::CaseInsensitive) != 0)
            awardStr = award;
        // The first matching range decides; later overlapping ranges are never consulted.
        return true;
    }
    return false;
}

QString GetAward(const AwardLists& awards, int memberId, int score, int maxScore,
                 const RatingLookup& ratingOf, const ErrorLog* log) {
    if (memberId <= 0 || score <= 0 || score > maxScore || !ratingOf)
        return {};
    const std::optional<QString> rating = ratingOf(memberId);
    if (!rating)
        return {};
    QString award;
    // A found "<None>" and a miss both give the empty text.
    if (!FindAward(awards.AwardStrings, awards.AwardRanges[RatingIndex(*rating)], score, award, log))
        return {};
    return award;
}
