/*
 * Draws the banner page: a black image with a caption, an optional theme and an optional
 * description in white, each centred and shrunk to fit, plus an optional dotted border.
 * BannerFontSize picks each size, and SplitDescription breaks a long description into two lines.
 * DrawBannerPage places the texts at fixed twentieths of the page height, chosen by which texts
 * are present.
 */
#include "viewer/BannerPage.h"

#include "viewer/ScreenFont.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
const QString kBannerFont = QStringLiteral("Calibri");

QFont BannerFont(int points) {
    return ScreenFont(kBannerFont, points);
}

// Draws `text` centred horizontally with its top at `top`; returns the text's height.
int DrawCentred(QPainter& p, const QString& text, int points, int top, int pageWidth) {
    const QFont f = BannerFont(BannerFontSize(text, points, pageWidth));
    const QFontMetrics fm(f);
    p.setFont(f);
    // Left is negative when the text is still wider than the page at the smallest size.
    const int left = (pageWidth - fm.horizontalAdvance(text)) / 2;
    // The baseline goes one ascent below `top`, so `top` is the text's top edge.
    p.drawText(QPoint(left, top + fm.ascent()), text);
    return fm.height();
}

int TextHeight(const QString& text, int points, int pageWidth) {
    return QFontMetrics(BannerFont(BannerFontSize(text, points, pageWidth))).height();
}

// Every other pixel of a rectangle's edges, inset by `k`.
void DottedRect(QImage& img, int k) {
    const int w = img.width();
    const int h = img.height();
    const QRgb white = qRgb(255, 255, 255);
    auto dot = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < w && y < h && ((x + y) % 2 == 0))
            img.setPixel(x, y, white);
    };
    for (int x = k; x <= w - 1 - k; ++x) {
        dot(x, k);
        dot(x, h - 1 - k);
    }
    for (int y = k; y <= h - 1 - k; ++y) {
        dot(k, y);
        dot(w - 1 - k, y);
    }
}
} // namespace

int BannerFontSize(const QString& text, int points, int pageWidth) {
    // Example: a page 1920 wide gives limit 1920 - 213 = 1707. The size drops one point at a time
    // until the text fits or reaches 2.
    const int limit = pageWidth - pageWidth / 9;
    int size = points;
    while (size > 2 && QFontMetrics(BannerFont(size)).horizontalAdvance(text) > limit)
        --size;
    return size;
}

DescriptionLines SplitDescription(const QString& description, const QFont& font, int pageWidth) {
    const QFontMetrics fm(font);
    const int whole = fm.horizontalAdvance(description);
    // Example with a page 1000 wide: a description narrower than 800 pixels, or one with no blank,
    // stays on one line.
    if (!description.contains(QLatin1Char(' ')) || whole < (pageWidth / 10) * 8)
        return {description, {}};
    QString line1;
    QString rest = description;
    while (fm.horizontalAdvance(line1) < whole / 2.0 && rest.contains(QLatin1Char(' '))) {
        const qsizetype at = rest.indexOf(QLatin1Char(' '));
        line1 += rest.left(at) + QLatin1Char(' ');
        rest = rest.mid(at + 1);
    }
    return {line1.trimmed(), rest.trimmed()};
}

QImage DrawBannerPage(const QSize& size, const BannerRequest& banner, bool showDescription) {
    if (size.isEmpty())
        return {};
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    const int W = size.width();
    const int H = size.height();
    {
        QPainter p(&img);
        p.setPen(Qt::white);
        const QString caption = banner.caption;
        // The description is used only when `showDescription` is on; blank texts count as absent.
        const QString desc = showDescription ? banner.description.trimmed() : QString();
        const QString theme = banner.theme.trimmed();
        // Sizes follow the page height: 1080 pixels gives caption 98, description 36 and theme 54
        // points.
        const int capPt = H / 11;
        const int descPt = H / 30;
        const int themePt = H / 20;
        auto descLines = [&](int top) {
            const DescriptionLines d = SplitDescription(desc, BannerFont(descPt), W);
            const int lh = DrawCentred(p, d.line1, descPt, top, W);
            if (!d.line2.isEmpty())
                DrawCentred(p, d.line2, descPt, top + int(lh * 1.5), W);
        };
        // With caption only, it is centred vertically: (H - height) / 2.
        if (desc.isEmpty() && theme.isEmpty()) {
            const int th = TextHeight(caption, capPt, W);
            DrawCentred(p, caption, capPt, (H - th) / 2, W);
        } else if (theme.isEmpty()) {
            // No theme: the description starts at 12/20 of the height and the caption at 5/20; for
            // H = 1080 that is 648 and 270.
            descLines((H / 20) * 12);
            DrawCentred(p, caption, capPt, (H / 20) * 5, W);
        } else if (desc.isEmpty()) {
            // No description: the caption starts at 7/20, and the theme two caption heights below
            // it.
            const int ch = DrawCentred(p, caption, capPt, (H / 20) * 7, W);
            DrawCentred(p, theme, themePt, (H / 20) * 7 + 2 * ch, W);
        } else {
            // All three: the theme starts at half height, the description at 14/20 and the caption
            // at 5/20.
            DrawCentred(p, theme, themePt, H / 2, W);
            descLines((H / 20) * 14);
            DrawCentred(p, caption, capPt, (H / 20) * 5, W);
        }
    }
    // The border is three nested dotted rectangles, inset 0, 5 and 10 pixels.
    if (banner.displayBorder)
        for (int k : {0, 5, 10})
            DottedRect(img, k);
    return img;
}
