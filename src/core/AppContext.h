#pragma once

#include "core/AppState.h"
#include "core/AwardLists.h"
#include "core/Clock.h"
#include "core/ErrorLog.h"
#include "core/JudgePanel.h"
#include "core/Settings.h"
#include "core/TablePaths.h"
#include "core/Ui.h"
#include "db/Database.h"

#include <QString>

// Everything one run of the program owns: created by main() and passed by reference. There is no other
// global state.
class AppContext {
public:
    AppContext(const QString& workFolder, Ui& ui)
        : workFolder(workFolder), ui(ui), log(this->workFolder, clock),
          settings(DefaultSettings(workFolder)) {}
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    void LogError(const QString& message) const { log.LogError(message); }

    const QString workFolder; // ends with "/"
    Clock clock;
    Ui& ui;
    ErrorLog log;
    Settings settings;
    Database db;
    JudgePanel judges;
    AwardLists awards;
    AppState state;
};
