/*
 * Keeps each judge's name and mark on a ScoreTarget in numbered slots 1..kRows, clears them, and
 * reads them back against a JudgePanel. The setters ignore judge numbers outside 1..kRows, and
 * KeepJudgeMark builds on AddJudgeMark by first emptying the later slots.
 */
#include "scoring/JudgeMarks.h"

#include "core/JudgePanel.h"
#include "scoring/ScoreTarget.h"

namespace {
constexpr int kRows = JudgePanel::MaxJudges;
} // namespace

void KeepJudgeMark(ScoreTarget& target, int judge, const QString& name, double mark) {
    if (judge < 1 || judge > kRows)
        return;
    if (judge == 1) {
        // Slots 2..kRows are emptied, and a field is written only when it holds something.
        for (int k = 2; k <= kRows; ++k) {
            if (!target.JudgeName(k).isEmpty())
                target.SetJudgeName(k, QString());
            if (target.JudgeMark(k))
                target.SetJudgeMark(k, std::nullopt);
        }
    }
    AddJudgeMark(target, judge, name, mark);
}

void AddJudgeMark(ScoreTarget& target, int judge, const QString& name, double mark) {
    if (judge < 1 || judge > kRows)
        return;
    target.SetJudgeName(judge, name.trimmed());
    target.SetJudgeMark(judge, mark);
}

void ClearJudgeMarks(ScoreTarget& target) {
    for (int k = 1; k <= kRows; ++k) {
        if (!target.JudgeName(k).isEmpty())
            target.SetJudgeName(k, QString());
        if (target.JudgeMark(k))
            target.SetJudgeMark(k, std::nullopt);
    }
}

QList<double> KeptMarksFor(const ScoreTarget& target, const JudgePanel& panel) {
    QList<double> marks;
    // Reads at most as many slots as both the panel and the target have. With a three-judge panel
    // and marks kept for judges 1 and 3 only, the result is judge 1's mark alone, because judge
    // 2's gap ends the run.
    for (int k = 1; k <= qMin(panel.Count(), kRows); ++k) {
        const std::optional<double> m = target.JudgeMark(k);
        // Names are compared trimmed and ignoring case, so "ann lee " matches "Ann Lee".
        if (!m || target.JudgeName(k).trimmed().compare(panel.Judges.value(k - 1).trimmed(),
                                                        Qt::CaseInsensitive) != 0)
            break;
        marks << *m;
    }
    return marks;
}

QString JudgeMarkText(double mark) {
    // 'g' with six significant digits drops trailing zeros: 8.5 shows "8.5" and 9.0 shows "9".
    return QString::number(mark, 'g', 6);
}

QString JudgeMarksLine(const QStringList& names, const QList<std::optional<double>>& marks) {
    QStringList parts;
    for (int k = 0; k < marks.size(); ++k) {
        // Judges without a mark are skipped, but the numbering follows the slot: unnamed marks in
        // slots 1 and 3 read "Judge 1 …, Judge 3 …".
        if (!marks[k])
            continue;
        const QString name = names.value(k).trimmed();
        parts << (name.isEmpty() ? QStringLiteral("Judge ") + QString::number(k + 1) : name) +
                     QLatin1Char(' ') + JudgeMarkText(*marks[k]);
    }
    return parts.join(QStringLiteral(", "));
}
