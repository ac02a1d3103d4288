// The competition summary report with its month blocks, as PDF, from "Generate Report" to the file on disk:
// a club year of 600 entries (12 months of 50, 40 members, 5 categories) and ten years of 6,000.
#include "core/AppContext.h"
#include "core/HeapTuning.h"
#include "reports/CompetitionReports.h"
#include "support/CompetitionYearSeed.h"

#include "SilentUi.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
// Answers every save-file question with the fixed `path`, so GenerateReport writes the PDF to the
// temporary folder without asking anyone.
class SaveToUi : public SilentUi {
public:
    QString ChooseSaveFile(const FileChoice&) override { return path; }
    QString path;
};

void BM_SummaryPdf(benchmark::State& state) {
    const int months = int(state.range(0));
    QTemporaryDir dir;
    SaveToUi ui;
    ui.path = dir.path() + QStringLiteral("/summary.pdf");
    AppContext ctx(dir.path() + QStringLiteral("/"), ui);
    CompetitionYearSeed seed;
    // Seeds the months just before April 2026: with 12 months the first is April 2025 and the
    // selection end below is March 2026, so the report covers exactly the seeded months.
    seed.firstMonth = QDate(2026, 4, 1).addMonths(-months);
    seed.months = months;
    seed.Seed(ctx);
    ReportRequest r;
    r.report = ReportKind::SummaryWithMonths;
    r.pdf = true;
    r.openFile = false;
    r.selection.start = seed.firstMonth;
    r.selection.end = seed.firstMonth.addMonths(months - 1);
    qint64 bytes = 0;
    for (auto _ : state) {
        const ReportOutcome out = GenerateReport(ctx, r, {});
        if (!out.written)
            state.SkipWithError("the report was not written");
        // `bytes` is overwritten on each pass, so the counter shows the size of the last file
        // written; reading that size is inside the timed loop.
        bytes = QFileInfo(out.path).size();
    }
    state.counters["entries"] = double(ctx.db.entries.TotalCount());
    state.counters["pdf_bytes"] = double(bytes);
}
} // namespace

BENCHMARK(BM_SummaryPdf)->Arg(12)->Arg(120)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    KeepPictureBuffersInProcess();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
