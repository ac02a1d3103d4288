#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class AppContext;

// Time-stamped copies of the seven table files in the work folder's "Database Backups", pruning to the
// newest 100, and the restore of a chosen backup over the current files.

// "YYYY-MM-DD  HH-NN-SS" (two spaces): the folder names sort in time order.
QString BackupFolderName(const QDateTime& at);
QString BackupsRoot(const AppContext& ctx);

struct BackupResult {
    bool ok = false;
    QString folder; // the folder written to; empty when nothing was backed up
    QString error;
};

// Copies every existing table file into a new folder named by the present time. Silent at start-up and
// shutdown; the interactive form (the "Back-up Databases" button) shows the busy state and any failure.
BackupResult BackupDatabases(AppContext& ctx, bool interactive);

// Removes the oldest backup folders so that at most `keep` remain.
void PruneBackups(AppContext& ctx, int keep = 100);

enum class RestoreOutcome { Cancelled, Refused, Failed, Restored };

// File operations of the restore, replaceable so that tests can make one of them fail.
struct RestoreFileOps {
    std::function<bool(const QString& from, const QString& to, QString& error)> copy;
    std::function<bool(const QString& path)> remove;
    static RestoreFileOps Default();
};

// "Restore Databases": asks, lets the user choose a backup folder, backs up the current files, then replaces
// them. On Restored the caller closes the application so that the next start loads the restored files.
// A journal in the work folder ("Database Restore.journal") lets the next start finish or undo a restore
// that was killed half-way.
RestoreOutcome RestoreDatabases(AppContext& ctx, const RestoreFileOps& ops = RestoreFileOps::Default());

// Start-up, before anything is loaded or backed up: a restore that was interrupted is undone (the ".bak"
// copies are put back) or, when every file had been restored, completed; ".part" leftovers are removed.
void FinishInterruptedRestore(AppContext& ctx);
