/*
 * Turns the judge set-up dialog's text fields into a JudgePanel and back. FromPanel fills a form,
 * the weight helpers and ValidateJudgeSetup work on the rows the chosen count shows, and
 * ApplyJudgeSetup rebuilds the panel once validation passes. Every row count goes through
 * ShownRows, so a judge count out of range acts as 1 or MaxJudges. Hidden rows keep their text but
 * never enter totals, checks or the panel.
 */
#include "scoring/JudgeSetup.h"

#include "core/KeptJudgePanel.h"

namespace {
int ShownRows(const JudgeSetupForm& form) {
    // A count of 0 shows one row; a count above MaxJudges shows MaxJudges rows.
    return qBound(1, form.judgeCount, JudgePanel::MaxJudges);
}
} // namespace

JudgeSetupForm JudgeSetupForm::FromPanel(const JudgePanel& panel) {
    JudgeSetupForm form;
    form.judgeCount = qBound(1, panel.Count(), JudgePanel::MaxJudges);
    for (int k = 0; k < JudgePanel::MaxJudges; ++k) {
        if (k < panel.Count()) {
            // Rows the panel holds take its names and weights, and a judge with no entry in
            // JudgeWeights reads "0". The names of later rows stay empty.
            form.names[k] = panel.Judges[k];
            form.weights[k] = QString::number(k < panel.JudgeWeights.size() ? panel.JudgeWeights[k] : 0);
        } else {
            form.weights[k] = QStringLiteral("0");
        }
    }
    return form;
}

QString JudgeSetupCaption(bool addJudgesScores) {
    return addJudgesScores ? QStringLiteral("Judges (Scores added)")
                           : QStringLiteral("Judges (Scores averaged)");
}

int WeightValue(const QString& text) {
    bool ok = false;
    // "abc" or "" gives 0, and " 25 " gives 25 after trimming.
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

int WeightTotal(const JudgeSetupForm& form) {
    int total = 0;
    for (int k = 0; k < ShownRows(form); ++k)
        total += WeightValue(form.weights[k]);
    return total;
}

bool WeightsShown(const JudgeSetupForm& form, bool addJudgesScores) {
    return !addJudgesScores && ShownRows(form) >= 2;
}

JudgeSetupProblem ValidateJudgeSetup(const JudgeSetupForm& form, bool addJudgesScores) {
    using Field = JudgeSetupProblem::Field;
    const int n = ShownRows(form);
    const bool averaged = !addJudgesScores;
    auto nameMissing = [&](int k) { return form.names[k].trimmed().isEmpty(); };
    // A weight counts as missing when it reads 0, so a typed "0" fails just as an empty field
    // does.
    auto weightMissing = [&](int k) { return WeightValue(form.weights[k]) == 0; };
    auto nameProblem = [](int row) {
        return JudgeSetupProblem{QStringLiteral("Please enter a Name for Judge %1.").arg(row), Field::Name,
                                 row};
    };
    auto weightProblem = [](int row) {
        return JudgeSetupProblem{QStringLiteral("Please enter a Weight for Judge %1.").arg(row),
                                 Field::Weight, row};
    };

    // Judge 1's weight is checked before the later names, and only under averaging with two or
    // more judges. A single judge's weight is fixed at 100 by ApplyJudgeSetup.
    if (nameMissing(0))
        return nameProblem(1);
    if (averaged && n > 1 && weightMissing(0))
        return weightProblem(1);
    for (int k = 1; k < n; ++k) {
        if (nameMissing(k))
            return nameProblem(k + 1);
        if (averaged && weightMissing(k))
            return weightProblem(k + 1);
    }
    if (n == 1 || !averaged)
        return {};
    // Example: three judges at 33, 33 and 33 total 99 and fail; 34, 33 and 33 pass.
    if (WeightTotal(form) != 100)
        return {QStringLiteral("The total of the weights of the judges must be equal to 100."), Field::Weight,
                1};
    return {};
}

void SplitWeights(JudgeSetupForm& form) {
    const QList<int> w = SplitWeightsEqually(ShownRows(form));
    for (int k = 0; k < w.size(); ++k)
        form.weights[k] = QString::number(w[k]);
}

void ApplyJudgeSetup(const JudgeSetupForm& form, JudgePanel& panel) {
    const int n = ShownRows(form);
    panel.Judges.clear();
    panel.JudgeWeights.clear();
    for (int k = 0; k < n; ++k) {
        // Names are trimmed and cut at MaxNameLength characters.
        panel.Judges.append(form.names[k].trimmed().left(JudgePanel::MaxNameLength));
        panel.JudgeWeights.append(n == 1 ? 100 : WeightValue(form.weights[k]));
    }
    // Only adding hides the weights and lets them pass unchecked: hidden weights of 0 would make a later
    // switch to averaging score judge 1 alone, so they are split equally.
    if (!AveragingWeightsProblem(panel).isEmpty())
        panel.JudgeWeights = SplitWeightsEqually(n);
}
