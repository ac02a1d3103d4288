#pragma once

class AppContext;

// Rewrites every entry's folder after the entry files were moved to another base folder; the user picks
// one moved entry. Offered by LoadDataSets when no entry file can be found.
void RelocateEntries(AppContext& ctx);
