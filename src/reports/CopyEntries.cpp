/*
 * Copies entry picture files out of the entries table: every entry of the selected month, the
 * entries the list shows, or the month's placed winners. Month and filtered copies share
 * CopyListed, which asks for a target folder, remembers it in the setting passed as a member
 * pointer, copies each listed row under its own name and shows CopyFiles' report. Winners are
 * copied one file at a time, renamed with their position, into a Winners folder worked out from
 * each picture's own folder. Month and winner copies reset the list to the month view first, so
 * the selected month decides which rows are used.
 */
#include "reports/CopyEntries.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/CompetitionMonth.h"
#include "core/ListFilters.h"
#include "core/SettingsFile.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString WithSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Every entry the list shows, as files to copy under their own names.
QList<FileToCopy> ListedFiles(const Table& entries) {
    // Each row becomes one copy: the source is DirLocation and FileName joined and then trimmed,
    // and the copy keeps the trimmed FileName.
    QList<FileToCopy> files;
    for (int row = 0; row < entries.RecordCount(); ++row) {
        const QString name = entries.GetValue(row, FieldName::FileName).AsString();
        files << FileToCopy{(entries.GetValue(row, FieldName::DirLocation).AsString() + name).trimmed(), name,
                            name.trimmed(), QString()};
    }
    return files;
}

QString ChooseTarget(AppContext& ctx, QString Settings::*remembered) {
    const QString last = ctx.settings.*remembered;
    // The dialog starts at the remembered folder while it still exists, otherwise at the work
    // folder. A blank answer means cancelled and leaves the setting unchanged.
    const QString start = !last.isEmpty() && QDir(last).exists() ? last : ctx.workFolder;
    const QString chosen = ctx.ui.ChooseFolder(QStringLiteral("Select folder to copy the entries to"), start);
    if (chosen.trimmed().isEmpty())
        return QString();
    // The folder is cleaned and given a trailing "/" before it is stored, so both the remembered
    // value and result.folder end with "/".
    const QString folder = WithSeparator(QDir::cleanPath(chosen.trimmed()));
    RememberSetting(ctx, remembered, folder);
    return folder;
}

CopyEntriesResult CopyListed(AppContext& ctx, QString Settings::*remembered) {
    CopyEntriesResult result;
    result.folder = ChooseTarget(ctx, remembered);
    if (result.folder.isEmpty()) {
        result.outcome = CopyEntriesOutcome::Cancelled;
        return result;
    }
    // The folder was remembered in ChooseTarget before this check, so a folder found missing here
    // is still offered next time.
    if (!QFileInfo(result.folder).isDir()) {
        ctx.ui.ShowError(QStringLiteral("The folder \"") + result.folder +
                         QStringLiteral("\" does not exist."));
        ctx.LogError(QStringLiteral("CopyEntries - folder not found: ") + result.folder);
        result.outcome = CopyEntriesOutcome::Refused;
        return result;
    }
    const Table& entries = ctx.db.entries;
    {
        // The busy state lives only for the copy; its scope closes before the report dialog
        // appears. The progress callback shows the running count n.
        BusyState busy(ctx.ui);
        result.copy = CopyFiles(ListedFiles(entries), result.folder, [&busy](int n) {
            busy.Progress(QStringLiteral("Copied: ") + QString::number(n));
        });
    }
    ReportCopyOutcome(ctx.ui, result.copy);
    ctx.ui.SetProgress(QStringLiteral("Count: ") + QString::number(entries.RecordCount()));
    result.outcome = CopyEntriesOutcome::Copied;
    return result;
}
} // namespace

QString WinnersFolderFor(const QString& dirLocation) {
    // Example: "C:/Club/Entries/Month/" is cleaned to "C:/Club/Entries/Month", loses "Month" and
    // then "Entries", and gives "C:/Club/Winners/". "D:/x" loses "x" but then has no "/" left to
    // cut at, so the result is empty.
    QString dir = QDir::cleanPath(dirLocation.trimmed());
    for (int i = 0; i < 2; ++i) {
        const int cut = int(dir.lastIndexOf(QLatin1Char('/')));
        if (cut < 0)
            return QString();
        dir.truncate(cut);
    }
    return dir + QStringLiteral("/Winners/");
}

CopyEntriesResult CopyMonthEntries(AppContext& ctx) {
    CopyEntriesResult result;
    Table& entries = ctx.db.entries;
    if (!entries.IsDefined())
        return result;
    // The list is reset to the selected month before the emptiness check, so rows hidden by the
    // list's other filters are copied too. An undefined table returns Nothing without any message.
    ResetToMonthView(ctx);
    if (entries.IsEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No entries to Copy - please select a month with entries."));
        return result;
    }
    if (!ctx.ui.AskYesNo(QStringLiteral("Is the selected Date: \"") +
                             MonthYearText(ctx.state.entryFilter.month) +
                             QStringLiteral("\", the correct date to be used when copying entries?"),
                         QStringLiteral("Confirm Entry Date"))) {
        result.outcome = CopyEntriesOutcome::Cancelled;
        return result;
    }
    return CopyListed(ctx, &Settings::LastCopyEntriesToDir);
}

CopyEntriesResult CopyFilteredEntries(AppContext& ctx) {
    CopyEntriesResult result;
    const Table& entries = ctx.db.entries;
    // Unlike the month copy, this uses the list's current view exactly as it stands.
    if (!entries.IsDefined() || entries.IsEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No entries to copy."));
        return result;
    }
    if (!ctx.ui.AskYesNo(
            QStringLiteral("Are you sure you want to copy all the Filtered Entries to another location?"),
            QStringLiteral("Confirm copy of filtered entries"))) {
        result.outcome = CopyEntriesOutcome::Cancelled;
        return result;
    }
    return CopyListed(ctx, &Settings::LastFilteredExportDir);
}

CopyEntriesResult CopyWinners(AppContext& ctx) {
    CopyEntriesResult result;
    Table& entries = ctx.db.entries;
    if (!entries.IsDefined())
        return result;
    TableWalk walk(entries); // the list's position comes back afterwards
    ResetToMonthView(ctx);
    if (entries.IsEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No entries found - please select a month with entries."));
        return result;
    }
    // counts[p - 1] tallies positions 1, 2 and 3; each position needs at least one entry before
    // anything is copied.
    int counts[3] = {0, 0, 0};
    struct WinnerFile {
        FileToCopy file;
        QString folder;
    };
    QList<WinnerFile> files;
    for (int row = 0; row < entries.RecordCount(); ++row) {
        const QString pos = entries.GetValue(row, FieldName::MonthPos).AsString();
        const int p = pos.trimmed().toInt();
        if (pos == QString::number(p) && p >= 1 && p <= 3)
            ++counts[p - 1];
        if (p < 1 || p > 3 || pos.trimmed() != QString::number(p))
            continue;
        const QString dir = entries.GetValue(row, FieldName::DirLocation).AsString();
        const QString name = entries.GetValue(row, FieldName::FileName).AsString();
        // Each winner gets its own target: the Winners folder derived from its DirLocation, and
        // the name "0" + position + "-" + FileName, e.g. "02-" for second place.
        files << WinnerFile{
            {(dir + name).trimmed(), name, QStringLiteral("0%1-").arg(p) + name.trimmed(), {}},
            WinnersFolderFor(dir)};
    }
    if (counts[0] == 0 || counts[1] == 0 || counts[2] == 0) {
        ctx.ui.ShowMessage(QStringLiteral("All winner positions are not captured."));
        result.outcome = CopyEntriesOutcome::Refused;
        return result;
    }
    // A total of four or more, such as two entries sharing first place, must be confirmed before
    // copying.
    if (counts[0] + counts[1] + counts[2] >= 4 &&
        !ctx.ui.AskYesNo(QStringLiteral("There are more than 3 winners for the filtered month: \"") +
                             MonthYearText(ctx.state.entryFilter.month) +
                             QStringLiteral("\". Is this correct?"),
                         QStringLiteral("Confirm Winners"))) {
        result.outcome = CopyEntriesOutcome::Cancelled;
        return result;
    }
    // The Winners folder is not made: a club without one sees every copy fail and counted.
    int failed = 0;
    {
        BusyState busy(ctx.ui);
        for (const WinnerFile& w : files) {
            // Files go one by one because each may have a different folder. A folder that is
            // missing or could not be derived is recorded as a problem line and counted as a
            // failure.
            if (w.folder.isEmpty() || !QFileInfo(w.folder).isDir()) {
                ++failed;
                result.copy.problems << QStringLiteral("• Unable to Copy file: ") + w.file.fileName +
                                            QStringLiteral(": the Winners folder \"") + w.folder +
                                            QStringLiteral("\" does not exist.");
                continue;
            }
            const CopyOutcome one = CopyFiles({w.file}, w.folder);
            result.copy.copied += one.copied;
            result.copy.problems += one.problems;
            result.copy.renamed += one.renamed;
            // failed grows by one per problem line CopyFiles reports, so the final number covers
            // those lines as well as missing folders.
            failed += int(one.problems.size());
        }
    }
    // mid(2) drops the two-character "• " lead of each problem line before it is logged.
    for (const QString& line : result.copy.problems)
        ctx.LogError(QStringLiteral("CopyWinners - ") + line.mid(2));
    // Every copy that had to take another name is told by name, whatever else went wrong.
    const QString renamed = result.copy.renamed.isEmpty()
                                ? QString()
                                : QStringLiteral("\n\n") + result.copy.renamed.join(QLatin1Char('\n'));
    if (failed == 0)
        ctx.ui.ShowMessage(QStringLiteral("Winner Entries successfully copied to Winners Directory.") +
                           renamed);
    else
        ctx.ui.ShowMessage(QString::number(failed) + QStringLiteral(" Winner Entries could not be copied.") +
                           renamed);
    // Copied is returned even when some or all copies failed; the message shown above carries the
    // count.
    result.outcome = CopyEntriesOutcome::Copied;
    return result;
}
