#pragma once

#include "db/ListFilterState.h"

#include <QImage>

// Application state flags shared by the main window's operations.
struct AppState {
    bool startupComplete = false;    // the start-up timer has loaded the tables
    bool checkingForUpdates = false; // closing is refused while the update check runs

    EntryFilterState entryFilter;
    MemberFilterState memberFilter;

    QImage watermark; // the picture in the watermark box (24-bit), as LoadWatermark left it
};
