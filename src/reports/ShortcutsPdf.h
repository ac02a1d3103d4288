#pragma once

#include <QString>

class AppContext;

// The key reference document ("Create Shortcuts PDF"), written whole to path (an older file is replaced
// only once the new one is complete). A failure is shown and logged and returns false.
bool CreateShortCutPDF(AppContext& ctx, const QString& path);

// Where the desktop program keeps it: "Shortcuts.pdf" in the work folder.
QString ShortcutsPdfPath(const AppContext& ctx);
