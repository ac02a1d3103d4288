// Competition night: the key that moves to the next entry when its picture (a 6000 x 4000 camera JPEG for a
// 1920 x 1080 projector) is already prepared on the worker thread. The wait for the neighbour's job is
// outside the timing; what is timed is the key: the dispatcher, the entry's fields, score capture restarting,
// the swap in the picture window and the start of the next neighbour's job.
#include "core/AppContext.h"
#include "core/CreateTables.h"
#include "core/HeapTuning.h"
#include "core/ListFilters.h"
#include "core/LoadDataSets.h"
#include "pictures/JpegCodec.h"
#include "viewer/DisplayCache.h"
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

Night& TheNight() {
    static Night night;
    return night;
}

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
    Night& night = TheNight();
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

// A jump (a category key, a double-click, the first picture of a collection): nothing prepared in advance.
// The window's pictures are dropped before each key (untimed), so the key waits for its own picture:
// prepared from the camera file (today's anchor) or read from the display cache the intake filled.
void JumpKeyToPicture(benchmark::State& state, PictureSource source) {
    Night& night = TheNight();
    QuietOverlays overlays;
    FullScreenViewer viewer(night.ctx, night.host, overlays, std::move(source));
    viewer.SetImageArea(QSize(1920, 1080));
    viewer.ViewEntries();
    for (auto _ : state) {
        state.PauseTiming();
        viewer.Pictures().WaitForJobs();
        if (night.ctx.db.entries.RecNo() >= night.ctx.db.entries.RecordCount() - 1) {
            viewer.RestoreNormalMode();
            viewer.ViewEntries();
            viewer.Pictures().WaitForJobs();
        }
        viewer.Pictures().Clear();
        state.ResumeTiming();
        viewer.ScreenKeyDown(Qt::Key_PageDown);
        benchmark::DoNotOptimize(viewer.Picture().constBits());
    }
    if (viewer.Picture().size() != QSize(1620, 1080))
        state.SkipWithError("the picture was not prepared for the screen");
    viewer.Pictures().WaitForJobs();
}

DisplayCache FilledDisplayCache(const AppContext& ctx) {
    const DisplayCache cache(DisplayCacheFolder(ctx.workFolder));
    const PictureGeometry g{QSize(1920, 1080), ctx.settings.ResizeLargeImages,
                            ctx.settings.ResizeSmallImages};
    const Table& e = ctx.db.entries;
    for (int row = 0; row < e.RecordCount(); ++row)
        CacheDisplayPicture(
            e.GetValue(row, "DirLocation").AsString() + e.GetValue(row, "FileName").AsString(), g, cache);
    return cache;
}

void BM_JumpKeyToPictureFromCameraFile(benchmark::State& state) {
    JumpKeyToPicture(state, PrepareViewerPicture);
}

void BM_JumpKeyToPictureFromDisplayCache(benchmark::State& state) {
    JumpKeyToPicture(state, CachedPictureSource(FilledDisplayCache(TheNight().ctx)));
}

// The cached copy alone: read, checked and turned into the picture (1620 x 1080, 5.2 MB).
void BM_DisplayCacheRead(benchmark::State& state) {
    Night& night = TheNight();
    const DisplayCache cache = FilledDisplayCache(night.ctx);
    const PictureGeometry g{QSize(1920, 1080), night.ctx.settings.ResizeLargeImages,
                            night.ctx.settings.ResizeSmallImages};
    const QString file = night.ctx.db.entries.GetValue(0, "DirLocation").AsString() +
                         night.ctx.db.entries.GetValue(0, "FileName").AsString();
    for (auto _ : state) {
        const QImage picture = cache.Find(file, g);
        if (picture.size() != QSize(1620, 1080))
            state.SkipWithError("no cached copy");
        benchmark::DoNotOptimize(picture.constBits());
    }
}

BENCHMARK(BM_JumpKeyToPictureFromCameraFile)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_JumpKeyToPictureFromDisplayCache)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DisplayCacheRead)->Unit(benchmark::kMillisecond)->Iterations(50);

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
