/*
 * Holds one battle round of phone votes. Open starts a round and drops old votes. Vote checks that
 * the round is open and current and that the entry is listed, then records the vote by token.
 * Counts tallies the votes, and Accept stores those tallies through StoreVotes and then closes the
 * round.
 */
#include "remote/BattleVotes.h"

#include "scoring/EntryVotes.h"

#include <algorithm>

void BattleVotes::Open(const QList<VoteChoice>& choices, const QString& caption) {
    // The round number rises on every Open, so a vote sent from an earlier display is refused as
    // OldRound even while voting is open.
    ++round_;
    open_ = true;
    caption_ = caption;
    choices_ = choices;
    votes_.clear();
}

BattleVotes::Cast BattleVotes::Vote(const QByteArray& token, int round, qint64 entryId) {
    if (!open_)
        return Cast::Closed;
    if (round != round_)
        return Cast::OldRound;
    const bool known = std::any_of(choices_.begin(), choices_.end(),
                                   [&](const VoteChoice& c) { return c.entryId == entryId; });
    if (!known)
        return Cast::NoSuchEntry;
    const bool had = votes_.contains(token);
    // The insert replaces any earlier vote of the same token, so a phone holds one vote at most.
    votes_.insert(token, entryId);
    return had ? Cast::Changed : Cast::Counted;
}

std::optional<qint64> BattleVotes::VoteOf(const QByteArray& token) const {
    const auto it = votes_.constFind(token);
    if (it == votes_.constEnd())
        return std::nullopt;
    return *it;
}

QMap<qint64, int> BattleVotes::Counts() const {
    QMap<qint64, int> counts;
    for (const VoteChoice& c : choices_)
        counts.insert(c.entryId, 0);
    for (const qint64 id : votes_)
        ++counts[id];
    return counts;
}

QStringList BattleVotes::Accept(AppContext& ctx, bool additionalImages) {
    QStringList problems;
    const QMap<qint64, int> counts = Counts();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        // Counts above kMaxVotes are capped before storing, and an entry without votes is stored
        // as 0.
        const int votes = qMin(it.value(), kMaxVotes);
        switch (StoreVotes(ctx, it.key(), votes, additionalImages)) {
        case StoreVotesResult::Stored:
            break;
        case StoreVotesResult::NotFound:
            problems << QStringLiteral("Entry %1 was not found").arg(it.key());
            break;
        case StoreVotesResult::OutOfRange:
            problems << QStringLiteral("Entry %1: too many votes").arg(it.key());
            break;
        case StoreVotesResult::SaveFailed:
            problems << QStringLiteral("Entry %1: the votes could not be saved").arg(it.key());
            break;
        }
    }
    // The round closes even when some entries failed; their problems are returned and not retried.
    open_ = false;
    return problems;
}
