#pragma once

#include <QImage>
#include <QString>

// A QR code of `text` (error correction M) drawn black on white with a quiet zone of four modules, each
// module `moduleSize` pixels. Null when the text does not fit a QR code.
QImage QrCodeImage(const QString& text, int moduleSize = 6);
