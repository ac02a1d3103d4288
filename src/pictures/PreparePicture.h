#pragma once

#include "pictures/PictureFit.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// A picture file made ready for an image area, as the viewer shows it.

struct PreparedPicture {
    QImage image;        // 24-bit RGB888, of PreparedPictureSize(sourceSize, area, rules); null on failure
    QSize sourceSize;    // the picture's own size
    int denominator = 1; // the DCT scale the JPEG was decoded at (1, 2, 4 or 8)
    QString error;       // why there is no image, in the codec's or the file system's words
    bool ok() const { return !image.isNull(); }
};

// The picture file prepared for an image area of `area` under `rules`: a JPEG is decoded at the smallest
// DCT scale that still covers the target size, then SmoothResize brings it to that size. Other formats
// Qt reads are decoded whole. Safe to call from any thread.
PreparedPicture PreparePicture(const QString& path, QSize area, PictureResizeRules rules);

// The same for picture data already in memory.
PreparedPicture PreparePictureData(const QByteArray& data, QSize area, PictureResizeRules rules);

// The DCT scale denominator (1, 2, 4 or 8) with the smallest decode of `picture` that still covers
// `target` in both directions.
int CoveringJpegScale(QSize picture, QSize target);
