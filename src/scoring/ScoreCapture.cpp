/*
 * Turns key presses into one entry's score on a ScoreTarget. With one judge, the typed number is
 * the score. With a panel, each judge's mark fills its row and is kept on the target at once; when
 * every judge is marked, CombineMarks gives the score. That score is either stored or, when
 * overriding is allowed, held in tempScore_ until the operator accepts or replaces it. Refusals go
 * through Fail, and EnterJudgeMark feeds a mark for any judge through the same Enter path.
 */
#include "scoring/ScoreCapture.h"

#include "core/AwardLists.h"
#include "core/JudgePanel.h"
#include "core/Ui.h"
#include "scoring/AwardLookup.h"
#include "scoring/JudgeMarks.h"
#include "scoring/MarkCombination.h"
#include "scoring/ScoreTarget.h"
#include "scoring/ScoringOptions.h"

#include <algorithm>

namespace {
const QString ScorePrefix = QStringLiteral("Score: ");
} // namespace

// The panel, options, award lists and UI are held by reference, so they must outlive the capture.
ScoreCapture::ScoreCapture(const JudgePanel& panel, const ScoringOptions& options, const AwardLists& awards,
                           Ui& ui, const ErrorLog* log)
    : panel_(panel), options_(options), awards_(awards), ui_(ui), log_(log) {}

int ScoreCapture::JudgeCount() const {
    return qBound(1, panel_.Count(), Rows);
}

bool ScoreCapture::RowShown(int judge) const {
    const int n = JudgeCount();
    return n >= 2 && judge >= 1 && judge <= n;
}

QString ScoreCapture::RowText(int judge) const {
    return judge >= 1 && judge <= Rows ? rows_[judge - 1] : QString();
}

// This is the buffer's length cap: a MaxScore of 100 allows three characters.
int ScoreCapture::Width() const {
    return int(QString::number(options_.MaxScore).size());
}

QString ScoreCapture::StripLeadingZeros(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char('0'))
        ++i;
    return text.mid(i);
}

// Resets for a new entry; the target, the failure count, the blink and suspension are left
// untouched.
void ScoreCapture::Restart() {
    buffer_.clear();
    currentJudge_ = 1;
    tempScore_.clear();
    waitForOverride_ = false;
    mustShowNext_ = false;
    for (QString& r : rows_)
        r.clear();
    std::fill(std::begin(marked_), std::end(marked_), false);
    finalLine_.clear();
}

bool ScoreCapture::KeyPress(int key, Qt::KeyboardModifiers modifiers) {
    // Returns false, leaving the key to the caller, while suspended or for keys it does not
    // handle; onChanged runs only for handled keys.
    if (suspended_)
        return false;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        Digit(QChar(QLatin1Char(char('0' + (key - Qt::Key_0)))));
    } else if (key == Qt::Key_Period || (key == Qt::Key_Comma && (modifiers & Qt::KeypadModifier))) {
        Decimal();
    } else if (key == Qt::Key_Backspace) {
        Backspace();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The previous failure's blink stops before every Enter, so the blink reflects only the
        // latest Enter.
        StopBlink();
        Enter();
    } else if (key == Qt::Key_D) {
        DeleteStoredScore();
    } else {
        return false;
    }
    if (onChanged)
        onChanged();
    return true;
}

void ScoreCapture::Digit(QChar digit) {
    // Once the buffer is full a new digit pushes the oldest out, so typing a new score overwrites the old
    // one.
    buffer_ += digit;
    const int w = Width();
    // Example with MaxScore 100: buffer "100" plus a 7 gives "1007", which is cut to "007" and
    // shown as "7".
    if (buffer_.size() > w)
        buffer_ = buffer_.right(w);
    RefreshAfterEdit();
}

void ScoreCapture::Decimal() {
    // Half marks need a panel, the option and no pending override. Pressing the key again empties
    // the whole buffer, so "8" becomes "8.5" and then "".
    if (JudgeCount() < 2 || !options_.MayEnterHalfMarks || waitForOverride_)
        return;
    if (buffer_.contains(QLatin1Char('.')))
        buffer_.clear();
    else
        buffer_ += QStringLiteral(".5");
    RefreshAfterEdit();
}

void ScoreCapture::Backspace() {
    // ".5" is removed as one unit, so Backspace on "8.5" leaves "8".
    if (buffer_.endsWith(QLatin1String(".5")))
        buffer_.chop(2);
    else
        buffer_.chop(1);
    RefreshAfterEdit();
}

void ScoreCapture::RefreshAfterEdit() {
    const QString shown = StripLeadingZeros(buffer_);
    // A single judge's text shows in the final line; during an override it follows ScorePrefix;
    // otherwise it fills the current judge's row.
    if (JudgeCount() == 1) {
        finalLine_ = shown;
    } else if (waitForOverride_) {
        finalLine_ = ScorePrefix + shown;
    } else {
        rows_[currentJudge_ - 1] = shown;
        if (!RowShown(currentJudge_))
            finalLine_ = shown;
    }
}

void ScoreCapture::Enter() {
    if (buffer_.trimmed().isEmpty() || !target_)
        return;
    if (JudgeCount() == 1)
        EnterSingleJudge();
    else if (waitForOverride_)
        EnterOverride();
    else
        EnterPanelMark();
}

void ScoreCapture::EnterSingleJudge() {
    bool ok = false;
    const int score = buffer_.trimmed().toInt(&ok);
    // Example with MaxScore 20: "25" is refused with the range 0 to 20, and nothing is stored.
    if (!ok || score < 0 || score > options_.MaxScore) {
        Fail(0, options_.MaxScore);
        return;
    }
    const QString memberName = target_->MemberName();
    const QString award = GetAward(
        awards_, target_->MemberID(), score, options_.MaxScore,
        [this](int id) { return target_->MemberRating(id); }, log_);
    target_->SetMark(score);

    const QString judgeName = panel_.Judges.isEmpty() ? QString() : panel_.Judges.first().trimmed();
    if (options_.RequestStandInJudgeName && !judgeName.isEmpty() &&
        judgeName.compare(memberName, Qt::CaseInsensitive) == 0) {
        // A judge does not score their own entry: a stand-in does, and cannot be refused.
        QString standIn;
        if (!ui_.InputQuery(QStringLiteral("Enter a Judge"), QStringLiteral("Judge: "), standIn))
            standIn.clear();
        target_->SetJudge(standIn.trimmed());
    } else if (options_.RequestStandInJudgeName && !judgeName.isEmpty()) {
        target_->SetJudge(judgeName);
    } else {
        const QString monthJudge = monthJudge_.trimmed();
        if (!monthJudge.isEmpty() && monthJudge != QLatin1String("<Unknown>"))
            target_->SetJudge(monthJudge);
    }
    target_->SetAward(award);
    // The one judge's mark is the score, kept under the name that judged it.
    KeepJudgeMark(*target_, 1, target_->Judge(), score);
    target_->Save();

    ShowAwardBox(score, QString(), award);
    buffer_.clear();
    mustShowNext_ = true;
    waitForOverride_ = false;
}

QString ScoreCapture::PerJudgeCap() const {
    const int n = JudgeCount();
    const int counted = options_.DropLowestScore ? n - 1 : n;
    // Example: MaxScore 20 with three judges counted gives 6 whole with 2 left over; since 2 * 2
    // >= 3, the cap is "6.5" with half marks and "6" without. Drop-lowest counts one judge fewer.
    const int whole = options_.MaxScore / counted;
    if (!options_.MayEnterHalfMarks)
        return QString::number(whole);
    const int rest = options_.MaxScore % counted;
    return 2 * rest >= counted ? QString::number(whole) + QStringLiteral(".5") : QString::number(whole);
}

void ScoreCapture::EnterPanelMark() {
    const int n = JudgeCount();
    const QString text = buffer_.trimmed();
    int halfPoints = -1;
    bool valid = MarkToHalfPoints(text, halfPoints) && halfPoints <= 2 * options_.MaxScore;
    if (valid && options_.AddJudgesScores) {
        const int counted = options_.DropLowestScore ? n - 1 : n;
        // When adding, the mark times the number of judges counted must fit MaxScore in half
        // points. With MaxScore 20 and three counted, 6.5 passes (13 * 3 = 39 <= 40) but 7 does
        // not (42).
        valid = qint64(halfPoints) * counted <= 2 * qint64(options_.MaxScore);
    }
    if (valid && text.contains(QLatin1Char('.')))
        valid = options_.MayEnterHalfMarks && text.endsWith(QLatin1String(".5")) &&
                text.count(QLatin1Char('.')) == 1;
    if (!valid) {
        Fail(QStringLiteral("0"),
             options_.AddJudgesScores ? PerJudgeCap() : QString::number(options_.MaxScore));
        // The refused judge's row and mark flag are cleared, so that judge must type again; the
        // buffer keeps the refused text.
        rows_[currentJudge_ - 1].clear();
        marked_[currentJudge_ - 1] = false;
        return;
    }

    // Marks may come in any order (phones); from the keyboard alone this is the next judge. The first mark
    // of an entry starts a new kept set, whichever judge gives it.
    const bool firstOfSet = std::none_of(std::begin(marked_), std::end(marked_), [](bool m) { return m; });
    marked_[currentJudge_ - 1] = true;
    // On file before the next judge types: a restart in the middle of the entry keeps it.
    if (firstOfSet)
        ClearJudgeMarks(*target_);
    // The mark is kept as a decimal (15 half points give 7.5) under that judge's panel name.
    AddJudgeMark(*target_, currentJudge_, panel_.Judges.value(currentJudge_ - 1), halfPoints / 2.0);
    target_->SaveJudgeMarks();

    if (const int next = NextUnmarkedJudge(currentJudge_)) {
        currentJudge_ = next;
        buffer_.clear();
        return;
    }
    // Every judge is marked: the flags are cleared here, so the next entry's first mark starts a
    // new kept set.
    std::fill(std::begin(marked_), std::end(marked_), false);

    // The last judge: combine the marks shown in the rows exactly, then round.
    QList<int> marks;
    bool allZero = true;
    for (int k = 0; k < n; ++k) {
        int hp = 0;
        // Rows hold stripped text, so a typed "0" leaves an empty row; MarkToHalfPoints refuses
        // that, and it counts as 0 half points.
        if (!MarkToHalfPoints(rows_[k], hp))
            hp = 0;
        marks.append(hp);
        allZero = allZero && hp == 0;
    }
    // With every mark at 0 there is nothing to combine, so the last typed text is taken as the
    // score.
    if (allZero) {
        finalLine_ = buffer_;
    } else {
        const ExactScore total = CombineMarks(marks, panel_.JudgeWeights, options_);
        buffer_ = QString::number(total.Rounded(options_.RoundUpwards));
        finalLine_ = ScorePrefix + buffer_;
    }

    bool ok = false;
    const int score = buffer_.trimmed().toInt(&ok);
    // The combined score must lie within 0..MaxScore. Otherwise a cleared score is stored and
    // entry starts over at judge 1.
    if (!ok || score < 0 || score > options_.MaxScore) {
        Fail(0, options_.MaxScore);
        // The award goes with the mark: leaving it would keep counting an award for a cleared score.
        target_->SetMark(0);
        target_->SetJudge(QString());
        target_->SetAward(QString());
        target_->Save();
        buffer_.clear();
        RestartAtJudgeOne();
        return;
    }

    if (options_.MayOverrideScore) {
        // The calculated score also stays in the buffer, so Enter alone accepts it in
        // EnterOverride.
        tempScore_ = buffer_;
        ShowAwardBox(-1,
                     QStringLiteral("Calculated score: ") + buffer_ +
                         QStringLiteral(" - <Enter> to accept OR Capture Final Score"),
                     QString());
        waitForOverride_ = true;
    } else {
        StoreScore(score, QStringLiteral("Panel"));
        buffer_.clear();
        // Only a stored score lets the next "next" key move on: a calculated score still awaiting its
        // override would otherwise be dropped by Page Down.
        mustShowNext_ = true;
    }
    currentJudge_ = 1;
}

void ScoreCapture::EnterOverride() {
    bool okT = false;
    bool okX = false;
    const int t = tempScore_.trimmed().toInt(&okT);
    const int x = buffer_.trimmed().toInt(&okX);
    // Example: a calculated 15 with OverrideDown 2, OverrideUp 3 and MaxScore 20 accepts 13 to 18.
    // A refusal keeps waiting and shows the typed text.
    const bool accepted = okT && okX && x >= 0 && x <= options_.MaxScore && x >= t - options_.OverrideDown &&
                          x <= t + options_.OverrideUp;
    if (!accepted) {
        Fail(qMax(t - options_.OverrideDown, 0), qMin(t + options_.OverrideUp, options_.MaxScore));
        finalLine_ = ScorePrefix + buffer_;
        return;
    }
    StoreScore(x, QStringLiteral("Panel"));
    waitForOverride_ = false;
    buffer_.clear();
    currentJudge_ = 1;
    mustShowNext_ = true;
}

// Records the judge as the given text, which both callers pass as "Panel"; the award comes from
// the new score.
void ScoreCapture::StoreScore(int score, const QString& judge) {
    const QString award = GetAward(
        awards_, target_->MemberID(), score, options_.MaxScore,
        [this](int id) { return target_->MemberRating(id); }, log_);
    target_->SetMark(score);
    target_->SetJudge(judge);
    target_->SetAward(award);
    target_->Save();
    ShowAwardBox(score, QString(), award);
}

void ScoreCapture::DeleteStoredScore() {
    if (!target_)
        return;
    if (!ui_.AskYesNo(QStringLiteral("Delete saved score?"), QStringLiteral("Confirm score delete"),
                      MsgButton::No))
        return;
    // The award and the judges' marks go with the score, as clearing scores does.
    target_->SetMark(0);
    target_->SetJudge(QString());
    target_->SetAward(QString());
    ClearJudgeMarks(*target_);
    target_->Save();
    buffer_.clear();
    RestartAtJudgeOne();
    finalLine_ = JudgeCount() > 1 ? ScorePrefix + buffer_ : buffer_;
}

void ScoreCapture::ResumeKeptMarks() {
    const int n = JudgeCount();
    if (!target_ || n < 2 || target_->HasMark())
        return;
    // The last judge types again, so that the score is combined and stored as usual.
    const QList<double> kept = KeptMarksFor(*target_, panel_).mid(0, n - 1);
    for (int k = 0; k < kept.size(); ++k) {
        rows_[k] = JudgeMarkText(kept[k]);
        marked_[k] = true;
    }
    currentJudge_ = int(kept.size()) + 1;
}

// Unlike Restart, this keeps the buffer, the final line and mustShowNext_.
void ScoreCapture::RestartAtJudgeOne() {
    currentJudge_ = 1;
    waitForOverride_ = false;
    tempScore_.clear();
    for (QString& r : rows_)
        r.clear();
    std::fill(std::begin(marked_), std::end(marked_), false);
}

int ScoreCapture::NextUnmarkedJudge(int from) const {
    const int n = qMin(JudgeCount(), int(Rows));
    for (int i = 0; i < n; ++i) {
        // The search starts at judge `from` itself and wraps round. Example with four judges, from
        // 3, and judges 1 and 3 marked: it tries 3, then 4, and returns 4; it returns 0 once every
        // judge is marked.
        const int judge = (from - 1 + i) % n + 1;
        if (!marked_[judge - 1])
            return judge;
    }
    return 0;
}

bool ScoreCapture::JudgeMarked(int judge) const {
    if (judge < 1 || judge > JudgeCount())
        return false;
    // One judge has no marked rows, so a stored score stands for the mark.
    if (JudgeCount() == 1)
        return mustShowNext_;
    return marked_[judge - 1];
}

// This is the upper bound of one typed mark: MaxScore, or the per-judge cap when a panel's marks
// are added.
QString ScoreCapture::MarkLimit() const {
    if (JudgeCount() == 1 || !options_.AddJudgesScores)
        return QString::number(options_.MaxScore);
    return PerJudgeCap();
}

QString ScoreCapture::EnterJudgeMark(int judge, const QString& mark) {
    if (suspended_ || !target_ || judge < 1 || judge > JudgeCount())
        return QStringLiteral("No entry to score");
    // The keyboard's buffer and judge are saved, then the mark goes through the same Enter path; a
    // change in failures_ shows whether it was refused.
    const QString keyboardBuffer = buffer_;
    const int keyboardJudge = currentJudge_;
    const int failuresBefore = failures_;
    const bool panel = JudgeCount() > 1;
    currentJudge_ = judge;
    buffer_ = mark;
    RefreshAfterEdit();
    StopBlink();
    Enter();
    const bool refused = failures_ != failuresBefore;
    // Still collecting marks: the keyboard carries on where it was, or at the next missing judge.
    if (panel && !waitForOverride_ && !mustShowNext_) {
        // Example: the keyboard has "7" typed for judge 2 when a phone gives judge 3's mark, so
        // judge 2 and its "7" come back.
        if (keyboardJudge != judge && !marked_[keyboardJudge - 1]) {
            currentJudge_ = keyboardJudge;
            buffer_ = keyboardBuffer;
            rows_[keyboardJudge - 1] = StripLeadingZeros(keyboardBuffer);
        } else if (refused) {
            buffer_.clear();
        } else if (const int next = NextUnmarkedJudge(keyboardJudge)) {
            currentJudge_ = next;
            buffer_.clear();
        }
    } else if (!panel && refused) {
        // A refused single-judge mark is cleared from both the buffer and the final line.
        buffer_.clear();
        finalLine_.clear();
    }
    if (onChanged)
        onChanged();
    return refused ? failureText_ : QString();
}

void ScoreCapture::Fail(const QString& lo, const QString& hi) {
    // Example: Fail("0", "6.5") sets "Invalid score (0 .. 6.5)". The blink lasts until the next
    // Enter key, and failures_ only grows, so callers can compare counts.
    failureText_ = QStringLiteral("Invalid score (") + lo + QStringLiteral(" .. ") + hi + QStringLiteral(")");
    blinking_ = true;
    ++failures_;
}

void ScoreCapture::ShowAwardBox(int score, const QString& message, const QString& award) {
    awardBox_ = {score, message, award};
    // The count changes on every call, even when the box's contents repeat.
    ++awardBoxCount_;
}
