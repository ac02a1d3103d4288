/*
 * Draws the title and photographer texts in a band below a picture. AddCaptionBand builds the text
 * lines first, then measures them on the canvas itself with CaptionFont. If the widest line plus
 * both offsets is wider than the picture, it lowers the point size one step at a time. The canvas
 * is rebuilt when the size changed, so the band height follows the final size. It then fills the
 * background, copies the picture to the top and draws each line in its own slot, two sizes high.
 */
#include "webexport/CaptionBand.h"

#include "core/Settings.h"
#include "webexport/WebExportNames.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

// The smallest size the shrinking goes on to; below it the text is left too wide.
constexpr int kSmallestFontSize = 6;

// The size is raised to at least 1 because the shrinking loop can step below the configured size.
// This happens, for example, when that size starts at 1 or lower. Each style bit turns on one
// QFont flag.
QFont CaptionFont(const CaptionOptions& o, int size) {
    QFont font(o.fontName);
    font.setPointSize(qMax(1, size));
    font.setBold(o.fontStyle & FontStyle::Bold);
    font.setItalic(o.fontStyle & FontStyle::Italic);
    font.setUnderline(o.fontStyle & FontStyle::Underline);
    font.setStrikeOut(o.fontStyle & FontStyle::Strikeout);
    return font;
}

} // namespace

CaptionResult AddCaptionBand(const QImage& picture, const CaptionOptions& o, const QString& title,
                             const QString& photographer) {
    CaptionResult result;
    const bool both = o.includeTitle && o.includePhotographer;
    const bool twoLines = both && o.twoLines;
    // With both texts on one line, the title and photographer are joined by the separator with a
    // space on each side. Otherwise each included text gets its own line, so the list can hold
    // zero, one or two lines.
    QStringList lines;
    if (both && !twoLines)
        lines << WebCaptionTitle(title) + QLatin1Char(' ') + o.separator + QLatin1Char(' ') + photographer;
    else {
        if (o.includeTitle)
            lines << WebCaptionTitle(title);
        if (o.includePhotographer)
            lines << photographer;
    }
    const int width = picture.width();
    const int height = picture.height();
    // Band height is counted in font sizes, two per line. For example, size 13 with two lines
    // gives a band 52 pixels high. With only one text included, twoLines is false and the band is
    // 2 sizes high.
    const int bandLines = twoLines ? 4 : 2;

    // Text is measured and drawn on an image, at the image's resolution (as on the canvas).
    QImage canvas(width, height + bandLines * qMax(1, o.fontSize), QImage::Format_RGB888);
    // The width a size needs is the widest line at that font plus the offset on both sides. For
    // example, a 500-pixel line with offset 100 needs 700 pixels.
    auto needed = [&](int size) {
        const QFontMetrics metrics(CaptionFont(o, size), &canvas);
        int widest = 0;
        for (const QString& line : lines)
            widest = qMax(widest, metrics.horizontalAdvance(line));
        return widest + 2 * o.offset;
    };
    int size = o.fontSize;
    // Shrinking happens only when the configured size is too wide. The loop stops at 6 points even
    // if the text is still too wide. When it starts at 6 or below, it stops after a single step.
    if (needed(size) > width) {
        do {
            --size;
        } while (needed(size) > width && size > kSmallestFontSize);
    }
    size = qMax(1, size);
    // The first canvas used max(1, fontSize), so this rebuild only happens when the size moved.
    if (size != o.fontSize)
        canvas = QImage(width, height + bandLines * size, QImage::Format_RGB888);

    canvas.fill(o.background);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, picture);
    const QFont font = CaptionFont(o, size);
    painter.setFont(font);
    painter.setPen(o.fontColour);
    const QFontMetrics metrics(font, &canvas);
    for (int i = 0; i < lines.size(); ++i) {
        const int textWidth = metrics.horizontalAdvance(lines[i]);
        int x = o.offset;
        // Position 1 centres the text in the space left after both offsets. For example, width
        // 1000, offset 100 and a 300-pixel text give (1000-500)/2+100 = 350. Position 2 aligns the
        // text to the right offset, and any other value keeps the left offset.
        if (o.position == 1)
            x = (width - (2 * o.offset + textWidth)) / 2 + o.offset;
        else if (o.position == 2)
            x = width - textWidth - o.offset;
        // Line i starts 2*i sizes below the picture, so the second line at size 13 starts 26
        // pixels lower.
        const int y = height + i * 2 * size;
        // The text's top at y, as a canvas draws it.
        painter.drawText(x, y + metrics.ascent(), lines[i]);
    }
    painter.end();
    result.image = canvas;
    // The size actually used is reported, which may be smaller than the configured one.
    result.fontSize = size;
    return result;
}
