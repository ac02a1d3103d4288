#pragma once

#include <QImage>
#include <QSize>

// Bilinear resize of a 24-bit picture in 15-bit fixed point, a whole scan line at a time. Both images
// become 24 bits per pixel (RGB888); `dst` keeps its size and receives the resized picture. Equal sizes
// copy the source.
void SmoothResize(const QImage& src, QImage& dst);

// The picture resized to `size` by SmoothResize; a null image when either size is empty.
QImage SmoothResized(const QImage& src, QSize size);
