// A member position document of many rows: cells with markup, repeated table headers, a chart and the
// footers, written to memory.
#include "reports/PdfJpeg.h"
#include "reports/TCommonPDF.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {
// Derives from TCommonPDF so Build can set its margin and column fields directly and drive its
// drawing calls.
class BenchDoc : public TCommonPDF {
public:
    BenchDoc()
        : TCommonPDF(PdfDocOptions{QStringLiteral("Arvelle 1.0.0.0"), QDateTime::currentDateTime(), {}}) {}

    // The logo is registered under ClubLogo before DrawImage uses it, and the margins are set
    // before NewPage. FVertPos then moves down from PageTop as each block is drawn.
    void Build(int rows, const QByteArray& logo) {
        AddImage2(logo, QStringLiteral("ClubLogo"));
        SetTitle(QStringLiteral("Stats"));
        FTopMargin = 45;
        FBottomMargin = 55;
        FLeftMargin = 35;
        FRightMargin = 35;
        NewPage();
        FSLPages.append(QStringLiteral("0"));
        FVertPos = PageTop();
        DrawImage(QStringLiteral("ClubLogo"), PageWidth() - 115, FVertPos - 55, 80, 60);
        WriteCell(QStringLiteral("Arial"), QStringLiteral("Arial-Bold"),
                  QStringLiteral("Member Position Report<BR><B>January 2026</B> to March 2026"),
                  PdfColours::Black, PdfColours::White, 1, 1, 40, 226, FVertPos, 185, 3, 0, false, 13);
        FVertPos -= 60;
        // The frame's bottom edge is returned and serves as the baseline for the 12 bars; the
        // table starts 45 below it.
        const double frameBottom =
            DrawChartFrame(QStringLiteral("Arial"), QStringLiteral("Arial"), false, true, 0, 2,
                           PdfColours::Black, PdfColours::ChartTitleGrey, 25, 0.5, 100, 500, FVertPos - 100,
                           50, 10, 13, QStringLiteral("Scores"));
        for (int i = 0; i < 12; ++i)
            DrawBar(QStringLiteral("Arial"), QStringLiteral("Arial"), true, true, PdfColours::Black,
                    PdfColours::Black, PdfColours::BarBlue, QString::number(i), QString::number(10 + i), 0.5,
                    100, i * 8, 20, frameBottom, 60 + 40 * i, 8, 9);
        FVertPos = frameBottom - 45;
        FColCaps = {QStringLiteral("Last Name"),    QStringLiteral("First Name"),
                    QStringLiteral("Member Name"),  QStringLiteral("Rating"),
                    QStringLiteral("Entry Count"),  QStringLiteral("Total Mark"),
                    QStringLiteral("Average Mark"), QStringLiteral("Total Points")};
        FColWidths = {90, 60, 0, 46, 68, 68, 68, 68};
        QList<MemberPosRow> list;
        // Rows vary by i % 50, so Total Mark runs from 100 down to 51 and then repeats; for
        // example, row 57 has 93 and an average of 23.25.
        for (int i = 0; i < rows; ++i)
            list.append(MemberPosRow{QStringLiteral("Lastname %1").arg(i), QStringLiteral("Zoë"), QString(),
                                     QStringLiteral("M"), 4, 100.0 - i % 50, (100.0 - i % 50) / 4, 12});
        AddMemberTable(list, 15, 15, FVertPos, FLeftMargin);
    }
};

// The logo is encoded once, outside the loop. Each iteration builds a new document and produces
// its PDF, and the size of the last one is reported, or 0 if ProducePage returned nothing.
void BM_MemberDocument(benchmark::State& state) {
    QImage logo(320, 200, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    const QByteArray jpeg = EncodeJpeg(logo);
    qint64 bytes = 0;
    for (auto _ : state) {
        BenchDoc doc;
        doc.Build(int(state.range(0)), jpeg);
        const auto pdf = doc.ProducePage(true, true);
        bytes = pdf ? pdf->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pdf_bytes"] = double(bytes);
}
} // namespace

// Runs with 50 and 500 rows, showing how the time grows with the length of the table.
BENCHMARK(BM_MemberDocument)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
