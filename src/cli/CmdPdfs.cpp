// entries-pdf --month YYYY-MM [--scores] OUT.pdf: "Entries PDF" for that month, saved as OUT.pdf; the scores
//   are printed only with --scores (and only once some entry of the month has one).
// shortcuts-pdf OUT.pdf: the viewer's key reference.
#include "cli/CliCommand.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "db/ListFilters.h"
#include "db/LoadDataSets.h"
#include "reports/EntriesPdf.h"
#include "reports/ShortcutsPdf.h"

#include <QDate>
#include <QFileInfo>

namespace {

// Loads the data sets with the start-up entry check off, passing the entry date filter as the
// filter step to run. Any result other than Ready counts as failure.
bool LoadTables(AppContext& ctx) {
    return LoadDataSets(ctx, {.checkEntriesAtStartup = false, .applyEntryFilter = [&ctx] {
                                  ApplyEntryDateFilter(ctx);
                              }}) == LoadDataSetsResult::Ready;
}

int RunEntriesPdf(AppContext& ctx, const QStringList& arguments) {
    // This command reads its arguments by hand rather than through CliArgs.
    const QString usage = QStringLiteral("usage: arvelle-cli entries-pdf --month YYYY-MM [--scores] OUT.pdf");
    QStringList args = arguments;
    // --scores is removed wherever it appears, so it may come before or after the rest. What
    // remains must be exactly --month, its value and OUT.pdf, in that order.
    const bool scores = args.removeAll(QStringLiteral("--scores")) > 0;
    if (args.size() != 3 || args[0] != QLatin1String("--month")) {
        CliPrint(usage);
        return CliUsage;
    }
    // The month becomes a date by appending "-01", so "YYYY-MM" is read as "YYYY-MM-01". A value
    // with a month of "13" or a missing part gives an invalid date and a usage exit.
    const QDate month = QDate::fromString(args[1] + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!month.isValid()) {
        CliPrint(QStringLiteral("Not a month: ") + args[1]);
        CliPrint(usage);
        return CliUsage;
    }
    if (!LoadTables(ctx))
        return CliFailed;
    // The month is set after the tables load, and it is what ExportEntriesPdf reads from the
    // filter state.
    ctx.state.entryFilter.month = month;
    // The absolute output path is queued only when the UI is a CliUi.
    if (auto* cli = dynamic_cast<CliUi*>(&ctx.ui))
        cli->QueueChoice(QFileInfo(args[2]).absoluteFilePath());
    // Written prints the absolute path, and Nothing means the month has no entries. Any other
    // outcome fails without a message here.
    switch (ExportEntriesPdf(ctx, scores)) {
    case EntriesPdfOutcome::Written:
        CliPrint(QStringLiteral("Written: ") + QFileInfo(args[2]).absoluteFilePath());
        return CliOk;
    case EntriesPdfOutcome::Nothing:
        CliPrint(QStringLiteral("No entries for ") + month.toString(QStringLiteral("yyyy-MM")));
        return CliFailed;
    default:
        return CliFailed;
    }
}

int RunShortcutsPdf(AppContext& ctx, const QStringList& args) {
    // The command needs exactly one argument, and it must not start with "--".
    if (args.size() != 1 || args[0].startsWith(QLatin1String("--"))) {
        CliPrint(QStringLiteral("usage: arvelle-cli shortcuts-pdf OUT.pdf"));
        return CliUsage;
    }
    if (!LoadTables(ctx))
        return CliFailed;
    const QString path = QFileInfo(args[0]).absoluteFilePath();
    if (!CreateShortCutPDF(ctx, path))
        return CliFailed;
    CliPrint(QStringLiteral("Written: ") + path);
    return CliOk;
}

const CliRegistrar entriesReg{{QStringLiteral("entries-pdf"),
                               QStringLiteral("entries-pdf --month YYYY-MM [--scores] OUT.pdf"),
                               &RunEntriesPdf}};
const CliRegistrar shortcutsReg{
    {QStringLiteral("shortcuts-pdf"), QStringLiteral("shortcuts-pdf OUT.pdf"), &RunShortcutsPdf}};

} // namespace
