/*
 * Reads the current entry into an EntryDetail for the dialog, checks the dialog's values, writes
 * them back, saves the entries file, and re-filters while keeping the list order and the current
 * entry. EditEntry chains ReadEntryDetail, the dialog runner and SaveEntryEdit. CheckEntryEdit
 * holds the OK button's checks, which the runner applies before returning values. The award is
 * recomputed only when the score changes. While additional images are shown, only the title and
 * the flag are written, and the file is not saved.
 */
#include "intake/EntryEdit.h"

#include "core/AppContext.h"
#include "core/CompetitionMonth.h"
#include "core/ListFilters.h"
#include "core/NameText.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "scoring/AwardLookup.h"
#include "scoring/JudgeMarks.h"
#include "scoring/MemberRatings.h"
#include "scoring/SaveEntriesTable.h"

namespace {
// A null value shows as empty text. For example, a null Width and a Height of 768 give " x 768".
QString NumberText(const Value& v) {
    return v.IsNull() ? QString() : QString::number(v.AsInt());
}

// A score or votes text as a number; blank counts 0.
int Count(const QString& text) {
    // QString::toInt gives 0 for blank or non-numeric text. For example, " 12 " gives 12 and "abc"
    // gives 0.
    return text.trimmed().toInt();
}

// Makes the entry current in the view; false when it is not in view.
bool LocateEntry(Table& entries, qint64 entryId) {
    // The fast path avoids a Locate when the entry is already current. Locate searches only the
    // current view, so a filtered-out entry gives false.
    if (!entries.Eof() && entries.AsInt(FieldName::EntryID) == entryId)
        return true;
    return entries.Locate({{FieldName::EntryID, entryId}});
}
} // namespace

int EntryTitleLimit(const QString& storedTitle) {
    // For example, a 50-character stored title allows 50; a 10-character one allows 35.
    return qMax(kEntryTitleMax, int(storedTitle.size()));
}

QString EntryTitleAsTyped(const QString& text, int limit) {
    QString t = text;
    // Apostrophes are removed before the cut, so they do not count toward the limit.
    t.remove(QLatin1Char('\''));
    return t.left(limit);
}

std::optional<EntryDetail> ReadEntryDetail(AppContext& ctx) {
    Table& entries = ctx.db.entries;
    if (!entries.IsDefined() || entries.IsEmpty() || entries.Eof())
        return std::nullopt;
    EntryDetail d;
    d.entryId = entries.AsInt(FieldName::EntryID);
    d.memberId = int(entries.AsInt(FieldName::MemberID));
    // The name stays "Unknown" and memberFound stays false unless the filtered members table has a
    // matching row.
    d.memberName = QStringLiteral("Unknown");
    if (ctx.db.members.IsDefined()) {
        Table& members = ctx.db.members;
        TableWalk walk(members);
        members.SetFilter(Predicate::Eq(FieldName::MemberID, d.memberId));
        if (!members.IsEmpty()) {
            d.memberFound = true;
            d.memberName = members.AsString(FieldName::FirstName) + QLatin1Char(' ') +
                           members.AsString(FieldName::LastName);
        }
    }
    const QDate month = entries.AsDate(FieldName::CompDate);
    // An invalid date leaves the month empty. month() is 1-based, so 1 is subtracted for the list
    // index.
    if (month.isValid())
        d.month =
            LongMonthNames().value(month.month() - 1) + QLatin1Char(' ') + QString::number(month.year());
    d.fileName = entries.AsString(FieldName::FileName);
    d.location = entries.AsString(FieldName::DirLocation);
    d.title = entries.AsString(FieldName::Title);
    d.category = entries.AsString(FieldName::Category);
    d.dimensions = NumberText(entries.GetValue(FieldName::Width)) + QStringLiteral(" x ") +
                   NumberText(entries.GetValue(FieldName::Height));
    d.sizeKb = NumberText(entries.GetValue(FieldName::Size));
    d.judge = entries.AsString(FieldName::Judge);
    d.score = NumberText(entries.GetValue(FieldName::Mark));
    d.votes = NumberText(entries.GetValue(FieldName::Votes));
    d.position = entries.AsString(FieldName::MonthPos);
    d.award = entries.AsString(FieldName::Award);
    d.comment = entries.AsString(FieldName::Comment);
    d.flagged = entries.AsString(FieldName::Flagged).compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
    QStringList judgeNames;
    QList<std::optional<double>> judgeMarks;
    // Reads judge columns 1 to 7 and stops at the first missing mark column. A null mark becomes
    // nullopt rather than 0.
    for (int k = 1; k <= 7 && entries.FindField(FieldName::JudgeMark(k)) >= 0; ++k) {
        judgeNames << entries.AsString(FieldName::JudgeName(k));
        const Value m = entries.GetValue(FieldName::JudgeMark(k));
        judgeMarks << (m.IsNull() ? std::nullopt : std::optional<double>(m.AsFloat()));
    }
    d.judgeMarks = JudgeMarksLine(judgeNames, judgeMarks);
    d.camMake = entries.AsString(FieldName::CamMake);
    d.camModel = entries.AsString(FieldName::CamModel);
    // The picker starts with an empty line and skips AwardStrings index 0. A stored award not in
    // the list is appended, so the picker can still show it.
    d.awardItems = QStringList{QString()};
    for (int i = 1; i < ctx.awards.AwardStrings.size(); ++i)
        d.awardItems.append(ctx.awards.AwardStrings.at(i));
    if (!d.award.isEmpty() && !d.awardItems.contains(d.award))
        d.awardItems.append(d.award);
    d.additionalImages = ctx.state.entryFilter.additionalImagesShown;
    return d;
}

EntryEditValues EntryEditValuesFrom(const EntryDetail& d) {
    // The stored title whole: cutting it would read as a change and lose its repeat suffix.
    return {d.title, d.judge.left(kEntryJudgeMax),     d.score,  d.votes, d.position,
            d.award, d.comment.left(kEntryCommentMax), d.flagged};
}

// Stops at the first No or the first failed limit. For example, with MaxScore 20 a score of "25"
// gives FocusScore; a blank score counts 0 and passes.
EntryEditVerdict CheckEntryEdit(AppContext& ctx, const EntryDetail& detail, const EntryEditValues& values) {
    if (!ctx.ui.AskYesNo(QStringLiteral("Are you sure you want to update the entry for ") +
                             detail.memberName + QLatin1Char('?'),
                         QStringLiteral("Confirm Update"), MsgButton::No))
        return EntryEditVerdict::Close;
    // Both titles are trimmed first, so a whitespace-only change does not ask.
    if (values.title.trimmed() != detail.title.trimmed() &&
        !ctx.ui.AskYesNo(
            QStringLiteral("The Title was changed. Are you sure you want to save the new Title?"),
            QStringLiteral("Confirm Title Update"), MsgButton::No))
        return EntryEditVerdict::FocusTitle;
    if (Count(values.score) > ctx.settings.MaxScore) {
        ctx.ui.ShowMessage(QStringLiteral("Score may not be more than ") +
                           QString::number(ctx.settings.MaxScore) + QLatin1Char('.'));
        return EntryEditVerdict::FocusScore;
    }
    if (Count(values.votes) > kEntryVotesMax) {
        ctx.ui.ShowMessage(QStringLiteral("Votes may not be more than ") + QString::number(kEntryVotesMax) +
                           QLatin1Char('.'));
        return EntryEditVerdict::FocusVotes;
    }
    return EntryEditVerdict::Save;
}

bool SaveEntryEdit(AppContext& ctx, const EntryDetail& detail, const EntryEditValues& v) {
    Table& entries = ctx.db.entries;
    const int row = entries.RecNo();
    const int score = Count(v.score);
    const int votes = Count(v.votes);
    QString award = v.award;
    // The award is recomputed only when the score changed, for example from 18 to 15; the award
    // typed in the dialog is then ignored. A missing member gives an empty award.
    if (score != Count(detail.score)) {
        award = detail.memberFound ? GetAward(ctx.awards, detail.memberId, score, ctx.settings.MaxScore,
                                              MemberRatingsOf(ctx.db.members), &ctx.log)
                                   : QString();
    }
    try {
        // The entry may have left the view; the error is thrown so it takes the same
        // cancel-log-show path as a table failure.
        if (!LocateEntry(entries, detail.entryId))
            throw TableError(QStringLiteral("The entry is no longer in the list."));
        entries.Edit();
        entries.SetValue(FieldName::Title, NameText(v.title));
        // With additional images shown, only Title and Flagged are written.
        if (!detail.additionalImages) {
            entries.SetValue(FieldName::Judge, NameText(v.judge));
            // A score or vote count of 0, or blank, is stored as null.
            entries.SetValue(FieldName::Mark, score > 0 ? Value(score) : Value());
            entries.SetValue(FieldName::Votes, votes > 0 ? Value(votes) : Value());
            entries.SetValue(FieldName::MonthPos, v.position);
            entries.SetValue(FieldName::Award, award);
            entries.SetValue(FieldName::Comment, v.comment.trimmed());
        }
        entries.SetValue(FieldName::Flagged, v.flagged ? QStringLiteral("Yes") : QString());
        entries.Post();
    } catch (const TableError& e) {
        // Cancel only when an edit was actually opened.
        if (entries.State() != TableState::Browse)
            entries.Cancel();
        ctx.LogError(QStringLiteral("btnEditEntryClick - Error: ") + e.Message());
        ctx.ui.ShowError(QStringLiteral("Error: ") + e.Message());
        return false;
    }
    bool saved = true;
    // With additional images shown, nothing is written to the file and the result stays true.
    if (!ctx.state.entryFilter.additionalImagesShown)
        saved = SaveEntriesTable(ctx, QStringLiteral("btnEditEntryClick"));
    // The judge pick-list and the count follow the new values; the list keeps the order the user chose
    // (the filter alone would put it back in file-name order) and the same entry stays current.
    const QString order = entries.IndexName();
    const ListSortState sort = ctx.state.entryFilter.sort;
    ApplyEntryDateFilter(ctx);
    if (!order.isEmpty() && entries.IndexName() != order) {
        entries.SetOrder(order);
        ctx.state.entryFilter.sort = sort;
    }
    // If the entry is no longer in view, the saved row index is clamped to the remaining rows.
    if (!LocateEntry(entries, detail.entryId) && entries.RecordCount() > 0)
        entries.MoveTo(qBound(0, row, entries.RecordCount() - 1));
    return saved;
}

bool EditEntry(AppContext& ctx, const EntryDialogRunner& dialog) {
    const std::optional<EntryDetail> detail = ReadEntryDetail(ctx);
    if (!detail) {
        ctx.ui.ShowMessage(QStringLiteral("No entries to View/Edit."));
        return false;
    }
    // A closed dialog returns nothing, so no record is written.
    const std::optional<EntryEditValues> values = dialog(*detail);
    if (!values)
        return false;
    return SaveEntryEdit(ctx, *detail, *values);
}
