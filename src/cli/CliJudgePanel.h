#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class AppContext;
class CliArgs;

// "a, b ,c" as ["a", "b", "c"].
QStringList SplitCliList(const QString& text);

// Sets up the judge panel from --judges "NAME[,NAME...]" and --weights W,W,... as the judge set-up dialog
// would take them (weights split equally when not given). A malformed list is wrong usage (recorded in
// `args`); a set-up the dialog refuses prints its message. False in both cases.
bool SetUpCliJudgePanel(AppContext& ctx, CliArgs& args, const QString& judges,
                        const std::optional<QString>& weights);
