// judges: the judge panel kept in the settings file, set as the judge set-up's OK sets it, or printed.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliJudgePanel.h"
#include "core/AppContext.h"
#include "core/CompetitionMonth.h"
#include "core/IniFile.h"
#include "core/KeptJudgePanel.h"
#include "core/SettingsFile.h"
#include "scoring/JudgeSetup.h"

#include <optional>

namespace {
// Weights are printed only when scores are averaged and there is more than one judge. Judges are
// numbered from 1, and a blank name shows as "<unnamed>". The "Kept for" line appears only when
// the settings file holds a valid kept month.
void PrintPanel(const AppContext& ctx) {
    const JudgePanel& p = ctx.judges;
    const bool weights = !ctx.settings.AddJudgesScores && p.Count() > 1;
    for (int k = 1; k <= p.Count(); ++k) {
        const QString name = p.Judges.value(k - 1).trimmed();
        QString line =
            QStringLiteral("Judge %1: ").arg(k) + (name.isEmpty() ? QStringLiteral("<unnamed>") : name);
        if (weights)
            line +=
                QStringLiteral(" (") + QString::number(p.JudgeWeights.value(k - 1)) + QStringLiteral("%)");
        CliPrint(line);
    }
    CliPrint(ctx.settings.AddJudgesScores ? QStringLiteral("Scores added")
                                          : QStringLiteral("Scores averaged"));
    const QDate kept = KeptJudgePanelMonth(IniFile(SettingsFilePath(ctx)));
    if (kept.isValid())
        CliPrint(QStringLiteral("Kept for: ") + MonthYearText(kept));
}

// A name the dialog's field could hold: at most 30 characters, no control characters (the settings file
// keeps one value a line).
bool TypeableName(const QString& name) {
    if (name.size() > JudgePanel::MaxNameLength)
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

int RunJudges(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("judges"), arguments);
    const std::optional<QString> weights = args.Option(QStringLiteral("--weights"));
    // --month is parsed only when it literally appears among the arguments; otherwise no month is
    // read.
    const std::optional<QDate> month =
        arguments.contains(QStringLiteral("--month")) ? args.Month() : std::nullopt;
    const bool adding = args.Flag(QStringLiteral("--adding"));
    const bool averaged = args.Flag(QStringLiteral("--averaged"));
    const QStringList names = args.Positional();
    // At most one positional is allowed, holding the comma-separated names. --adding and
    // --averaged exclude each other, and --weights needs names.
    if (!args.Ok() || names.size() > 1 || (adding && averaged) || (weights && names.isEmpty()))
        return args.Usage();
    // With no names and no mode flag the command only prints the current panel.
    if (names.isEmpty() && !adding && !averaged) {
        PrintPanel(ctx);
        return CliOk;
    }
    // --adding forces adding and --averaged forces averaging. With neither flag the mode already
    // in the settings is kept.
    const bool addingMode = adding || (!averaged && ctx.settings.AddJudgesScores);

    // The checks work on a copy of the panel, and the copy goes to KeepJudgePanel once every check
    // has passed.
    JudgePanel panel = ctx.judges;
    if (!names.isEmpty()) {
        const QStringList list = SplitCliList(names.first());
        if (list.size() > JudgePanel::MaxJudges)
            return args.Usage(QStringLiteral("One to seven judges."));
        for (const QString& n : list)
            if (!TypeableName(n))
                return args.Usage(QStringLiteral("A judge's name holds at most 30 characters: ") + n);
        const QStringList weightList = weights ? SplitCliList(*weights) : QStringList();
        if (weights && weightList.size() != list.size())
            return args.Usage(QStringLiteral("One weight per judge."));
        JudgeSetupForm form;
        form.judgeCount = int(list.size());
        // Without --weights each judge gets the equal share from SplitWeightsEqually. The form
        // holds the weights as text, the same way the dialog's boxes do.
        const QList<int> split = SplitWeightsEqually(form.judgeCount);
        for (int k = 0; k < form.judgeCount; ++k) {
            form.names[k] = list[k];
            form.weights[k] = weights ? weightList[k] : QString::number(split[k]);
        }
        // The form is validated for the mode being set. On a problem its message is printed and
        // nothing is kept.
        const JudgeSetupProblem problem = ValidateJudgeSetup(form, addingMode);
        if (!problem.Ok()) {
            CliPrint(problem.message);
            return CliFailed;
        }
        ApplyJudgeSetup(form, panel);
    }
    // Averaging needs weights that total 100, also when only the mode changes.
    const QString weightsProblem = addingMode ? QString() : AveragingWeightsProblem(panel);
    if (!weightsProblem.isEmpty()) {
        CliPrint(weightsProblem);
        return CliFailed;
    }
    // The mode reaches the settings only after every check has passed.
    ctx.settings.AddJudgesScores = addingMode;
    // The month the desktop's pickers would show, unless another is named.
    ctx.state.entryFilter.month =
        month ? *month
              : CurrentCompetitionMonth(ctx.clock.Now().date(), TurnDayMode(ctx.settings.TurnDay),
                                        ctx.settings.TurnDaySpecific);
    // The panel printed after this is read back from ctx.
    if (!KeepJudgePanel(ctx, panel))
        return CliFailed;
    PrintPanel(ctx);
    return CliOk;
}

const CliRegistrar reg{{QStringLiteral("judges"),
                        QStringLiteral("judges [\"NAME[,NAME...]\" [--weights W,...]] [--adding|--averaged] "
                                       "[--month YYYY-MM]"),
                        &RunJudges}};
} // namespace
