#pragma once

#include "core/LoadDataSets.h"

#include <QString>

#include <functional>

class AppContext;

// The table-loading part of the start-up: loads or creates the seven tables, applies their initial
// orders, saves the four main tables, and selects the current competition month. A step counter names
// where a failure happened.
struct StartupLoadingResult {
    enum class Outcome { Ready, Quit, Failed } outcome = Outcome::Ready;
    int step = 0;
    QString message;
};

struct StartupHooks {
    std::function<void(const QString&)> splashInfo;
    std::function<void()> closeSplash;
    // Rebuilds the cameras table from the entries' images when an upgrade asks for it.
    std::function<void()> reimportCameras;
};

StartupLoadingResult RunStartupLoading(AppContext& ctx, const StartupHooks& hooks);

// Resets the seven table paths to their defaults in the work folder and writes them to the settings file.
void ResetTablePathsToDefaults(AppContext& ctx);
