#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One award-point line: an award or position name and what it is worth in the member position reports.
struct TAwardPoint {
    QString Award;
    int Point = 0;
};

// The award names, score ranges per star rating and award points, held in memory and kept in the
// settings file's "General" section.
class AwardLists {
public:
    // Position 0 is an empty string and never an award; 1..N from lowest to highest.
    QStringList AwardStrings;
    // Index 1..6 = 1 Star .. 5 Star, Master; index 0 unused.
    QString AwardRanges[7];
    QList<TAwardPoint> AwardPoints;
};
