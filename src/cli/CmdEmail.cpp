// email [--member ID | --all-listed] [--camera TEXT]: the "Send Email" address text, printed instead of
// opened.
#include "admin/MemberEmail.h"
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "core/AppContext.h"
#include "core/ListFilters.h"
#include "core/ListPickLists.h"
#include "db/FieldNames.h"

namespace {
int RunEmail(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("email"), arguments);
    const std::optional<QString> member = args.Option(QStringLiteral("--member"));
    const bool allListed = args.Flag(QStringLiteral("--all-listed"));
    const std::optional<QString> camera = args.Option(QStringLiteral("--camera"));
    args.Positional(0);
    // idOk starts true, so the absent-member case passes this check. Only an unparsable --member
    // makes it false.
    bool idOk = true;
    const qint64 id = member ? member->toLongLong(&idOk) : 0;
    // When both options are given, only the exclusivity message is recorded.
    if (member && allListed)
        args.Fail(QStringLiteral("--member and --all-listed exclude each other"));
    else if (!idOk)
        args.Fail(QStringLiteral("--member needs a member number"));
    if (!args.Ok())
        return args.Usage();
    // The tables are opened without the entry checks, since only members and cameras are used.
    if (!OpenCliTables(ctx, QStringLiteral("email"), {.checkEntries = false}))
        return CliFailed;
    if (camera) {
        bool found = false;
        // The camera text is matched case-insensitively against the picker's list. The first match
        // becomes the member filter's camera, and the filter is then applied to narrow the listed
        // members.
        for (const CameraPick& pick : RefreshCameraPicker(ctx)) {
            if (pick.text.compare(*camera, Qt::CaseInsensitive) == 0) {
                ctx.state.memberFilter.camera = pick;
                found = true;
                break;
            }
        }
        if (!found) {
            CliPrint(QStringLiteral("No camera \"") + *camera + QStringLiteral("\" in the camera list."));
            return CliFailed;
        }
        ApplyMemberFilter(ctx);
    }
    // all stays unset when neither option is given, which leaves the choice to the button logic.
    // It is true for --all-listed. It is false for --member once Locate has made that member
    // current.
    std::optional<bool> all;
    if (allListed)
        all = true;
    if (member) {
        all = false;
        if (!ctx.db.members.Locate({{FieldName::MemberID, Value(id)}})) {
            CliPrint(QStringLiteral("Member ") + *member + QStringLiteral(" is not in the member list."));
            return CliFailed;
        }
    }
    // The callback prints the address text and reports success instead of opening a mail program.
    const SendEmailResult r = btnSendEmailClick(
        ctx,
        [](const QString& text, QString&) {
            CliPrint(text);
            return true;
        },
        all);
    return r.opened ? CliOk : CliFailed;
}

const CliRegistrar emailReg{{QStringLiteral("email"),
                             QStringLiteral("email [--member ID | --all-listed] [--camera TEXT]"),
                             &RunEmail}};
} // namespace
