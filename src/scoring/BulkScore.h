#pragma once

#include "scoring/ScoringOptions.h"

#include <QString>
#include <QStringList>

class AppContext;

// The "Score" dialog's logic: each judge's mark for one entry after the other, combined as the judge panel
// prescribes, without the images. It works on the current row of the entries table and moves it on.
class BulkScore {
public:
    explicit BulkScore(AppContext& ctx);

    int JudgeCount() const { return int(names_.size()); }
    bool Adding() const { return options_.AddJudgesScores; }

    // "Total Score: " (adding) or "Final Score: " (averaged) and the total field's hint.
    QString TotalLabel() const;
    QString TotalHint() const;
    // With a single judge the total is hidden.
    bool TotalShown() const { return JudgeCount() > 1; }
    // Judge k (1-based): "Name: ", or "Judge Score: " for judge 1 without a name.
    QString JudgeLabel(int judge) const;
    // "Weight: 40%" beside each field in averaged mode with several judges; empty otherwise.
    QString WeightLabel(int judge) const;
    QString FieldHint(int judge) const;

    // The highest mark one judge may give: MaxScore, in adding mode also at most MaxScore / n rounded up.
    int Cap() const;

    // The field's text after a change: kept when it is a whole number within the cap, else emptied.
    QString FieldChanged(int judge, const QString& text);
    QString Field(int judge) const { return fields_.value(judge - 1); }

    // The total of the fields (empty ones count 0): the sum when adding, else the weighted average rounded
    // as RoundUpwards says. Empty when every field is.
    QString TotalText() const;
    int Total() const;
    // Drawn red above MaxScore.
    bool TotalTooHigh() const { return Total() > options_.MaxScore; }

    enum class EnterResult {
        Refused,   // the field was emptied and keeps the focus
        NextJudge, // the next field was emptied and takes the focus
        Scored,    // the entry got the total; the fields are empty, judge 1 has the focus
        Failed,    // the score could not be saved (said and logged)
    };
    // Enter in judge k's field.
    EnterResult Enter(int judge);

    // The current entry as the dialog shows it.
    QString FileName() const;
    QString Title() const;
    QString Category() const;
    // "3 of 12": the cursor's position in the list.
    QString PositionText() const;

private:
    bool MarkAllowed(const QString& text) const;
    bool StoreTotal(int total);
    // Judge k's mark and name kept on the entry and saved as Enter takes it.
    bool KeepMark(int judge);

    AppContext& ctx_;
    ScoringOptions options_;
    QStringList names_;
    QList<int> weights_;
    QStringList fields_;
};

// Opening the dialog: false, after "No entries found - please select a month with entries.", when the
// list is empty.
bool BulkScoreCanOpen(AppContext& ctx);
