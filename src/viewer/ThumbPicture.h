#pragma once

#include "viewer/ThumbCache.h"

#include <QImage>
#include <QSize>
#include <QString>

// One cell's picture: decoded at the largest of 1/1, 1/2, 1/4 that stays below the picture area (judged from
// the 1/8 size), otherwise at 1/8, then fitted into the area. Safe to call from any thread.
struct ThumbPicture {
    QImage image; // RGB888 of the fitted size; null on failure
    int denominator = 8;
    QString error;
    bool ok() const { return !image.isNull(); }
};

// The DCT scale a picture of `full` size is decoded at for a picture area of `area`.
int ThumbDecodeScale(QSize full, QSize area);
// The same judged from the size of the picture's eighth.
int ThumbDecodeScaleForEighth(QSize eighth, QSize area);

// The fitted size of a `decoded` picture in `area`, in integer arithmetic; a side that would come out below
// one pixel is kept at one.
QSize ThumbFittedSize(QSize decoded, QSize area);

// With a cache, a picture shown at 1/8 is taken from it when it is there and put into it when it was not.
ThumbPicture PrepareThumbPicture(const QString& path, QSize area, const ThumbCache& cache = ThumbCache());
