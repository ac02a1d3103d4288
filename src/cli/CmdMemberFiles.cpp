// export-members, import-members, export-member-list: the member data file and the scoring laptop's list.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "interchange/MemberDataImport.h"
#include "interchange/MemberListExport.h"

#include <functional>

namespace {

// All three member-file commands share this path. It takes one FILE positional, opens the tables
// with the default options, queues FILE as the answer to the file choice, and then runs the
// operation. Only MemberFileOutcome::Done gives CliOk.
int RunMemberFile(AppContext& ctx, const QString& command, const QStringList& arguments,
                  const std::function<MemberFileOutcome(AppContext&)>& operation) {
    CliArgs args(command, arguments);
    const QStringList file = args.Positional(1);
    if (!args.Ok())
        return args.Usage();
    if (!OpenCliTables(ctx, command))
        return CliFailed;
    QueueCliChoice(ctx.ui, file.first());
    return operation(ctx) == MemberFileOutcome::Done ? CliOk : CliFailed;
}

int RunExportMembers(AppContext& ctx, const QStringList& arguments) {
    return RunMemberFile(ctx, QStringLiteral("export-members"), arguments, &ExportMemberData);
}

// ImportMemberData returns more than an outcome, so the lambda reduces its result to the outcome
// the shared runner compares.
int RunImportMembers(AppContext& ctx, const QStringList& arguments) {
    // Faulty lines are a reported failure, though the others were applied.
    return RunMemberFile(ctx, QStringLiteral("import-members"), arguments,
                         [](AppContext& c) { return ImportMemberData(c).outcome; });
}

int RunExportMemberList(AppContext& ctx, const QStringList& arguments) {
    return RunMemberFile(ctx, QStringLiteral("export-member-list"), arguments, &ExportMemberList);
}

const CliRegistrar exportReg{
    {QStringLiteral("export-members"), QStringLiteral("export-members FILE"), &RunExportMembers}};
const CliRegistrar importReg{
    {QStringLiteral("import-members"), QStringLiteral("import-members FILE"), &RunImportMembers}};
const CliRegistrar listReg{
    {QStringLiteral("export-member-list"), QStringLiteral("export-member-list FILE"), &RunExportMemberList}};
} // namespace
