/*
 * Keeps copies of the table files in the work folder's TempDBBackup so that an interrupted upgrade
 * can be undone. MakeTempDBBackup copies the live files in kBackupOrder, and the presence of all
 * three main copies (TempDBBackupComplete) is the mark of a finished backup. RestoreDBs puts the
 * copies back and removes the folder; DBBackupDel deletes the copies, members first, then the
 * folder. RestoreInterruptedUpgrade uses that mark at start-up to choose between restoring and
 * removing. The steps are announced through Reach, and any failure goes through Report, which logs
 * it, closes the splash and shows it.
 */
#include "core/UpgradeBackup.h"

#include "core/AppContext.h"
#include "core/WholeFileWrite.h"
#include "db/TableError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace {
// Salon members and cameras first: the main three, copied last, mark the backup complete.
constexpr TableId kBackupOrder[] = {TableId::SalonMembers, TableId::Cameras, TableId::Members,
                                    TableId::Entries, TableId::Categories};
// The copies whose presence marks a complete backup, in the order RestoreDBs puts them back.
constexpr TableId kMainThree[] = {TableId::Members, TableId::Entries, TableId::Categories};

// The copy keeps the live file's name inside the backup folder; the folder text ends with "/", so
// the name is simply appended.
QString CopyPath(const AppContext& ctx, TableId id) {
    return TempDBBackupFolder(ctx) + QFileInfo(TablePath(ctx, id)).fileName();
}

// The step is recorded before the hook runs, so when the hook throws, Report names the step that
// failed.
void Reach(const UpgradeHooks& hooks, int& step, int n) {
    step = n;
    if (hooks.step)
        hooks.step(n);
}

// For example, op "RestoreDBs" at step 449 logs "RestoreDBs Error occured - Step: 449: " followed
// by the message. The splash is closed before the message is shown.
void Report(AppContext& ctx, const UpgradeHooks& hooks, const QString& op, int step, const QString& message) {
    ctx.LogError(op + QStringLiteral(" Error occured - Step: ") + QString::number(step) +
                 QStringLiteral(": ") + message);
    if (hooks.closeSplash)
        hooks.closeSplash();
    ctx.ui.ShowError(QStringLiteral("Error occured - ") + op + QStringLiteral(" - Step: ") +
                     QString::number(step) + QStringLiteral(": ") + message);
}

// A TableError gives its own message; any other exception's what() is decoded as local 8-bit text.
QString ErrorText(const std::exception& e) {
    if (const auto* t = dynamic_cast<const TableError*>(&e))
        return t->Message();
    return QString::fromLocal8Bit(e.what());
}

// Puts a copy in place of a live table file. A journal beside the live file belongs to the half-saved
// file being replaced: left there, SQLite would replay it into the restored one.
void PutBack(const QString& copy, const QString& live) {
    QFile::remove(live + QStringLiteral("-journal"));
    QString error;
    // CopyWholeFile leaves the live file as it was when the copy fails; the TableError thrown here
    // is caught by the caller's catch and reported.
    if (!CopyWholeFile(copy, live, &error))
        throw TableError(QStringLiteral("Unable to restore ") + live + QStringLiteral(": ") + error);
}

// A folder that is already gone is no error; only a removal that fails throws.
void RemoveFolder(const AppContext& ctx) {
    QDir folder(TempDBBackupFolder(ctx));
    if (folder.exists() && !folder.removeRecursively())
        throw TableError(QStringLiteral("Unable to remove ") + folder.path());
}
} // namespace

QString TempDBBackupFolder(const AppContext& ctx) {
    return ctx.workFolder + QStringLiteral("TempDBBackup/");
}

// The main three are copied last, so finding all three means every earlier copy in kBackupOrder
// also finished.
bool TempDBBackupComplete(const AppContext& ctx) {
    for (TableId id : kMainThree) {
        if (!QFileInfo(CopyPath(ctx, id)).isFile())
            return false;
    }
    return true;
}

// `error` holds the first failure and is the success test at the end; `any` records whether at
// least one live file existed. Live files that are missing are skipped. Example: only Members and
// Entries exist, so `any` is true but the Categories copy is absent, and the backup fails with
// "must all exist".
bool MakeTempDBBackup(AppContext& ctx) {
    QString error;
    bool any = false;
    const QString folder = TempDBBackupFolder(ctx);
    // A leftover of an earlier run never counts as part of this backup.
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("Unable to create ") + folder;
    } else {
        for (TableId id : kBackupOrder) {
            const QString live = TablePath(ctx, id);
            if (!QFileInfo(live).isFile())
                continue;
            any = true;
            // The loop stops at the first failed copy, with `error` still set.
            if (!CopyWholeFile(live, CopyPath(ctx, id), &error))
                break;
            // Keeps `error` empty after each successful copy, because an empty `error` is what
            // counts as success below.
            error.clear();
        }
        if (error.isEmpty() && !any)
            error = QStringLiteral("No database files found");
        else if (error.isEmpty() && !TempDBBackupComplete(ctx))
            error = QStringLiteral("The Members, Entries and Categories files must all exist");
    }
    if (error.isEmpty())
        return true;
    ctx.LogError(QStringLiteral("Temp Database Backup failed: ") + error);
    // A partial backup is removed so that it is never taken for a complete one at the next start.
    QDir(folder).removeRecursively();
    return false;
}

// The steps run 447 (check), 448–450 (main three), 451–452 (salon members, cameras), 453 (reload)
// and 454 (remove folder).
bool RestoreDBs(AppContext& ctx, bool reload, const UpgradeHooks& hooks) {
    int step = 0;
    try {
        Reach(hooks, step, 447);
        // An incomplete backup returns false without a report and touches no live file.
        if (!TempDBBackupComplete(ctx))
            return false;
        int n = 448;
        for (TableId id : kMainThree) {
            Reach(hooks, step, n++);
            PutBack(CopyPath(ctx, id), TablePath(ctx, id));
        }
        // These copies exist only when their live files existed at backup time, so a missing copy
        // is skipped.
        for (TableId id : {TableId::SalonMembers, TableId::Cameras}) {
            Reach(hooks, step, n++);
            if (QFileInfo(CopyPath(ctx, id)).isFile())
                PutBack(CopyPath(ctx, id), TablePath(ctx, id));
        }
        Reach(hooks, step, 453);
        if (reload) {
            for (TableId id : kMainThree)
                ctx.db.Get(id).Load(TablePath(ctx, id));
        }
        Reach(hooks, step, 454);
        // The folder goes last, so a failure at any earlier step leaves the backup whole for the
        // next start.
        RemoveFolder(ctx);
        return true;
    } catch (const std::exception& e) {
        Report(ctx, hooks, QStringLiteral("RestoreDBs"), step, ErrorText(e));
        return false;
    }
}

// Step 465 deletes the copies and 466 removes the folder; copies that are already missing are
// skipped.
bool DBBackupDel(AppContext& ctx, const UpgradeHooks& hooks) {
    int step = 0;
    try {
        Reach(hooks, step, 465);
        // Members first: from then on the backup no longer counts as complete.
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Categories, TableId::SalonMembers,
                           TableId::Cameras}) {
            const QString copy = CopyPath(ctx, id);
            if (QFileInfo::exists(copy) && !QFile::remove(copy))
                throw TableError(QStringLiteral("Unable to delete ") + copy);
        }
        Reach(hooks, step, 466);
        RemoveFolder(ctx);
        return true;
    } catch (const std::exception& e) {
        Report(ctx, hooks, QStringLiteral("DBBackupDel"), step, ErrorText(e));
        return false;
    }
}

// No folder means there is nothing to do. An incomplete folder is only deleted and returns None
// even when that deletion fails, since DBBackupDel has already reported it. A complete one is
// restored.
InterruptedUpgrade RestoreInterruptedUpgrade(AppContext& ctx, const UpgradeHooks& hooks) {
    if (!QFileInfo(TempDBBackupFolder(ctx)).isDir())
        return InterruptedUpgrade::None;
    if (!TempDBBackupComplete(ctx)) {
        DBBackupDel(ctx, hooks);
        return InterruptedUpgrade::None;
    }
    ctx.LogError(QStringLiteral("RestoreDBs - An upgrade of the database files was interrupted: the files "
                                "are restored from ") +
                 TempDBBackupFolder(ctx));
    // `reload` is false because the main tables are not loaded yet at this point. When the restore
    // fails, RestoreDBs has already reported its step; the message about room follows it.
    if (RestoreDBs(ctx, false, hooks))
        return InterruptedUpgrade::Restored;
    const QString text = RestoreRoomText(ctx);
    ctx.LogError(QStringLiteral("RestoreDBs - ") + text);
    if (hooks.closeSplash)
        hooks.closeSplash();
    ctx.ui.ShowError(text);
    return InterruptedUpgrade::RestoreFailed;
}

// Adds up the sizes of the copies that exist and reads the free space on the disk of the Members
// file's folder, both rounded up to whole KB: 1025 bytes gives (1025+1023)/1024 = 2 KB. The free
// space is clamped at 0, so a negative value from QStorageInfo never shows.
QString RestoreRoomText(const AppContext& ctx) {
    qint64 needed = 0;
    for (TableId id : kBackupOrder) {
        const QFileInfo copy(CopyPath(ctx, id));
        if (copy.isFile())
            needed += copy.size();
    }
    const QString folder = QFileInfo(TablePath(ctx, TableId::Members)).absolutePath();
    const QStorageInfo disk(folder);
    const auto kb = [](qint64 bytes) { return QString::number((bytes + 1023) / 1024); };
    return QStringLiteral(
               "The database files of an interrupted upgrade could not be put back. Free at least ") +
           kb(needed) + QStringLiteral(" KB on the disk of \"") + folder + QStringLiteral("\" (") +
           kb(std::max<qint64>(disk.bytesAvailable(), 0)) +
           QStringLiteral(" KB free now) and start again. The backup in \"") + TempDBBackupFolder(ctx) +
           QStringLiteral("\" is kept whole; nothing was upgraded - the application will now close.");
}
