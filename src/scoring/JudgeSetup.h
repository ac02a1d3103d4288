#pragma once

#include "core/JudgePanel.h"

#include <QString>

// What the judge set-up dialog holds: the chosen number of judges and the texts of its seven name and
// weight fields (rows beyond the number are hidden but keep their text).
struct JudgeSetupForm {
    int judgeCount = 1;
    QString names[JudgePanel::MaxJudges];
    QString weights[JudgePanel::MaxJudges];

    // Fills the form from the panel; empty weights of unused rows read "0".
    static JudgeSetupForm FromPanel(const JudgePanel& panel);
};

// The first failure of the set-up check: its message and the field to focus.
struct JudgeSetupProblem {
    enum class Field { None, Name, Weight };
    QString message; // empty when the form is accepted
    Field field = Field::None;
    int row = 0; // 1..7

    bool Ok() const { return message.isEmpty(); }
};

// The caption of the dialog for the scoring mode.
QString JudgeSetupCaption(bool addJudgesScores);

// A weight field as a number: non-numbers count 0.
int WeightValue(const QString& text);

// The total of the weights of the shown rows (the running total next to the weights).
int WeightTotal(const JudgeSetupForm& form);

// Whether the weight column, total and split button are shown.
bool WeightsShown(const JudgeSetupForm& form, bool addJudgesScores);

// Checks the form in the order the operator reads it; the first failure wins.
JudgeSetupProblem ValidateJudgeSetup(const JudgeSetupForm& form, bool addJudgesScores);

// "Split Weights equally": fills the shown rows' weights.
void SplitWeights(JudgeSetupForm& form);

// Rebuilds the panel from an accepted form: trimmed names and integer weights of the shown rows; one judge
// always weighs 100, and weights that do not total 100 (adding, where they are hidden) are split equally.
void ApplyJudgeSetup(const JudgeSetupForm& form, JudgePanel& panel);
