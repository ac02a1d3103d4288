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
// backup or a removal cut short and is only removed. True when the files were restored.
bool RestoreInterruptedUpgrade(AppContext& ctx, const UpgradeHooks& hooks = {});
