// award-text: the award box's text for a member, score, award and category, with the settings in force.
#include "cli/CliCommand.h"
#include "core/AppContext.h"
#include "db/LoadDataSets.h"
#include "viewer/AwardBoxText.h"

#include <optional>

namespace {
// Takes "NAME VALUE" out of args and returns VALUE, or nothing when the name is absent or is the
// last word. Only the first occurrence is taken, so a repeated option leaves words behind.
std::optional<QString> TakeValue(QStringList& args, const QString& name) {
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return std::nullopt;
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

int RunAwardText(AppContext& ctx, const QStringList& arguments) {
    QStringList args = arguments;
    const std::optional<QString> member = TakeValue(args, QStringLiteral("--member"));
    const std::optional<QString> score = TakeValue(args, QStringLiteral("--score"));
    const QString award = TakeValue(args, QStringLiteral("--award")).value_or(QString());
    const QString category = TakeValue(args, QStringLiteral("--category")).value_or(QString());
    bool memberOk = false;
    bool scoreOk = false;
    // toInt fails on text such as "12a", which leaves memberOk or scoreOk false and ends in a
    // usage error.
    const int memberId = member ? member->trimmed().toInt(&memberOk) : 0;
    const int s = score ? score->trimmed().toInt(&scoreOk) : -1;
    // Any leftover word, such as an unknown or repeated option, is wrong usage. --award and
    // --category may be left out, in which case they are empty.
    if (!member || !score || !memberOk || !scoreOk || !args.isEmpty())
        return CliUsage;
    if (LoadDataSets(ctx) != LoadDataSetsResult::Ready)
        return CliFailed;
    // The fourth argument is passed empty, and only the box's text is printed.
    CliPrint(MakeAwardBoxText(ctx, memberId, s, QString(), award, category).text);
    return CliOk;
}

const CliRegistrar awardTextReg{
    {QStringLiteral("award-text"),
     QStringLiteral("award-text --member ID --score S --award TEXT --category NAME"), &RunAwardText}};
} // namespace
