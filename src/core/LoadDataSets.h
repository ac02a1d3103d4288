#pragma once

#include <functional>

class AppContext;

// What loading needs from the rest of start-up. The defaults suit a run without settings or windows
// (arvelle-cli, tests).
struct LoadDataSetsOptions {
    // The setting "CheckEntriesAtStartup".
    bool checkEntriesAtStartup = true;
    // Closes the splash window; called before any question or message.
    std::function<void()> closeSplash;
    // Resets the seven table path settings to their defaults in the work folder and writes the settings
    // file; called on OK of the re-creation when none of the four main tables' folders exists.
    std::function<void()> resetTablePaths;
    // Applies the entry list's filter (ApplyEntryDateFilter) once the main tables are loaded.
    std::function<void()> applyEntryFilter;
    // Rebuilds the cameras table from the entries' images; called when an upgrade asks for it.
    std::function<void()> reimportCameras;
};

enum class LoadDataSetsResult {
    Ready, // the four main tables were loaded or created: save them (SaveMainTables) and go on
    Quit,  // the user chose Cancel on the re-creation question: end the program, nothing was created
};

// Loads or creates the seven tables at their paths. Readable files are always loaded and never
// replaced; a missing main table file gets an empty table, an unreadable one is first kept aside under
// DamagedFileName() and then gets an empty table (after the re-creation question). Cameras, salons and
// salon members are created and saved when missing.
LoadDataSetsResult LoadDataSets(AppContext& ctx, const LoadDataSetsOptions& options = {});

// Saves members, entries, subjects and categories to their paths (only what changed, or the whole table
// when it was created). Raises TableError.
void SaveMainTables(AppContext& ctx);
