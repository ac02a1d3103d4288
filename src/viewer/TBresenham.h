#pragma once

#include <QColor>
#include <QPoint>

#include <cstdint>

class QImage;

// A line drawer over a picture: Line() steps from the start to the end point with Bresenham's algorithm,
// both ends included, and at every step draws one pixel (solid colour) or a one-pixel-wide column of
// radius `Radius` above and below the point in the gradient colour of that step.
class TBresenham {
public:
    enum ColourStyle { csSolid, csGradient };
    enum PixelGeometry { pgRectangular };

    explicit TBresenham(QImage& canvas) : canvas_(canvas) {}

    QColor Color = Qt::black;
    ColourStyle ColorStyle = csSolid;
    PixelGeometry Geometry = pgRectangular;
    std::uint16_t Radius = 0;
    QColor GradientFrom = Qt::black;
    QColor GradientTo = Qt::white;

    void Line(QPoint from, QPoint to);

    // The gradient colour at step i of n: each channel From × (1 − i/n) + To × i/n, halves to even.
    static QColor GradientColour(const QColor& from, const QColor& to, int i, int n);

private:
    void Plot(int x, int y, const QColor& c);
    QImage& canvas_;
};
