/*
 * Drives a ScoreCapture as if keys were pressed: it types each judge's mark and Enter, then the
 * optional override. It reads success or failure back from the capture's blink state and
 * final-score line.
 */
#include "scoring/KeyedScoring.h"

#include "scoring/ScoreCapture.h"

#include <QRegularExpression>

namespace {
void TypeText(ScoreCapture& capture, const QString& text) {
    QString whole = text.trimmed();
    // A trailing ".5" is sent as the decimal key after the whole digits: "8.5" presses 8 then
    // Period, and ".5" presses Period alone.
    const bool half = whole.endsWith(QLatin1String(".5"));
    if (half)
        whole.chop(2);
    for (const QChar c : whole)
        capture.KeyPress(Qt::Key_0 + c.digitValue());
    if (half)
        capture.KeyPress(Qt::Key_Period);
}

bool Rejected(const ScoreCapture& capture, KeyedScoreResult& result) {
    // KeyPress stops the blink before each Enter, so blinking right after it means that Enter was
    // refused.
    if (!capture.Blinking())
        return false;
    result.failure = capture.FailureText();
    result.finalLine = capture.FinalScoreLine();
    return true;
}
} // namespace

bool IsTypeableMark(const QString& mark) {
    static const QRegularExpression re(QStringLiteral("^[0-9]*(\\.5)?$"));
    const QString m = mark.trimmed();
    return !m.isEmpty() && re.match(m).hasMatch();
}

KeyedScoreResult TypeScore(ScoreCapture& capture, const QStringList& marks,
                           const std::optional<QString>& override) {
    KeyedScoreResult result;
    for (const QString& mark : marks) {
        TypeText(capture, mark);
        capture.KeyPress(Qt::Key_Return);
        if (Rejected(capture, result))
            return result;
    }
    if (capture.WaitForOverride()) {
        // Without an override the buffer still holds the calculated score, so the Enter below
        // accepts it as it stands.
        if (override) {
            // The calculated score is in the buffer: a typed digit would push onto it, so clear it first.
            while (!capture.Buffer().isEmpty())
                capture.KeyPress(Qt::Key_Backspace);
            TypeText(capture, *override);
        }
        capture.KeyPress(Qt::Key_Return);
        if (Rejected(capture, result))
            return result;
    }
    result.ok = true;
    result.finalLine = capture.FinalScoreLine();
    return result;
}
