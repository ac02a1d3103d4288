#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Reading and writing JPEG data through TurboJPEG.

// What the header of a JPEG says, read without decoding.
struct JpegHeader {
    bool ok = false;
    int width = 0;
    int height = 0;
    bool cmyk = false; // CMYK or YCCK: TurboJPEG cannot turn these into RGB
    bool gray = false;
    QString error; // why `ok` is false
};

// The header of JPEG data: size and colour space. Fails on empty data, non-JPEG data and a size of 0.
JpegHeader ReadJpegHeader(const QByteArray& data);

// The size a decode at 1/`denominator` (1, 2, 4 or 8) gives for a picture of `full` size: each side
// rounded up, as the codec does it.
QSize ScaledJpegSize(QSize full, int denominator);

// The picture decoded at 1/`denominator` (1, 2, 4 or 8) into 24-bit RGB. Damaged data the codec gets
// past still gives a picture; a null image with `error` set when nothing can be decoded.
QImage DecodeJpeg(const QByteArray& data, int denominator = 1, QString* error = nullptr);

// The image as a baseline JPEG (4:4:4) at the given quality; transparent parts are laid on white. Empty
// with `error` set when it cannot be encoded.
QByteArray EncodeJpeg(const QImage& image, int quality = 90, QString* error = nullptr);
