/*
 * Turns comma-separated --judges and --weights text into the judge set-up form. The form then runs
 * through the same validation as the dialog, and the panel is written into ctx.judges only when
 * that validation passes.
 */
#include "cli/CliJudgePanel.h"

#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "core/AppContext.h"
#include "scoring/JudgeSetup.h"

QStringList SplitCliList(const QString& text) {
    // Empty parts are kept, so "a,,b" gives ["a", "", "b"].
    QStringList items = text.split(QLatin1Char(','));
    for (QString& item : items)
        item = item.trimmed();
    return items;
}

bool SetUpCliJudgePanel(AppContext& ctx, CliArgs& args, const QString& judges,
                        const std::optional<QString>& weights) {
    const QStringList names = SplitCliList(judges);
    if (names.isEmpty() || names.size() > JudgePanel::MaxJudges) {
        args.Fail();
        return false;
    }
    JudgeSetupForm form;
    form.judgeCount = int(names.size());
    // The equal split is computed in every case but used only when no weights are given.
    const QList<int> split = SplitWeightsEqually(form.judgeCount);
    const QStringList weightList = weights ? SplitCliList(*weights) : QStringList();
    if (weights && weightList.size() != names.size()) {
        args.Fail(QStringLiteral("One weight per judge."));
        return false;
    }
    for (int k = 0; k < form.judgeCount; ++k) {
        form.names[k] = names[k];
        // Weights stay text, as the dialog's fields hold them, so ValidateJudgeSetup judges their
        // numbers.
        form.weights[k] = weights ? weightList[k] : QString::number(split[k]);
    }
    const JudgeSetupProblem problem = ValidateJudgeSetup(form, ctx.settings.AddJudgesScores);
    if (!problem.Ok()) {
        // This failure is not recorded in args, so args.Ok() stays true and the caller does not
        // print the usage line for it.
        CliPrint(problem.message);
        return false;
    }
    ApplyJudgeSetup(form, ctx.judges);
    return true;
}
