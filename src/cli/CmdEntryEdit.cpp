// Entry record maintenance from the command line: the Entry Detail window's edit, deleting one entry or a
// month's entries, and the month's judge.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "core/AppContext.h"
#include "core/ListFilters.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "intake/EntryDelete.h"
#include "intake/EntryEdit.h"
#include "intake/MonthJudgeUpdate.h"

#include <optional>

namespace {
// Accepts only ASCII digits, and no more than maxDigits of them. Signs such as "+5" or "-1" are
// refused. An empty string passes.
bool DigitsOnly(const QString& text, int maxDigits) {
    if (text.size() > maxDigits)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Makes the entry current in a list showing its month, as a click on it in the grid would.
bool ShowEntry(AppContext& ctx, qint64 entryId) {
    Table& entries = ctx.db.entries;
    // If the table is not defined, there is nothing to show.
    if (!entries.IsDefined())
        return false;
    QDate month;
    {
        // The walk is confined to this block, so it ends before the month view is reset below. The
        // filter is used only to read the entry's month.
        TableWalk walk(entries);
        entries.SetFilter(Predicate::Eq(FieldName::EntryID, entryId));
        if (entries.IsEmpty())
            return false;
        month = entries.AsDate(FieldName::CompDate);
    }
    // The filter month is set to day 1 of that month. For example, day 17 becomes day 1.
    ctx.state.entryFilter.month = QDate(month.year(), month.month(), 1);
    ResetToMonthView(ctx);
    // The entry is located again within the reset month view.
    return entries.Locate({{FieldName::EntryID, entryId}});
}

std::optional<qint64> EntryIdArg(CliArgs& args) {
    // Exactly one positional argument, the entry id, is taken. It is not trimmed.
    const QStringList ids = args.Positional(1);
    if (!args.Ok())
        return std::nullopt;
    bool ok = false;
    const qint64 id = ids.first().toLongLong(&ok);
    if (!ok) {
        args.Fail(QStringLiteral("Not an entry id: ") + ids.first());
        return std::nullopt;
    }
    return id;
}

// Prints eight stored fields as "Field: value". It prints nothing if the id is no longer in the
// table.
void PrintStoredEntry(AppContext& ctx, qint64 entryId) {
    Table& entries = ctx.db.entries;
    TableWalk walk(entries);
    entries.SetFilter(Predicate::Eq(FieldName::EntryID, entryId));
    if (entries.IsEmpty())
        return;
    for (const QString& field :
         {FieldName::Title, FieldName::Judge, FieldName::Mark, FieldName::Votes, FieldName::MonthPos,
          FieldName::Award, FieldName::Comment, FieldName::Flagged})
        CliPrint(field + QStringLiteral(": ") + entries.AsString(field));
}

// Every option is checked before the tables are opened, so a bad option leaves the data untouched.
int RunEntryEdit(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("entry-edit"), arguments);
    const std::optional<QString> title = args.Option(QStringLiteral("--title"));
    const std::optional<QString> judge = args.Option(QStringLiteral("--judge"));
    const std::optional<QString> score = args.Option(QStringLiteral("--score"));
    const std::optional<QString> votes = args.Option(QStringLiteral("--votes"));
    const std::optional<QString> pos = args.Option(QStringLiteral("--pos"));
    const std::optional<QString> award = args.Option(QStringLiteral("--award"));
    const std::optional<QString> comment = args.Option(QStringLiteral("--comment"));
    const std::optional<QString> flagged = args.Option(QStringLiteral("--flagged"));
    const std::optional<qint64> entryId = EntryIdArg(args);
    if (!args.Ok() || !entryId)
        return args.Usage();
    // The window's fields take no more than these.
    QString titleTyped;
    if (title) {
        titleTyped = *title;
        // Apostrophes are removed before the length check. For example, "it's" counts as three
        // characters.
        titleTyped.remove(QLatin1Char('\''));
        if (titleTyped.size() > kEntryTitleMax)
            return args.Usage(QStringLiteral("The title holds at most %1 characters.").arg(kEntryTitleMax));
    }
    if (judge && judge->size() > kEntryJudgeMax)
        return args.Usage(QStringLiteral("The judge holds at most %1 characters.").arg(kEntryJudgeMax));
    if (comment && comment->size() > kEntryCommentMax)
        return args.Usage(QStringLiteral("The comment holds at most %1 characters.").arg(kEntryCommentMax));
    // Score and votes are trimmed before the digit check, and the trimmed text is what gets
    // stored.
    if (score && !DigitsOnly(score->trimmed(), kEntryScoreDigits))
        return args.Usage(QStringLiteral("The score is up to %1 digits.").arg(kEntryScoreDigits));
    if (votes && !DigitsOnly(votes->trimmed(), kEntryVotesDigits))
        return args.Usage(QStringLiteral("The votes are up to %1 digits.").arg(kEntryVotesDigits));
    QString position;
    if (pos) {
        // Position is lower-cased. "None" in any case becomes empty; only 1, 2 and 3 are kept as
        // they are.
        position = pos->trimmed().toLower();
        if (position == QLatin1String("none"))
            position.clear();
        else if (position != QLatin1String("1") && position != QLatin1String("2") &&
                 position != QLatin1String("3"))
            return args.Usage(QStringLiteral("The position is 1, 2, 3 or none."));
    }
    bool flag = false;
    if (flagged) {
        // Accepts yes or no in any letter case, trimmed.
        const QString f = flagged->trimmed().toLower();
        if (f != QLatin1String("yes") && f != QLatin1String("no"))
            return args.Usage(QStringLiteral("--flagged is yes or no."));
        flag = f == QLatin1String("yes");
    }
    if (!OpenCliTables(ctx, QStringLiteral("entry-edit")))
        return CliFailed;
    // The entry must be current before the edit, because EditEntry is given no id.
    if (!ShowEntry(ctx, *entryId)) {
        CliPrint(QStringLiteral("Entry %1 not found.").arg(*entryId));
        return CliFailed;
    }
    bool refused = false;
    // EditEntry passes the current entry's detail to this callback. The values start from what is
    // stored, and only the options given override them. Returning nullopt cancels the save, and
    // refused records that the cancel was this callback's doing.
    const bool saved = EditEntry(ctx, [&](const EntryDetail& d) -> std::optional<EntryEditValues> {
        EntryEditValues v = EntryEditValuesFrom(d);
        if (title)
            v.title = titleTyped;
        if (judge)
            v.judge = *judge;
        if (score)
            v.score = score->trimmed();
        if (votes)
            v.votes = votes->trimmed();
        if (pos)
            v.position = position;
        if (award) {
            // The award picker offers the award names only.
            int found = -1;
            // The first case-insensitive match wins, and the picker's own spelling is stored. For
            // example, "gold" is stored as "Gold".
            for (int i = 0; found < 0 && i < d.awardItems.size(); ++i)
                if (d.awardItems[i].compare(award->trimmed(), Qt::CaseInsensitive) == 0)
                    found = i;
            if (found < 0) {
                CliPrint(QStringLiteral("Not an award: ") + *award);
                refused = true;
                return std::nullopt;
            }
            v.award = d.awardItems[found];
        }
        if (comment)
            v.comment = *comment;
        if (flagged)
            v.flagged = flag;
        // Any verdict other than Save cancels the edit.
        if (CheckEntryEdit(ctx, d, v) != EntryEditVerdict::Save) {
            refused = true;
            return std::nullopt;
        }
        return v;
    });
    // The run fails on either an unsaved edit or a refusal.
    if (!saved || refused)
        return CliFailed;
    // The stored values are read back after saving, so the output shows what was actually written.
    PrintStoredEntry(ctx, *entryId);
    return CliOk;
}

int RunEntryDelete(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("entry-delete"), arguments);
    const std::optional<qint64> entryId = EntryIdArg(args);
    if (!args.Ok() || !entryId)
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("entry-delete")))
        return CliFailed;
    // DeleteEntry takes no id, so the entry is made current first.
    if (!ShowEntry(ctx, *entryId)) {
        CliPrint(QStringLiteral("Entry %1 not found.").arg(*entryId));
        return CliFailed;
    }
    return DeleteEntry(ctx) ? CliOk : CliFailed;
}

int RunEntriesDelete(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("entries-delete"), arguments);
    const std::optional<QDate> month = args.Month();
    // entries-delete takes no positional arguments. The month's entries come from --month.
    args.Positional(0);
    if (!args.Ok() || !month)
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("entries-delete"), {.month = *month}))
        return CliFailed;
    return DeleteMonthEntries(ctx) ? CliOk : CliFailed;
}

int RunJudgeSet(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("judge-set"), arguments);
    const std::optional<QDate> month = args.Month();
    const bool remove = args.Flag(QStringLiteral("--remove"));
    const QStringList rest = args.Positional();
    // Exactly one of NAME or --remove is required. For example, "--remove Bob", or neither, is a
    // usage error.
    if (!args.Ok() || !month || rest.size() > 1 || (remove && !rest.isEmpty()) || (!remove && rest.isEmpty()))
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("judge-set"), {.month = *month}))
        return CliFailed;
    // Removing passes an empty name. Only the Updated outcome counts as success.
    return UpdateMonthJudge(ctx, remove ? QString() : rest.first(), remove) == MonthJudgeOutcome::Updated
               ? CliOk
               : CliFailed;
}

const CliRegistrar entryEditReg{
    {QStringLiteral("entry-edit"),
     QStringLiteral("entry-edit ENTRYID [--title T] [--judge J] [--score S] [--votes V] [--pos 1|2|3|none] "
                    "[--award A] [--comment C] [--flagged yes|no]"),
     &RunEntryEdit}};
const CliRegistrar entryDeleteReg{
    {QStringLiteral("entry-delete"), QStringLiteral("entry-delete ENTRYID"), &RunEntryDelete}};
const CliRegistrar entriesDeleteReg{
    {QStringLiteral("entries-delete"), QStringLiteral("entries-delete --month YYYY-MM"), &RunEntriesDelete}};
const CliRegistrar judgeSetReg{{QStringLiteral("judge-set"),
                                QStringLiteral("judge-set --month YYYY-MM (NAME | --remove)"), &RunJudgeSet}};
} // namespace
