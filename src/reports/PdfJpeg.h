#pragma once

#include "pictures/JpegCodec.h"

#include <QByteArray>
#include <QString>

// JPEG data the PDF writer can embed as it stands.

// The bytes of an image file made ready for embedding: a sound RGB or grey JPEG is passed through
// unchanged; any other picture Qt can read (PNG, BMP, GIF, CMYK JPEG...) is converted. Empty with
// `error` set when the data is no readable picture.
QByteArray JpegForPdf(const QByteArray& data, QString* error = nullptr);
