/*
 * Copies the table files into time-stamped backup folders, prunes old backups, and restores a
 * chosen backup over the current files. A restore first checks every source and destination, then
 * makes an ordinary backup and ".bak" copies. It then writes a journal whose first line tells a
 * later start either to put the ".bak" copies back or to keep the restored files.
 * FinishInterruptedRestore reads that journal at start-up. The restore's copy and remove steps
 * come from RestoreFileOps, and by default they copy through CopyChecked.
 */
#include "core/DatabaseBackup.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "db/TableFileCopy.h"
#include "db/TableFileKind.h"
#include "db/TablePaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {
const QString kAppTitle = QStringLiteral("Arvelle");

// One path per table, in kAllTables order. RestoreDatabases pairs current, sources and baks by
// this index.
QStringList CurrentTablePaths(const AppContext& ctx) {
    QStringList paths;
    for (TableId id : kAllTables)
        paths << TablePath(ctx, id);
    return paths;
}

// Copies a file, replacing any file at the target, and checks that every byte arrived.
bool CopyChecked(const QString& from, const QString& to, QString& error) {
    QFile src(from);
    if (!src.open(QIODevice::ReadOnly)) {
        error = src.errorString();
        return false;
    }
    // Writing into a ".part" sibling and renaming it afterwards means the target never holds a
    // half copy. A stale ".part" from a killed run is removed first.
    const QString temp = to + QStringLiteral(".part");
    QFile::remove(temp);
    QFile dst(temp);
    if (!dst.open(QIODevice::WriteOnly)) {
        error = dst.errorString();
        return false;
    }
    qint64 total = 0;
    QByteArray buffer;
    while (true) {
        // Reads in 1 MiB chunks. An empty read means either end of file or a read error, and the
        // two are told apart after the loop.
        buffer = src.read(1 << 20);
        if (buffer.isEmpty())
            break;
        if (dst.write(buffer) != buffer.size()) {
            error = dst.errorString();
            dst.close();
            QFile::remove(temp);
            return false;
        }
        total += buffer.size();
    }
    const bool readFailed = src.error() != QFileDevice::NoError;
    dst.close();
    // The byte total must equal the source's size, so a short read counts as an incomplete copy.
    if (readFailed || total != src.size() || dst.error() != QFileDevice::NoError) {
        error = readFailed ? src.errorString() : QStringLiteral("incomplete copy");
        QFile::remove(temp);
        return false;
    }
    // The old target is removed first because QFile::rename does not overwrite an existing file.
    // Between the two steps, only the ".part" copy holds the data.
    if (QFile::exists(to) && !QFile::remove(to)) {
        error = QStringLiteral("cannot replace ") + to;
        QFile::remove(temp);
        return false;
    }
    if (!QFile::rename(temp, to)) {
        error = QStringLiteral("cannot rename ") + temp;
        QFile::remove(temp);
        return false;
    }
    return true;
}

// The restore's own journal in the work folder: its state, then one line per table file: the current
// path, a tab and its ".bak" copy (empty when there was no current file).
const QString kUndo = QStringLiteral("put back the .bak copies");
const QString kDone = QStringLiteral("restored");

QString RestoreJournalPath(const AppContext& ctx) {
    return ctx.workFolder + QStringLiteral("Database Restore.journal");
}

// QSaveFile replaces the journal only on commit(), so a kill while writing leaves the earlier
// journal or none. baks must have as many items as current, since baks[i] is written beside
// current[i].
bool WriteRestoreJournal(const AppContext& ctx, const QString& state, const QStringList& current,
                         const QStringList& baks, QString& error) {
    QSaveFile file(RestoreJournalPath(ctx));
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // The result is a state line such as "restored", then one "path<TAB>path.bak" line per table.
    // The second column is empty for a table that had no file.
    QByteArray text = state.toUtf8() + '\n';
    for (int i = 0; i < current.size(); ++i)
        text += current[i].toUtf8() + '\t' + baks[i].toUtf8() + '\n';
    if (file.write(text) != text.size() || !file.flush() || !file.commit()) {
        error = QStringLiteral("Unable to write ") + RestoreJournalPath(ctx) + QStringLiteral(": ") +
                file.errorString();
        return false;
    }
    return true;
}
} // namespace

RestoreFileOps RestoreFileOps::Default() {
    RestoreFileOps ops;
    ops.copy = &CopyChecked;
    ops.remove = [](const QString& path) { return QFile::remove(path); };
    return ops;
}

QString BackupFolderName(const QDateTime& at) {
    return at.toString(QStringLiteral("yyyy-MM-dd  HH-mm-ss"));
}

QString BackupsRoot(const AppContext& ctx) {
    return ctx.workFolder + QStringLiteral("Database Backups");
}

namespace {
// A new folder for this backup: never one that exists, so that two backups in one second (a backup and
// the one a restore makes first) each keep their own files. "-2", "-3", ... follow the time when needed.
QString ClaimBackupFolder(const QString& root, const QString& name, QString& error) {
    QDir dir(root);
    // Tries name, then name-2, up to name-999.
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? name : name + QStringLiteral("-%1").arg(n);
        if (dir.exists(candidate))
            continue;
        if (dir.mkdir(candidate))
            return dir.filePath(candidate);
        // A failed mkdir of a name that still does not exist is a real error. If the name exists
        // by then, the loop moves on to the next number.
        if (!dir.exists(candidate)) {
            error = QStringLiteral("cannot create folder ") + dir.filePath(candidate);
            return {};
        }
    }
    // Reached when all 999 names are taken.
    error = QStringLiteral("cannot create folder ") + dir.filePath(name);
    return {};
}
} // namespace

// The busy state is shown only in the interactive form. It is reset before any error is shown.
BackupResult BackupDatabases(AppContext& ctx, bool interactive) {
    BackupResult result;
    std::optional<BusyState> busy;
    if (interactive)
        busy.emplace(ctx.ui);
    const QString root = BackupsRoot(ctx);
    QDir().mkpath(root);

    // Only table files are copied: a path setting naming a device or a document is no table.
    QStringList existing;
    for (const QString& p : CurrentTablePaths(ctx)) {
        // A kind other than the three named here is passed over without a log line.
        const TablePathKind kind = ClassifyTablePath(p);
        if (kind == TablePathKind::TableFile)
            existing << p;
        else if (kind == TablePathKind::OtherFile || kind == TablePathKind::NotAFile)
            ctx.LogError(QStringLiteral("Database Backup - ") + p +
                         QStringLiteral(" is not a database file and was not backed up."));
    }
    // With no table file to copy, the backup succeeds with an empty folder field, and no backup
    // folder is made.
    if (existing.isEmpty()) {
        result.ok = true;
        return result;
    }

    QString error;
    // ClaimBackupFolder signals failure with an empty path and a set error. The copies are then
    // skipped and the failure branch reports it.
    const QString folder = ClaimBackupFolder(root, BackupFolderName(ctx.clock.Now()), error);
    if (!folder.isEmpty()) {
        for (const QString& p : existing) {
            const QString target = folder + QLatin1Char('/') + QFileInfo(p).fileName();
            // The first failed copy stops the loop. Its error is prefixed with that file's name.
            if (!CopyTableFile(p, target, error)) {
                error = QFileInfo(p).fileName() + QStringLiteral(": ") + error;
                break;
            }
        }
        // A failed backup leaves no folder behind: a half backup would count towards the ones kept. The
        // folder is always a new one of this backup's own.
        if (!error.isEmpty())
            QDir(folder).removeRecursively();
    }
    busy.reset();
    if (!error.isEmpty()) {
        result.error = QStringLiteral("Database Backup failed: ") + error;
        ctx.LogError(result.error);
        if (interactive)
            ctx.ui.ShowError(result.error);
        return result;
    }
    result.ok = true;
    result.folder = folder;
    return result;
}

// Lists every folder under the backups root, nested ones included. When there are more than keep,
// it removes the oldest ones.
void PruneBackups(AppContext& ctx, int keep) {
    const QString root = BackupsRoot(ctx);
    QStringList folders;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << it.next();
    if (folders.size() <= keep)
        return;
    // Ascending path order puts older time stamps first, so mid keeps the oldest size - keep
    // folders for removal. Keeping 100 of 103 folders removes 3.
    std::sort(folders.begin(), folders.end());
    folders = folders.mid(0, folders.size() - keep);
    QStringList failures;
    // Deepest first, so that nested folders empty out before their parents are removed.
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a > b; });
    for (const QString& folder : folders) {
        QDir dir(folder);
        // Only ".cds" files are deleted, and rmdir is tried only on an emptied folder. A folder
        // holding anything else, or a parent whose child remains, therefore stays.
        for (const QString& f : dir.entryList({QStringLiteral("*.cds")}, QDir::Files))
            if (!dir.remove(f))
                failures << folder + QLatin1Char('/') + f;
        if (dir.isEmpty())
            QDir().rmdir(folder);
    }
    if (!failures.isEmpty())
        ctx.LogError(QStringLiteral("Database Backup failed: cannot delete ") +
                     failures.join(QStringLiteral(", ")));
}

RestoreOutcome RestoreDatabases(AppContext& ctx, const RestoreFileOps& ops) {
    const QString question =
        QStringLiteral(
            "A backup of the current database files will be made, thereafter the current database files "
            "will be deleted and if the deletion process succeeded the selected database files will be "
            "restored.") +
        QLatin1Char('\r') + kAppTitle +
        QStringLiteral(
            " will then close and needs to be re-opened in order to use the restored database files.  "
            "Do you want to select the database files to be restored and continue with the process?");
    // No is the default button, so the restore goes ahead only on an explicit Yes.
    if (!ctx.ui.AskYesNo(question, QStringLiteral("Confirm Database Restore"), MsgButton::No))
        return RestoreOutcome::Cancelled;

    // Creates the backups root so that the folder chooser can open there even before any backup
    // exists.
    QDir().mkpath(BackupsRoot(ctx));
    const QString chosen =
        ctx.ui.ChooseFolder(QStringLiteral("Select the backup folder to restore"), BackupsRoot(ctx));
    if (chosen.isEmpty())
        return RestoreOutcome::Cancelled;

    const QStringList current = CurrentTablePaths(ctx);
    QStringList sources;
    // Each table file is looked for under the same file name in the chosen folder. One missing
    // file refuses the whole restore before anything is changed.
    for (const QString& p : current) {
        const QString src = QDir(chosen).filePath(QFileInfo(p).fileName());
        if (!QFileInfo(src).isFile()) {
            ctx.ui.ShowMessage(QStringLiteral(
                "One or more of the selected database files are missing. No Restore was done."));
            return RestoreOutcome::Refused;
        }
        sources << src;
    }
    // Nothing is replaced by a damaged copy, and nothing but a table file is replaced.
    for (const QString& src : sources) {
        QString error;
        if (ClassifyTablePath(src) != TablePathKind::TableFile || !CheckTableFileIntegrity(src, error)) {
            ctx.LogError(QStringLiteral("RestoreDatabases - ") + src + QStringLiteral(" is damaged: ") +
                         error);
            ctx.ui.ShowMessage(QStringLiteral("The selected database file ") + src +
                               QStringLiteral(" is damaged. No Restore was done."));
            return RestoreOutcome::Refused;
        }
    }
    // Every destination is checked before any file is touched. The reason for a refusal is both
    // logged and shown.
    for (const QString& p : current) {
        QString why;
        if (!MayWriteTableFile(p, why)) {
            ctx.LogError(QStringLiteral("RestoreDatabases - ") + why);
            ctx.ui.ShowMessage(why + QStringLiteral(" No Restore was done."));
            return RestoreOutcome::Refused;
        }
    }

    // Keep tonight's files whatever happens next: an ordinary backup first (it also rolls back any journal
    // a crash left), then ".bak" copies beside them.
    const BackupResult backup = BackupDatabases(ctx, false);
    // If this backup fails, no file has been changed yet, so the restore stops here.
    if (!backup.ok) {
        ctx.ui.ShowError(backup.error + QStringLiteral(" - No Restore was done."));
        return RestoreOutcome::Failed;
    }
    QStringList baks;
    for (const QString& p : current) {
        const QString bak = p + QStringLiteral(".bak");
        QString error;
        // No current file, no copy: a ".bak" left by an earlier failed restore must not be put back.
        if (!QFileInfo(p).isFile()) {
            baks << QString();
            continue;
        }
        // On a failed copy, the ".bak" files made so far are removed. Empty entries stand for
        // tables without a file and are skipped.
        if (!ops.copy(p, bak, error)) {
            ctx.LogError(QStringLiteral("RestoreDatabases - Unable to copy ") + p + QStringLiteral(": ") +
                         error);
            ctx.ui.ShowError(QStringLiteral(
                "A copy of the current database files could not be made. No Restore was done."));
            for (const QString& b : baks)
                if (!b.isEmpty())
                    QFile::remove(b);
            return RestoreOutcome::Failed;
        }
        baks << bak;
    }

    // From here until the journal is gone, a start after a kill puts the ".bak" copies back.
    QString journalError;
    // The journal records the undo state and the pairs before the first current file is deleted.
    if (!WriteRestoreJournal(ctx, kUndo, current, baks, journalError)) {
        ctx.LogError(QStringLiteral("RestoreDatabases - ") + journalError);
        ctx.ui.ShowError(
            QStringLiteral("A copy of the current database files could not be made. No Restore was done."));
        for (const QString& b : baks)
            if (!b.isEmpty())
                QFile::remove(b);
        return RestoreOutcome::Failed;
    }

    // Returns each table to its state before the restore. A table that had no file loses whatever
    // is now at its path. Each other table gets its ".bak" copied back after a stale "-journal"
    // sidecar is removed, and the ".bak" itself stays. A failed copy is only logged. The restore
    // journal is removed at the end.
    auto putBack = [&]() {
        for (int i = 0; i < current.size(); ++i) {
            if (baks[i].isEmpty()) {
                RemoveTableFile(current[i]);
                continue;
            }
            QString error;
            QFile::remove(current[i] + QStringLiteral("-journal"));
            if (!CopyChecked(baks[i], current[i], error))
                ctx.LogError(QStringLiteral("RestoreDatabases - Unable to put back ") + current[i] +
                             QStringLiteral(": ") + error);
        }
        QFile::remove(RestoreJournalPath(ctx));
    };

    // A path with no file counts as deleted. If any removal fails, nothing is copied, and putBack
    // restores the files already removed.
    bool allDeleted = true;
    for (const QString& p : current) {
        if (QFileInfo::exists(p) && !ops.remove(p))
            allDeleted = false;
        else
            QFile::remove(p + QStringLiteral("-journal")); // it belongs to the file just removed
    }
    if (!allDeleted) {
        putBack();
        ctx.LogError(
            QStringLiteral("RestoreDatabases - Not all the current database files could be deleted."));
        ctx.ui.ShowMessage(QStringLiteral("Not all the current database files could be deleted."));
        return RestoreOutcome::Failed;
    }

    std::optional<BusyState> busy(std::in_place, ctx.ui);
    // Each copy is checked for integrity at its destination. On the first failure, every current
    // file is removed, including those already restored, before putBack restores the earlier set.
    // No mix of old and new files is left.
    for (int i = 0; i < current.size(); ++i) {
        QString error;
        bool copied = ops.copy(sources[i], current[i], error);
        if (copied && !CheckTableFileIntegrity(current[i], error))
            copied = false;
        if (!copied) {
            for (const QString& p : current)
                RemoveTableFile(p);
            putBack();
            busy.reset();
            const QString text =
                QStringLiteral("The database files could not be restored - the current files were put back.");
            ctx.LogError(QStringLiteral("RestoreDatabases - ") + text + QStringLiteral(" File: ") +
                         sources[i] + QStringLiteral(" - ") + error);
            ctx.ui.ShowError(text);
            return RestoreOutcome::Failed;
        }
    }
    // Every restored file is in place and whole: from now on a start after a kill keeps them.
    if (!WriteRestoreJournal(ctx, kDone, current, baks, journalError))
        ctx.LogError(QStringLiteral("RestoreDatabases - ") + journalError);
    // With the journal in the "restored" state, a kill during this clean-up only makes the next
    // start delete the remaining ".bak" copies.
    for (const QString& b : baks)
        if (!b.isEmpty())
            QFile::remove(b);
    QFile::remove(RestoreJournalPath(ctx));
    busy.reset();
    ctx.ui.ShowMessage(
        QStringLiteral("All database files were restored. ") + kAppTitle +
        QStringLiteral(" will now close.  Please re-open in order to use the restored database files."));
    return RestoreOutcome::Restored;
}

void FinishInterruptedRestore(AppContext& ctx) {
    // Copies cut short by a kill never became table files.
    for (const QString& p : CurrentTablePaths(ctx))
        for (const QString& part : {p + QStringLiteral(".part"), p + QStringLiteral(".bak.part")})
            if (QFileInfo(part).isFile() && !QFileInfo(part).isSymLink()) {
                // A leftover's own "-journal" sidecar is removed together with it. A symbolic link
                // with a leftover's name is left alone.
                QFile::remove(part);
                QFile::remove(part + QStringLiteral("-journal"));
            }
    const QString path = RestoreJournalPath(ctx);
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        ctx.LogError(QStringLiteral("FinishInterruptedRestore - Unable to read ") + path +
                     QStringLiteral(": ") + file.errorString());
        return;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    file.close();
    if (lines.isEmpty() || (lines.first() != kUndo && lines.first() != kDone)) {
        // Never written completely: the restore had not yet touched the current files.
        QFile::remove(path);
        return;
    }
    const bool undo = lines.first() == kUndo;
    QStringList failures;
    // A line without exactly one tab, or without a current path, is skipped.
    for (const QString& line : lines.mid(1)) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() != 2 || parts[0].isEmpty())
            continue;
        const QString current = parts[0];
        const QString bak = parts[1];
        QFile::remove(current + QStringLiteral(".part"));
        QFile::remove(current + QStringLiteral(".part-journal"));
        // "restored" state: the restored files stay, and only the leftover ".bak" copies are
        // deleted.
        if (!undo) {
            if (!bak.isEmpty())
                QFile::remove(bak);
            continue;
        }
        // Undo for a table that had no file before: whatever is now at its path is removed.
        if (bak.isEmpty()) {
            if (!RemoveTableFile(current))
                failures << current;
            continue;
        }
        if (!QFileInfo::exists(bak)) {
            // Already put back by an earlier start that was itself interrupted.
            continue;
        }
        QFile::remove(current + QStringLiteral("-journal"));
        std::error_code ec;
        // Moves the ".bak" rather than copying it, so a line that was already put back finds no
        // ".bak" on the next try. With an error_code, std::filesystem::rename replaces an existing
        // file and reports failure in ec instead of throwing.
        std::filesystem::rename(std::filesystem::path(bak.toStdU16String()),
                                std::filesystem::path(current.toStdU16String()), ec);
        if (ec)
            failures << current;
    }
    if (!failures.isEmpty()) {
        // The journal stays, so that the next start tries again.
        ctx.LogError(QStringLiteral("FinishInterruptedRestore - Unable to put back ") +
                     failures.join(QStringLiteral(", ")));
        return;
    }
    // The journal goes only when every line succeeded. The outcome is recorded through LogError in
    // both cases.
    QFile::remove(path);
    ctx.LogError(undo
                     ? QStringLiteral("FinishInterruptedRestore - A restore was interrupted: the database "
                                      "files in use before it were put back.")
                     : QStringLiteral("FinishInterruptedRestore - A restore was interrupted after every file "
                                      "was restored: it was completed."));
}
