// Score capture outside the viewer from the command line: the bulk score dialog's logic and the grid's
// data-capture checks.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliJudgePanel.h"
#include "cli/CliTables.h"
#include "core/AppContext.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "scoring/BulkScore.h"
#include "scoring/DataCapture.h"

#include <optional>

namespace {
QString EntryText(const Table& entries) {
    return QStringLiteral("Entry ") + entries.AsString(FieldName::EntryID) + QStringLiteral(" (") +
           entries.AsString(FieldName::FileName) + QStringLiteral(")");
}

// Every argument is checked before any table is opened. Each positional MARKS argument is one
// entry's list of marks, one mark per judge. The first list goes to the entry given by --from.
// This loop never moves the table cursor itself, so each later list goes to whatever record is
// current when its turn starts.
int RunBulkScore(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("bulk-score"), arguments);
    const std::optional<QDate> month = args.Month();
    const std::optional<QString> from = args.Option(QStringLiteral("--from"));
    const std::optional<QString> judges = args.Option(QStringLiteral("--judges"));
    const std::optional<QString> weights = args.Option(QStringLiteral("--weights"));
    const QStringList marks = args.Positional();
    if (!args.Ok() || !month || !from || !judges || marks.isEmpty())
        return args.Usage();
    bool idOk = false;
    // The id is trimmed before parsing, so " 42" is accepted. Text such as "4x" leaves idOk false,
    // which gives a usage error.
    const qint64 fromId = from->trimmed().toLongLong(&idOk);
    if (!idOk)
        return args.Usage(QStringLiteral("Not an entry id: ") + *from);
    // If the arguments are still Ok, the panel setup itself failed, so the run just fails.
    // Otherwise the setup recorded an argument problem, and that is shown as usage.
    if (!SetUpCliJudgePanel(ctx, args, *judges, weights))
        return args.Ok() ? CliFailed : args.Usage();
    QList<QStringList> perEntry;
    for (const QString& m : marks) {
        const QStringList list = SplitCliList(m);
        // A list must have exactly one mark per judge. For example, "5,6" with three judges is
        // refused before any data is touched.
        if (list.size() != ctx.judges.Count())
            return args.Usage(QStringLiteral("One mark per judge: ") + m);
        perEntry.append(list);
    }
    // The tables are opened only after all the argument checks, so a usage error leaves the data
    // untouched.
    if (!OpenCliTables(ctx, QStringLiteral("bulk-score"), {.month = *month}))
        return CliFailed;
    if (!BulkScoreCanOpen(ctx))
        return CliFailed;
    Table& entries = ctx.db.entries;
    // Locate makes the --from entry the current record, and scoring starts there.
    if (!entries.Locate({{FieldName::EntryID, fromId}})) {
        CliPrint(QStringLiteral("Entry %1 is not among the month's entries.").arg(fromId));
        return CliFailed;
    }
    BulkScore bulk(ctx);
    for (const QStringList& list : perEntry) {
        const QString entry = EntryText(entries);
        const qint64 id = entries.AsInt(FieldName::EntryID);
        // Judges are numbered from 1, while the mark list is indexed from 0, hence list[k - 1].
        for (int k = 1; k <= bulk.JudgeCount(); ++k) {
            // Typed a key at a time: a field refusing a keystroke is emptied there.
            QString typed;
            // typed is replaced by whatever FieldChanged returns, so a later key builds on what
            // the field kept. For example, "7x" keeps "7", and then the refused "x" empties the
            // field.
            for (const QChar c : list[k - 1])
                typed = bulk.FieldChanged(k, typed + c);
            // The total is read before Enter, so a refusal message shows the total as it stood
            // before this mark. An empty total is shown as 0.
            const QString before = bulk.TotalText();
            const BulkScore::EnterResult r = bulk.Enter(k);
            // Failed ends the run without a message from here. Refused prints the entry, the
            // judge, the mark and the limits before failing.
            if (r == BulkScore::EnterResult::Failed)
                return CliFailed;
            if (r == BulkScore::EnterResult::Refused) {
                CliPrint(entry + QStringLiteral(": ") + bulk.JudgeLabel(k) + QLatin1Char('"') + list[k - 1] +
                         QStringLiteral("\" refused (total ") +
                         (before.isEmpty() ? QStringLiteral("0") : before) +
                         QStringLiteral(", highest mark ") + QString::number(bulk.Cap()) +
                         QStringLiteral(", highest total ") + QString::number(ctx.settings.MaxScore) +
                         QStringLiteral(")"));
                return CliFailed;
            }
        }
        TableWalk walk(entries);
        // The filter keeps only the scored id while the walk is alive, so the Mark, Judge and
        // Award printed are read from that entry's record.
        entries.SetFilter(Predicate::Eq(FieldName::EntryID, id));
        CliPrint(entry + QStringLiteral(": Mark ") + entries.AsString(FieldName::Mark) +
                 QStringLiteral(", Judge ") + entries.AsString(FieldName::Judge) +
                 QStringLiteral(", Award ") + entries.AsString(FieldName::Award));
    }
    return CliOk;
}

// Starts data capture and stops it straight away, so the stop's checks run over the month. It then
// lists every value that was cleared and every entry's Mark and Award.
int RunCaptureCheck(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("capture-check"), arguments);
    const std::optional<QDate> month = args.Month();
    // Positional(0) allows no positional arguments.
    args.Positional(0);
    if (!args.Ok() || !month)
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("capture-check"), {.month = *month}))
        return CliFailed;
    if (!StartDataCapture(ctx))
        return CliFailed;
    const DataCaptureStop r = StopDataCapture(ctx);
    // Cleared values are printed before the stop result is checked, so they still appear when
    // stopping or saving fails.
    for (const ClearedValue& c : r.cleared)
        CliPrint(QStringLiteral("Entry %1: %2 \"%3\" cleared").arg(c.entryId).arg(c.field, c.value));
    if (!r.stopped || !r.saved)
        return CliFailed;
    Table& entries = ctx.db.entries;
    TableWalk walk(entries);
    // Walks all records of the entries table as the month-opened tables left it, from the first
    // record to Eof.
    for (entries.First(); !entries.Eof(); entries.Next())
        CliPrint(EntryText(entries) + QStringLiteral(": Mark ") + entries.AsString(FieldName::Mark) +
                 QStringLiteral(", Award ") + entries.AsString(FieldName::Award));
    return CliOk;
}

// Each registrar pairs a command word with its usage text and handler.
const CliRegistrar bulkScoreReg{
    {QStringLiteral("bulk-score"),
     QStringLiteral(
         "bulk-score --month YYYY-MM --from ENTRYID --judges \"NAME[,NAME...]\" [--weights W,W,...] "
         "MARKS..."),
     &RunBulkScore}};
const CliRegistrar captureCheckReg{
    {QStringLiteral("capture-check"), QStringLiteral("capture-check --month YYYY-MM"), &RunCaptureCheck}};
} // namespace
