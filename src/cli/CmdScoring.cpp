// Judging from the command line: award, score, winners, votes and the month-wide clearing operations.
// Each command that reads entries loads the tables first and saves what it changes.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliJudgePanel.h"
#include "cli/CliTables.h"
#include "core/AppContext.h"
#include "core/TablePaths.h"
#include "db/TableError.h"
#include "scoring/AwardLookup.h"
#include "scoring/EntryVotes.h"
#include "scoring/GetTopScorers.h"
#include "scoring/JudgeSetup.h"
#include "scoring/KeyedScoring.h"
#include "scoring/MonthClearing.h"
#include "scoring/ScoreCapture.h"
#include "scoring/ScoringSources.h"
#include "scoring/TableScoreTarget.h"
#include "scoring/WinnerDisplay.h"

#include <optional>

namespace {
// Runs the winners calculation for one month without a window, then saves the entries table.
int RunWinners(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("winners"), arguments);
    const std::optional<QDate> month = args.Month();
    args.Positional(0);
    if (!args.Ok() || !month)
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("winners"), {.month = *month}))
        return CliFailed;
    ReportingWinnerDisplay display; // prints the battle set and its caption
    // No entries, missing scores or a declined run count as failures and skip the save; every
    // other outcome falls through to it.
    switch (GetTopScorers(ctx, display)) {
    case WinnersOutcome::NoEntries:
    case WinnersOutcome::MissingScores:
    case WinnersOutcome::Declined:
        return CliFailed;
    default:
        break;
    }
    // Positions given without a display reach the file here too.
    try {
        // A TableError from the save is printed and makes the run fail, even though the winners
        // were already worked out.
        ctx.db.entries.Save(TablePath(ctx, TableId::Entries));
    } catch (const TableError& e) {
        CliPrint(QStringLiteral("Error: ") + e.Message());
        return CliFailed;
    }
    return CliOk;
}

// Sets the vote count of one entry, so "votes 42 3" stores 3 votes for entry 42.
int RunVotes(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("votes"), arguments);
    const QStringList values = args.Positional(2);
    if (!args.Ok())
        return args.Usage();
    bool idOk = false;
    bool votesOk = false;
    // Both numbers are parsed and range-checked before any table opens, so "votes 42 x", or a
    // count above kMaxVotes, never loads data.
    const qint64 id = values[0].toLongLong(&idOk);
    const int votes = values[1].toInt(&votesOk);
    if (!idOk || !votesOk)
        return args.Usage();
    if (votes < 0 || votes > kMaxVotes)
        return args.Usage(QStringLiteral("Votes must lie in 0..%1.").arg(kMaxVotes));
    if (!OpenCliTables(ctx, QStringLiteral("votes")))
        return CliFailed;
    switch (StoreVotes(ctx, id, votes)) {
    case StoreVotesResult::Stored:
        CliPrint(QStringLiteral("Votes: ") + QString::number(votes));
        return CliOk;
    case StoreVotesResult::NotFound:
        CliPrint(QStringLiteral("Entry %1 not found.").arg(id));
        return CliFailed;
    // Any other StoreVotes result fails without a message from this command.
    default:
        return CliFailed;
    }
}

int RunClear(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("clear"), arguments);
    const std::optional<QDate> month = args.Month();
    const QStringList which = args.Positional(1);
    if (!args.Ok() || !month)
        return args.Usage();
    // Matched case-insensitively, so "Scores" and "SCORES" both pick MonthClearing::Scores; the
    // usage message quotes the word as typed.
    const QString what = which.first().toLower();
    MonthClearing clearing;
    if (what == QLatin1String("scores"))
        clearing = MonthClearing::Scores;
    else if (what == QLatin1String("votes"))
        clearing = MonthClearing::Votes;
    else if (what == QLatin1String("flags"))
        clearing = MonthClearing::Flags;
    else if (what == QLatin1String("winners"))
        clearing = MonthClearing::Winners;
    else
        return args.Usage(QStringLiteral("Nothing to clear called: ") + which.first());
    // The month goes to OpenCliTables; ClearMonth itself gets only the clearing kind.
    if (!OpenCliTables(ctx, QStringLiteral("clear"), {.month = *month}))
        return CliFailed;
    return ClearMonth(ctx, clearing) ? CliOk : CliFailed;
}

int RunAward(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("award"), arguments);
    const std::optional<QString> rating = args.Option(QStringLiteral("--rating"));
    const std::optional<QString> scoreText = args.Option(QStringLiteral("--score"));
    args.Positional(0);
    bool ok = false;
    // A missing --score leaves ok false and ends in usage, just as a non-number does; " 17 " is
    // trimmed and read as 17. No tables are opened for this command.
    const int score = scoreText ? scoreText->trimmed().toInt(&ok) : 0;
    if (!args.Ok() || !rating || !ok)
        return args.Usage();
    // One stand-in member carrying the rating asked about.
    const QString award = GetAward(
        ctx.awards, 1, score, ctx.settings.MaxScore, [&](int) { return std::optional<QString>(*rating); },
        &ctx.log);
    CliPrint(award);
    return CliOk;
}

// Types a set of marks against one entry through ScoreCapture, then prints the stored mark, judge
// and award.
int RunScore(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("score"), arguments);
    const std::optional<QString> judges = args.Option(QStringLiteral("--judges"));
    const std::optional<QString> weights = args.Option(QStringLiteral("--weights"));
    const std::optional<QString> marks = args.Option(QStringLiteral("--marks"));
    const std::optional<QString> override = args.Option(QStringLiteral("--override"));
    const QStringList entry = args.Positional(1);
    if (!args.Ok() || !judges || !marks)
        return args.Usage();
    bool idOk = false;
    const qint64 entryId = entry.first().toLongLong(&idOk);
    const QStringList markList = SplitCliList(*marks);
    if (!idOk)
        return args.Usage();
    // Every mark, and the override after them, is checked with IsTypeableMark before judges or
    // tables are touched; the first bad one is named in the usage text.
    for (const QString& m : markList) {
        if (!IsTypeableMark(m))
            return args.Usage(QStringLiteral("Not a mark: ") + m);
    }
    if (override && !IsTypeableMark(*override))
        return args.Usage(QStringLiteral("Not a mark: ") + *override);

    // The judge set-up as the dialog would take it.
    if (!SetUpCliJudgePanel(ctx, args, *judges, weights))
        return args.Ok() ? CliFailed : args.Usage();

    if (!OpenCliTables(ctx, QStringLiteral("score")))
        return CliFailed;
    // TableScoreTarget is built for the entry, and a missing entry stops the command here.
    TableScoreTarget target(ctx, entryId);
    if (!target.Found()) {
        CliPrint(QStringLiteral("Entry %1 not found.").arg(entryId));
        return CliFailed;
    }
    // The capture is built from the settings' scoring options, given the month judge and the
    // target, and restarted before TypeScore feeds it the marks.
    const ScoringOptions options = ScoringOptionsFrom(ctx.settings);
    ScoreCapture capture(ctx.judges, options, ctx.awards, ctx.ui, &ctx.log);
    capture.SetMonthJudge(ctx.judges.MonthJudge());
    capture.SetTarget(&target);
    capture.Restart();
    KeyedScoreResult result;
    try {
        // A TableError thrown while typing is caught here and printed, and the command fails.
        result = TypeScore(capture, markList, override);
    } catch (const TableError& e) {
        CliPrint(QStringLiteral("Error: ") + e.Message());
        return CliFailed;
    }
    // finalLine is printed whether or not typing succeeded; on failure the reason follows on its
    // own line.
    CliPrint(result.finalLine);
    if (!result.ok) {
        CliPrint(result.failure);
        return CliFailed;
    }
    // The file still holds the old score: showing the new one would claim what was not saved.
    if (target.SaveFailed())
        return CliFailed;
    CliPrint(QStringLiteral("Mark: ") + QString::number(target.Mark()));
    CliPrint(QStringLiteral("Judge: ") + target.Judge());
    CliPrint(QStringLiteral("Award: ") + target.Award());
    return CliOk;
}

const CliRegistrar winnersReg{
    {QStringLiteral("winners"), QStringLiteral("winners --month YYYY-MM"), &RunWinners}};
const CliRegistrar votesReg{{QStringLiteral("votes"), QStringLiteral("votes ENTRYID N"), &RunVotes}};
const CliRegistrar clearReg{
    {QStringLiteral("clear"), QStringLiteral("clear --month YYYY-MM scores|votes|flags|winners"), &RunClear}};
const CliRegistrar awardReg{
    {QStringLiteral("award"), QStringLiteral("award --rating R --score S"), &RunAward, false}};
const CliRegistrar scoreReg{
    {QStringLiteral("score"),
     QStringLiteral(
         "score ENTRYID --judges \"NAME[,NAME...]\" [--weights W,W,...] --marks M[,M...] [--override X]"),
     &RunScore}};
} // namespace
