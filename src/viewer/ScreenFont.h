#pragma once

#include <QFont>
#include <QString>

// A font as the screen layouts size it: `points` at 96 pixels per inch (rounded half away from zero), so
// that a layout measured on the projector matches whatever resolution the drawing surface claims. The
// style holds the settings file's font-style bits.
QFont ScreenFont(const QString& family, int points, int style = 0);

// The pixel height of `points` at 96 pixels per inch.
int PointsToPixels(int points);
