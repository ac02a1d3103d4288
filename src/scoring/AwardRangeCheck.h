#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ErrorLog;

// A rating column of the range grid joined into its range string: each trimmed cell followed by "|", the
// final "|" removed.
QString JoinRangeCells(const QStringList& cells);

// The problems that refuse a save of the award ranges, coverage lines first:
//   "No award for Star Rating: " r " and Score: " s   when no range of rating r holds s (0..maxScore);
//   "Duplicate award for Star Rating: " r " and Score: " s   when an earlier cell of the column holds s.
// `columns` holds the six rating columns' cells (index 0 = 1 Star); `awardStrings` the award list with its
// unused position 0.
QStringList CheckAwardRanges(const QStringList& awardStrings, const QList<QStringList>& columns, int maxScore,
                             const ErrorLog* log = nullptr);
