/*
 * Wraps the hpdf (libharu) library as a page-drawing layer for the reports: TCommonPDF owns one
 * document through its Writer, which keeps the pages and the embedded images and fonts by name.
 * Drawing goes to the current page, and a first page is added when there is none. After each group
 * of library calls, Settle logs and clears any error the library recorded. Coordinates are PDF
 * points with y rising from the page bottom, and FBottomMargin checks start new pages. ProducePage
 * writes footers, serialises into memory and frees the document, so it is the last call that does
 * anything.
 */
#include "reports/TCommonPDF.h"

#include "core/AppContext.h"
#include "core/SystemInfo.h"
#include "reports/CellMarkup.h"
#include "reports/DecimalPointText.h"
#include "reports/PdfJpeg.h"
#include "reports/PdfTitleCase.h"
#include "reports/WinAnsiText.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include <hpdf.h>

namespace {
const QString kArial = QStringLiteral("Arial");
const QString kArialBold = QStringLiteral("Arial-Bold");

// The text sits this far (times the font size) below the upper edge of its box.
constexpr double kBaselineDrop = 0.85;

// A coordinate for the writer; a value that is no number must not reach the file.
HPDF_REAL Real(double v) {
    // A non-finite value is written as 0.
    return std::isfinite(v) ? HPDF_REAL(v) : HPDF_REAL(0);
}

HPDF_REAL Part(int v) {
    // Channels are clamped to 0..255 and scaled to 0..1: 128 gives about 0.502 and 300 gives 1.
    return HPDF_REAL(std::clamp(v, 0, 255) / 255.0);
}

QString WhatOf(const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
}
} // namespace

namespace {
void OnWriterError(HPDF_STATUS, HPDF_STATUS, void*) {
    // The error stays recorded in the document; Settle() reads, logs and clears it after the operation.
}
} // namespace

// Holds the library handles; images and fonts are keyed by the names callers use, and all of them
// belong to doc, which HPDF_Free releases together.
struct TCommonPDF::Writer {
    HPDF_Doc doc = nullptr;
    std::vector<HPDF_Page> pages;
    QHash<QString, HPDF_Image> images;
    QHash<QString, HPDF_Font> fonts;

    // Returns null without a document, or when FCurrentPage is outside the pages, which is -1
    // after ProducePage.
    static HPDF_Page CurrentPage(TCommonPDF& d) {
        if (!d.w_->doc)
            return nullptr;
        // Drawing before the first page would otherwise be lost.
        if (d.w_->pages.empty())
            d.NewPage();
        if (d.FCurrentPage < 0 || d.FCurrentPage >= int(d.w_->pages.size()))
            return nullptr;
        return d.w_->pages[size_t(d.FCurrentPage)];
    }

    static HPDF_Font Font(TCommonPDF& d, const QString& name) {
        if (!d.w_->doc)
            return nullptr;
        const auto it = d.w_->fonts.constFind(name);
        if (it != d.w_->fonts.constEnd())
            return *it;
        // "Arial" and "Arial-Bold" are the writer's Helvetica pair; any other name gets the nearer of the
        // two.
        const bool bold = name.contains(QStringLiteral("Bold"), Qt::CaseInsensitive);
        // The library's built-in Helvetica fonts in WinAnsi encoding, so all text is converted
        // with ToWinAnsi before use; each requested name is cached, so "arial-bold" and
        // "Arial-Bold" get separate entries for the same font.
        HPDF_Font font = HPDF_GetFont(d.w_->doc, bold ? "Helvetica-Bold" : "Helvetica", "WinAnsiEncoding");
        if (!font) {
            d.Settle("Font");
            return nullptr;
        }
        d.w_->fonts.insert(name, font);
        return font;
    }
};

bool TCommonPDF::HasImage(const QString& imageRefName) const {
    return w_->images.contains(imageRefName);
}

int TCommonPDF::PageCount() const {
    return int(w_->pages.size());
}

// A missing creation time becomes the current time; if no document can be started, w_->doc stays
// null and later calls return early.
TCommonPDF::TCommonPDF(PdfDocOptions options) : options_(std::move(options)), w_(std::make_unique<Writer>()) {
    if (!options_.created.isValid())
        options_.created = QDateTime::currentDateTime();
    w_->doc = HPDF_New(&OnWriterError, this);
    if (!w_->doc) {
        Log(QStringLiteral("TCommonPDF.Create - Error: the PDF writer could not start a document"));
        return;
    }
    HPDF_SetCompressionMode(w_->doc, HPDF_COMP_ALL);
    HPDF_SetInfoAttr(w_->doc, HPDF_INFO_AUTHOR, "Arvelle");
    // The creator entry is the caption in WinAnsi bytes.
    HPDF_SetInfoAttr(w_->doc, HPDF_INFO_CREATOR, ToWinAnsi(options_.caption).constData());

    const QDateTime& at = options_.created;
    HPDF_Date date{};
    date.year = at.date().year();
    date.month = at.date().month();
    date.day = at.date().day();
    date.hour = at.time().hour();
    date.minutes = at.time().minute();
    date.seconds = at.time().second();
    // offsetFromUtc gives seconds; +5:30 becomes 330 minutes and is written as '+', 5 and 30,
    // while UTC is written as 'Z'.
    const int offsetMinutes = at.offsetFromUtc() / 60;
    date.ind = offsetMinutes > 0 ? '+' : (offsetMinutes < 0 ? '-' : 'Z');
    date.off_hour = qAbs(offsetMinutes) / 60;
    date.off_minutes = qAbs(offsetMinutes) % 60;
    HPDF_SetInfoDateAttr(w_->doc, HPDF_INFO_CREATION_DATE, date);
    HPDF_SetInfoDateAttr(w_->doc, HPDF_INFO_MOD_DATE, date);
    HPDF_SetPageMode(w_->doc, HPDF_PAGE_MODE_USE_NONE);
    // One Settle covers any error from the whole setup.
    Settle("TCommonPDF.Create");
}

// The caption carries AppVer(), the time comes from the context's clock and errors go to its log;
// the lambda keeps a reference to ctx, so ctx must outlive the document.
TCommonPDF::TCommonPDF(const AppContext& ctx)
    : TCommonPDF(PdfDocOptions{QStringLiteral("Arvelle ") + AppVer(), ctx.clock.Now(),
                               [&ctx](const QString& line) { ctx.LogError(line); }}) {}

TCommonPDF::~TCommonPDF() {
    // Freed only if ProducePage has not already freed it.
    if (w_->doc)
        HPDF_Free(w_->doc);
}

void TCommonPDF::Log(const QString& line) const {
    if (options_.logError)
        options_.logError(line);
}

// Returns true when the library reports no error, false without a document or after logging one.
bool TCommonPDF::Settle(const char* operation) {
    if (!w_->doc)
        return false;
    const HPDF_STATUS error = HPDF_GetError(w_->doc);
    if (error == HPDF_OK)
        return true;
    const HPDF_STATUS detail = HPDF_GetErrorDetail(w_->doc);
    // The error is cleared before closing the open object so that closing it is not blocked; the
    // second reset clears anything the closing itself records.
    HPDF_ResetError(w_->doc);
    // Leave a half-built text or path object so that the next drawing starts clean.
    if (FCurrentPage >= 0 && FCurrentPage < int(w_->pages.size())) {
        HPDF_Page page = w_->pages[size_t(FCurrentPage)];
        const HPDF_UINT16 mode = HPDF_Page_GetGMode(page);
        if (mode == HPDF_GMODE_TEXT_OBJECT)
            HPDF_Page_EndText(page);
        else if (mode == HPDF_GMODE_PATH_OBJECT)
            HPDF_Page_EndPath(page);
        HPDF_ResetError(w_->doc);
    }
    // The error number is written in hex, padded to four digits.
    Log(QStringLiteral("%1 - Error: PDF writer error 0x%2 (detail %3)")
            .arg(QLatin1String(operation))
            .arg(uint(error), 4, 16, QLatin1Char('0'))
            .arg(uint(detail)));
    return false;
}

void TCommonPDF::SetTitle(const QString& title) {
    if (!w_->doc)
        return;
    HPDF_SetInfoAttr(w_->doc, HPDF_INFO_TITLE, ToWinAnsi(title).constData());
    Settle("SetTitle");
}

// ---- images --------------------------------------------------------------------------------------------

bool TCommonPDF::RegisterJpeg(const QByteArray& jpeg, const QString& name, const QString& source) {
    // Loads the bytes as given, then a quality-90 re-encoding; on success the name is bound to the
    // image, replacing any earlier image of that name, and on failure it is logged and false
    // returned.
    if (!w_->doc)
        return false;
    HPDF_Image image = HPDF_LoadJpegImageFromMem(
        w_->doc, reinterpret_cast<const HPDF_BYTE*>(jpeg.constData()), HPDF_UINT(jpeg.size()));
    if (!image) {
        // Cleared so the failed load is not reported later by Settle.
        HPDF_ResetError(w_->doc);
        // The writer reads only some JPEG layouts; a fresh baseline copy always suits it.
        QString why;
        const QByteArray baseline = EncodeJpeg(QImage::fromData(jpeg), 90, &why);
        // An empty re-encoding skips the second load.
        if (!baseline.isEmpty())
            image =
                HPDF_LoadJpegImageFromMem(w_->doc, reinterpret_cast<const HPDF_BYTE*>(baseline.constData()),
                                          HPDF_UINT(baseline.size()));
        if (!image) {
            HPDF_ResetError(w_->doc);
            Log(QStringLiteral("AddImage2 - Error: image \"%1\" from %2 could not be embedded")
                    .arg(name, source));
            return false;
        }
    }
    w_->images.insert(name, image);
    return true;
}

bool TCommonPDF::AddImage2(const QImage& image, const QString& imageRefName) {
    try {
        QString why;
        // A QImage is always encoded anew as a quality-90 JPEG.
        const QByteArray jpeg = EncodeJpeg(image, 90, &why);
        if (jpeg.isEmpty()) {
            Log(QStringLiteral("AddImage2 - Error: image \"%1\" could not be converted to JPEG: %2")
                    .arg(imageRefName, why));
            return false;
        }
        return RegisterJpeg(jpeg, imageRefName, QStringLiteral("a picture"));
    } catch (const std::exception& e) {
        Log(QStringLiteral("AddImage2 - Error: ") + WhatOf(e));
        return false;
    }
}

bool TCommonPDF::AddImage2(const QByteArray& fileData, const QString& imageRefName) {
    try {
        QString why;
        // JpegForPdf keeps a suitable JPEG as it is and converts other readable pictures.
        const QByteArray jpeg = JpegForPdf(fileData, &why);
        if (jpeg.isEmpty()) {
            Log(QStringLiteral("AddImage2 - Error: image \"%1\" could not be read: %2")
                    .arg(imageRefName, why));
            return false;
        }
        return RegisterJpeg(jpeg, imageRefName, QStringLiteral("image data"));
    } catch (const std::exception& e) {
        Log(QStringLiteral("AddImage2 - Error: ") + WhatOf(e));
        return false;
    }
}

bool TCommonPDF::AddImageFile(const QString& path, const QString& imageRefName) {
    try {
        // No file (no club logo set) is a choice, not a fault: nothing to embed and nothing to log.
        if (path.trimmed().isEmpty())
            return false;
        QFile file(path);
        // A missing path and a directory both fail here.
        if (!QFileInfo(path).isFile()) {
            Log(QStringLiteral("AddImage2 - Error: image \"%1\" file not found: %2").arg(imageRefName, path));
            return false;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            Log(QStringLiteral("AddImage2 - Error: image \"%1\" file could not be opened: %2 (%3)")
                    .arg(imageRefName, path, file.errorString()));
            return false;
        }
        const QByteArray data = file.readAll();
        QString why;
        const QByteArray jpeg = JpegForPdf(data, &why);
        if (jpeg.isEmpty()) {
            Log(QStringLiteral("AddImage2 - Error: image \"%1\" file %2 could not be read: %3")
                    .arg(imageRefName, path, why));
            return false;
        }
        return RegisterJpeg(jpeg, imageRefName, path);
    } catch (const std::exception& e) {
        Log(QStringLiteral("AddImage2 - Error: ") + WhatOf(e));
        return false;
    }
}

QSizeF TCommonPDF::ImageSize(const QString& imageRefName) const {
    const auto it = w_->images.constFind(imageRefName);
    if (it == w_->images.constEnd())
        return {};
    // The embedded image's own size, in pixels; an unknown name gives an empty size.
    return QSizeF(HPDF_Image_GetWidth(*it), HPDF_Image_GetHeight(*it));
}

void TCommonPDF::DrawImage(const QString& name, double x, double y, double width, double height) {
    // A blank or unknown name draws nothing, and (x, y) is the lower-left corner.
    if (name.trimmed().isEmpty())
        return;
    const auto it = w_->images.constFind(name);
    if (it == w_->images.constEnd())
        return;
    HPDF_Page page = Writer::CurrentPage(*this);
    if (!page)
        return;
    HPDF_Page_DrawImage(page, *it, Real(x), Real(y), Real(width), Real(height));
    Settle("DrawImage");
}

QRectF TCommonPDF::FitIntoBox(const QSizeF& pictureSize, const QRectF& box) {
    // Degenerate sizes return the box unchanged.
    if (pictureSize.width() <= 0 || pictureSize.height() <= 0 || box.width() <= 0 || box.height() <= 0)
        return box;
    // Scaled to fit with the aspect ratio kept, then centred: a 300 by 300 picture in an 80 by 60
    // box becomes 60 by 60 at x + 10.
    const QSizeF fitted = pictureSize.scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.x() + (box.width() - fitted.width()) / 2,
                  box.y() + (box.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

void TCommonPDF::DrawImageFitted(const QString& name, double x, double y, double width, double height) {
    if (!HasImage(name))
        return;
    // The image keeps its aspect ratio inside the requested box instead of being stretched to it.
    const QRectF r = FitIntoBox(ImageSize(name), QRectF(x, y, width, height));
    DrawImage(name, r.x(), r.y(), r.width(), r.height());
}

// ---- pages ---------------------------------------------------------------------------------------------

void TCommonPDF::NewPage() {
    if (!w_->doc)
        return;
    // Each new page has the fixed size and becomes current; if it cannot be added, the current
    // page is left as it was.
    HPDF_Page page = HPDF_AddPage(w_->doc);
    if (!page) {
        Settle("NewPage");
        return;
    }
    HPDF_Page_SetWidth(page, Real(kPageWidth));
    HPDF_Page_SetHeight(page, Real(kPageHeight));
    w_->pages.push_back(page);
    FCurrentPage = int(w_->pages.size()) - 1;
    HPDF_SetPageMode(w_->doc, HPDF_PAGE_MODE_USE_NONE);
    HPDF_SetPageLayout(w_->doc, HPDF_PAGE_LAYOUT_SINGLE);
    Settle("NewPage");
}

bool TCommonPDF::FitsOnPage(double y, double height) {
    // True when the block from y down by height stays above the bottom margin: y 100, height 40
    // and margin 72 give 60, so a new page is started, false is returned, and the caller must
    // continue from PageTop().
    if (y - height >= FBottomMargin)
        return true;
    NewPage();
    return false;
}

double TCommonPDF::PageTop() const {
    // Depends only on the top margin, not on which page is current.
    return kPageHeight - FTopMargin;
}

double TCommonPDF::PageWidth() const {
    // Without a current page the fixed page width is used.
    if (FCurrentPage >= 0 && FCurrentPage < int(w_->pages.size()))
        return HPDF_Page_GetWidth(w_->pages[size_t(FCurrentPage)]);
    return kPageWidth;
}

// ---- text ----------------------------------------------------------------------------------------------

double TCommonPDF::TextWidthOf(const QString& fontName, const QString& text, double size) {
    // Fails to 0 when no font can be had or the text gives no bytes.
    HPDF_Font font = Writer::Font(*this, fontName);
    if (!font)
        return 0;
    const QByteArray bytes = ToWinAnsi(text);
    if (bytes.isEmpty())
        return 0;
    const HPDF_TextWidth tw = HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(bytes.constData()),
                                                  HPDF_UINT(bytes.size()));
    Settle("TextWidthOf");
    // The library's width is in thousandths of the font size: 500 units at size 10 are 5 points.
    return double(tw.width) * size / 1000.0;
}

void TCommonPDF::StrokeColour(PdfColour colour) {
    // Colour calls, like all drawing, add a first page when a document has none.
    if (HPDF_Page page = Writer::CurrentPage(*this))
        HPDF_Page_SetRGBStroke(page, Part(colour.r), Part(colour.g), Part(colour.b));
}

void TCommonPDF::FillColour(PdfColour colour) {
    if (HPDF_Page page = Writer::CurrentPage(*this))
        HPDF_Page_SetRGBFill(page, Part(colour.r), Part(colour.g), Part(colour.b));
}

void TCommonPDF::TextAt(const QString& fontName, double size, PdfColour colour, const QString& text, double x,
                        double baseline) {
    const QByteArray bytes = ToWinAnsi(text);
    HPDF_Page page = Writer::CurrentPage(*this);
    HPDF_Font font = Writer::Font(*this, fontName);
    // Empty text or a size of zero or less draws nothing, though a first page may already have
    // been added.
    if (bytes.isEmpty() || !page || !font || size <= 0)
        return;
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, Real(size));
    // The text colour is set as the page's fill colour and stays so for later fills, which is why
    // each cell sets its fill colour itself.
    HPDF_Page_SetRGBFill(page, Part(colour.r), Part(colour.g), Part(colour.b));
    HPDF_Page_TextOut(page, Real(x), Real(baseline), bytes.constData());
    HPDF_Page_EndText(page);
    // If the library failed inside the text object, Settle also ends that object so later drawing
    // starts clean.
    Settle("TextOut");
}

void TCommonPDF::TextInBox(const QString& fontName, double size, PdfColour colour, const QString& text,
                           double boxLeft, double boxRight, double upper, Justify justify) {
    if (text.isEmpty())
        return;
    // upper is the box's top edge: upper 700 at size 10 puts the baseline at 691.5; right
    // alignment ends the text at boxRight.
    double x = boxLeft;
    if (justify != Justify::Left) {
        const double width = TextWidthOf(fontName, text, size);
        x = justify == Justify::Right ? boxRight - width : boxLeft + (boxRight - boxLeft - width) / 2;
    }
    TextAt(fontName, size, colour, text, x, upper - kBaselineDrop * size);
}

// ---- cells ---------------------------------------------------------------------------------------------

void TCommonPDF::WriteCellLine(const QString& normalFont, const QString& boldFont, const QString& line,
                               bool& bold, PdfColour colour, int hAlign, double textLeft, double textRight,
                               double upper, double fontSize) {
    // The bold state is passed by reference, so a bold piece opened on one line carries on into
    // the next; each piece takes its width plus 1 point.
    const QList<CellPiece> pieces = SplitBoldPieces(line, bold);
    QList<double> widths;
    double total = 0;
    for (const CellPiece& piece : pieces) {
        widths.append(TextWidthOf(piece.bold ? boldFont : normalFont, piece.text, fontSize));
        total += widths.last();
    }
    // hAlign 1 centres and 2 aligns right; any other value aligns left.
    const Justify justify = hAlign == 1 ? Justify::Centre : (hAlign == 2 ? Justify::Right : Justify::Left);
    if (hAlign == 2) {
        // From the right edge leftwards, the last piece first.
        double right = textRight;
        for (qsizetype i = pieces.size() - 1; i >= 0; --i) {
            if (pieces[i].text.isEmpty())
                continue;
            // Each piece is right-justified in a box one point wider than the piece and ending
            // where the previous piece began, laying out the line from its right edge.
            const double left = right - (widths[i] + 1);
            TextInBox(pieces[i].bold ? boldFont : normalFont, fontSize, colour, pieces[i].text, left, right,
                      upper, justify);
            right = left;
        }
        return;
    }
    double x = textLeft;
    if (hAlign == 1)
        x += (textRight - textLeft - total - double(pieces.size())) / 2;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (pieces[i].text.isEmpty())
            continue;
        TextInBox(pieces[i].bold ? boldFont : normalFont, fontSize, colour, pieces[i].text, x,
                  x + widths[i] + 1, upper, justify);
        x += widths[i] + 1;
    }
}

// Fills the cell downward from top and optionally outlines it; a cell that would cross the bottom
// margin goes to the top of a new page, which moves FVertPos. Returns the cell's right edge, so
// cells can be chained along a row.
double TCommonPDF::WriteCell(const QString& normalFont, const QString& boldFont, const QString& text,
                             PdfColour textColour, PdfColour fillColour, int vAlign, int hAlign,
                             double height, double width, double top, double left, double inset,
                             double lineWidth, bool border, double fontSize, double* cellBottom) {
    double bottom = top - height;
    try {
        const QString clean = CleanCellText(text);
        if (top - height < FBottomMargin) {
            NewPage();
            top = PageTop();
            FVertPos = PageTop();
        }
        bottom = top - height;
        if (HPDF_Page page = Writer::CurrentPage(*this)) {
            FillColour(fillColour);
            HPDF_Page_Rectangle(page, Real(left), Real(bottom), Real(width), Real(height));
            HPDF_Page_Fill(page);
            if (border) {
                StrokeColour(PdfColours::Black);
                HPDF_Page_SetLineCap(page, HPDF_PROJECTING_SCUARE_END);
                // Negative widths become 0; square caps close the outline's corners.
                HPDF_Page_SetLineWidth(page, Real(std::max(0.0, lineWidth)));
                HPDF_Page_Rectangle(page, Real(left), Real(bottom), Real(width), Real(height));
                HPDF_Page_Stroke(page);
            }
            Settle("WriteCell");
        }

        const double textLeft = left + inset;
        const double textRight = left + width - inset;
        bool bold = false;
        if (IsSingleLine(clean)) {
            double upper = top - inset;
            if (vAlign == 1) {
                // Centring puts the font-size block in the middle: height 20, size 9 and inset 3
                // give an upper edge 5.5 below top; a cell too low for that uses inset − 2
                // instead.
                double offset = height / 2 - fontSize / 2;
                if (2 * (inset - 2) + fontSize > height)
                    offset = inset - 2;
                upper = top - offset;
            } else if (vAlign == 2) {
                // Bottom alignment puts the upper edge inset plus one font size above the cell's
                // bottom.
                upper = top - height + inset + fontSize;
            }
            WriteCellLine(normalFont, boldFont, clean, bold, textColour, hAlign, textLeft, textRight, upper,
                          fontSize);
        } else {
            const QStringList lines = SplitCellLines(clean);
            const double n = double(lines.size());
            // Line i's upper edge; the lines are stacked one font size apart.
            double firstUpper = top - inset;
            if (vAlign == 1) {
                // Multi-line text is treated as a block n font sizes high for centring and bottom
                // alignment.
                const double h = n * fontSize;
                double offset = height / 2 - h / 2;
                if (2 * (inset - 2) + h > height)
                    offset = inset - 2;
                firstUpper = top - offset;
            } else if (vAlign == 2) {
                firstUpper = top - height + inset + n * fontSize;
            }
            // The bold state follows the reading order, whatever the alignment.
            for (qsizetype i = 0; i < lines.size(); ++i)
                WriteCellLine(normalFont, boldFont, lines[i], bold, textColour, hAlign, textLeft, textRight,
                              firstUpper - double(i) * fontSize, fontSize);
        }
    } catch (const std::exception& e) {
        Log(QStringLiteral("WriteCell - Error: ") + WhatOf(e));
    }
    // The bottom is reported even after an exception, as it was last computed.
    if (cellBottom)
        *cellBottom = bottom;
    return left + width;
}

// ---- tables --------------------------------------------------------------------------------------------

void TCommonPDF::WriteTableHeader(double top, double left, double headerHeight) {
    double x = left;
    for (qsizetype c = 0; c < FColWidths.size(); ++c) {
        // Zero-width columns are skipped in the header, as they are in the rows.
        if (FColWidths[c] == 0)
            continue;
        // Captions are bold white text on grey, centred both ways at 9 points.
        x = WriteCell(kArial, kArialBold, QStringLiteral("<B>") + FColCaps.value(c) + QStringLiteral("</B>"),
                      PdfColours::White, PdfColours::HeaderGrey, 1, 1, headerHeight, FColWidths[c], top, x, 3,
                      0.5, true, 9);
    }
}

void TCommonPDF::AddTextTable(const QList<QStringList>& rows, const QList<int>& hAligns, double headerHeight,
                              double rowHeight, double top, double left) {
    try {
        // The table moves to a new page unless its header, 2 points and one row fit.
        if (top - (headerHeight + 2 + rowHeight) < FBottomMargin) {
            NewPage();
            top = PageTop();
            FVertPos = PageTop();
        }
        WriteTableHeader(top, left, headerHeight);
        double pos = top - headerHeight;
        for (const QStringList& row : rows) {
            // A row that would cross the bottom margin starts a new page with the header repeated.
            if (pos - rowHeight < FBottomMargin) {
                NewPage();
                FVertPos = PageTop();
                WriteTableHeader(PageTop(), left, headerHeight);
                pos = PageTop() - headerHeight;
            }
            double x = left;
            for (qsizetype c = 0; c < FColWidths.size(); ++c) {
                if (FColWidths[c] == 0)
                    continue;
                // A row with fewer texts than columns gets empty cells; a missing alignment is 0,
                // left.
                x = WriteCell(kArial, kArialBold, row.value(c), PdfColours::Black, PdfColours::White, 1,
                              hAligns.value(c), rowHeight, FColWidths[c], pos, x, 3, 0.5, true, 8);
            }
            pos -= rowHeight;
        }
        // FCellBottom is where the last row ended, for the caller to continue below.
        FCellBottom = pos;
    } catch (const std::exception& e) {
        Log(QStringLiteral("AddTable - Error: ") + WhatOf(e));
    }
}

void TCommonPDF::AddMemberTable(const QList<MemberPosRow>& rows, double headerHeight, double rowHeight,
                                double top, double left) {
    QList<QStringList> texts;
    texts.reserve(rows.size());
    for (const MemberPosRow& r : rows)
        texts.append({r.LastName, r.FirstName, r.MemDispName, r.Rating, DecimalPointText(r.EntryCnt, 0),
                      DecimalPointText(r.TotMark, 0), DecimalPointText(r.AvgMark, 3),
                      DecimalPointText(r.TotPoint, 0)});
    // Names and display name align left, the rating centred, the four figures right; the average
    // keeps 3 decimals.
    AddTextTable(texts, {0, 0, 0, 1, 2, 2, 2, 2}, headerHeight, rowHeight, top, left);
}

void TCommonPDF::AddEntryTable(const QList<EntryRow>& rows, bool addScores, double headerHeight,
                               double rowHeight, double top, double left) {
    // The score column is filled only when more than three column widths are set.
    const bool scoreColumn = FColWidths.size() > 3;
    QList<QStringList> texts;
    texts.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Rows are numbered from 1, titles are title-cased with " N " contracted, and the third
        // column stays empty.
        QStringList row{QString::number(i + 1), ContractN(PdfTitleCase(rows[i].Title)), QString()};
        if (scoreColumn)
            row.append(addScores && rows[i].Mark ? DecimalPointText(*rows[i].Mark, 0) : QString());
        texts.append(row);
    }
    AddTextTable(texts, {1, 0, 0, 1}, headerHeight, rowHeight, top, left);
}

void TCommonPDF::StartReport(const ReportHeader& header) {
    SetTitle(header.title);
    FTopMargin = header.top;
    FBottomMargin = header.bottom;
    FLeftMargin = header.left;
    FRightMargin = header.right;
    NewPage();
    // "0" marks the start of the first numbering section; WriteFooters counts page 0 as a section
    // start anyway.
    FSLPages.append(QStringLiteral("0"));
    FVertPos = PageTop();
    // The logo, 80 by 60 at the top right, is drawn only when an image of that name has been
    // registered.
    DrawImage(header.logo, PageWidth() - FRightMargin - 80, FVertPos - header.logoDrop, 80, 60);
    const double left = FLeftMargin + 150;
    const double width = PageWidth() - header.linesWidthLess;
    for (const HeaderLine& line : header.lines)
        WriteCell(kArial, kArialBold, line.text, PdfColours::Black, PdfColours::White, 1, 1, 20, width,
                  FVertPos - line.drop, left, 3, 0, false, line.fontSize);
    FVertPos -= header.advance;
}

// ---- charts --------------------------------------------------------------------------------------------

double TCommonPDF::DrawChartFrame(const QString& titleFont, const QString& labelFont, bool zeroLabel,
                                  bool frame, int decimals, int divisions, PdfColour labelColour,
                                  PdfColour titleColour, double topValue, double lineWidth, double height,
                                  double width, double bottom, double left, double labelSize,
                                  double titleSize, const QString& title) {
    try {
        // A chart whose frame and two title sizes below it would cross the bottom margin moves to
        // a new page; the returned bottom tells the caller where the frame ended up.
        if (bottom - (height + 2 * titleSize) < FBottomMargin) {
            NewPage();
            bottom = PageTop() - height;
            FVertPos = PageTop();
        }
        HPDF_Page page = Writer::CurrentPage(*this);
        if (!page)
            return bottom;
        StrokeColour(PdfColours::Black);
        HPDF_Page_SetLineCap(page, HPDF_PROJECTING_SCUARE_END);
        HPDF_Page_SetLineWidth(page, Real(std::max(0.0, lineWidth)));
        if (frame) {
            HPDF_Page_Rectangle(page, Real(left), Real(bottom), Real(width), Real(height));
        } else {
            HPDF_Page_MoveTo(page, Real(left), Real(bottom));
            HPDF_Page_LineTo(page, Real(left + width), Real(bottom));
        }
        HPDF_Page_Stroke(page);
        Settle("DrawChartFrame");

        if (!title.trimmed().isEmpty())
            TextInBox(titleFont, titleSize, titleColour, title, left, left + width, bottom - 4 - titleSize,
                      Justify::Centre);

        // Labels end 2 points left of the frame, centred on their level.
        const auto label = [&](const QString& text, double level) {
            TextInBox(labelFont, labelSize, labelColour, text, left - 2, left - 2, level + labelSize / 2,
                      Justify::Right);
        };
        if (frame && topValue > 0 && divisions > 0) {
            // Labels go at the top and at each division: topValue 25 with 5 divisions gives 25,
            // then 5, 10, 15 and 20 at each fifth of the height.
            label(DecimalPointText(topValue, decimals), bottom + height);
            for (int i = 1; i < divisions; ++i)
                label(DecimalPointText(topValue / divisions * i, decimals), bottom + height / divisions * i);
        }
        if (zeroLabel && frame)
            label(QStringLiteral("0"), bottom);
    } catch (const std::exception& e) {
        Log(QStringLiteral("DrawChartFrame - Error: ") + WhatOf(e));
    }
    return bottom;
}

double TCommonPDF::DrawBar(const QString& valueFont, const QString& axisFont, bool threeD, bool outline,
                           PdfColour valueColour, PdfColour axisColour, PdfColour fillColour,
                           const QString& valueText, const QString& axisText, double lineWidth,
                           double chartHeight, double barHeight, double barWidth, double bottom, double left,
                           double valueSize, double axisSize) {
    try {
        // Same page check as the frame, so a bar that moves pages stays at the chart's new bottom.
        if (bottom - (chartHeight + 2 * axisSize) < FBottomMargin) {
            NewPage();
            bottom = PageTop() - chartHeight;
            FVertPos = PageTop();
        }
        HPDF_Page page = Writer::CurrentPage(*this);
        if (!page)
            return bottom;
        const double lw = std::max(0.0, lineWidth);
        FillColour(fillColour);
        HPDF_Page_Rectangle(page, Real(left), Real(bottom), Real(barWidth), Real(barHeight));
        HPDF_Page_Fill(page);
        if (outline) {
            StrokeColour(PdfColours::Black);
            HPDF_Page_SetLineCap(page, HPDF_PROJECTING_SCUARE_END);
            HPDF_Page_SetLineWidth(page, Real(lw));
            HPDF_Page_Rectangle(page, Real(left), Real(bottom), Real(barWidth), Real(barHeight));
            HPDF_Page_Stroke(page);
        }
        const double k = barWidth / 3;
        if (threeD) {
            // Side and top faces as outlines only.
            StrokeColour(PdfColours::Black);
            // Round caps for the face outlines, unlike the front's square caps.
            HPDF_Page_SetLineCap(page, HPDF_ROUND_END);
            HPDF_Page_SetLineWidth(page, Real(lw));
            HPDF_Page_MoveTo(page, Real(left + barWidth), Real(bottom));
            HPDF_Page_LineTo(page, Real(left + barWidth + k), Real(bottom + k));
            HPDF_Page_LineTo(page, Real(left + barWidth + k), Real(bottom + barHeight + k));
            HPDF_Page_LineTo(page, Real(left + barWidth), Real(bottom + barHeight));
            HPDF_Page_Stroke(page);
            HPDF_Page_MoveTo(page, Real(left + barWidth + k), Real(bottom + barHeight + k));
            HPDF_Page_LineTo(page, Real(left + k), Real(bottom + barHeight + k));
            HPDF_Page_LineTo(page, Real(left), Real(bottom + barHeight));
            HPDF_Page_Stroke(page);
        }
        Settle("DrawBar");

        if (!axisText.trimmed().isEmpty())
            TextInBox(axisFont, axisSize, axisColour, axisText, left, left + barWidth, bottom - 2,
                      Justify::Centre);
        if (!valueText.trimmed().isEmpty()) {
            if (threeD)
                TextInBox(valueFont, valueSize, valueColour, valueText, left + k, left + barWidth + k,
                          bottom + barHeight + k + 2 + valueSize, Justify::Centre);
            else
                TextInBox(valueFont, valueSize, valueColour, valueText, left, left + barWidth,
                          bottom + barHeight + 2 + valueSize, Justify::Centre);
        }
    } catch (const std::exception& e) {
        Log(QStringLiteral("DrawBar - Error: ") + WhatOf(e));
    }
    return bottom;
}

// ---- finishing -----------------------------------------------------------------------------------------

void TCommonPDF::WriteFooters(bool addPageNums, bool addCreatedBy) {
    const int count = int(w_->pages.size());
    if (count == 0)
        return;
    const int keepCurrent = FCurrentPage;
    if (addPageNums) {
        // Each numbering section counts its own pages; the first always starts at page 0.
        QList<int> starts{0};
        for (const QString& s : FSLPages) {
            bool ok = false;
            const int at = s.trimmed().toInt(&ok);
            if (ok && at > 0 && at < count)
                starts.append(at);
        }
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        for (int i = 0; i < count; ++i) {
            // starts always holds 0, so the element before upper_bound is the section's first
            // page: 5 pages with sections at 0 and 3 give "Page 1 of 3" to "Page 3 of 3", then
            // "Page 1 of 2" and "Page 2 of 2".
            const auto next = std::upper_bound(starts.begin(), starts.end(), i);
            const int first = *(next - 1);
            const int end = next == starts.end() ? count : *next;
            FCurrentPage = i;
            const QString text = QStringLiteral("Page %1 of %2").arg(i - first + 1).arg(end - first);
            // Right-aligned at the right margin, 10 points under the bottom margin.
            TextAt(kArialBold, 8, PdfColours::Black, text,
                   PageWidth() - FRightMargin - TextWidthOf(kArialBold, text, 8), FBottomMargin - 10);
        }
    }
    if (addCreatedBy) {
        // The producer line is written on the first page only.
        FCurrentPage = 0;
        TextAt(kArial, 5, PdfColours::Black, QStringLiteral("Produced by ") + options_.caption, FLeftMargin,
               FBottomMargin - 7);
    }
    // The page that was current before the footers is made current again.
    FCurrentPage = keepCurrent;
}

std::optional<QByteArray> TCommonPDF::ProducePage(bool addPageNums, bool addCreatedBy) {
    if (!w_->doc) {
        Log(QStringLiteral("ProducePage - Error: there is no document to write"));
        return std::nullopt;
    }
    std::optional<QByteArray> result;
    try {
        WriteFooters(addPageNums, addCreatedBy);
        // Clears any earlier recorded error so that a failure reported here belongs to the save.
        HPDF_ResetError(w_->doc);
        if (HPDF_SaveToStream(w_->doc) != HPDF_OK) {
            Settle("ProducePage");
        } else {
            const HPDF_UINT32 size = HPDF_GetStreamSize(w_->doc);
            // The stream is rewound before reading it back.
            HPDF_ResetStream(w_->doc);
            QByteArray bytes(qsizetype(size), Qt::Uninitialized);
            HPDF_UINT32 total = 0;
            bool failed = false;
            while (total < size) {
                HPDF_UINT32 chunk = size - total;
                const HPDF_STATUS status =
                    HPDF_ReadFromStream(w_->doc, reinterpret_cast<HPDF_BYTE*>(bytes.data()) + total, &chunk);
                total += chunk;
                // A read may return fewer bytes; it repeats until the whole size is read, an end
                // of stream, or a read of nothing.
                if (status == HPDF_STREAM_EOF || chunk == 0)
                    break;
                if (status != HPDF_OK) {
                    failed = true;
                    break;
                }
            }
            // A short read or data not starting with "%PDF-" gives no result.
            if (failed || total != size || !bytes.startsWith("%PDF-")) {
                Settle("ProducePage");
                Log(QStringLiteral("ProducePage - Error: the document could not be read back from memory"));
            } else {
                result = std::move(bytes);
            }
        }
    } catch (const std::exception& e) {
        Log(QStringLiteral("ProducePage - Error: ") + WhatOf(e));
        result.reset();
    }
    // The document's content is released; the layer draws nothing more.
    HPDF_Free(w_->doc);
    w_->doc = nullptr;
    w_->images.clear();
    w_->fonts.clear();
    w_->pages.clear();
    FCurrentPage = -1;
    return result;
}
