#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// JPEG data the PDF writer can embed as it stands.

// The image as a baseline JPEG at the given quality; transparent parts are laid on white. Empty with
// `error` set when it cannot be encoded.
QByteArray EncodeJpeg(const QImage& image, int quality = 90, QString* error = nullptr);

// The bytes of an image file made ready for embedding: a sound RGB or grey JPEG is passed through
// unchanged; any other picture Qt can read (PNG, BMP, GIF, CMYK JPEG...) is converted. Empty with
// `error` set when the data is no readable picture.
QByteArray JpegForPdf(const QByteArray& data, QString* error = nullptr);
