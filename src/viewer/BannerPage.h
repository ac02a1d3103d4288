#pragma once

#include "viewer/ViewerOverlays.h"

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

// A description too long for one line is split near its middle: words move into line 1 while that line
// is narrower than half the whole text. One line (line2 empty) for a text without blanks or narrower than
// eight tenths of the page width.
struct DescriptionLines {
    QString line1;
    QString line2;
};
DescriptionLines SplitDescription(const QString& description, const QFont& font, int pageWidth);

// The banner page at `size`: white Calibri on black, each text centred and made smaller until it fits
// the page less a ninth; `showDescription` is the category-description option.
QImage DrawBannerPage(const QSize& size, const BannerRequest& banner, bool showDescription);

// The font size a banner text ends up with on a page `pageWidth` wide, starting from `points`.
int BannerFontSize(const QString& text, int points, int pageWidth);
