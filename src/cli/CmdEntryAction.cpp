// entry-action: the Additional Entry Actions group of the reports tab.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliReportSelection.h"
#include "cli/CliTables.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "reports/EntryActions.h"

#include <optional>

namespace {
// One usage text covers every verb and its options.
const QString kUsage = QStringLiteral(
    "entry-action --from YYYY-MM --to YYYY-MM [--award-from A] [--award-to A] [--score-from N] [--score-to "
    "N] "
    "[--pos-from N] [--pos-to N] [--member ID] [--ratings 1,2,3,4,5,M] [--category NAME] [--exclude-flagged] "
    "flag|unflag|copy DIR [--by-award] [--by-score] [--by-pos] [--by-category]|filter");

// A number option of 1..max; 0 when absent.
bool Number(CliArgs& args, const QString& name, int max, int& out) {
    // When the option is absent, out is left as it was, so the criteria's own default stays.
    const std::optional<QString> text = args.Option(name);
    if (!text)
        return true;
    bool ok = false;
    out = text->trimmed().toInt(&ok);
    // Out-of-range values are refused. For example, "--pos-to 4" fails when max is 3, and
    // "--score-from 0" always fails.
    if (!ok || out < 1 || out > max) {
        args.Fail(name + QStringLiteral(" takes 1 to ") + QString::number(max));
        return false;
    }
    return true;
}

int RunEntryAction(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("entry-action"), arguments);
    const std::optional<QString> from = args.Option(QStringLiteral("--from"));
    const std::optional<QString> to = args.Option(QStringLiteral("--to"));
    const std::optional<QString> awardFrom = args.Option(QStringLiteral("--award-from"));
    const std::optional<QString> awardTo = args.Option(QStringLiteral("--award-to"));
    const std::optional<QString> member = args.Option(QStringLiteral("--member"));
    const std::optional<QString> ratings = args.Option(QStringLiteral("--ratings"));
    const std::optional<QString> category = args.Option(QStringLiteral("--category"));
    EntryActionCriteria c;
    c.excludeFlagged = args.Flag(QStringLiteral("--exclude-flagged"));
    CopyLevels levels;
    levels.award = args.Flag(QStringLiteral("--by-award"));
    levels.score = args.Flag(QStringLiteral("--by-score"));
    levels.pos = args.Flag(QStringLiteral("--by-pos"));
    levels.category = args.Flag(QStringLiteral("--by-category"));
    // The results are not used here. Any failure is recorded in args and caught by the Ok check
    // below. Scores may be 1 to 999 and positions 1 to 3.
    Number(args, QStringLiteral("--score-from"), 999, c.scoreFrom);
    Number(args, QStringLiteral("--score-to"), 999, c.scoreTo);
    Number(args, QStringLiteral("--pos-from"), 3, c.posFrom);
    Number(args, QStringLiteral("--pos-to"), 3, c.posTo);
    const QStringList rest = args.Positional();
    if (!args.Ok() || !from || !to || rest.isEmpty())
        return args.Usage();
    const QString verb = rest.first();
    EntryAction action;
    // Each verb has a fixed argument count. copy needs exactly one DIR, and the others take
    // nothing.
    if (verb == QLatin1String("flag") && rest.size() == 1)
        action = EntryAction::Flag;
    else if (verb == QLatin1String("unflag") && rest.size() == 1)
        action = EntryAction::Unflag;
    else if (verb == QLatin1String("filter") && rest.size() == 1)
        action = EntryAction::View;
    else if (verb == QLatin1String("copy") && rest.size() == 2)
        action = EntryAction::Copy;
    else
        return args.Usage();
    // The --by-... folder levels only mean something for copy.
    if (levels.Any() && action != EntryAction::Copy)
        return args.Usage(QStringLiteral("the --by-... folders are for copy"));
    c.selection.start = ParseCliMonth(*from);
    c.selection.end = ParseCliMonth(*to);
    if (!c.selection.start.isValid() || !c.selection.end.isValid())
        return args.Usage(QStringLiteral("Invalid month: ") + (c.selection.start.isValid() ? *to : *from));
    if (ratings) {
        QString problem;
        if (!ParseCliRatings(*ratings, c.selection.ratings, problem))
            return args.Usage(problem);
    }
    std::optional<qint64> memberId;
    if (member) {
        bool ok = false;
        memberId = member->trimmed().toLongLong(&ok);
        if (!ok)
            return args.Usage(QStringLiteral("Invalid member: ") + *member);
    }
    if (!OpenCliTables(ctx, QStringLiteral("entry-action"), {.checkEntries = false}))
        return CliFailed;
    // Award names as the pickers list them: the award list from its second item on.
    auto awardItem = [&](const std::optional<QString>& name, int& out) {
        if (!name)
            return true;
        const QStringList& awards = ctx.awards.AwardStrings;
        for (int i = 1; i < awards.size(); ++i)
            if (awards[i].trimmed().compare(name->trimmed(), Qt::CaseInsensitive) == 0) {
                out = i;
                return true;
            }
        CliPrint(QStringLiteral("Unknown award: ") + *name);
        return false;
    };
    // This returns CliUsage without printing the usage text. If --award-from fails, --award-to is
    // not checked.
    if (!awardItem(awardFrom, c.awardFrom) || !awardItem(awardTo, c.awardTo))
        return CliUsage;
    // The member is selected only after the tables are open.
    if (memberId)
        SelectCliMember(ctx, c.selection, *memberId);
    if (category)
        c.category = *category;
    // The copy folder is queued before the action asks for it.
    if (action == EntryAction::Copy)
        QueueCliChoice(ctx.ui, rest[1]);

    const EntryActionResult r = ExecEntryAction(ctx, c, action, levels);
    // Any question the action asked is echoed, so the output shows what was answered.
    if (!r.question.isEmpty())
        CliPrint(r.question);
    switch (r.outcome) {
    case EntryActionOutcome::Done:
        CliPrint(QStringLiteral("%1 matched").arg(r.matched));
        if (action == EntryAction::Copy)
            CliPrint(QStringLiteral("%1 copied").arg(r.copy.copied));
        // For filter, the entries table as the action left it is listed: one "id | file name" line
        // per record.
        if (action == EntryAction::View)
            for (int row = 0; row < ctx.db.entries.RecordCount(); ++row)
                CliPrint(ctx.db.entries.GetValue(row, QStringLiteral("EntryID")).AsString() +
                         QStringLiteral(" | ") +
                         ctx.db.entries.GetValue(row, QStringLiteral("FileName")).AsString());
        // Copy problems make the run fail even when entries matched.
        return r.copy.problems.isEmpty() ? CliOk : CliFailed;
    case EntryActionOutcome::NoMatches:
    // Finding no matches, a declined question and a stopped action all end as a failure.
    case EntryActionOutcome::Declined:
    case EntryActionOutcome::Stopped:
        break;
    }
    return CliFailed;
}

const CliRegistrar reg{{QStringLiteral("entry-action"), kUsage, &RunEntryAction}};
} // namespace
