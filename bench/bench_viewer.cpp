// Competition night: the key that moves to the next entry when its picture (a 6000 x 4000 camera JPEG for a
// 1920 x 1080 projector) is already prepared on the worker thread. The wait for the neighbour's job is
// outside the timing; what is timed is the key: the dispatcher, the entry's fields, score capture restarting,
// the swap in the picture window and the start of the next neighbour's job.
#include "core/AppContext.h"
#include "core/HeapTuning.h"
#include "db/CreateTables.h"
#include "db/ListFilters.h"
#include "db/LoadDataSets.h"
#include "pictures/JpegCodec.h"
#include "viewer/FullScreenViewer.h"
#include "viewer/ViewerHost.h"
#include "viewer/ViewerOverlays.h"
#include "viewer/ViewerPictureSource.h"

#include "SilentUi.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

const int kEntries = 12;

// Smooth light, mid-scale texture and grain: compresses like a camera picture.
QByteArray MakeCameraJpeg(int w, int h) {
    QImage img(w, h, QImage::Format_RGB888);
    std::uint32_t state = 99;
    for (int y = 0; y < h; ++y) {
        uchar* line = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = int((state >> 24) % 9) - 4;
            const int tex = ((x / 7) ^ (y / 5)) % 23;
            line[x * 3] = uchar(std::clamp(40 + x * 170 / w + tex + grain, 0, 255));
            line[x * 3 + 1] = uchar(std::clamp(70 + y * 140 / h + tex + grain, 0, 255));
            line[x * 3 + 2] = uchar(std::clamp(120 + ((x + y) % 400) / 8 + grain, 0, 255));
        }
    }
    return EncodeJpeg(img, 92);
}

struct Night {
    Night() : ctx(dir.path() + QStringLiteral("/"), ui) {
        CreateMembersDS(ctx);
        CreateEntriesDS(ctx);
        CreateSubjectDS(ctx);
        CreateCategoriesDS(ctx);
        ctx.settings.DisplayGroupBanner = false;
        ctx.settings.TitlesWhenViewing = false;
        const QByteArray jpeg = MakeCameraJpeg(6000, 4000);
        const QString folder = dir.path() + QStringLiteral("/photos/");
        QDir().mkpath(folder);
        for (int i = 0; i < kEntries; ++i) {
            const QString name = QStringLiteral("Entry %1.jpg").arg(i + 10);
            QFile f(folder + name);
            f.open(QIODevice::WriteOnly);
            f.write(jpeg);
            Table& e = ctx.db.entries;
            e.Append();
            e.SetValue("MemberID", 1);
            e.SetValue("CompDate", QDate(2026, 3, 1));
            e.SetValue("FileName", name);
            e.SetValue("DirLocation", folder);
            e.SetValue("Title", QStringLiteral("Photo %1").arg(i));
            e.SetValue("Category", "Open");
            e.Post();
        }
        SaveMainTables(ctx);
        ctx.state.entryFilter.month = QDate(2026, 3, 1);
        ApplyEntryDateFilter(ctx);
    }
    QTemporaryDir dir;
    SilentUi ui;
    AppContext ctx;
    ViewerHost host;
};

class QuietOverlays : public ViewerOverlays {
public:
    void ShowTitle(const QString&, bool) override {}
    void HideTitle() override {}
    void ShowAwardBox(int, int, const QString&, const QString&, const QString&) override {}
    void ShowBanner(const BannerRequest&) override {}
    void CloseBanner() override {}
    void ShowScoreWindow(bool) override {}
};

void BM_KeyToPictureOnPreparedNeighbour(benchmark::State& state) {
    static Night night;
    QuietOverlays overlays;
    FullScreenViewer viewer(night.ctx, night.host, overlays, PrepareViewerPicture);
    viewer.SetImageArea(QSize(1920, 1080));
    viewer.ViewEntries();
    for (auto _ : state) {
        state.PauseTiming();
        // The operator looks at the picture while the next one is prepared.
        viewer.Pictures().WaitForJobs();
        if (night.ctx.db.entries.RecNo() >= night.ctx.db.entries.RecordCount() - 1) {
            viewer.RestoreNormalMode();
            viewer.ViewEntries();
            viewer.Pictures().WaitForJobs();
        }
        state.ResumeTiming();
        viewer.ScreenKeyDown(Qt::Key_PageDown);
        benchmark::DoNotOptimize(viewer.Picture().constBits());
    }
    if (viewer.Picture().size() != QSize(1620, 1080))
        state.SkipWithError("the picture was not prepared for the screen");
    viewer.Pictures().WaitForJobs();
}
// Each key waits (untimed) for a neighbour of about a third of a second under load: a fixed count keeps
// the run short.
BENCHMARK(BM_KeyToPictureOnPreparedNeighbour)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv) {
    KeepPictureBuffersInProcess(); // as both programs do
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
