/*
 * Flags, unflags, copies or views the entries that match a set of criteria. BuildEntryActionQuery
 * turns the criteria into one And of predicates plus readable wording for each part, or a refusal
 * text when a range is reversed. ExecEntryAction checks the period, confirms the wording, applies
 * the filter and asks again with the match count. It then performs the action and puts the list's
 * filter, index and row back, except for View, which leaves the criteria filter in place. Copy
 * targets come from CopySubFolder per row and are sorted when any copy level is set.
 */
#include "reports/EntryActions.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/SettingsFile.h"
#include "db/FieldNames.h"
#include "scoring/SaveEntriesTable.h"

#include <QDir>

#include <algorithm>

namespace {
QString Quoted(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// "a", "a or b", "a, b or c".
QString SpokenOr(const QStringList& items) {
    // Example: {"a", "b", "c"} gives "a, b or c"; one item is returned alone, and no items give an
    // empty string.
    if (items.size() <= 1)
        return items.value(0);
    return QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           items.last();
}

QString AwardValue(const QString& item) {
    const QString t = item.trimmed();
    // "<None>" in the award list stands for a blank Award, so it becomes the empty value the
    // filter compares with.
    return t.compare(QStringLiteral("<None>"), Qt::CaseInsensitive) == 0 ? QString() : t;
}

struct QuestionWords {
    const char* word;
    const char* one;
    const char* several;
};
// Gives the verb and the singular and plural endings of the second question; View uses the words
// after the switch.
QuestionWords WordsFor(EntryAction action) {
    switch (action) {
    case EntryAction::Flag:
        return {"Flag", " this Entry?", " these Entries?"};
    case EntryAction::Unflag:
        return {"Un-Flag", " this Entry?", " these Entries?"};
    case EntryAction::Copy:
        return {"Copy", " this Entry to another location?", " these Entries to another location?"};
    case EntryAction::View:
        break;
    }
    return {"Apply the Filter", " and View this Entry using the View Options?",
            " and View these Entries using the View Options?"};
}
} // namespace

QString RatingWords(const QString& ratings) {
    QStringList words;
    // Ratings are named in the fixed order 1 to 5 and then Master, whatever their order in the
    // string: "M31" gives "1, 3 and Master". Characters outside "12345M" are ignored.
    for (QChar c : QStringLiteral("12345M"))
        if (ratings.contains(c))
            words << (c == QLatin1Char('M') ? QStringLiteral("Master") : QString(c));
    if (words.size() <= 1)
        return words.value(0);
    return QStringList(words.mid(0, words.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           words.last();
}

QString EntryActionQuery::Question() const {
    // The parts are joined in a fixed order, so each part's text must be filled, including the
    // "Ignored" wordings.
    return QStringLiteral("A query matching the following criteria will be executed: ") + period +
           QStringLiteral(", ") + member + QStringLiteral(", ") + award + QStringLiteral(", ") + score +
           QStringLiteral(", ") + position + QStringLiteral(" and ") + category +
           QStringLiteral(" - Do you want to continue?");
}

EntryActionQuery BuildEntryActionQuery(AppContext& ctx, const EntryActionCriteria& c) {
    EntryActionQuery q;
    const ReportSelection& sel = c.selection;
    QList<Predicate> parts{ReportPeriodCondition(sel.start, sel.end)};
    q.period = QStringLiteral("Period from ") + ReportMonthText(sel.start) + QStringLiteral(" to ") +
               ReportMonthText(sel.end);

    // Award: the pickers' items are the empty one, then the award list from its second item on.
    const QStringList& awards = ctx.awards.AwardStrings;
    // Picker index i reads AwardStrings[i] trimmed, while index 0 is the empty item. A range
    // starting at 0 therefore adds the empty award value, which matches entries with no award.
    auto item = [&](int i) { return i <= 0 ? QString() : awards.value(i).trimmed(); };
    // Both pickers at 0 mean no award condition. A reversed range is refused, equal ends give one
    // equality test, and a wider range gives an In over every award in it.
    if (c.awardFrom == 0 && c.awardTo == 0) {
        q.award = QStringLiteral("Award Ignored");
    } else if (c.awardTo < c.awardFrom) {
        q.refusal = QStringLiteral("Award To must be better than or equal to Award From");
        return q;
    } else if (c.awardTo == c.awardFrom) {
        parts << Predicate::Eq(FieldName::Award, AwardValue(item(c.awardFrom)));
        q.award = QStringLiteral("Award = ") + Quoted(item(c.awardFrom));
    } else {
        QList<Value> values;
        QStringList names;
        for (int i = c.awardFrom; i <= c.awardTo; ++i) {
            values << Value(AwardValue(item(i)));
            names << Quoted(item(i));
        }
        parts << Predicate::In(FieldName::Award, values);
        q.award = QStringLiteral("Award = ") + SpokenOr(names);
    }

    // Score.
    if (c.scoreFrom > 0) {
        // Each score end counts only when above 0. From 20 to 25 reads: Score >= "20" and Score <=
        // "25". A To below From is refused only when To is set.
        parts << Predicate::Ge(FieldName::Mark, c.scoreFrom);
        q.score = QStringLiteral("Score >= ") + Quoted(QString::number(c.scoreFrom));
    }
    if (c.scoreTo > 0) {
        if (c.scoreTo < c.scoreFrom) {
            q.refusal = QStringLiteral("Score To must be better than or equal to Score From");
            return q;
        }
        parts << Predicate::Le(FieldName::Mark, c.scoreTo);
        const QString upTo = QStringLiteral("Score <= ") + Quoted(QString::number(c.scoreTo));
        q.score = q.score.isEmpty() ? upTo : q.score + QStringLiteral(" and ") + upTo;
    }
    if (q.score.isEmpty())
        q.score = QStringLiteral("Score Ignored");

    // Position: both ends or nothing.
    if (c.posFrom > 0 && c.posTo > 0) {
        // Position needs both ends. A To above 3 is refused, and the values are compared as the
        // texts "1" to "3".
        if (c.posTo < c.posFrom || c.posTo > 3) {
            q.refusal = QStringLiteral("Position To must be larger than or equal to Position From");
            return q;
        }
        QList<Value> values;
        QStringList names;
        for (int p = c.posFrom; p <= c.posTo; ++p) {
            values << Value(QString::number(p));
            names << Quoted(QString::number(p));
        }
        parts << Predicate::In(FieldName::MonthPos, values);
        q.position = QStringLiteral("Position = ") + SpokenOr(names);
    } else {
        q.position = QStringLiteral("Position Ignored");
    }

    if (!c.category.isEmpty()) {
        parts << Predicate::Eq(FieldName::Category, c.category);
        q.category = QStringLiteral("Category = ") + Quoted(c.category);
    } else {
        q.category = QStringLiteral("Category Ignored");
    }

    const std::optional<Predicate> member = ReportMemberCondition(ctx, sel);
    // The member's name is shown only for picker index 2 or more when ReportMemberCondition gave a
    // condition. Otherwise index 1 reads as paid members and any other index as all members, with
    // any star ratings appended.
    if (member && sel.memberIndex >= 2) {
        q.member = QStringLiteral("Member: ") + sel.memberText;
    } else {
        q.member = sel.memberIndex == 1 ? QStringLiteral("All Paid Members") : QStringLiteral("All Members");
        if (!sel.ratings.isEmpty())
            q.member += QStringLiteral(" - Star rating(s): ") + RatingWords(sel.ratings);
    }
    // Without a member condition, MemberID in {-1} is added in its place.
    parts << member.value_or(Predicate::In(FieldName::MemberID, {-1}));

    if (c.excludeFlagged)
        parts << Predicate::Ne(FieldName::Flagged, QStringLiteral("Yes"));
    q.filter = Predicate::And(parts);
    return q;
}

EntryActionResult ExecEntryAction(AppContext& ctx, const EntryActionCriteria& criteria, EntryAction action,
                                  const CopyLevels& levels) {
    EntryActionResult result;
    Table& entries = ctx.db.entries;
    if (!entries.IsDefined())
        return result;
    // Returns with the default outcome when the table is missing or the period check answers
    // anything but Go.
    if (CheckReportPeriod(ctx, criteria.selection.start, criteria.selection.end) != PeriodCheck::Go)
        return result;
    const EntryActionQuery q = BuildEntryActionQuery(ctx, criteria);
    if (!q.refusal.isEmpty()) {
        ctx.ui.ShowMessage(q.refusal);
        return result;
    }
    result.question = q.Question();
    if (!ctx.ui.AskYesNo(result.question, QStringLiteral("Continue"))) {
        result.outcome = EntryActionOutcome::Declined;
        return result;
    }

    // The list's view comes back afterwards, except for "View", which keeps the criteria filter.
    const Predicate filterBefore = entries.Filter();
    const QString indexBefore = entries.IndexName();
    const int rowBefore = entries.RecNo();
    auto restore = [&] {
        if (action == EntryAction::View)
            return;
        entries.SetView(filterBefore, indexBefore);
        // The row is restored only if it still exists in the restored view.
        if (rowBefore >= 0 && rowBefore < entries.RecordCount())
            entries.MoveTo(rowBefore);
    };
    entries.SetFilter(q.filter);
    // The count decides the wording: 1 gives "1 Entry ... this Entry?" and 3 gives "3 Entries ...
    // these Entries?".
    result.matched = entries.RecordCount();
    if (result.matched == 0) {
        ctx.ui.ShowMessage(QStringLiteral("No Entries were found matching the specified criteria"));
        result.outcome = EntryActionOutcome::NoMatches;
        restore();
        return result;
    }
    const QuestionWords w = WordsFor(action);
    const QString ask =
        (result.matched == 1
             ? QStringLiteral("1 Entry was found matching the specified criteria - Do you want to ")
             : QString::number(result.matched) +
                   QStringLiteral(" Entries were found matching the specified criteria - Do you "
                                  "want to ")) +
        Quoted(QString::fromLatin1(w.word)) + QString::fromLatin1(result.matched == 1 ? w.one : w.several);
    if (!ctx.ui.AskYesNo(ask, QStringLiteral("Continue"))) {
        result.outcome = EntryActionOutcome::Declined;
        restore();
        return result;
    }

    switch (action) {
    case EntryAction::Flag:
    case EntryAction::Unflag: {
        BusyState busy(ctx.ui);
        const Value flag = action == EntryAction::Flag ? Value(QStringLiteral("Yes")) : Value(QString());
        // Flagging may take a row out of a filter on Flagged: change a fixed list of entries.
        const Predicate keep = entries.Filter();
        // Ids are collected under the criteria filter, and each is then found by EntryID with the
        // filter cleared. The criteria filter is reapplied afterwards so restore starts from it.
        QList<Value> ids;
        for (int r = 0; r < entries.RecordCount(); ++r)
            ids << entries.GetValue(r, FieldName::EntryID);
        entries.ClearFilter();
        for (const Value& id : ids)
            if (entries.Locate({{FieldName::EntryID, id}})) {
                entries.Edit();
                entries.SetValue(FieldName::Flagged, flag);
                entries.Post();
            }
        entries.SetFilter(keep);
        // The table is saved only when additional images are not shown.
        if (!ctx.state.entryFilter.additionalImagesShown)
            SaveEntriesTable(ctx, QStringLiteral("btnExecActionClick"));
        break;
    }
    case EntryAction::Copy: {
        const QString last = ctx.settings.LastEntryDir;
        const QString start = !last.isEmpty() && QDir(last).exists() ? last : ctx.workFolder;
        const QString chosen =
            ctx.ui.ChooseFolder(QStringLiteral("Select folder to copy the entries to"), start);
        // A blank folder answer copies nothing, yet the result is still Done.
        if (chosen.trimmed().isEmpty())
            break;
        struct Row {
            QString award, mark, pos;
            FileToCopy file;
        };
        QList<Row> rows;
        for (int r = 0; r < entries.RecordCount(); ++r) {
            const QString name = entries.GetValue(r, FieldName::FileName).AsString();
            Row row{entries.GetValue(r, FieldName::Award).AsString(),
                    entries.GetValue(r, FieldName::Mark).AsString(),
                    entries.GetValue(r, FieldName::MonthPos).AsString(),
                    {}};
            // Each row's target is the trimmed FileName together with CopySubFolder's result for
            // the chosen levels and the row's award, mark, position and category.
            row.file = FileToCopy{(entries.GetValue(r, FieldName::DirLocation).AsString() + name).trimmed(),
                                  name, name.trimmed(),
                                  CopySubFolder(levels, row.award, row.mark, row.pos,
                                                entries.GetValue(r, FieldName::Category).AsString())};
            rows << row;
        }
        // With any level set, rows are ordered by award text, then by mark as a number (9 before
        // 12), then by position text. stable_sort keeps the list's order among equal rows.
        if (levels.Any())
            std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
                if (a.award != b.award)
                    return a.award < b.award;
                if (a.mark.toInt() != b.mark.toInt())
                    return a.mark.toInt() < b.mark.toInt();
                return a.pos < b.pos;
            });
        QList<FileToCopy> files;
        for (const Row& r : rows)
            files << r.file;
        {
            BusyState busy(ctx.ui);
            // The copy goes into the cleaned folder, which has no trailing "/".
            result.copy = CopyFiles(files, QDir::cleanPath(chosen.trimmed()));
        }
        ReportCopyOutcome(ctx.ui, result.copy);
        break;
    }
    // View does nothing further; because restore skips View, the criteria filter stays on the
    // list.
    case EntryAction::View:
        break;
    }
    restore();
    result.outcome = EntryActionOutcome::Done;
    return result;
}
