#include "core/JudgePanel.h"

QString JudgePanel::MonthJudge() const {
    if (Judges.size() > 1)
        return QStringLiteral("Panel");
    return Judges.isEmpty() ? QString() : Judges.first().trimmed();
}

QList<int> SplitWeightsEqually(int judgeCount) {
    // The remainder goes to the first judges, one point each.
    if (judgeCount < 1)
        return {};
    const int n = qMin(judgeCount, JudgePanel::MaxJudges);
    QList<int> weights;
    for (int k = 0; k < n; ++k)
        weights.append(100 / n + (k < 100 % n ? 1 : 0));
    return weights;
}
