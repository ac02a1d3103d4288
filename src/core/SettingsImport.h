#pragma once

#include <QStringList>

class AppContext;

// "Import Settings": after the question and the file choice, copies the importable keys of section
// "General" that exist in the chosen file into the running settings and into our own settings file, then
// shows how many were imported. Loop, remembered folders, window positions, the member fee, the club logo
// and the other sections stay as they are. Returns the number imported, or -1 when the user cancelled or
// the file could not be read.
int ImportSettings(AppContext& ctx);

// The keys of section "General" that an import copies, in its order.
QStringList SettingsImportOrder();
