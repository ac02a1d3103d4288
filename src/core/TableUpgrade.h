#pragma once

class AppContext;

struct TableUpgradeResult {
    bool reimportCameras = false; // the members or entries upgrade renumbered or added camera fields
};

// Tests the four main tables, just loaded, for fields older versions lacked and adds them. Called by
// LoadDataSets after the main tables are loaded.
TableUpgradeResult UpgradeTablesIfNeeded(AppContext& ctx);
