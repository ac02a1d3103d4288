#pragma once

#include <QImage>
#include <QSize>

// A landscape drawn by the program for the demo month, so that nothing has to be downloaded: sky, sun or
// moon, layered hills, water or meadow, trees and clouds, chosen and coloured by `seed` (the same seed
// always gives the same picture).
QImage DrawDemoLandscape(int seed, QSize size);
