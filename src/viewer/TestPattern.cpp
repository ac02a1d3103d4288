/*
 * Draws the calibration pattern on one white RGB32 image in layers: caption, dotted guide lines,
 * corner circles, the fitted photograph, the gradient colour bar and the grey scale. QPainter
 * draws the text, shapes and photograph, while the guide lines and the colour bar set pixels
 * directly, so the painter is ended before those stages and begun again after them.
 */
#include "viewer/TestPattern.h"

#include "pictures/PictureFit.h"
#include "pictures/SmoothResize.h"
#include "viewer/ScreenFont.h"
#include "viewer/TBresenham.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {
const QString kPatternFont = QStringLiteral("Calibri");

// The pen's alternate style: every other pixel of the line, from its first.
void AlternateLine(QImage& img, QPoint a, QPoint b) {
    const QRgb black = qRgb(0, 0, 0);
    // Interpolates along the longer axis, so pixels 0, 2, 4 … of an n-step line are set; points
    // off the image are skipped.
    const int n = qMax(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    for (int i = 0; i <= n; i += 2) {
        const int x = a.x() + (n ? (b.x() - a.x()) * i / n : 0);
        const int y = a.y() + (n ? (b.y() - a.y()) * i / n : 0);
        if (img.valid(x, y))
            img.setPixel(x, y, black);
    }
}

void Text(QPainter& p, const QString& text, int points, QPoint topLeft, const QColor& colour) {
    const QFont f = ScreenFont(kPatternFont, points);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QPoint(topLeft.x(), topLeft.y() + QFontMetrics(f).ascent()), text);
}
} // namespace

int GreyStepLevel(int m) {
    // Steps of 12.75: m = 10 is 127.5, which rounds to 128, and m = 1 is 242.25, giving 242.
    return int(std::nearbyint((20 - m) * 255 / 20.0));
}

QImage DrawTestPattern(const QSize& size, const QImage& photograph) {
    if (size.isEmpty())
        return {};
    const int W = size.width();
    const int H = size.height();
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);

    // Caption.
    {
        // The type scales with the height: H = 1080 gives 15 points, drawn with its top at (100 −
        // 15) / 2 + 10 = 52 and centred across the width.
        const int pt = H / 70;
        const QString caption =
            QStringLiteral("Test image created for screen resolution of %1 x %2 pixels").arg(W).arg(H);
        const int tw = QFontMetrics(ScreenFont(kPatternFont, pt)).horizontalAdvance(caption);
        Text(p, caption, pt, QPoint((W - tw) / 2, (100 - pt) / 2 + 10), Qt::black);
    }

    // Guide lines.
    p.end();
    for (int k : {0, 5, 10, 110, 210}) {
        AlternateLine(img, QPoint(k, 0), QPoint(k, H - 1));
        AlternateLine(img, QPoint(W - 1 - k, 0), QPoint(W - 1 - k, H - 1));
        AlternateLine(img, QPoint(0, k), QPoint(W - 1, k));
        AlternateLine(img, QPoint(0, H - 1 - k), QPoint(W - 1, H - 1 - k));
    }
    p.begin(&img);

    // Corner circles: white inside, dotted outline.
    {
        QPen pen(Qt::black, 1);
        pen.setDashPattern({1, 1});
        p.setPen(pen);
        p.setBrush(Qt::white);
        for (const QPoint c :
             {QPoint(60, 60), QPoint(W - 160, 60), QPoint(60, H - 160), QPoint(W - 160, H - 160)})
            p.drawEllipse(QRect(c, QSize(100, 100)).adjusted(0, 0, -1, -1));
        p.setBrush(Qt::NoBrush);
    }

    // The test photograph in the inner area.
    if (!photograph.isNull()) {
        // Margins of 250 pixels on every side; a display 500 pixels or less in either direction
        // shows no photograph.
        const QSize area(W - 500, H - 500);
        const QSize fit =
            area.width() > 0 && area.height() > 0 ? FittedSize(photograph.size(), area) : QSize();
        if (fit.width() > 0 && fit.height() > 0) {
            const QImage resized = SmoothResized(photograph, fit);
            p.drawImage(
                QPoint(250 + (area.width() - fit.width()) / 2, 250 + (area.height() - fit.height()) / 2),
                resized);
        }
    }
    p.end();

    // Colour bar: seven gradient segments, the last taking the remainder.
    {
        TBresenham b(img);
        b.ColorStyle = TBresenham::csGradient;
        b.Geometry = TBresenham::pgRectangular;
        // Radius 45 makes the bar 90 rows tall around y = 160.
        b.Radius = 90 / 2;
        const QColor magenta(255, 0, 255), blue(0, 0, 255), cyan(0, 255, 255), green(0, 255, 0),
            yellow(255, 255, 0), red(255, 0, 0);
        const QColor stops[8] = {magenta, blue, cyan, green, yellow, red, magenta, blue};
        // The bar spans x = 215 to W − 215: W = 1920 gives g = 212 and rest = 6, so the last
        // segment is 218 long and ends at 1705.
        const int g = (W - 430) / 7;
        const int rest = (W - 430) % 7;
        for (int k = 0; k < 7; ++k) {
            const int x0 = 215 + k * g;
            const int len = g + (k == 6 ? rest : 0);
            b.GradientFrom = stops[k];
            b.GradientTo = stops[k + 1];
            b.Line(QPoint(x0, 160), QPoint(x0 + len, 160));
        }
    }

    // Grey scale.
    {
        p.begin(&img);
        const int w = W - 430;
        const int s = w / 21;
        // 21 equal steps with the leftover split: W = 1920 gives w = 1490, s = 70 and margin 10,
        // so the steps run from x = 225 to 1695 and a black strip of the margin's width follows.
        const int margin = (w % 21) / 2;
        const int top = H - 205;
        const int pt = W >= 700 ? 12 : 5;
        const QFontMetrics fm(ScreenFont(kPatternFont, pt));
        for (int m = 0; m <= 20; ++m) {
            const int left = 215 + margin + m * s;
            const int level = GreyStepLevel(m);
            p.fillRect(QRect(left, top, s, 90), QColor(level, level, level));
            const QString number = QString::number(m);
            // Black text on light steps: the unrounded level is 140.25 at m = 9 but 127.5 at m =
            // 10, so steps 0 to 9 get black and 10 to 20 white.
            const bool dark = (20 - m) * 255 / 20.0 >= 128;
            Text(p, number, pt, QPoint(left + (s - fm.horizontalAdvance(number)) / 2 + 1, top + 90 - 2 * pt),
                 dark ? Qt::black : Qt::white);
        }
        p.fillRect(QRect(215 + margin + 21 * s, top, margin, 90), Qt::black);
    }
    return img;
}

QImage TestPhotograph() {
    const int n = 1400;
    QImage img(n, n, QImage::Format_RGB32);
    img.fill(QColor(128, 128, 128));
    QPainter p(&img);
    // Colour patches in a 6 x 4 chart: skin tones, primaries and secondaries, greys.
    const QColor patches[24] = {
        {115, 82, 68},   {194, 150, 130}, {98, 122, 157},  {87, 108, 67},   {133, 128, 177}, {103, 189, 170},
        {214, 126, 44},  {80, 91, 166},   {193, 90, 99},   {94, 60, 108},   {157, 188, 64},  {224, 163, 46},
        {56, 61, 150},   {70, 148, 73},   {175, 54, 60},   {231, 199, 31},  {187, 86, 149},  {8, 133, 161},
        {243, 243, 242}, {200, 200, 200}, {160, 160, 160}, {122, 122, 121}, {85, 85, 85},    {52, 52, 52}};
    const int cell = 200;
    for (int i = 0; i < 24; ++i) {
        // 190-pixel patches on a 200-pixel pitch from (100, 100), six across and four down, ending
        // at x = 1290 and y = 890 on the mid-grey ground.
        const QRect r(100 + (i % 6) * cell, 100 + (i / 6) * cell, cell - 10, cell - 10);
        p.fillRect(r, patches[i]);
    }
    // Ramps: black to white, then each primary from black.
    const QColor ends[4] = {Qt::white, Qt::red, Qt::green, Qt::blue};
    for (int k = 0; k < 4; ++k) {
        QLinearGradient gr(100, 0, 1300, 0);
        gr.setColorAt(0, Qt::black);
        gr.setColorAt(1, ends[k]);
        p.fillRect(QRect(100, 920 + k * 60, 1200, 50), gr);
    }
    // Line gratings of 1, 2 and 3 pixels for focus and scaling.
    for (int k = 0; k < 3; ++k) {
        // Bars k + 1 wide every 2(k + 1) pixels, so black and white lines are equally wide in each
        // of the three 380 × 130 fields.
        const int period = 2 * (k + 1);
        const QRect r(100 + k * 410, 1170, 380, 130);
        p.fillRect(r, Qt::white);
        for (int x = r.left(); x <= r.right(); x += period)
            p.fillRect(QRect(x, r.top(), k + 1, r.height()), Qt::black);
    }
    return img;
}
