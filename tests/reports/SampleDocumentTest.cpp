// A sample document with everything the layer draws: the club header with its logo, marked-up cells, a
// score chart and a member table long enough to run over a page. Set ARVELLE_PDF_SAMPLE to a file path to
// keep it for looking at, e.g.
//   ARVELLE_PDF_SAMPLE=/tmp/sample.pdf build/tests/tests_reports --gtest_filter=SampleDocument.*
//   pdftoppm -r 60 -png /tmp/sample.pdf /tmp/sample
#include "PdfProbe.h"
#include "TestDoc.h"
#include "reports/PdfJpeg.h"

#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
// Regular and bold font names passed to every cell, chart and bar.
const QString kArial = QStringLiteral("Arial");
const QString kBold = QStringLiteral("Arial-Bold");

// A logo of shapes only (text would need a running application for its fonts).
QByteArray LogoJpeg() {
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 245));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 70, 140));
    p.drawEllipse(QPointF(100, 100), 80, 80);
    p.setBrush(QColor(230, 160, 40));
    p.drawRect(170, 40, 120, 120);
    p.end();
    return EncodeJpeg(image);
}

// Builds a report page section by section on top of TestDoc. Each section draws at FVertPos and
// then moves it down, so the sections must be called in order after the logo is registered.
class SampleStats : public TestDoc {
public:
    void Header(const QString& clubName, const QString& text) {
        Setup(45, 55, 35, 35);
        // The 80 x 60 logo ends 35 points in from the right edge, with its bottom 55 below the
        // current position.
        DrawImage(QStringLiteral("ClubLogo"), PageWidth() - 35 - 80, FVertPos - 55, 80, 60);
        // Splits at the first "<BR>": the report title goes to first and everything after it to
        // rest. A text without "<BR>" leaves rest empty.
        const QString first = text.section(QStringLiteral("<BR>"), 0, 0);
        const QString rest = text.section(QStringLiteral("<BR>"), 1);
        const double left = FLeftMargin + 150;
        const double width = PageWidth() - 370;
        // Club name, title and second line are stacked at 0, 25 and 43 below the position, at
        // sizes 18, 13 and 11.
        WriteCell(kArial, kBold, clubName, PdfColours::Black, PdfColours::White, 1, 1, 20, width, FVertPos,
                  left, 3, 0, false, 18);
        WriteCell(kArial, kBold, first, PdfColours::Black, PdfColours::White, 1, 1, 20, width, FVertPos - 25,
                  left, 3, 0, false, 13);
        WriteCell(kArial, kBold, rest, PdfColours::Black, PdfColours::White, 1, 1, 20, width, FVertPos - 43,
                  left, 3, 0, false, 11);
        FVertPos -= 60;
    }

    void Notes() {
        const double width = PageWidth() - FLeftMargin - FRightMargin;
        // Each WriteCell stores its bottom edge here. That lets the second cell start 5 below the
        // first, and the next section start 20 below the second, whatever height the markup
        // produced.
        double bottom = 0;
        WriteCell(kArial, kBold,
                  QStringLiteral("Category: <B>Open</B> - Subject for the month: <B>Reflections</B>"),
                  PdfColours::Black, PdfColours::White, 0, 0, 33, width, FVertPos, FLeftMargin, 5, 0.5, true,
                  10, &bottom);
        WriteCell(kArial, kBold,
                  QStringLiteral("<B>Judges' notes<BR>Sharp&nbsp;focus • café lighting<BR>Right-aligned "
                                 "<B>bold</B> end"),
                  PdfColours::Black, PdfColours::White, 1, 2, 40, width, bottom - 5, FLeftMargin, 5, 0.5,
                  true, 8, &bottom);
        FVertPos = bottom - 20;
    }

    void Chart(const QList<int>& counts) {
        const double chartHeight = 100;
        // Room for the widest axis label at size 10 is kept to the left of the bars.
        const double labelSpace = TextWidthOf(kArial, QStringLiteral("100"), 10);
        const double width = PageWidth() - (FLeftMargin + FRightMargin + labelSpace);
        const int n = int(counts.size());
        // Each bar gets a slot of 2w and is w wide, with its x at left + 2iw + w/2; 12 counts give
        // w = width / 24.
        const double w = width / (2 * n);
        const double left = FLeftMargin + labelSpace;
        const double bottom = DrawChartFrame(
            kArial, kArial, true, true, 0, 2, PdfColours::Black, PdfColours::ChartTitleGrey, 25, 0.5,
            chartHeight, width, FVertPos - chartHeight, left, 10, 13, QStringLiteral("Score Distribution"));
        for (int i = 0; i < n; ++i) {
            // The first bar is labelled "<=10", the last ">=20", and each one between is labelled
            // 10 + i.
            const QString axis = i == 0 ? QStringLiteral("<=10")
                                        : (i == n - 1 ? QStringLiteral(">=20") : QString::number(10 + i));
            // A count of 25 would fill the 100-point height, so 18 gives a bar of 72. A zero count
            // gets no value label.
            DrawBar(kArial, kArial, true, true, PdfColours::Black, PdfColours::Black, PdfColours::BarBlue,
                    counts[i] ? QString::number(counts[i]) : QString(), axis, 0.5, chartHeight,
                    counts[i] / 25.0 * chartHeight, w, bottom, left + 2 * i * w + w / 2, 8, 9);
        }
        // Bars stand on the bottom returned by the frame, and the next section starts 45 below it.
        FVertPos = bottom - 45;
    }

    void Members(int count) {
        FColCaps = {QStringLiteral("Last Name"),    QStringLiteral("First Name"),
                    QStringLiteral("Member Name"),  QStringLiteral("Rating"),
                    QStringLiteral("Entry Count"),  QStringLiteral("Total Mark"),
                    QStringLiteral("Average Mark"), QStringLiteral("Total Points")};
        FColWidths = {0, 0, 0, 46, 68, 68, 68, 68};
        // The member-name column takes what the page width leaves after the margins and the 46 +
        // 4·68 = 318 points of the numeric columns.
        FColWidths[2] = PageWidth() - FLeftMargin - FRightMargin - (46 + 68 * 4);
        QList<MemberPosRow> rows;
        for (int i = 0; i < count; ++i) {
            // The rows vary by index: i = 7 gives 4 entries, a total of 93, an average of 23.25,
            // 23 points and rating "3". Every sixth row, starting with row 0, has rating "M".
            const double entries = 1 + i % 4;
            const double total = 100 - i;
            rows.append(
                MemberPosRow{QString(), QString(),
                             i == 0 ? QStringLiteral("Zoë O'Brien") : QStringLiteral("Member %1").arg(i + 1),
                             i % 6 == 0 ? QStringLiteral("M") : QString::number(1 + i % 5), entries, total,
                             total / entries, double(30 - i % 30)});
        }
        AddMemberTable(rows, 15, 15, FVertPos, FLeftMargin);
        // The columns are cleared once the table is done, and the next position is taken from
        // where the table's last cell ended.
        FColCaps.clear();
        FColWidths.clear();
        FVertPos = FCellBottom - 15;
    }
};
} // namespace

// Renders a full sample with logo, header, notes, chart and a 90-row member table, then checks the
// page count, the single image and, where poppler exists, the text of each page.
TEST(SampleDocument, StatsStyleDocumentRendersAndReadsBack) {
    SampleStats doc;
    ASSERT_TRUE(doc.AddImage2(LogoJpeg(), QStringLiteral("ClubLogo")));
    doc.Header(QStringLiteral("Arvelle Camera Club"),
               QStringLiteral("Competition Summary Report<BR>January 2026 to March 2026"));
    doc.Notes();
    doc.Chart({3, 0, 1, 4, 7, 9, 12, 18, 15, 10, 6, 2});
    doc.Members(90);
    const auto bytes = doc.ProducePage(true, true);
    ASSERT_TRUE(bytes.has_value());

    const QString keep = qEnvironmentVariable("ARVELLE_PDF_SAMPLE");
    if (!keep.isEmpty()) {
        QFile out(keep);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(*bytes);
    }

    const PdfProbe pdf(*bytes);
    EXPECT_TRUE(pdf.IsComplete());
    // Ninety member rows after the header, notes and chart run over three pages.
    ASSERT_EQ(pdf.Pages().size(), 3);
    EXPECT_EQ(pdf.Pages()[0].images.size(), 1);
    if (!HavePoppler())
        return;
    const QString first = pdf.PageText(1);
    for (const char* expected :
         {"Arvelle Camera Club", "Competition Summary Report", "January 2026 to March 2026",
          "Subject for the month: Reflections", "Sharp", "café", "Score Distribution", "Zoë O'Brien",
          "Page 1 of 3", "Produced by Arvelle 1.0.0.0"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(expected))) << expected;
    // Pages 2 and 3 must repeat the column captions and carry their own page number, and only page
    // 1 carries the produced-by line.
    for (int page = 2; page <= 3; ++page) {
        const QString text = pdf.PageText(page);
        EXPECT_TRUE(text.contains(QStringLiteral("Member Name"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of 3").arg(page))) << page;
        EXPECT_FALSE(text.contains(QStringLiteral("Produced by"))) << page;
    }
}
