#pragma once

#include "core/AwardLists.h"

#include <QList>
#include <QString>
#include <QStringList>

// The placeholder award: a score in its range gets no award.
inline const QString NoAwardName = QStringLiteral("<None>");

// "<None>", "Bronze", "Silver", "Gold", "Merit" with the unused position 0 in front.
QStringList DefaultAwardStrings();

// Bronze 1, Silver 2, Gold 3, Merit 5 (each only when it is one of `awardStrings`, ignoring case), then
// "Monthly 1st Place" 1.
QList<TAwardPoint> DefaultAwardPoints(const QStringList& awardStrings);

// The range string used when a rating's key is missing (rating 1..6, 6 = Master).
QString DefaultAwardRange(int rating);

// The settings key of a rating's range string: "AwardRanges1Star" .. "AwardRanges5Star", "AwardRangesMaster".
QString AwardRangesKey(int rating);

// The column name of a rating: "1 Star" .. "5 Star", "Master".
QString RatingColumnName(int rating);

// A score written with at least three digits, as range strings hold it.
QString RangeNumber(int value);
// "low - high" with both numbers in range form.
QString RangeCell(int low, int high);

// The smallest whole number not below f x maxScore, where f = percent / 100 is held as the nearest 64-bit
// significand binary value and the product is rounded to that precision before the ceiling is taken. This is
// the arithmetic the range defaults have always had (so 0.3 x 100 gives 31), done exactly so every platform
// gives the same ranges.
int DefaultRangeCeil(int percent, int maxScore);

// "Load Defaults": the five range cells (lowest award first) of a rating for a highest score.
QStringList DefaultRangeCells(int rating, int maxScore);
