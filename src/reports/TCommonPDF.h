#pragma once

#include "reports/PdfColour.h"
#include "reports/PdfTableRows.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class AppContext;

// What a document takes from the running program.
struct PdfDocOptions {
    QString caption;                              // the main window's caption: Creator and producer line
    QDateTime created;                            // creation and modification date
    std::function<void(const QString&)> logError; // a line for the error log
};

// The layer between the document builders and the PDF writer. It owns one document: A4 portrait pages of
// 596 x 842 points (origin bottom-left, y upwards), the fonts "Arial" and "Arial-Bold" (the writer's
// Helvetica and Helvetica-Bold, which share their metrics), registered JPEG images, bordered text cells
// with a light markup, tables whose header row repeats on every page, chart primitives, page numbers and
// a producer line. Subclasses write their own page header in SetupPage. One object makes one document:
// after ProducePage it draws nothing more.
//
// Drawing never throws: a failed cell, line or image is missing from the page and the failure is logged.
class TCommonPDF {
public:
    explicit TCommonPDF(PdfDocOptions options);
    // Caption "Arvelle " + version, clock and error log of the running program.
    explicit TCommonPDF(const AppContext& ctx);
    virtual ~TCommonPDF();
    TCommonPDF(const TCommonPDF&) = delete;
    TCommonPDF& operator=(const TCommonPDF&) = delete;

    // Registers a picture under a name as a JPEG (converted at quality 90). False, logged, when it cannot.
    bool AddImage2(const QImage& image, const QString& imageRefName);
    // Registers the bytes of an image file; a JPEG is embedded without re-encoding.
    bool AddImage2(const QByteArray& fileData, const QString& imageRefName);
    // Registers an image file (the club logo). A missing or unreadable file is logged and leaves the
    // document without the image; no file at all (no logo set) leaves it out without a log line.
    bool AddImageFile(const QString& path, const QString& imageRefName);
    bool HasImage(const QString& imageRefName) const;
    // Pixel size of a registered image (empty when unknown).
    QSizeF ImageSize(const QString& imageRefName) const;

    // Finishes the document: page numbers on every page ("Page n of N" per numbering section), the producer
    // line on the first page, then the whole file in memory. The document is released; no value when it
    // could not be written.
    std::optional<QByteArray> ProducePage(bool addPageNums, bool addCreatedBy);

    // The layout cursor and the margins, in points.
    double VertPos() const { return FVertPos; }
    void SetVertPos(double value) { FVertPos = value; }
    double CellBottom() const { return FCellBottom; }
    void SetCellBottom(double value) { FCellBottom = value; }
    double TopMargin() const { return FTopMargin; }
    void SetTopMargin(double value) { FTopMargin = value; }
    double BottomMargin() const { return FBottomMargin; }
    void SetBottomMargin(double value) { FBottomMargin = value; }
    double LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(double value) { FLeftMargin = value; }
    double RightMargin() const { return FRightMargin; }
    void SetRightMargin(double value) { FRightMargin = value; }

    int PageCount() const;

    // Page size of every page.
    static constexpr double kPageWidth = 596;
    static constexpr double kPageHeight = 842;

protected:
    // The document information Title ("Stats", "Competition Entries", "Shortcuts").
    void SetTitle(const QString& title);

    // The first page of a report and its club header: the margins, one numbering section, the logo
    // (80 x 60) at the top right and centred lines without border, 20 high, from the left margin + 150.
    struct HeaderLine {
        QString text;
        double drop = 0; // below the page top
        double fontSize = 11;
    };
    struct ReportHeader {
        QString title; // the document information Title
        double top = 45, bottom = 55, left = 35, right = 35;
        QString logo;                // registered image name
        double logoDrop = 55;        // the logo's lower edge below the page top
        double linesWidthLess = 370; // the lines are PageWidth() - this wide
        QList<HeaderLine> lines;
        double advance = 60; // the cursor then moves this far below the page top
    };
    void StartReport(const ReportHeader& header);

    // Adds a page at the end and makes it current.
    void NewPage();
    // True when a block from y down by `height` stays above the bottom margin; otherwise a new page is
    // started and false returned, and the caller restarts its block at PageTop().
    bool FitsOnPage(double y, double height);
    // The y of the first line below the top margin.
    double PageTop() const;
    double PageWidth() const;
    // Width of the text in the font ("Arial", "Arial-Bold") at the size, in points.
    double TextWidthOf(const QString& fontName, const QString& text, double size);

    // Draws a registered image with its lower-left corner at (x, y), stretched to width x height.
    // Nothing happens for a blank or unknown name.
    void DrawImage(const QString& name, double x, double y, double width, double height);
    // Draws a registered image as large as fits the box keeping its proportions, centred in it.
    void DrawImageFitted(const QString& name, double x, double y, double width, double height);
    // The part of the box a picture of pictureSize fills when fitted keeping proportions, centred.
    static QRectF FitIntoBox(const QSizeF& pictureSize, const QRectF& box);

    // Writes one cell at (left, top) down by height. vAlign 0 top, 1 middle, 2 bottom; hAlign 0 left,
    // 1 centre, 2 right. Starts a new page first when the cell does not fit. Returns left + width (the next
    // cell's left) and reports the cell's bottom edge through cellBottom.
    double WriteCell(const QString& normalFont, const QString& boldFont, const QString& text,
                     PdfColour textColour, PdfColour fillColour, int vAlign, int hAlign, double height,
                     double width, double top, double left, double inset, double lineWidth, bool border,
                     double fontSize, double* cellBottom = nullptr);

    // The member position table, 8 fixed columns (a column of width 0 is left out), captions and widths
    // from FColCaps and FColWidths. The bottom of the last row goes to FCellBottom.
    void AddMemberTable(const QList<MemberPosRow>& rows, double headerHeight, double rowHeight, double top,
                        double left);
    // The entry list: row number, title, an empty column and, when there is a fourth column, the score
    // (written only with addScores).
    void AddEntryTable(const QList<EntryRow>& rows, bool addScores, double headerHeight, double rowHeight,
                       double top, double left);
    // The table writer under both: one text per column and row, column alignments as hAligns.
    void AddTextTable(const QList<QStringList>& rows, const QList<int>& hAligns, double headerHeight,
                      double rowHeight, double top, double left);

    // The frame of a bar chart with its title under the base line and its value labels. Returns the chart
    // bottom used (lower when the frame moved to a new page).
    double DrawChartFrame(const QString& titleFont, const QString& labelFont, bool zeroLabel, bool frame,
                          int decimals, int divisions, PdfColour labelColour, PdfColour titleColour,
                          double topValue, double lineWidth, double height, double width, double bottom,
                          double left, double labelSize, double titleSize, const QString& title);
    // One bar, optionally three-dimensional and outlined, its axis text under it and value text above it.
    // Returns the bottom used.
    double DrawBar(const QString& valueFont, const QString& axisFont, bool threeD, bool outline,
                   PdfColour valueColour, PdfColour axisColour, PdfColour fillColour,
                   const QString& valueText, const QString& axisText, double lineWidth, double chartHeight,
                   double barHeight, double barWidth, double bottom, double left, double valueSize,
                   double axisSize);

    // Layout state shared with the subclasses.
    double FVertPos = 0;
    int FCurrentPage = -1;
    QStringList FColCaps;
    QList<double> FColWidths;
    double FCellBottom = 0;
    double FTopMargin = 0;
    double FBottomMargin = 0;
    double FLeftMargin = 0;
    double FRightMargin = 0;
    QStringList FSLPages; // page indexes where a numbering section starts
    double FMaxTitleLen = 0;

private:
    enum class Justify { Left, Centre, Right };
    // The PDF writer's document, pages, images and fonts; its types stay out of this header.
    struct Writer;
    // Text with its baseline 0.85 x size below `upper`, placed in [boxLeft, boxRight] by justification.
    void TextInBox(const QString& fontName, double size, PdfColour colour, const QString& text,
                   double boxLeft, double boxRight, double upper, Justify justify);
    void TextAt(const QString& fontName, double size, PdfColour colour, const QString& text, double x,
                double baseline);
    void WriteCellLine(const QString& normalFont, const QString& boldFont, const QString& line, bool& bold,
                       PdfColour colour, int hAlign, double textLeft, double textRight, double upper,
                       double fontSize);
    void WriteTableHeader(double top, double left, double headerHeight);
    void StrokeColour(PdfColour colour);
    void FillColour(PdfColour colour);
    void WriteFooters(bool addPageNums, bool addCreatedBy);
    bool RegisterJpeg(const QByteArray& jpeg, const QString& name, const QString& source);
    // Logs and clears a writer error after an operation; true when there was none.
    bool Settle(const char* operation);
    void Log(const QString& line) const;

    PdfDocOptions options_;
    std::unique_ptr<Writer> w_;
};
