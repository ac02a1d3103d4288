/*
 * Validates the six rating columns of the range grid before a save. Every score from 0 to the
 * highest must lie in some range, and no score may appear in two cells of one column.
 */
#include "scoring/AwardRangeCheck.h"

#include "scoring/AwardLookup.h"

#include <QSet>

QString JoinRangeCells(const QStringList& cells) {
    QString joined;
    for (const QString& c : cells)
        joined += c.trimmed() + QLatin1Char('|');
    if (joined.endsWith(QLatin1Char('|')))
        joined.chop(1);
    return joined;
}

QStringList CheckAwardRanges(const QStringList& awardStrings, const QList<QStringList>& columns, int maxScore,
                             const ErrorLog* log) {
    QStringList coverage;
    QStringList overlap;
    for (int col = 0; col < 6; ++col) {
        // A missing column counts as empty, so every score of that rating is reported as
        // uncovered.
        const QStringList cells = col < columns.size() ? columns[col] : QStringList();
        const QString joined = JoinRangeCells(cells);
        const int rating = col + 1;
        for (int score = 0; score <= maxScore; ++score) {
            QString award;
            // Coverage goes through FindAward on the joined string, so a range that points past
            // the award list is also reported here and logged.
            if (!FindAward(awardStrings, joined, score, award, log))
                coverage.append(
                    QStringLiteral("No award for Star Rating: %1 and Score: %2").arg(rating).arg(score));
        }
        // Only the scores that can be given matter; this also keeps a wild cell from running for ever.
        QSet<int> seen;
        for (const QString& cell : cells) {
            const auto r = ParseRangePiece(cell);
            if (!r || r->low == -1 || r->high == -1)
                continue;
            // Cell ends are clamped to 0..maxScore_; each later cell that holds a score already
            // seen adds one more line.
            for (int score = qMax(r->low, 0); score <= qMin(r->high, maxScore); ++score) {
                if (seen.contains(score))
                    overlap.append(QStringLiteral("Duplicate award for Star Rating: %1 and Score: %2")
                                       .arg(rating)
                                       .arg(score));
                else
                    seen.insert(score);
            }
        }
    }
    return coverage + overlap;
}
