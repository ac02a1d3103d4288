#include "core/DatabaseBackup.h"

#include "core/AppContext.h"
#include "db/TablePaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString kAppTitle = QStringLiteral("Arvelle");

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
    if (readFailed || total != src.size() || dst.error() != QFileDevice::NoError) {
        error = readFailed ? src.errorString() : QStringLiteral("incomplete copy");
        QFile::remove(temp);
        return false;
    }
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

BackupResult BackupDatabases(AppContext& ctx, bool interactive) {
    BackupResult result;
    if (interactive)
        ctx.ui.SetBusy(true);
    const QString root = BackupsRoot(ctx);
    QDir().mkpath(root);

    QStringList existing;
    for (const QString& p : CurrentTablePaths(ctx))
        if (QFileInfo(p).isFile())
            existing << p;
    if (existing.isEmpty()) {
        result.ok = true;
        if (interactive)
            ctx.ui.SetBusy(false);
        return result;
    }

    const QString folder = root + QLatin1Char('/') + BackupFolderName(ctx.clock.Now());
    QString error;
    const bool folderIsNew = !QFileInfo::exists(folder);
    QStringList written;
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create folder ") + folder;
    } else {
        for (const QString& p : existing) {
            const QString target = folder + QLatin1Char('/') + QFileInfo(p).fileName();
            if (!CopyChecked(p, target, error)) {
                error = QFileInfo(p).fileName() + QStringLiteral(": ") + error;
                break;
            }
            written << target;
        }
    }
    // A failed backup leaves no folder behind: a half backup would count towards the ones kept.
    if (!error.isEmpty() && folderIsNew) {
        for (const QString& w : written)
            QFile::remove(w);
        QDir().rmdir(folder);
    }
    if (interactive)
        ctx.ui.SetBusy(false);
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

void PruneBackups(AppContext& ctx, int keep) {
    const QString root = BackupsRoot(ctx);
    QStringList folders;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << it.next();
    if (folders.size() <= keep)
        return;
    std::sort(folders.begin(), folders.end());
    folders = folders.mid(0, folders.size() - keep);
    QStringList failures;
    // Deepest first, so that nested folders empty out before their parents are removed.
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a > b; });
    for (const QString& folder : folders) {
        QDir dir(folder);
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
    if (!ctx.ui.AskYesNo(question, QStringLiteral("Confirm Database Restore"), MsgButton::No))
        return RestoreOutcome::Cancelled;

    QDir().mkpath(BackupsRoot(ctx));
    const QString chosen =
        ctx.ui.ChooseFolder(QStringLiteral("Select the backup folder to restore"), BackupsRoot(ctx));
    if (chosen.isEmpty())
        return RestoreOutcome::Cancelled;

    const QStringList current = CurrentTablePaths(ctx);
    QStringList sources;
    for (const QString& p : current) {
        const QString src = QDir(chosen).filePath(QFileInfo(p).fileName());
        if (!QFileInfo(src).isFile()) {
            ctx.ui.ShowMessage(QStringLiteral(
                "One or more of the selected database files are missing. No Restore was done."));
            return RestoreOutcome::Refused;
        }
        sources << src;
    }

    // Keep tonight's files whatever happens next: an ordinary backup first, then ".bak" copies beside them.
    const BackupResult backup = BackupDatabases(ctx, false);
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
        if (!ops.copy(p, bak, error)) {
            ctx.LogError(QStringLiteral("RestoreDatabases - Unable to copy ") + p + QStringLiteral(": ") +
                         error);
            ctx.ui.ShowError(QStringLiteral(
                "A copy of the current database files could not be made. No Restore was done."));
            for (const QString& b : baks)
                QFile::remove(b);
            return RestoreOutcome::Failed;
        }
        baks << bak;
    }

    auto putBack = [&]() {
        for (int i = 0; i < current.size(); ++i) {
            if (baks[i].isEmpty())
                continue;
            QString error;
            if (!CopyChecked(baks[i], current[i], error))
                ctx.LogError(QStringLiteral("RestoreDatabases - Unable to put back ") + current[i] +
                             QStringLiteral(": ") + error);
        }
    };

    bool allDeleted = true;
    for (const QString& p : current)
        if (QFileInfo::exists(p) && !ops.remove(p))
            allDeleted = false;
    if (!allDeleted) {
        putBack();
        ctx.LogError(
            QStringLiteral("RestoreDatabases - Not all the current database files could be deleted."));
        ctx.ui.ShowMessage(QStringLiteral("Not all the current database files could be deleted."));
        return RestoreOutcome::Failed;
    }

    ctx.ui.SetBusy(true);
    for (int i = 0; i < current.size(); ++i) {
        QString error;
        if (!ops.copy(sources[i], current[i], error)) {
            for (const QString& p : current)
                QFile::remove(p);
            putBack();
            ctx.ui.SetBusy(false);
            const QString text =
                QStringLiteral("The database files could not be restored - the current files were put back.");
            ctx.LogError(QStringLiteral("RestoreDatabases - ") + text + QStringLiteral(" File: ") +
                         sources[i] + QStringLiteral(" - ") + error);
            ctx.ui.ShowError(text);
            return RestoreOutcome::Failed;
        }
    }
    for (const QString& b : baks)
        if (!b.isEmpty())
            QFile::remove(b);
    ctx.ui.SetBusy(false);
    ctx.ui.ShowMessage(
        QStringLiteral("All database files were restored. ") + kAppTitle +
        QStringLiteral(" will now close.  Please re-open in order to use the restored database files."));
    return RestoreOutcome::Restored;
}
