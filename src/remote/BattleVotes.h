#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class AppContext;

// One of the tied entries of a battle, as a voting phone shows it: its place on the battle display and title.
struct VoteChoice {
    qint64 entryId = 0;
    QString title;
};

// The audience's votes for one battle round. Each phone (a cookie token) holds one vote per round; voting
// again changes it. "Accept votes" stores the counts as votes typed on the thumbnails are stored.
class BattleVotes {
public:
    // A battle display is up: a new round over these entries (the last round's votes are dropped).
    void Open(const QList<VoteChoice>& choices, const QString& caption);
    // No battle on show: votes are refused until the next one.
    void Close() { open_ = false; }

    bool IsOpen() const { return open_; }
    int Round() const { return round_; }
    const QList<VoteChoice>& Choices() const { return choices_; }
    const QString& Caption() const { return caption_; }

    enum class Cast { Counted, Changed, Closed, OldRound, NoSuchEntry };
    Cast Vote(const QByteArray& token, int round, qint64 entryId);
    // This phone's vote in the current round.
    std::optional<qint64> VoteOf(const QByteArray& token) const;
    // Votes per entry of the current round (every choice present, 0 when none).
    QMap<qint64, int> Counts() const;
    int Voters() const { return int(votes_.size()); }

    // Stores each entry's count (0 clears) and closes the round. Returns the problems, one line each.
    QStringList Accept(AppContext& ctx, bool additionalImages);

private:
    bool open_ = false;
    int round_ = 0;
    QString caption_;
    QList<VoteChoice> choices_;
    QHash<QByteArray, qint64> votes_;
};
