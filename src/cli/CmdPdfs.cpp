// entries-pdf --month YYYY-MM [--scores] OUT.pdf: "Entries PDF" for that month, saved as OUT.pdf; the scores
//   are printed only with --scores (and only once some entry of the month has one).
// shortcuts-pdf OUT.pdf: the viewer's key reference.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "reports/EntriesPdf.h"
#include "reports/ShortcutsPdf.h"

#include <QDate>
#include <QFileInfo>

#include <optional>

namespace {

int RunEntriesPdf(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("entries-pdf"), arguments);
    const std::optional<QDate> month = args.Month();
    const bool scores = args.Flag(QStringLiteral("--scores"));
    const QStringList out = args.Positional(1);
    if (!args.Ok() || !month)
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("entries-pdf"), {.month = *month, .checkEntries = false}))
        return CliFailed;
    const QString path = QFileInfo(out.first()).absoluteFilePath();
    QueueCliChoice(ctx.ui, path);
    switch (ExportEntriesPdf(ctx, scores)) {
    case EntriesPdfOutcome::Written:
        CliPrint(QStringLiteral("Written: ") + path);
        return CliOk;
    case EntriesPdfOutcome::Nothing:
        CliPrint(QStringLiteral("No entries for ") + month->toString(QStringLiteral("yyyy-MM")));
        return CliFailed;
    default:
        return CliFailed;
    }
}

int RunShortcutsPdf(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("shortcuts-pdf"), arguments);
    const QStringList out = args.Positional(1);
    if (!args.Ok())
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("shortcuts-pdf"), {.checkEntries = false}))
        return CliFailed;
    const QString path = QFileInfo(out.first()).absoluteFilePath();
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
