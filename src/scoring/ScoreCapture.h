#pragma once

#include <QString>
#include <Qt>
#include <functional>

class AwardLists;
class ErrorLog;
class JudgePanel;
class ScoreTarget;
class Ui;
struct ScoringOptions;

// What the award box is asked to show after a key: a stored result (score and award) or, while a calculated
// score awaits acceptance, a message alone (score -1).
struct AwardBoxRequest {
    int score = -1;
    QString message;
    QString award;
};

// Judging an entry from the keyboard: the viewer forwards the keys, the score window, award box and status
// panel show the state kept here. One judge types a whole score; a panel types one mark per judge and the
// marks are combined exactly, then rounded as the options say.
class ScoreCapture {
public:
    static constexpr int Rows = 7;

    ScoreCapture(const JudgePanel& panel, const ScoringOptions& options, const AwardLists& awards, Ui& ui,
                 const ErrorLog* log = nullptr);

    // The entry on screen (not owned); null when none.
    void SetTarget(ScoreTarget* target) { target_ = target; }
    // The main window's month-judge text, used when no judge name decides.
    void SetMonthJudge(const QString& judge) { monthJudge_ = judge; }
    // Additional (non-competition) images are not scored: keys are ignored meanwhile.
    void SetSuspended(bool suspended) { suspended_ = suspended; }

    // A new image is shown: the buffer and every judge row are emptied, capture starts at judge 1.
    void Restart();
    // After Restart() with the target set: an entry without a final score whose first judges' marks are
    // kept on it (a restart in the middle of the entry) shows them and goes on with the next judge.
    void ResumeKeptMarks();

    // Handles a digit, decimal point (full stop, or the keypad's decimal key), Backspace, Enter or D.
    // Returns false for other keys and while suspended.
    bool KeyPress(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // A judge's whole mark at once (from a phone): put into that judge's row as the keys would have typed it
    // and entered as Enter does, with the same checks. A mark being typed at the keyboard for another judge
    // stays. Returns the failure text when the mark was refused, empty when it was taken.
    QString EnterJudgeMark(int judge, const QString& mark);
    // The judge's mark of the entry on screen was entered (single judge: the score was stored).
    bool JudgeMarked(int judge) const;
    // The highest mark one judge may give, as the failure text names it.
    QString MarkLimit() const;

    // An arrow, Page Up/Down, Enter or the wheel stops the failure blinking.
    void StopBlink() { blinking_ = false; }
    // The viewer clears these when it moves on.
    void SetMustShowNext(bool v) { mustShowNext_ = v; }
    void SetWaitForOverride(bool v) { waitForOverride_ = v; }

    // Display state.
    QString Buffer() const { return buffer_; }
    int CurrentJudgeScore() const { return currentJudge_; }
    QString TempScore() const { return tempScore_; }
    bool WaitForOverride() const { return waitForOverride_; }
    bool MustShowNext() const { return mustShowNext_; }
    int JudgeCount() const;
    // Score window rows (judge 1..7): shown with two or more judges up to their number.
    bool RowShown(int judge) const;
    QString RowText(int judge) const;
    // The row being typed is highlighted, the others dimmed.
    bool RowHighlighted(int judge) const { return RowShown(judge) && judge == currentJudge_; }
    QString FinalScoreLine() const { return finalLine_; }
    // "Invalid score (lo .. hi)" while the status panel blinks; kept after blinking stops until the next one.
    QString FailureText() const { return failureText_; }
    bool Blinking() const { return blinking_; }
    // The last award box request and how many there were (the box shows a new request when this grows).
    const AwardBoxRequest& AwardBox() const { return awardBox_; }
    int AwardBoxCount() const { return awardBoxCount_; }

    // Called after every handled key so that the windows repaint.
    std::function<void()> onChanged;

    // Leading zeros removed one at a time: "07" -> "7", "0" -> "".
    static QString StripLeadingZeros(const QString& text);

private:
    void Digit(QChar digit);
    void Decimal();
    void Backspace();
    void Enter();
    void DeleteStoredScore();
    void RefreshAfterEdit();
    void EnterSingleJudge();
    void EnterPanelMark();
    void EnterOverride();
    void StoreScore(int score, const QString& judge);
    void Fail(const QString& lo, const QString& hi);
    void Fail(int lo, int hi) { Fail(QString::number(lo), QString::number(hi)); }
    void RestartAtJudgeOne();
    // The first judge from `from` on (wrapping round) whose mark is still missing; 0 when none is.
    int NextUnmarkedJudge(int from) const;
    void ShowAwardBox(int score, const QString& message, const QString& award);
    QString PerJudgeCap() const;
    int Width() const;

    const JudgePanel& panel_;
    const ScoringOptions& options_;
    const AwardLists& awards_;
    Ui& ui_;
    const ErrorLog* log_;
    ScoreTarget* target_ = nullptr;
    QString monthJudge_;
    bool suspended_ = false;

    QString buffer_;
    int currentJudge_ = 1;
    QString tempScore_;
    bool waitForOverride_ = false;
    bool mustShowNext_ = false;
    QString rows_[Rows];
    bool marked_[Rows] = {};
    QString finalLine_;
    QString failureText_;
    bool blinking_ = false;
    AwardBoxRequest awardBox_;
    int awardBoxCount_ = 0;
    int failures_ = 0;
};
