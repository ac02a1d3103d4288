/*
 * parse-filename NAME splits one entry file name using the name format from the settings and the
 * categories from the database, then prints the indicator, number, entry name and title one per
 * line. If the name cannot be split it prints a single message and fails.
 */
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "core/AppContext.h"
#include "intake/EntryFormatSources.h"
#include "intake/ParseEntryFilename.h"

namespace {
int RunParseFilename(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("parse-filename"), arguments);
    const QStringList name = args.Positional(1);
    if (!args.Ok())
        return args.Usage();
    const ParsedEntryFilename parsed =
        ParseEntryFilename(name.first(), FormatFromSettings(ctx), CategoriesFromDb(ctx));
    // Failure prints one message and none of the parts.
    if (!parsed.ok) {
        CliPrint(QStringLiteral("Unable to split filename into parts."));
        return CliFailed;
    }
    CliPrint(QStringLiteral("indicator=") + parsed.categoryInd);
    CliPrint(QStringLiteral("number=") + parsed.entryNumber);
    CliPrint(QStringLiteral("entryname=") + parsed.entryName);
    CliPrint(QStringLiteral("title=") + parsed.title);
    return CliOk;
}
const CliRegistrar reg{
    {QStringLiteral("parse-filename"), QStringLiteral("parse-filename NAME"), &RunParseFilename, false}};
} // namespace
