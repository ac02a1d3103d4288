// interclub, clubs, club-add: the Inter-club dialog's work and its club list.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "core/SettingsFile.h"
#include "interchange/InterclubFolder.h"
#include "interchange/InterclubNames.h"

#include <optional>

namespace {
// A ClubCount below zero means no club list has been set yet. In that case the default clubs are
// filled in and the count is set to their size. The function returns a reference into
// ctx.settings, so changes made through it, such as AddClub's, change the settings directly.
QStringList& ClubList(AppContext& ctx) {
    Settings& s = ctx.settings;
    if (s.ClubCount < 0) {
        s.Clubs = DefaultClubs();
        s.ClubCount = int(s.Clubs.size());
    }
    return s.Clubs;
}

// Each row prints as "original | reformatted | status", followed by the folder's count text.
void PrintRows(const InterclubFolder& folder) {
    for (const InterclubRow& r : folder.Rows())
        CliPrint(r.original + QStringLiteral(" | ") + r.reformatted + QStringLiteral(" | ") + r.status);
    CliPrint(folder.CountText());
}

// Browse (the clean-up renames), re-format, rename, and with --list the export.
int RunInterclub(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("interclub"), arguments);
    const std::optional<QString> indicator = args.Option(QStringLiteral("--indicator"));
    const std::optional<QString> list = args.Option(QStringLiteral("--list"));
    const QStringList folder = args.Positional(1);
    if (!args.Ok())
        return args.Usage();
    // --indicator must be exactly one letter. It is stored upper-cased in the settings before any
    // folder work, so "b" becomes "B".
    if (indicator) {
        if (indicator->size() != 1 || !indicator->at(0).isLetter())
            return args.Usage(QStringLiteral("--indicator takes one letter"));
        ctx.settings.CategoryIndicator = indicator->toUpper();
    }
    // This call is made only so the default club list is in place before InterclubFolder is built.
    ClubList(ctx);
    InterclubFolder work(ctx);
    // The folder is queued as the answer Browse asks for. If Browse fails, nothing is reformatted
    // or renamed.
    QueueCliChoice(ctx.ui, folder.first());
    if (!work.Browse())
        return CliFailed;
    const int reformatFailures = work.Reformat();
    // Rename runs only when every reformat succeeded. When it is skipped its count stays 0, and
    // the command still fails through reformatFailures.
    const int renameFailures = reformatFailures == 0 ? work.Rename() : 0;
    PrintRows(work);
    // The rows are printed before the export. The --list path is queued as the next choice, and a
    // failed export fails the command at once.
    if (list) {
        QueueCliChoice(ctx.ui, *list);
        if (!work.Export())
            return CliFailed;
    }
    return reformatFailures == 0 && renameFailures == 0 ? CliOk : CliFailed;
}

int RunClubs(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("clubs"), arguments);
    args.Positional(0);
    if (!args.Ok())
        return args.Usage();
    for (const QString& club : ClubList(ctx))
        CliPrint(club);
    return CliOk;
}

int RunClubAdd(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("club-add"), arguments);
    const std::optional<QString> id = args.Option(QStringLiteral("--id"));
    const QStringList name = args.Positional(1);
    // --id is required as well as the NAME positional.
    if (!args.Ok() || !id)
        return args.Usage();
    const AddClubResult r = AddClub(ClubList(ctx), name.first(), *id);
    // Empty input is a usage error. Any result other than Added is shown through the UI's message
    // and fails. Only Added saves the settings, and the save result decides the exit code.
    if (r == AddClubResult::Empty)
        return args.Usage(QStringLiteral("the name and the identifier must not be empty"));
    if (r != AddClubResult::Added) {
        ctx.ui.ShowMessage(AddClubMessage(r));
        return CliFailed;
    }
    return SaveInterclubSettings(ctx) ? CliOk : CliFailed;
}

const CliRegistrar regInterclub{{QStringLiteral("interclub"),
                                 QStringLiteral("interclub FOLDER [--indicator X] [--list OUT.csv]"),
                                 &RunInterclub}};
const CliRegistrar regClubs{{QStringLiteral("clubs"), QStringLiteral("clubs"), &RunClubs}};
const CliRegistrar regClubAdd{
    {QStringLiteral("club-add"), QStringLiteral("club-add NAME --id ID"), &RunClubAdd}};
} // namespace
