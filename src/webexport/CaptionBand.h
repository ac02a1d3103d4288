#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// The band under each picture of the website package with the photo's title and its photographer.

struct CaptionOptions {
    bool includeTitle = true;                    // "WebExportIncludeTitle"
    bool includePhotographer = true;             // "WebExportIncludePhotographer"
    bool twoLines = true;                        // "WebExportLineCount" 2 (only when both texts are shown)
    QString separator = QStringLiteral("  -  "); // between the texts on one line
    int position = 0;                            // "WebExportTextPos": 0 left, 1 centre, 2 right
    int offset = 100;                            // "WebExportTextOffset"
    QString fontName = QStringLiteral("Comic Sans MS");
    int fontStyle = 0; // bold, italic, underline, strikeout bits
    int fontSize = 13; // points
    QColor fontColour = Qt::white;
    QColor background = QColor(64, 64, 64);

    bool Wanted() const { return includeTitle || includePhotographer; }
};

struct CaptionResult {
    QImage image;     // the picture with its band (RGB888)
    int fontSize = 0; // the size the texts were drawn at, after shrinking to fit
};

// The picture with its band: 2 x the font size high for one line, 4 x for two, filled with the
// background. A text too wide for the picture (with the offset on both sides) shrinks the font a point at
// a time, down to 6 points, and the band shrinks with it. `title` is shown as WebCaptionTitle() gives it.
CaptionResult AddCaptionBand(const QImage& picture, const CaptionOptions& options, const QString& title,
                             const QString& photographer);
