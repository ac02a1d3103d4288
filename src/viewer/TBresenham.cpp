/*
 * Draws lines into a borrowed QImage: Line walks the integer Bresenham path and colours each point
 * by its step index in gradient style, and Plot clips the point and fills one pixel or a column of
 * 2 × Radius rows.
 */
#include "viewer/TBresenham.h"

#include <QImage>

#include <cmath>
#include <cstdlib>

namespace {
// Halves go to the even neighbour, as the grey scale and the colour bar expect.
int RoundHalfEven(double v) {
    return int(std::nearbyint(v));
}
} // namespace

QColor TBresenham::GradientColour(const QColor& from, const QColor& to, int i, int n) {
    // n = 0 gives t = 1, so a one-point line takes `to`; for magenta to blue at i = 2 of 4, red is
    // 255 × 0.5 = 127.5, rounded to 128.
    const double t = n == 0 ? 1.0 : double(i) / double(n);
    if (t <= 0)
        return from;
    if (t >= 1)
        return to;
    auto mix = [t](int a, int b) { return qBound(0, RoundHalfEven(a * (1.0 - t) + b * t), 255); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

void TBresenham::Plot(int x, int y, const QColor& c) {
    const QRgb rgb = c.rgb();
    const int top = y - int(Radius);
    // Radius 45 at y = 160 fills rows 115 to 204, 90 rows.
    const int bottom = Radius == 0 ? y : y + int(Radius) - 1; // the rectangle's lower edge is open
    if (x < 0 || x >= canvas_.width())
        return;
    for (int row = qMax(0, top); row <= qMin(canvas_.height() - 1, bottom); ++row)
        canvas_.setPixel(x, row, rgb);
}

void TBresenham::Line(QPoint from, QPoint to) {
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1;
    const int sy = y < to.y() ? 1 : -1;
    // Steps are counted along the longer axis: i runs 0 to n, so the two ends get GradientFrom and
    // GradientTo.
    const int n = qMax(dx, -dy);
    int err = dx + dy;
    for (int i = 0;; ++i) {
        Plot(x, y, ColorStyle == csGradient ? GradientColour(GradientFrom, GradientTo, i, n) : Color);
        if (x == to.x() && y == to.y())
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}
