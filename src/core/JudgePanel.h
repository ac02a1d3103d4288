#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One to seven judges in panel order (judge 1 is the main judge) with their weights in percent. Held in
// memory only; at start-up one judge with an empty name and weight 100.
class JudgePanel {
public:
    static constexpr int MaxJudges = 7;
    static constexpr int MaxNameLength = 30;

    QStringList Judges{QString()};
    QList<int> JudgeWeights{100};

    int Count() const { return int(Judges.size()); }
    // The month-judge text for this panel: the single judge's name, or "Panel" for several.
    QString MonthJudge() const;
};

// The weights "Split Weights equally" gives n judges (1..7), judge 1 first; they total 100.
QList<int> SplitWeightsEqually(int judgeCount);
