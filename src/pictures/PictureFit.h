#pragma once

#include <QSize>

// How a picture is sized for an image area.

// Which resizes the settings in force allow (the keys "ResizeLargeImages" and "ResizeSmallImages").
struct PictureResizeRules {
    bool resizeLargeImages = true; // shrink a picture wider or taller than the area
    bool resizeSmallImages = true; // stretch a picture both narrower and lower than the area
};

// `picture` fitted into `area` keeping its proportions in integer arithmetic; a side may come out 0.
QSize FittedSize(QSize picture, QSize area);

// Whether the rules ask for a picture of that size to be resized for that area at all.
bool PictureNeedsResize(QSize picture, QSize area, PictureResizeRules rules);

// The size a picture is shown at in `area`: fitted when the rules ask for it and the fit is at least
// 1 x 1, otherwise its own size.
QSize PreparedPictureSize(QSize picture, QSize area, PictureResizeRules rules);
