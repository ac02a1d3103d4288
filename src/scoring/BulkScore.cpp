/*
 * Captures each judge's mark for the entries table's current row and turns the marks into that
 * entry's score. Each field change is filtered through MarkAllowed against Cap. Enter checks the
 * field and the running total, keeps the judge's mark through KeepMark and, after the last judge,
 * writes the combined total, the panel marker and the looked-up award through StoreTotal.
 * StoreTotal then saves the entries file and moves the cursor to the entry that followed. The
 * display getters read the current row directly and give empty text when the table is undefined or
 * past its end.
 */
#include "scoring/BulkScore.h"

#include "core/AppContext.h"
#include "db/FieldNames.h"
#include "scoring/AwardLookup.h"
#include "scoring/JudgeMarks.h"
#include "scoring/MarkCombination.h"
#include "scoring/MemberRatings.h"
#include "scoring/SaveEntriesTable.h"
#include "scoring/ScoringSources.h"
#include "scoring/TableScoreTarget.h"

namespace {
// A whole number 0 or more, digits only.
bool WholeNumber(const QString& text, int& value) {
    // Nine digits at most keeps toInt below the int limit (999,999,999 is the largest accepted);
    // signs, decimal points and inner spaces fail the digit check.
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    value = text.toInt();
    return true;
}
} // namespace

BulkScore::BulkScore(AppContext& ctx)
    : ctx_(ctx), options_(ScoringOptionsFrom(ctx.settings)), names_(ctx.judges.Judges),
      weights_(ctx.judges.JudgeWeights) {
    // With no judges configured a single unnamed judge is assumed, so JudgeCount is at least 1,
    // Cap never divides by zero and JudgeLabel shows "Judge Score: ".
    if (names_.isEmpty())
        names_.append(QString());
    // Half marks and dropping the lowest mark belong to the viewer's capture only.
    options_.DropLowestScore = false;
    options_.MayEnterHalfMarks = false;
    // One field per judge, all starting empty; judge k's text lives at index k - 1.
    for (int k = 0; k < JudgeCount(); ++k)
        fields_.append(QString());
}

QString BulkScore::TotalLabel() const {
    return Adding() ? QStringLiteral("Total Score: ") : QStringLiteral("Final Score: ");
}

QString BulkScore::TotalHint() const {
    return Adding() ? QStringLiteral("Total of all Scores captured.")
                    : QStringLiteral("Final Score calculated according to Judge's Score weights.");
}

QString BulkScore::JudgeLabel(int judge) const {
    const QString name = names_.value(judge - 1).trimmed();
    if (judge == 1 && name.isEmpty())
        return QStringLiteral("Judge Score: ");
    return name + QStringLiteral(": ");
}

QString BulkScore::WeightLabel(int judge) const {
    if (Adding() || JudgeCount() < 2)
        return QString();
    return QStringLiteral("Weight: ") + QString::number(weights_.value(judge - 1)) + QLatin1Char('%');
}

QString BulkScore::FieldHint(int judge) const {
    return judge == JudgeCount()
               ? QStringLiteral("Capture the Judge's Score and select <ENTER> to advance to the next Entry.")
               : QStringLiteral("Capture the Judge's Score and select <ENTER> to advance to the next Judge's "
                                "Score Field.");
}

int BulkScore::Cap() const {
    if (!Adding())
        return options_.MaxScore;
    const int n = JudgeCount();
    // Each judge's share of MaxScore, rounded up: MaxScore 20 with 3 judges gives (20 + 2) / 3 =
    // 7, so three full marks reach 21, which Enter's total check then refuses.
    return qMin(options_.MaxScore, (options_.MaxScore + n - 1) / n);
}

bool BulkScore::MarkAllowed(const QString& text) const {
    int mark = 0;
    return WholeNumber(text.trimmed(), mark) && mark <= Cap();
}

QString BulkScore::FieldChanged(int judge, const QString& text) {
    if (judge < 1 || judge > JudgeCount())
        return QString();
    // A rejected text empties the field rather than restoring the previous value; the caller shows
    // whatever is returned.
    fields_[judge - 1] = MarkAllowed(text) ? text : QString();
    return fields_[judge - 1];
}

int BulkScore::Total() const {
    QList<int> marks;
    // Blank fields give 0 here, so a partly captured entry totals only the marks entered so far.
    for (const QString& f : fields_)
        marks.append(f.trimmed().toInt());
    if (Adding()) {
        int sum = 0;
        for (int m : marks)
            sum += m;
        return sum;
    }
    // The weighted average exactly as the judge panel combines it, so that equal marks give that mark.
    QList<int> halfPoints;
    // Each mark is doubled before CombinedScore, so a mark of 7 is passed as 14.
    for (int m : marks)
        halfPoints.append(2 * m);
    return CombinedScore(halfPoints, weights_, options_);
}

QString BulkScore::TotalText() const {
    // A field holding "0" is not blank, so the total then shows "0"; only all-blank fields give
    // empty text.
    for (const QString& f : fields_)
        if (!f.trimmed().isEmpty())
            return QString::number(Total());
    return QString();
}

BulkScore::EnterResult BulkScore::Enter(int judge) {
    if (judge < 1 || judge > JudgeCount())
        return EnterResult::Refused;
    const int total = Total();
    // A field emptied by FieldChanged fails MarkAllowed here, so Enter on an empty field is
    // refused instead of storing 0.
    if (!MarkAllowed(fields_[judge - 1]) || total < 0 || total > options_.MaxScore) {
        fields_[judge - 1].clear();
        return EnterResult::Refused;
    }
    // Each judge's mark is kept as soon as Enter is pressed in that field, before the next judge's
    // field is touched.
    if (!KeepMark(judge))
        return EnterResult::Failed;
    if (judge < JudgeCount()) {
        // Index judge is the next judge's field (judge k + 1), cleared so that judge starts blank.
        fields_[judge].clear();
        return EnterResult::NextJudge;
    }
    // Only the last judge's Enter writes the total; the fields are cleared only after it succeeds,
    // so a failed save leaves the marks in place.
    if (!StoreTotal(total))
        return EnterResult::Failed;
    for (QString& f : fields_)
        f.clear();
    return EnterResult::Scored;
}

bool BulkScore::KeepMark(int judge) {
    Table& entries = ctx_.db.entries;
    // Nothing of the additional-images set is saved.
    if (ctx_.state.entryFilter.additionalImagesShown || !entries.IsDefined() || entries.IsEmpty() ||
        entries.Eof())
        return true;
    TableScoreTarget target(ctx_);
    try {
        KeepJudgeMark(target, judge, names_.value(judge - 1), fields_[judge - 1].trimmed().toInt());
    } catch (const TableError& e) {
        // A failed edit is cancelled so the table is back in browse state before the error is
        // reported.
        if (entries.State() != TableState::Browse)
            entries.Cancel();
        ctx_.LogError(QStringLiteral("Bulk Score - Error: ") + e.Message());
        ctx_.ui.ShowError(QStringLiteral("Error: ") + e.Message());
        return false;
    }
    return target.SaveJudgeMarks();
}

bool BulkScore::StoreTotal(int total) {
    Table& entries = ctx_.db.entries;
    // Unlike KeepMark, no current row here is a failure, which Enter reports as Failed.
    if (!entries.IsDefined() || entries.IsEmpty() || entries.Eof())
        return false;
    const int row = entries.RecNo();
    // The entry after this one, found again by its key should the new score move this row in the order.
    const qint64 next = row + 1 < entries.RecordCount()
                            ? entries.GetValue(row + 1, FieldName::EntryID).AsInt()
                            : entries.AsInt(FieldName::EntryID);
    const int memberId = int(entries.AsInt(FieldName::MemberID));
    // The award is looked up from the new total before the row is put into edit state.
    const QString award = GetAward(ctx_.awards, memberId, total, options_.MaxScore,
                                   MemberRatingsOf(ctx_.db.members), &ctx_.log);
    try {
        entries.Edit();
        entries.SetValue(FieldName::Mark, total);
        entries.SetValue(FieldName::Judge, QStringLiteral("Panel"));
        entries.SetValue(FieldName::Award, award);
        entries.Post();
    } catch (const TableError& e) {
        if (entries.State() != TableState::Browse)
            entries.Cancel();
        ctx_.LogError(QStringLiteral("Bulk Score - Error: ") + e.Message());
        ctx_.ui.ShowError(QStringLiteral("Error: ") + e.Message());
        return false;
    }
    const bool saved =
        ctx_.state.entryFilter.additionalImagesShown || SaveEntriesTable(ctx_, QStringLiteral("Bulk Score"));
    // The cursor is moved even when the save failed.
    entries.Locate({{FieldName::EntryID, next}});
    return saved;
}

QString BulkScore::FileName() const {
    const Table& e = ctx_.db.entries;
    return e.IsDefined() && !e.Eof() ? e.AsString(FieldName::FileName) : QString();
}

QString BulkScore::Title() const {
    const Table& e = ctx_.db.entries;
    return e.IsDefined() && !e.Eof() ? e.AsString(FieldName::Title) : QString();
}

QString BulkScore::Category() const {
    const Table& e = ctx_.db.entries;
    return e.IsDefined() && !e.Eof() ? e.AsString(FieldName::Category) : QString();
}

QString BulkScore::PositionText() const {
    const Table& e = ctx_.db.entries;
    if (!e.IsDefined())
        return QString();
    // RecNo counts from 0: cursor at row 2 of 12 shows "3 of 12".
    return QString::number(e.RecNo() + 1) + QStringLiteral(" of ") + QString::number(e.RecordCount());
}

bool BulkScoreCanOpen(AppContext& ctx) {
    if (ctx.db.entries.IsDefined() && !ctx.db.entries.IsEmpty())
        return true;
    ctx.ui.ShowMessage(QStringLiteral("No entries found - please select a month with entries."));
    return false;
}
