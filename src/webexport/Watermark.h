#pragma once

#include <QImage>
#include <QString>

// The club's watermark: loaded into the watermark box at start-up and from "Browse", and blended into the
// middle of each picture of the website package.

// The picture dialog's filter list of the watermark "Browse" button.
inline const QString kWatermarkFilter = QStringLiteral(
    "All (*.jpg;*.jpeg;*.gif;*.png;*.bmp)|*.jpg;*.jpeg;*.gif;*.png;*.bmp|JPEG Image File (*.jpg)|*.jpg|"
    "JPEG Image File (*.jpeg)|*.jpeg|CompuServe GIF Image (*.gif)|*.gif|"
    "Portable Network Graphic (*.png)|*.png|Windows Bitmap (*.bmp)|*.bmp");

// Reads the watermark file into `box` (emptied first) as a 24-bit picture. The reader follows the
// lowercased name: JPEG when it contains ".jpg" or ".jpeg", GIF for ".gif", bitmap for ".bmp", PNG for
// ".png", each test on its own; a name with none of them leaves the box empty without an error, as does an
// empty name. False with `error` set when a reader fails.
bool LoadWatermark(const QString& path, QImage& box, QString* error = nullptr);

struct WatermarkOptions {
    int sizePercent = 30;    // "WaterMarkSize": the mark's height in per cent of the picture's
    int alphaBlend = 80;     // "WatermarkAlphaBlend": 0 invisible .. 255 opaque
    bool transparent = true; // "WatermarkTransparent": the mark's bottom-left colour is not drawn
};

// Whether blending `mark` into a picture changes anything at all: an empty mark, an opacity of 0 or a
// size of 0 leave the picture exactly as it is (and need no new save).
bool WatermarkShows(const QImage& mark, const WatermarkOptions& options);

// Blends `mark` into the middle of `picture` (both become RGB888): the mark is scaled with SmoothResize to
// sizePercent of the picture's height, and each covered colour byte becomes
// mark + ((picture - mark) * (255 - alphaBlend)) >> 8 (an arithmetic shift, the low byte kept). With
// `transparent`, the mark's pixels of its bottom-left colour leave the picture as it is. Does nothing when
// WatermarkShows() is false.
void ApplyWatermark(QImage& picture, const QImage& mark, const WatermarkOptions& options);
