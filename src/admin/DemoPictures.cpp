/*
 * Paints a synthetic landscape back to front, so each layer covers the ones behind it: sky
 * gradient, stars at night, sun or moon with glow, clouds, three or four hill ridges from far to
 * near, then either a lake or a meadow, and finally trees. The mood comes from seed modulo the six
 * moods, and every random choice comes from one generator seeded only from `seed`. The draws are
 * consumed in a fixed order, so adding, removing or reordering a random call changes every picture
 * drawn after that point. Sizes and strokes scale with the smaller side of the image so that
 * portrait and landscape look alike.
 */
#include "admin/DemoPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <algorithm>
#include <iterator>

namespace {
// The light of the scene: sky from top to horizon, the sun's colour, and the colour distance fades to.
struct Mood {
    QColor skyTop, skyHorizon, sun, haze;
    // Night mode adds stars, dims the clouds, darkens land and trees, and leaves out the flowers.
    bool night = false;
};

const Mood kMoods[] = {
    {QColor(40, 90, 170), QColor(170, 210, 240), QColor(255, 250, 225), QColor(175, 200, 225)},   // noon
    {QColor(70, 60, 140), QColor(250, 160, 90), QColor(255, 215, 130), QColor(215, 150, 130)},    // dawn
    {QColor(35, 25, 75), QColor(235, 90, 70), QColor(255, 170, 80), QColor(160, 80, 100)},        // dusk
    {QColor(5, 10, 35), QColor(30, 50, 95), QColor(235, 235, 215), QColor(40, 55, 90), true},     // night
    {QColor(150, 160, 170), QColor(215, 220, 215), QColor(250, 250, 240), QColor(200, 205, 200)}, // mist
    {QColor(20, 120, 160), QColor(190, 230, 220), QColor(255, 255, 235), QColor(160, 215, 205)},  // tropic
};

// Linear mix per channel: t 0 gives a, t 1 gives b, and 0.5 between black and white gives mid
// grey; the result is opaque whatever a and b held.
QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// A ridge line across the width: a sum of a few waves with random phases, plus a little roughness.
QPainterPath Ridge(QRandomGenerator& rng, double w, double h, double baseY, double amplitude, double bottom) {
    // Four waves with shrinking heights, amplitude / (1 + 1.6 i), from the full amplitude down to
    // amplitude / 5.8; wave i runs through about (1 + 1.9 i + r) / 2 cycles across the width.
    double phase[4], freq[4], amp[4];
    for (int i = 0; i < 4; ++i) {
        phase[i] = rng.bounded(6.283);
        freq[i] = (1.0 + i * 1.9 + rng.bounded(1.5)) / w * 3.14159;
        amp[i] = amplitude / (1.0 + i * 1.6);
    }
    QPainterPath path;
    // The path starts and ends at `bottom`, so once filled it covers everything below the ridge
    // line.
    path.moveTo(0, bottom);
    const int steps = 240;
    for (int s = 0; s <= steps; ++s) {
        const double x = w * s / steps;
        double y = baseY;
        for (int i = 0; i < 4; ++i)
            y -= amp[i] * (0.5 + 0.5 * std::sin(x * freq[i] + phase[i]));
        // Roughness of up to 0.2% of the height either way.
        y += (rng.bounded(1.0) - 0.5) * h * 0.004;
        path.lineTo(x, y);
    }
    path.lineTo(w, bottom);
    path.closeSubpath();
    return path;
}

// Trunk 6% of the height wide and 20% tall, under three triangles. Tier 0 runs from the full
// height down to 39% and is 0.18 of the height wide on each side; tier 2 runs from 56% down to 15%
// and is 0.32 wide, so the lowest tier is the widest.
void Tree(QPainter& p, double x, double groundY, double height, const QColor& colour) {
    p.setBrush(colour);
    const double trunk = height * 0.06;
    p.drawRect(QRectF(x - trunk / 2, groundY - height * 0.2, trunk, height * 0.2));
    for (int tier = 0; tier < 3; ++tier) {
        const double top = groundY - height * (1.0 - tier * 0.22);
        const double base = groundY - height * (0.15 + (2 - tier) * 0.12);
        const double half = height * (0.18 + tier * 0.07);
        QPolygonF tri;
        tri << QPointF(x, top) << QPointF(x - half, base) << QPointF(x + half, base);
        p.drawPolygon(tri);
    }
}
} // namespace

QImage DrawDemoLandscape(int seed, QSize size) {
    // The generator depends only on the seed, which is why the same seed repeats the same picture.
    QRandomGenerator rng(static_cast<quint32>(seed * 7919 + 17));
    const Mood& mood = kMoods[seed % int(std::size(kMoods))];
    const double w = size.width(), h = size.height();
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // The horizon lies between 45% and 65% of the height.
    const double horizon = h * (0.45 + rng.bounded(0.2));
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, mood.skyTop);
    sky.setColorAt(1, mood.skyHorizon);
    p.fillRect(QRectF(0, 0, w, horizon + 2), sky);

    // Sizes of dots, sun, clouds and strokes use the smaller side, so they look alike in both
    // orientations.
    const double unit = std::min(w, h);
    if (mood.night) {
        p.setBrush(QColor(255, 255, 240));
        for (int i = 0; i < 400; ++i)
            p.drawEllipse(QPointF(rng.bounded(w), rng.bounded(horizon)), unit * 0.0012, unit * 0.0012);
    }
    // Sun or moon with its glow.
    const QPointF sunAt(w * (0.15 + rng.bounded(0.7)), horizon * (0.25 + rng.bounded(0.5)));
    const double sunR = unit * (0.035 + rng.bounded(0.03));
    // The glow spans six times the sun's radius and fades to fully transparent at its edge.
    QRadialGradient glow(sunAt, sunR * 6);
    QColor glowColour = mood.sun;
    glowColour.setAlpha(110);
    glow.setColorAt(0, glowColour);
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(glow);
    p.drawEllipse(sunAt, sunR * 6, sunR * 6);
    p.setBrush(mood.sun);
    p.drawEllipse(sunAt, sunR, sunR);

    // Clouds: soft overlapping ellipses.
    const int clouds = 2 + rng.bounded(5);
    for (int c = 0; c < clouds; ++c) {
        const QPointF at(rng.bounded(w), rng.bounded(horizon * 0.7));
        QColor cloud = Mix(mood.skyHorizon, QColor(255, 255, 255), mood.night ? 0.1 : 0.6);
        cloud.setAlpha(mood.night ? 60 : 150);
        p.setBrush(cloud);
        for (int puff = 0; puff < 6; ++puff)
            p.drawEllipse(at + QPointF((puff - 3) * unit * 0.05, rng.bounded(unit * 0.03)), unit * 0.08,
                          unit * 0.035);
    }

    // Hills from far to near, each less faded into the haze.
    const QColor land[] = {QColor(60, 110, 60), QColor(110, 90, 60), QColor(70, 80, 95), QColor(130, 120, 70),
                           QColor(50, 90, 80)};
    const QColor ground = land[rng.bounded(int(std::size(land)))];
    const bool water = rng.bounded(2) == 0;
    // Three or four layers, so layers - 1 is never zero.
    const int layers = 3 + rng.bounded(2);
    for (int layer = 0; layer < layers; ++layer) {
        // The farthest layer is mixed 75% into the haze and the nearest 5%; with three layers the
        // fades are 0.75, 0.4 and 0.05.
        const double fade = 0.75 - 0.7 * layer / (layers - 1);
        const QColor colour = Mix(mood.night ? ground.darker(300) : ground, mood.haze, fade);
        // Each nearer layer starts 2% of the height lower and is up to 4% of the height less tall,
        // scaled by a random 0.6 to 1.2.
        const double base = horizon + h * 0.02 * layer;
        const double amplitude = h * (0.22 - 0.04 * layer) * (0.6 + rng.bounded(0.6));
        p.setBrush(colour);
        p.drawPath(Ridge(rng, w, h, base, amplitude, h));
    }

    if (water) {
        // A lake below the horizon with the sun's streak and ripples.
        const double shore = horizon + h * 0.02 * layers;
        QLinearGradient lake(0, shore, 0, h);
        lake.setColorAt(0, Mix(mood.skyHorizon, mood.skyTop, 0.3));
        lake.setColorAt(1, mood.skyTop.darker(160));
        p.setBrush(lake);
        p.drawRect(QRectF(0, shore, w, h - shore));
        QColor streak = mood.sun;
        streak.setAlpha(120);
        p.setBrush(streak);
        for (double y = shore; y < h; y += h * 0.012) {
            // The streak widens the further it is below the shore, by a random 0.6 to 1.4 on each
            // row.
            const double spread = sunR * (1.0 + (y - shore) / h * 8.0) * (0.6 + rng.bounded(0.8));
            p.drawRect(QRectF(sunAt.x() - spread, y, spread * 2, h * 0.004));
        }
        QColor ripple = Mix(mood.skyHorizon, QColor(255, 255, 255), 0.4);
        ripple.setAlpha(70);
        p.setBrush(ripple);
        for (int i = 0; i < 900; ++i) {
            const double y = shore + rng.bounded(h - shore);
            // Ripple length grows from zero at the shore to its largest at the bottom edge, giving
            // a sense of depth.
            const double len = unit * (0.01 + rng.bounded(0.05)) * (y - shore) / (h - shore);
            p.drawRect(QRectF(rng.bounded(w), y, len, unit * 0.0015));
        }
    } else {
        // A meadow with grass strokes, brighter towards the front.
        const double field = h * (0.72 + rng.bounded(0.1));
        QLinearGradient meadow(0, field, 0, h);
        const QColor grass = mood.night ? QColor(20, 35, 25) : Mix(ground, QColor(150, 190, 60), 0.5);
        meadow.setColorAt(0, grass.darker(120));
        meadow.setColorAt(1, grass.lighter(115));
        p.setBrush(meadow);
        p.drawPath(Ridge(rng, w, h, field, h * 0.05, h));
        p.setPen(QPen(grass.darker(140), unit * 0.0015));
        for (int i = 0; i < 2500; ++i) {
            const double x = rng.bounded(w);
            const double y = field + h * 0.03 + rng.bounded(h - field);
            // Grass strokes start 3% of the height below the meadow line and grow longer towards
            // the bottom, each leaning by a random amount.
            const double len = unit * 0.012 * (y - field) / (h - field) + unit * 0.003;
            p.drawLine(QPointF(x, y), QPointF(x + (rng.bounded(1.0) - 0.5) * len, y - len));
        }
        p.setPen(Qt::NoPen);
        // Flowers are left out at night; one colour is drawn for all 300 flowers of a picture.
        if (!mood.night) {
            const QColor flowers[] = {QColor(230, 60, 60), QColor(250, 220, 60), QColor(240, 240, 250),
                                      QColor(170, 90, 200)};
            p.setBrush(flowers[rng.bounded(int(std::size(flowers)))]);
            for (int i = 0; i < 300; ++i) {
                const double y = field + h * 0.05 + rng.bounded(h - field);
                p.drawEllipse(QPointF(rng.bounded(w), y), unit * 0.003, unit * 0.003);
            }
        }
    }

    // A few trees on one side or both.
    const int trees = rng.bounded(7);
    const QColor treeColour = mood.night ? QColor(8, 12, 15) : ground.darker(220);
    for (int t = 0; t < trees; ++t) {
        const bool left = rng.bounded(2) == 0;
        const double x = left ? rng.bounded(w * 0.25) : w - rng.bounded(w * 0.25);
        Tree(p, x, h * (0.92 + rng.bounded(0.08)), h * (0.2 + rng.bounded(0.25)), treeColour);
    }
    // Painting is finished before the image is handed back.
    p.end();
    return image;
}
