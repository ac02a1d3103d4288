// award-text: the award box's text for a member, score, award and category, with the settings in force.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "core/AppContext.h"
#include "viewer/AwardBoxText.h"

#include <optional>

namespace {
int RunAwardText(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("award-text"), arguments);
    const std::optional<QString> member = args.Option(QStringLiteral("--member"));
    const std::optional<QString> score = args.Option(QStringLiteral("--score"));
    const QString award = args.Option(QStringLiteral("--award")).value_or(QString());
    const QString category = args.Option(QStringLiteral("--category")).value_or(QString());
    args.Positional(0);
    bool memberOk = false;
    bool scoreOk = false;
    const int memberId = member ? member->trimmed().toInt(&memberOk) : 0;
    const int s = score ? score->trimmed().toInt(&scoreOk) : -1;
    if (!args.Ok() || !memberOk || !scoreOk)
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("award-text")))
        return CliFailed;
    CliPrint(MakeAwardBoxText(ctx, memberId, s, QString(), award, category).text);
    return CliOk;
}

const CliRegistrar awardTextReg{
    {QStringLiteral("award-text"),
     QStringLiteral("award-text --member ID --score S --award TEXT --category NAME"), &RunAwardText}};
} // namespace
