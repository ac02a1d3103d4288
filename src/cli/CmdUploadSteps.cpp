// upload-steps: the website points upload's Ctrl+D steps without the hotkey.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "core/AppContext.h"
#include "db/FieldNames.h"
#include "interchange/PointsUpload.h"

namespace {

// Prints the upload's count line, then runs N steps. Each step prints the text it copied and the
// new count line.
int RunUploadSteps(AppContext& ctx, const QStringList& arguments) {
    const QString command = QStringLiteral("upload-steps");
    CliArgs args(command, arguments);
    const std::optional<QDate> month = args.Month();
    const std::optional<QString> from = args.Option(QStringLiteral("--from"));
    const QStringList count = args.Positional(1);
    if (!args.Ok() || !month)
        return args.Usage();
    bool ok = false;
    // N may be 0, which prints only the opening count line.
    const int steps = count.first().toInt(&ok);
    if (!ok || steps < 0)
        return args.Usage(QStringLiteral("the number of steps must be a whole number of 0 or more"));
    // -1 means no --from was given; a given value must be a positive entry number.
    qint64 fromId = -1;
    if (from) {
        fromId = from->toLongLong(&ok);
        if (!ok || fromId <= 0)
            return args.Usage(QStringLiteral("--from needs an entry number"));
    }

    CliTablesOptions options;
    options.month = *month;
    if (!OpenCliTables(ctx, command, options))
        return CliFailed;
    Table& entries = ctx.db.entries;
    // An entry named by --from must be found among the loaded month's entries; the check is
    // skipped when no --from was given.
    if (fromId > 0 && (!entries.IsDefined() || !entries.Locate({{FieldName::EntryID, Value(fromId)}}))) {
        CliPrint(QStringLiteral("No entry ") + QString::number(fromId) + QStringLiteral(" in the month."));
        return CliFailed;
    }

    QString copied;
    const std::unique_ptr<PointsUpload> upload =
        PreparePointsUpload(ctx, [&copied](const QString& text) { copied = text; });
    if (!upload)
        return CliFailed;
    CliPrint(upload->Panel().countLine);
    for (int i = 1; i <= steps; ++i) {
        copied.clear();
        upload->Step();
        const UploadPanelState& p = upload->Panel();
        CliPrint(QStringLiteral("Step ") + QString::number(i) + QStringLiteral(": \"") + copied +
                 QStringLiteral("\" - ") + p.countLine);
    }
    return CliOk;
}

const CliRegistrar reg{{QStringLiteral("upload-steps"),
                        QStringLiteral("upload-steps --month YYYY-MM [--from ENTRYID] N"), &RunUploadSteps}};
} // namespace
