#pragma once

#include "pictures/JpegCodec.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>

namespace pictures_test {

// Reproducible noise: every pixel differs from its neighbours, so a wrong neighbour or weight shows.
inline QImage NoisePicture(int w, int h, std::uint32_t seed = 12345) {
    QImage image(w, h, QImage::Format_RGB888);
    std::uint32_t state = seed;
    for (int y = 0; y < h; ++y) {
        uchar* line = image.scanLine(y);
        for (int i = 0; i < w * 3; ++i) {
            state = state * 1664525u + 1013904223u;
            line[i] = uchar(state >> 24);
        }
    }
    return image;
}

// Left half red, right half blue: where each half lands after a resize is easy to check.
inline QImage HalvesPicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(QColor(220, 20, 20));
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            image.setPixelColor(x, y, QColor(20, 20, 220));
    return image;
}

inline void WriteBytes(const QString& path, const QByteArray& data) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
}

inline QString WriteJpegFile(const QString& path, const QImage& image) {
    WriteBytes(path, EncodeJpeg(image, 90));
    return path;
}

} // namespace pictures_test
