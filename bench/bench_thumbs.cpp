// The thumbnail view's pictures: 100 camera pictures (6000 x 4000) for a 1920 x 1080 viewer with 5 columns,
// prepared on worker threads; the first screenful and all 100, beside vipsthumbnail making the same 100
// thumbnails at the same size in one process; then the same month shown again from the thumbnail cache.
// vipsthumbnail is skipped when it is not installed.
#include "core/HeapTuning.h"
#include "pictures/SmoothResize.h"
#include "viewer/ThumbLayout.h"
#include "viewer/ThumbPictureQueue.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <turbojpeg.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
constexpr int kEntries = 100;

// Broad smooth colour with grain, saved as a camera does (4:2:2 at quality 92): about the size of a
// camera file, so that decoding costs what it costs on the club's pictures.
QByteArray MakeCameraJpeg(int w, int h, std::uint32_t seed) {
    std::uint32_t state = seed;
    QImage cells(24, 16, QImage::Format_RGB888);
    for (int y = 0; y < 16; ++y)
        for (int i = 0; i < 24 * 3; ++i) {
            state = state * 1664525u + 1013904223u;
            cells.scanLine(y)[i] = uchar(20 + (state >> 16) % 215);
        }
    const QImage broad = SmoothResized(cells, {w, h});
    std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        const uchar* b = broad.constScanLine(y);
        unsigned char* out = &rgb[size_t(y) * size_t(w) * 3];
        for (int i = 0; i < w * 3; ++i) {
            state = state * 1664525u + 1013904223u;
            out[i] = uchar(std::clamp(b[i] + int((state >> 24) % 31) - 15, 0, 255));
        }
    }
    tjhandle tj = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &jpeg, &size, TJSAMP_422, 92, 0);
    QByteArray bytes(reinterpret_cast<const char*>(jpeg), qsizetype(size));
    tjFree(jpeg);
    tjDestroy(tj);
    return bytes;
}

// Four different pictures written 25 times each under 100 names.
struct Month {
    Month() {
        for (int k = 0; k < 4; ++k) {
            const QByteArray data = MakeCameraJpeg(6000, 4000, 2024u + unsigned(k));
            for (int i = k; i < kEntries; i += 4) {
                const QString path = dir.filePath(QStringLiteral("e%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
                QFile f(path);
                f.open(QIODevice::WriteOnly);
                f.write(data);
                paths << path;
            }
        }
        paths.sort();
        geometry = ThumbCellGeometry(1920, 1080 - kThumbPanelHeight, 5, kEntries);
        // Rows wholly or partly on the first screen.
        const int rows = (1080 - kThumbPanelHeight) / (geometry.cellHeight + 8) + 1;
        firstScreen = std::min(kEntries, rows * 5);
    }
    QTemporaryDir dir;
    QStringList paths;
    ThumbGeometry geometry;
    int firstScreen = 0;
};

const Month& TheMonth() {
    static const Month m;
    return m;
}

void TakeInOrder(benchmark::State& state, int count, const ThumbCache& cache = ThumbCache()) {
    const Month& m = TheMonth();
    for (auto _ : state) {
        ThumbPictureQueue queue;
        queue.SetCache(cache);
        queue.Start(m.paths, m.geometry.PictureArea());
        for (int i = 0; i < count; ++i)
            if (!queue.Take(i).ok())
                state.SkipWithError("a picture failed");
        state.PauseTiming();
        queue.Cancel(); // the rest of the run is not part of the first screenful
        state.ResumeTiming();
    }
    state.counters["cells"] = count;
}

void BM_ThumbsFirstScreenful(benchmark::State& state) {
    TakeInOrder(state, TheMonth().firstScreen);
}

void BM_ThumbsAll100(benchmark::State& state) {
    TakeInOrder(state, kEntries);
}

// The second time the month is shown: every eighth comes from the cache the first showing filled.
const ThumbCache& WarmCache() {
    static const ThumbCache cache = [] {
        const ThumbCache c(TheMonth().dir.filePath(QStringLiteral("cache")));
        for (const QString& path : TheMonth().paths)
            PrepareThumbPicture(path, TheMonth().geometry.PictureArea(), c);
        return c;
    }();
    return cache;
}

void BM_ThumbsFirstScreenfulCached(benchmark::State& state) {
    TakeInOrder(state, TheMonth().firstScreen, WarmCache());
}

void BM_ThumbsAll100Cached(benchmark::State& state) {
    TakeInOrder(state, kEntries, WarmCache());
}

void BM_Vipsthumbnail100(benchmark::State& state) {
    if (QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail")).isEmpty()) {
        state.SkipWithError("vipsthumbnail is not installed");
        return;
    }
    const Month& m = TheMonth();
    const QSize area = m.geometry.PictureArea();
    const QStringList args =
        m.paths + QStringList{QStringLiteral("-s"),
                              QStringLiteral("%1x%2").arg(area.width()).arg(area.height()),
                              QStringLiteral("-o"), m.dir.filePath(QStringLiteral("%s.v"))};
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("vipsthumbnail"), args);
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            state.SkipWithError("vipsthumbnail failed");
            return;
        }
    }
}
} // namespace

BENCHMARK(BM_ThumbsFirstScreenful)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ThumbsAll100)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ThumbsFirstScreenfulCached)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ThumbsAll100Cached)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Vipsthumbnail100)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv) {
    KeepPictureBuffersInProcess(); // as both programs do
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
