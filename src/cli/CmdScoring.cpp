// Judging from the command line: award, score, winners, votes and the month-wide clearing operations.
// Each command that reads entries loads the tables first and saves what it changes.
#include "cli/CliCommand.h"
#include "core/AppContext.h"
#include "db/ListFilters.h"
#include "db/LoadDataSets.h"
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

#include <QRegularExpression>

#include <optional>

namespace {
// Takes "--name VALUE" out of the arguments; no value when absent, an empty one when the value is missing.
std::optional<QString> TakeOption(QStringList& args, const QString& name) {
    const int i = args.indexOf(name);
    if (i < 0)
        return std::nullopt;
    QString value;
    if (i + 1 < args.size())
        value = args.takeAt(i + 1);
    args.removeAt(i);
    return value;
}

// "YYYY-MM" as the first day of the month; invalid when malformed.
QDate ParseMonth(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return QDate();
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1);
}

bool LoadTables(AppContext& ctx) {
    return LoadDataSets(ctx, {.applyEntryFilter = [&ctx] { ApplyEntryDateFilter(ctx); }}) ==
           LoadDataSetsResult::Ready;
}

bool SelectMonth(AppContext& ctx, QStringList& args) {
    const std::optional<QString> month = TakeOption(args, QStringLiteral("--month"));
    if (!month)
        return false;
    ctx.state.entryFilter.month = ParseMonth(*month);
    return ctx.state.entryFilter.month.isValid();
}

int RunWinners(AppContext& ctx, const QStringList& arguments) {
    QStringList args = arguments;
    if (!SelectMonth(ctx, args) || !args.isEmpty())
        return CliUsage;
    if (!LoadTables(ctx))
        return CliFailed;
    ReportingWinnerDisplay display; // prints the battle set and its caption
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
        ctx.db.entries.Save(TablePath(ctx, TableId::Entries));
    } catch (const TableError& e) {
        CliPrint(QStringLiteral("Error: ") + e.Message());
        return CliFailed;
    }
    return CliOk;
}

int RunVotes(AppContext& ctx, const QStringList& args) {
    if (args.size() != 2)
        return CliUsage;
    bool idOk = false;
    bool votesOk = false;
    const qint64 id = args[0].toLongLong(&idOk);
    const int votes = args[1].toInt(&votesOk);
    if (!idOk || !votesOk)
        return CliUsage;
    if (votes < 0 || votes > kMaxVotes) {
        CliPrint(QStringLiteral("Votes must lie in 0..%1.").arg(kMaxVotes));
        return CliUsage;
    }
    if (!LoadTables(ctx))
        return CliFailed;
    switch (StoreVotes(ctx, id, votes)) {
    case StoreVotesResult::Stored:
        CliPrint(QStringLiteral("Votes: ") + QString::number(votes));
        return CliOk;
    case StoreVotesResult::NotFound:
        CliPrint(QStringLiteral("Entry %1 not found.").arg(id));
        return CliFailed;
    default:
        return CliFailed;
    }
}

int RunClear(AppContext& ctx, const QStringList& arguments) {
    QStringList args = arguments;
    if (!SelectMonth(ctx, args) || args.size() != 1)
        return CliUsage;
    const QString what = args.first().toLower();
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
        return CliUsage;
    if (!LoadTables(ctx))
        return CliFailed;
    return ClearMonth(ctx, clearing) ? CliOk : CliFailed;
}

int RunAward(AppContext& ctx, const QStringList& arguments) {
    QStringList args = arguments;
    const std::optional<QString> rating = TakeOption(args, QStringLiteral("--rating"));
    const std::optional<QString> scoreText = TakeOption(args, QStringLiteral("--score"));
    bool ok = false;
    const int score = scoreText ? scoreText->trimmed().toInt(&ok) : 0;
    if (!rating || !ok || !args.isEmpty())
        return CliUsage;
    // One stand-in member carrying the rating asked about.
    const QString award = GetAward(
        ctx.awards, 1, score, ctx.settings.MaxScore, [&](int) { return std::optional<QString>(*rating); },
        &ctx.log);
    CliPrint(award);
    return CliOk;
}

QStringList SplitList(const QString& text) {
    QStringList items = text.split(QLatin1Char(','));
    for (QString& item : items)
        item = item.trimmed();
    return items;
}

int RunScore(AppContext& ctx, const QStringList& arguments) {
    QStringList args = arguments;
    const std::optional<QString> judges = TakeOption(args, QStringLiteral("--judges"));
    const std::optional<QString> weights = TakeOption(args, QStringLiteral("--weights"));
    const std::optional<QString> marks = TakeOption(args, QStringLiteral("--marks"));
    const std::optional<QString> override = TakeOption(args, QStringLiteral("--override"));
    if (!judges || !marks || args.size() != 1)
        return CliUsage;
    bool idOk = false;
    const qint64 entryId = args.first().toLongLong(&idOk);
    const QStringList names = SplitList(*judges);
    const QStringList markList = SplitList(*marks);
    if (!idOk || names.isEmpty() || names.size() > JudgePanel::MaxJudges)
        return CliUsage;
    for (const QString& m : markList) {
        if (!IsTypeableMark(m))
            return CliUsage;
    }
    if (override && !IsTypeableMark(*override))
        return CliUsage;

    // The judge set-up as the dialog would take it.
    JudgeSetupForm form;
    form.judgeCount = int(names.size());
    const QList<int> split = SplitWeightsEqually(form.judgeCount);
    const QStringList weightList = weights ? SplitList(*weights) : QStringList();
    if (weights && weightList.size() != names.size())
        return CliUsage;
    for (int k = 0; k < form.judgeCount; ++k) {
        form.names[k] = names[k];
        form.weights[k] = weights ? weightList[k] : QString::number(split[k]);
    }
    const JudgeSetupProblem problem = ValidateJudgeSetup(form, ctx.settings.AddJudgesScores);
    if (!problem.Ok()) {
        CliPrint(problem.message);
        return CliFailed;
    }
    ApplyJudgeSetup(form, ctx.judges);

    if (!LoadTables(ctx))
        return CliFailed;
    TableScoreTarget target(ctx, entryId);
    if (!target.Found()) {
        CliPrint(QStringLiteral("Entry %1 not found.").arg(entryId));
        return CliFailed;
    }
    const ScoringOptions options = ScoringOptionsFrom(ctx.settings);
    ScoreCapture capture(ctx.judges, options, ctx.awards, ctx.ui, &ctx.log);
    capture.SetMonthJudge(ctx.judges.MonthJudge());
    capture.SetTarget(&target);
    capture.Restart();
    KeyedScoreResult result;
    try {
        result = TypeScore(capture, markList, override);
    } catch (const TableError& e) {
        CliPrint(QStringLiteral("Error: ") + e.Message());
        return CliFailed;
    }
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
    {QStringLiteral("award"), QStringLiteral("award --rating R --score S"), &RunAward}};
const CliRegistrar scoreReg{
    {QStringLiteral("score"),
     QStringLiteral(
         "score ENTRYID --judges \"NAME[,NAME...]\" [--weights W,W,...] --marks M[,M...] [--override X]"),
     &RunScore}};
} // namespace
