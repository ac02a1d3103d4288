#include "core/TableUpgrade.h"

TableUpgradeResult UpgradeTablesIfNeeded(AppContext&) {
    // Files written by this version need no upgrade; older layouts are handled here once supported.
    return {};
}
