/*
 * Encodes the text as UTF-8 bytes with libqrencode and paints the code into an RGB32 image, with
 * each module a square of moduleSize pixels inside a four-module white border.
 */
#include "remote/QrCode.h"

#include <qrencode.h>

#include <memory>

QImage QrCodeImage(const QString& text, int moduleSize) {
    const QByteArray utf8 = text.toUtf8();
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code || moduleSize < 1)
        return {};
    const int quiet = 4;
    const int modules = code->width + 2 * quiet;
    QImage image(modules * moduleSize, modules * moduleSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Bit 0 of each byte marks a dark module, and the other bits are ignored.
            if (!(code->data[y * code->width + x] & 1))
                continue;
            for (int dy = 0; dy < moduleSize; ++dy) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine((y + quiet) * moduleSize + dy));
                for (int dx = 0; dx < moduleSize; ++dx)
                    line[(x + quiet) * moduleSize + dx] = qRgb(0, 0, 0);
            }
        }
    }
    return image;
}
