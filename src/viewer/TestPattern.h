#pragma once

#include <QImage>
#include <QSize>

// The projector alignment and calibration pattern at the display's exact size: guide lines, corner
// circles, the test photograph, a colour bar and a 21-step grey scale.
QImage DrawTestPattern(const QSize& size, const QImage& photograph);

// The square calibration picture the pattern shows (1400 x 1400): colour patches with skin tones, grey and
// colour ramps, and fine line gratings, drawn by the program.
QImage TestPhotograph();

// The grey level of grey-scale step m (0 white .. 20 black), halves to even.
int GreyStepLevel(int m);
