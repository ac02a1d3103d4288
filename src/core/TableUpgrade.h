#pragma once

#include "core/UpgradeBackup.h"

class AppContext;

struct TableUpgradeResult {
    bool reimportCameras = false; // the members or entries upgrade renumbered or added camera fields
    bool restoreFailed = false;   // an upgrade failed and its backup could not be put back: stop
};

// Tests the four main tables, just loaded, for fields older versions lacked and adds them under the
// protection of the temporary backup; a failed upgrade puts the old files back. Called by LoadDataSets
// after the main tables are loaded.
TableUpgradeResult UpgradeTablesIfNeeded(AppContext& ctx, const UpgradeHooks& hooks = {});

// The tests: true when the loaded table lacks fields (a failing test logs and counts as false).
bool CatsDBReqUpdate(AppContext& ctx);
bool MemDBReqUpdate(AppContext& ctx);
bool EntDBReqUpdate(AppContext& ctx);

// The upgrades: each saves the upgraded table over its file and reloads it. False after a failure
// (shown and logged with its step); the caller then restores the backup.
bool UpdateCatsDB(AppContext& ctx, const UpgradeHooks& hooks = {});
bool UpdateEntDB(AppContext& ctx, const UpgradeHooks& hooks = {});
// Renumbers the members 1, 2, 3 ... in the order of their old numbers, moving every entry and
// salon-member row along with its member; rows of members that no longer exist get 0.
bool UpdateMemDB(AppContext& ctx, const UpgradeHooks& hooks = {});

// The members upgrade's name for pass `pass` (1 to 3), as its messages and log lines give it.
QString MembersPassName(int pass);
