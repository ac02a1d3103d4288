/*
 * Test subclass of TCommonPDF that makes its protected table, drawing and page members public
 * through using-declarations. One constructor fixes the document options and sends log lines to an
 * optional list; the other builds from an application context. Setup prepares the first page: it
 * sets the title and margins, opens a page, records it in FSLPages and moves the vertical position
 * to the page top. Cell wraps WriteCell with one fixed table style.
 */
#pragma once

#include "reports/TCommonPDF.h"

#include <QStringList>

// The layer with its subclass vocabulary opened up for the tests, and a plain page set-up in the manner
// of the report documents.
class TestDoc : public TCommonPDF {
public:
    // The options hold a constant creator string and timestamp. The log lambda captures the list
    // pointer by value: with nullptr every line is dropped, otherwise each line is appended.
    explicit TestDoc(QStringList* log = nullptr)
        : TCommonPDF(PdfDocOptions{QStringLiteral("Arvelle 1.0.0.0"),
                                   QDateTime(QDate(2026, 3, 15), QTime(20, 30)), [log](const QString& line) {
                                       if (log)
                                           log->append(line);
                                   }}) {}
    explicit TestDoc(const AppContext& ctx) : TCommonPDF(ctx) {}

    // Margins are assigned before NewPage, and FVertPos is read from PageTop after it, so both
    // follow the margins passed here (defaults 45, 55, 35, 35).
    void Setup(double top = 45, double bottom = 55, double left = 35, double right = 35) {
        SetTitle(QStringLiteral("Stats"));
        FTopMargin = top;
        FBottomMargin = bottom;
        FLeftMargin = left;
        FRightMargin = right;
        NewPage();
        // Records the opened page in the page list with the label "0".
        FSLPages.append(QStringLiteral("0"));
        FVertPos = PageTop();
    }

    using TCommonPDF::AddEntryTable;
    using TCommonPDF::AddMemberTable;
    using TCommonPDF::AddTextTable;
    using TCommonPDF::DrawBar;
    using TCommonPDF::DrawChartFrame;
    using TCommonPDF::DrawImage;
    using TCommonPDF::DrawImageFitted;
    using TCommonPDF::FitIntoBox;
    using TCommonPDF::FitsOnPage;
    using TCommonPDF::NewPage;
    using TCommonPDF::PageTop;
    using TCommonPDF::PageWidth;
    using TCommonPDF::TextWidthOf;
    using TCommonPDF::WriteCell;

    using TCommonPDF::FColCaps;
    using TCommonPDF::FColWidths;
    using TCommonPDF::FCurrentPage;
    using TCommonPDF::FSLPages;

    // A cell in the table style: black on white, bordered, "Arial"/"Arial-Bold".
    double Cell(const QString& text, int vAlign, int hAlign, double height, double width, double top,
                double left, double inset = 3, double fontSize = 10, double* bottom = nullptr) {
        // Passes border width 0.5 with the border flag set. The return value and the optional
        // bottom out-parameter come straight from WriteCell.
        return WriteCell(QStringLiteral("Arial"), QStringLiteral("Arial-Bold"), text, PdfColours::Black,
                         PdfColours::White, vAlign, hAlign, height, width, top, left, inset, 0.5, true,
                         fontSize, bottom);
    }
};
