#include "scoring/GetTopScorers.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "db/TableWalk.h"
#include "scoring/MonthSet.h"
#include "scoring/SaveEntriesTable.h"
#include "scoring/WinnerDisplay.h"

#include <functional>
#include <optional>
#include <vector>

namespace {
const QString kByMarkDesc = QStringLiteral("Mark__IdxD");
const QString kByMarkVotesDesc = QStringLiteral("Mark;Votes__IdxD");
const QString kOperation = QStringLiteral("GetTopScorers");

struct Candidate {
    qint64 id = 0;
    qint64 mark = 0;
    std::optional<qint64> votes;
};

// The entries that can hold a position: the month's entries in the categories that must be scored, or
// the whole month when no category is marked so.
Predicate EligibleFilter(AppContext& ctx, const Predicate& month) {
    QList<Value> mustScore;
    Table& categories = ctx.db.categories;
    if (categories.IsDefined() && categories.FindField(FieldName::MustScore) >= 0) {
        TableWalk walk(categories);
        categories.ClearFilter();
        for (int row = 0; row < categories.RecordCount(); ++row) {
            if (categories.GetValue(row, FieldName::MustScore)
                    .AsString()
                    .trimmed()
                    .compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
                mustScore << categories.GetValue(row, FieldName::CatName);
        }
    }
    if (mustScore.isEmpty())
        return month;
    return month && Predicate::In(FieldName::Category, mustScore);
}

Predicate Unplaced() {
    return Predicate::Eq(FieldName::MonthPos, Value());
}

// Changes one entry wherever it is, leaving the view as it was.
void EditEntry(Table& entries, qint64 id, const std::function<void(Table&)>& change) {
    TableWalk walk(entries);
    entries.SetFilter(Predicate::Eq(FieldName::EntryID, id));
    if (entries.Eof())
        return;
    entries.Edit();
    change(entries);
    entries.Post();
}

void SetPosition(Table& entries, qint64 id, int position, bool clearVotes) {
    EditEntry(entries, id, [&](Table& t) {
        t.SetValue(FieldName::MonthPos, QString::number(position));
        if (clearVotes)
            t.SetValue(FieldName::Votes, Value());
    });
}

// Changes every entry of the view; the view is kept because none of the fields touched select or order it.
void ForEachEntry(Table& entries, const std::function<void(Table&)>& change) {
    std::vector<qint64> ids;
    for (int row = 0; row < entries.RecordCount(); ++row)
        ids.push_back(entries.GetValue(row, FieldName::EntryID).AsInt());
    for (qint64 id : ids)
        EditEntry(entries, id, change);
}

std::vector<Candidate> Snapshot(const Table& entries) {
    std::vector<Candidate> rows;
    for (int row = 0; row < entries.RecordCount(); ++row) {
        Candidate c;
        c.id = entries.GetValue(row, FieldName::EntryID).AsInt();
        c.mark = entries.GetValue(row, FieldName::Mark).AsInt();
        const Value v = entries.GetValue(row, FieldName::Votes);
        if (!v.IsNull())
            c.votes = v.AsInt();
        rows.push_back(c);
    }
    return rows;
}

class TopScorers {
public:
    TopScorers(AppContext& ctx, WinnerDisplay& display)
        : ctx_(ctx), entries_(ctx.db.entries), display_(display) {}

    WinnersOutcome Run();

private:
    void Save() {
        if (!display_.AdditionalImagesShown())
            SaveEntriesTable(ctx_, kOperation);
    }
    void ShowWinners() {
        display_.Show(ctx_, WinnerSelection::Winners, QStringLiteral("Winners"));
        Save();
        display_.ShowEntriesPage();
    }
    WinnersOutcome Finish(const Predicate& eligible);
    WinnersOutcome ShowBattle(const QString& caption) {
        Save();
        display_.Show(ctx_, WinnerSelection::AllFiltered, caption);
        return WinnersOutcome::Battle;
    }

    AppContext& ctx_;
    Table& entries_;
    WinnerDisplay& display_;
};

WinnersOutcome TopScorers::Finish(const Predicate& eligible) {
    entries_.SetView(eligible, kByMarkDesc);
    ForEachEntry(entries_, [](Table& t) { t.SetValue(FieldName::Votes, Value()); });
    Save();
    entries_.SetOrder(kByMarkVotesDesc);
    if (!entries_.IsEmpty())
        ShowWinners();
    return WinnersOutcome::Finished;
}

WinnersOutcome TopScorers::Run() {
    // The reset question is for positions that were complete before this run; positions this run
    // completes are its result, saved and shown.
    bool firstPass = true;
    for (;; firstPass = false) {
        if (!SelectPlainMonth(ctx_))
            return WinnersOutcome::NoEntries;
        const Predicate month = entries_.Filter();

        const Predicate eligible = EligibleFilter(ctx_, month);
        entries_.SetFilter(eligible);

        // Positions are counted where they can be given and reset: a place typed by hand on an entry that
        // need not be scored would otherwise survive every reset and ask the question again forever.
        int held[4] = {0, 0, 0, 0};
        for (int row = 0; row < entries_.RecordCount(); ++row) {
            const QString pos = entries_.GetValue(row, FieldName::MonthPos).AsString().trimmed();
            if (pos == QLatin1String("1") || pos == QLatin1String("2") || pos == QLatin1String("3"))
                ++held[pos.toInt()];
        }
        {
            TableWalk walk(entries_);
            entries_.SetFilter(eligible && Predicate::Eq(FieldName::Mark, Value()));
            if (!entries_.IsEmpty()) {
                ctx_.ui.ShowMessage(
                    QStringLiteral("One or more entries do(es) not have scores - please capture "
                                   "scores for all entries for the selected month."));
                return WinnersOutcome::MissingScores;
            }
        }

        const bool complete = held[1] == 1 && held[2] == 1 && held[3] == 1;
        // A position held twice (a joint place typed in or imported) cannot be built on: each run would
        // hand the same place to one more entry.
        const bool duplicated = held[1] > 1 || held[2] > 1 || held[3] > 1;
        if (complete && !firstPass)
            return Finish(eligible);
        if (complete || duplicated) {
            if (complete && display_.ViewerOpen()) {
                ShowWinners();
                return WinnersOutcome::WinnersShown;
            }
            // A place typed by hand that this run's vote walk handed out again: what the run gave is kept
            // on file whatever the answer.
            if (!firstPass)
                Save();
            if (!ctx_.ui.AskYesNo(
                    QStringLiteral("Winner(s) for the selected date do exist - Do you want to Reset "
                                   "and Re-calculate winners?"),
                    QStringLiteral("Confirm Winner re-calculate"), MsgButton::No))
                return WinnersOutcome::Declined;
            ForEachEntry(entries_, [](Table& t) {
                t.SetValue(FieldName::MonthPos, Value());
                t.SetValue(FieldName::Votes, Value());
            });
            held[1] = held[2] = held[3] = 0;
        }

        int position = held[1] == 1 ? (held[2] == 1 ? 3 : 2) : 1;

        const Predicate candidatesFilter = eligible && Unplaced();
        entries_.SetView(candidatesFilter, kByMarkVotesDesc);
        const std::vector<Candidate> candidates = Snapshot(entries_);
        if (candidates.empty()) {
            Save();
            return WinnersOutcome::Stopped;
        }
        qint64 top = candidates.front().mark;
        int leading = 0;
        while (leading < int(candidates.size()) && candidates[leading].mark == top)
            ++leading;

        if (leading == 1) {
            SetPosition(entries_, candidates.front().id, position, true);
            if (position == 3)
                return Finish(eligible);
            continue;
        }

        // The vote walk: positions go down the candidates while their vote counts differ.
        int current = 0;
        bool equalVotes = false;
        while (current < int(candidates.size()) && candidates[current].votes) {
            if (position > 3)
                break;
            if (current + 1 == int(candidates.size())) {
                // Nothing follows: the last voted candidate has no rival left and takes the place. Comparing
                // it with itself would ask for a revote that could never settle.
                SetPosition(entries_, candidates[current].id, position, false);
                ++position;
                ++current;
                break;
            }
            if (candidates[current].votes == candidates[current + 1].votes) {
                equalVotes = true;
                break;
            }
            SetPosition(entries_, candidates[current].id, position, false);
            ++position;
            ++current;
        }

        if (equalVotes) {
            entries_.SetView(candidatesFilter && Predicate::Ge(FieldName::Mark, top) &&
                                 Predicate::Eq(FieldName::Votes, *candidates[current].votes),
                             kByMarkVotesDesc);
            return ShowBattle(BattleRevoteCaption(position));
        }
        if (position >= 4)
            return Finish(eligible);

        entries_.SetView(candidatesFilter, kByMarkVotesDesc);
        if (entries_.IsEmpty()) {
            Save();
            return WinnersOutcome::Stopped;
        }
        // Lowering the threshold a mark at a time stops at the best remaining mark.
        top = qMin(top, entries_.GetValue(0, FieldName::Mark).AsInt());
        entries_.SetView(candidatesFilter && Predicate::Ge(FieldName::Mark, top), kByMarkVotesDesc);
        if (entries_.RecordCount() == 1) {
            SetPosition(entries_, entries_.GetValue(0, FieldName::EntryID).AsInt(), position, false);
            continue;
        }
        return ShowBattle(BattleVoteCaption(position));
    }
}
} // namespace

QString BattleVoteCaption(int position) {
    switch (position) {
    case 1:
        return QStringLiteral("Battle for positions - Please vote for position 1");
    case 2:
        return QStringLiteral("Battle for positions - Position 1 determined - Please vote for position 2");
    default:
        return QStringLiteral(
            "Battle for positions - Position 1 and 2 determined - Please vote for position 3");
    }
}

QString BattleRevoteCaption(int position) {
    switch (position) {
    case 1:
        return QStringLiteral("Battle for positions - Equal votes for position 1 - Please vote again");
    case 2:
        return QStringLiteral(
                   "Battle for positions - Position 1 determined - Equal votes for position 2 - Please "
                   "vote again") +
               QString(8, QLatin1Char(' '));
    default:
        return QStringLiteral(
                   "Battle for positions - Position 1 and 2 determined - Equal votes for position 3 - "
                   "Please vote again") +
               QString(19, QLatin1Char(' '));
    }
}

WinnersOutcome GetTopScorers(AppContext& ctx, WinnerDisplay& display) {
    // Positions are the month's: ranked over the plain month whatever the list showed. A battle or the
    // winners stay on screen; otherwise the user's own filter comes back.
    UserEntryFilter userFilter(ctx);
    try {
        const WinnersOutcome outcome = TopScorers(ctx, display).Run();
        if (outcome == WinnersOutcome::Battle || outcome == WinnersOutcome::WinnersShown ||
            outcome == WinnersOutcome::Finished)
            userFilter.Keep();
        return outcome;
    } catch (const TableError& e) {
        ctx.LogError(kOperation + QStringLiteral(" - Error: ") + e.Message());
        ctx.ui.ShowError(QStringLiteral("Error: ") + e.Message());
        return WinnersOutcome::Stopped;
    }
}

WinnersOutcome btnWinnersClick(AppContext& ctx, WinnerDisplay& display) {
    return GetTopScorers(ctx, display);
}

WinnersOutcome ViewerWinnersKey(AppContext& ctx, WinnerDisplay& display, const WinnersKeyState& state) {
    if (state.additionalImages || (state.thumbnailView && state.flaggedOnlyFilter))
        return WinnersOutcome::Ignored;
    return GetTopScorers(ctx, display);
}
