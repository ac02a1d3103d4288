#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QTemporaryDir>

// Reads back what the document layer wrote: the drawing operators of each page's content stream and the
// words poppler finds, so tests can check places, fonts and texts.

struct DrawnText {
    QString font; // base font, e.g. "Helvetica-Bold"
    double size = 0;
    double x = 0;
    double y = 0; // baseline
    QString text;
    QString fill; // "r g b" as written, e.g. "0 0 0"
};

struct DrawnImage {
    QString name;
    QRectF box; // x, y (lower-left), width, height
};

struct PageOps {
    QList<DrawnText> texts;
    QList<DrawnImage> images;
    QList<QRectF> filledRects;
    QList<QRectF> strokedRects;
    QString content; // the inflated content stream
    bool compressed = false;
};

struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // poppler's box, y from the page top
};

class PdfProbe {
public:
    explicit PdfProbe(const QByteArray& pdf);

    bool IsComplete() const; // "%PDF-" at the start, "%%EOF" at the end
    const QList<PageOps>& Pages() const { return pages_; }
    QString FilePath() const { return path_; }
    // Output of a poppler tool run on the file (pdfinfo, pdffonts, pdfimages -list).
    QString Tool(const QString& program, const QStringList& args = {}) const;
    // Words per page from pdftotext -bbox.
    QList<QList<PdfWord>> Words() const;
    // Plain text of one page (1-based) from pdftotext -layout.
    QString PageText(int page) const;
    // The document information entry, e.g. "Title", as written.
    QString Info(const QString& key) const;
    // The texts of one page in drawing order.
    QStringList TextsOf(int pageIndex) const;
    // The first drawn text equal to `text` on the page, or nullptr.
    const DrawnText* Find(int pageIndex, const QString& text) const;

private:
    QByteArray pdf_;
    QTemporaryDir dir_;
    QString path_;
    QList<PageOps> pages_;
};

// True when the poppler tools are there to run.
bool HavePoppler();
