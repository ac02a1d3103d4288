// member-update / verify-scores: the website's member register and points sheet.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "interchange/MemberUpdate.h"
#include "interchange/ScoreVerification.h"

namespace {

// Opens the tables, queues FILE as the answer to the file choice UpdateMembersFromWeb asks for,
// and succeeds only when the update is done without faulty lines.
int RunMemberUpdate(AppContext& ctx, const QStringList& arguments) {
    const QString command = QStringLiteral("member-update");
    CliArgs args(command, arguments);
    const QStringList file = args.Positional(1);
    if (!args.Ok())
        return args.Usage();
    if (!OpenCliTables(ctx, command))
        return CliFailed;
    // Queued before the call, since the operation asks for its file while it runs.
    QueueCliChoice(ctx.ui, file.first());
    const MemberUpdateResult r = UpdateMembersFromWeb(ctx);
    // Faulty lines are a reported failure, though the rest was applied.
    return r.outcome == MemberUpdateOutcome::Done && r.faults.isEmpty() ? CliOk : CliFailed;
}

// Compares the month's points with FILE; any difference found is a failure exit, even though the
// check itself finished.
int RunVerifyScores(AppContext& ctx, const QStringList& arguments) {
    const QString command = QStringLiteral("verify-scores");
    CliArgs args(command, arguments);
    const std::optional<QDate> month = args.Month();
    const QStringList file = args.Positional(1);
    if (!args.Ok() || !month)
        return args.Usage();
    // Tables are opened without a month option; the month goes to VerifyScores instead.
    if (!OpenCliTables(ctx, command))
        return CliFailed;
    QueueCliChoice(ctx.ui, file.first());
    const VerifyResult r = VerifyScores(ctx, month->year(), month->month());
    return r.outcome == VerifyOutcome::Done && r.differences.isEmpty() ? CliOk : CliFailed;
}

const CliRegistrar memberUpdateReg{
    {QStringLiteral("member-update"), QStringLiteral("member-update FILE"), &RunMemberUpdate}};
const CliRegistrar verifyReg{{QStringLiteral("verify-scores"),
                              QStringLiteral("verify-scores --month YYYY-MM FILE"), &RunVerifyScores}};
} // namespace
