#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class ScoreCapture;

// The outcome of typing a whole score for one entry.
struct KeyedScoreResult {
    bool ok = false;
    QString failure;   // "Invalid score (lo .. hi)" when a mark or the override was rejected
    QString finalLine; // the score window's final-score line afterwards
};

// Whether a text can be typed as a mark: digits, optionally followed by ".5".
bool IsTypeableMark(const QString& mark);

// Types each mark and Enter as the viewer forwards them (".5" as the decimal key). When a calculated score
// then awaits an override, the override is typed and entered, or Enter alone accepts the calculated score.
// Stops at the first rejection. The capture must have its target set and be restarted.
KeyedScoreResult TypeScore(ScoreCapture& capture, const QStringList& marks,
                           const std::optional<QString>& override);
