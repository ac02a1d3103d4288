#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

struct Settings;

// The title settings in force: font, sizes and colours of the title/award box.
struct TitleBoxStyle {
    QString fontName = QStringLiteral("Tahoma");
    int fontStyle = 0;
    int fontSize = 36; // the size the program started with
    QColor textColour = Qt::black;
    QColor panelColour = QColor(192, 192, 192);
};
TitleBoxStyle TitleBoxStyleFrom(const Settings& settings);

// Where the box goes for one text. Sizes are measured in the title font; a text too wide for the viewer is
// set one point smaller at a time until it fits (never below 1), and every new text starts again from the
// style's size.
struct TitleBoxLayout {
    QString text;
    QFont font;
    int fontSize = 0;
    int spaceWidth = 0; // width of one blank in the font
    QSize size;         // the box
    QPoint topLeft;     // relative to the viewer's top left corner
    int flagRight = 19; // the flag mark starts this far in from the box's right edge
};
TitleBoxLayout SetupTitlePanel(const QString& text, const TitleBoxStyle& style, int windowWidth);

// The box as drawn: the text centred on the panel colour, the red "*" flag mark at the right when
// `flagged`. `textColour` is the panel colour while the text is hidden during an animation.
QImage DrawTitleBox(const TitleBoxLayout& layout, const QColor& textColour, const QColor& panelColour,
                    const QColor& flagColour, bool flagged);
