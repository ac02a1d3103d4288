#include "cli/CliCommand.h"
#include "core/AppContext.h"
#include "intake/EntryFormatSources.h"
#include "intake/ParseEntryFilename.h"

namespace {
int RunParseFilename(AppContext& ctx, const QStringList& args) {
    if (args.size() != 1) {
        CliPrint(QStringLiteral("usage: arvelle-cli parse-filename NAME"));
        return CliUsage;
    }
    const ParsedEntryFilename parsed =
        ParseEntryFilename(args.first(), FormatFromSettings(ctx), CategoriesFromDb(ctx));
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
