#pragma once

#include "core/AwardLists.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class ErrorLog;

// One "low - high" piece of a range string; an unreadable number reads -1.
struct ScoreRange {
    int low = -1;
    int high = -1;
};

// The ranges of a range string in award order: pieces cut at "|", each trimmed piece holding " - " gives one
// range; empty pieces and pieces without the separator give none.
QList<ScoreRange> ParseAwardRanges(const QString& starRange);

// Parses one grid cell or range piece; no value when it lacks the " - " separator.
std::optional<ScoreRange> ParseRangePiece(const QString& piece);

// The rating index of a member's `Rating` text: "M" -> 6 (Master), "2".."5" -> 2..5, anything else -> 1.
int RatingIndex(const QString& rating);

// Finds the award of a mark in one rating's range string: the first range holding the mark names the award
// at its position + 1 in `awardStrings`. The placeholder "<None>" (any case) is found with an empty
// `awardStr`. A range beyond the award list is logged as "FindAward - Error: ..." and is not found.
bool FindAward(const QStringList& awardStrings, const QString& starRange, int mark, QString& awardStr,
               const ErrorLog* log = nullptr);

// The member's star rating by member id; no value when the member cannot be found.
using RatingLookup = std::function<std::optional<QString>(int memberId)>;

// The award text stored with a score: empty unless memberId > 0 and 0 < score <= maxScore (the member is
// then not looked up), when the member is not found, or when no range holds the score.
QString GetAward(const AwardLists& awards, int memberId, int score, int maxScore,
                 const RatingLookup& ratingOf, const ErrorLog* log = nullptr);
