#pragma once

#include <QString>

#include <functional>

class AppContext;

// The temporary backup that protects an upgrade of older table files: copies of the members, entries,
// categories, salon-members and cameras files in the work folder's "TempDBBackup". The copies of the
// three main tables are made last, so that when all three are there every copy is complete.

struct UpgradeHooks {
    // Called with each step number reached; a test makes a step fail by raising from it.
    std::function<void(int step)> step;
    // Closes the splash window; called before any message.
    std::function<void()> closeSplash;
};

QString TempDBBackupFolder(const AppContext& ctx);

// The copies of members, entries and categories are all there.
bool TempDBBackupComplete(const AppContext& ctx);

// Makes the backup; false when none of the five files exists or a copy failed ("Temp Database Backup
// failed: " + message is logged then, and the partial backup removed).
bool MakeTempDBBackup(AppContext& ctx);

// Copies the backup over the live files (each replaced whole, a journal beside it removed first), reloads
// members, entries and categories when `reload`, and removes the backup. False after a failure (shown and
// logged with its step).
bool RestoreDBs(AppContext& ctx, bool reload, const UpgradeHooks& hooks = {});

// Removes the backup. False after a failure (shown and logged with its step).
bool DBBackupDel(AppContext& ctx, const UpgradeHooks& hooks = {});

// Start-up, before the main tables are loaded: a complete backup means an upgrade was cut short (power
// cut, kill), so its copies go back before anything reads the half-upgraded files; an incomplete one is a
// backup or a removal cut short and is only removed. A restore that fails (a full disk) keeps the backup
// whole and says what to free: the start must then stop, as upgrading the half-upgraded files again would
// detach the rows from their members.
enum class InterruptedUpgrade { None, Restored, RestoreFailed };
InterruptedUpgrade RestoreInterruptedUpgrade(AppContext& ctx, const UpgradeHooks& hooks = {});

// The message of a restore that failed: how much room the copies need and what is free where they go.
QString RestoreRoomText(const AppContext& ctx);
