/*
 * Turns the title settings into a style, measures a text in that style into a box that fits the
 * window width, and draws the box into an image with an optional flag star.
 */
#include "viewer/TitleBox.h"

#include "core/Settings.h"
#include "viewer/ScreenFont.h"

#include <QFontMetrics>
#include <QPainter>

TitleBoxStyle TitleBoxStyleFrom(const Settings& settings) {
    TitleBoxStyle s;
    s.fontName = settings.TitleFontName;
    s.fontStyle = settings.TitleFontStyle;
    s.fontSize = settings.TitleFontSize;
    s.textColour = ColourFromSetting(settings.TitleFontCol);
    s.panelColour = ColourFromSetting(settings.TitlePanelCol);
    return s;
}

TitleBoxLayout SetupTitlePanel(const QString& text, const TitleBoxStyle& style, int windowWidth) {
    TitleBoxLayout l;
    l.text = text;
    l.fontSize = style.fontSize;
    // The box is the text width plus four blanks wide and the line height plus two blanks tall.
    // For example, a 300-pixel text with a 10-pixel blank gives a width of 340.
    auto measure = [&] {
        l.font = ScreenFont(style.fontName, l.fontSize, style.fontStyle);
        const QFontMetrics fm(l.font);
        l.spaceWidth = fm.horizontalAdvance(QLatin1Char(' '));
        l.size = QSize(fm.horizontalAdvance(text) + 4 * l.spaceWidth, fm.height() + 2 * l.spaceWidth);
    };
    measure();
    // The font shrinks one point at a time until the box fits or the size reaches 1.
    while (l.size.width() > windowWidth && l.fontSize > 1) {
        --l.fontSize;
        measure();
    }
    // The box is centred horizontally, 20 pixels from the top. A box still wider than the window
    // gets a negative x.
    l.topLeft = QPoint(int(windowWidth / 2.0 - l.size.width() / 2.0), 20);
    return l;
}

QImage DrawTitleBox(const TitleBoxLayout& layout, const QColor& textColour, const QColor& panelColour,
                    const QColor& flagColour, bool flagged) {
    // An empty size gives a null image.
    if (layout.size.isEmpty())
        return {};
    QImage img(layout.size, QImage::Format_RGB32);
    img.fill(panelColour);
    QPainter p(&img);
    p.setFont(layout.font);
    p.setPen(textColour);
    p.drawText(img.rect(), Qt::AlignCenter, layout.text);
    if (flagged) {
        const QFontMetrics fm(layout.font);
        const QString star = QStringLiteral("*");
        // 19 pixels in from the right edge, unless the title font's star is wider than that: then it
        // ends 2 pixels inside the edge rather than being cut off by it.
        const QRect ink = fm.boundingRect(star);
        // With a width of 200, flagRight 19 gives 181. A star whose ink ends at 20 gives 200 - 2 -
        // 21 = 177, and the smaller value wins.
        const int x = qMin(layout.size.width() - layout.flagRight, layout.size.width() - 2 - ink.right() - 1);
        p.setPen(flagColour);
        // The baseline is at the ascent, so the star sits on the box's top line.
        p.drawText(QPoint(x, fm.ascent()), star);
    }
    return img;
}
