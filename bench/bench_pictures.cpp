// Preparing a camera picture (6000 x 4000) for a 1920 x 1080 projector, in process and as whole processes
// side by side with vipsthumbnail and ImageMagick's convert on the same file. A tool that is not installed
// is skipped.
#include "core/HeapTuning.h"
#include "pictures/JpegCodec.h"
#include "pictures/PreparePicture.h"
#include "pictures/SmoothResize.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <turbojpeg.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

const QSize kScreen(1920, 1080);

// A random colour field of `w` x `h` cells, enlarged smoothly to the picture size.
QImage Field(int w, int h, QSize size, std::uint32_t& state, int low, int high) {
    QImage cells(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar* line = cells.scanLine(y);
        for (int i = 0; i < w * 3; ++i) {
            state = state * 1664525u + 1013904223u;
            line[i] = uchar(low + int((state >> 16) % unsigned(high - low)));
        }
    }
    return SmoothResized(cells, size);
}

// Photographic content: broad smooth areas, mid-scale texture (foliage, fabric) and sensor grain, saved as
// a camera does (4:2:2 at quality 92). About 9 MB at 6000 x 4000.
QByteArray MakeCameraJpeg(int w, int h) {
    std::uint32_t state = 2024;
    const QImage broad = Field(24, 16, {w, h}, state, 20, 235);
    const QImage texture = Field(w / 6, h / 6, {w, h}, state, 0, 60);
    std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        const uchar* b = broad.constScanLine(y);
        const uchar* t = texture.constScanLine(y);
        unsigned char* out = &rgb[size_t(y) * size_t(w) * 3];
        for (int i = 0; i < w * 3; ++i) {
            state = state * 1664525u + 1013904223u;
            const int grain = int((state >> 24) % 9) - 4;
            out[i] = uchar(std::clamp(b[i] + t[i] - 30 + grain, 0, 255));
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

// The picture file, written once per run.
struct CameraFile {
    CameraFile() {
        data = MakeCameraJpeg(6000, 4000);
        path = dir.filePath(QStringLiteral("camera.jpg"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
    }
    QTemporaryDir dir;
    QByteArray data;
    QString path;
};

const CameraFile& Camera() {
    static const CameraFile file;
    return file;
}

double ChildCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void BM_Prepare6000x4000For1920x1080(benchmark::State& state) {
    const CameraFile& camera = Camera();
    for (auto _ : state) {
        const PreparedPicture p = PreparePicture(camera.path, kScreen, {});
        if (!p.ok() || p.image.size() != QSize(1620, 1080))
            state.SkipWithError("preparation failed");
        benchmark::DoNotOptimize(p.image.constBits());
    }
    state.counters["MB"] = double(camera.data.size()) / 1e6;
}

// The parts of the preparation, measured alone.
void BM_PartDecodeHalf(benchmark::State& state) {
    const CameraFile& camera = Camera();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeJpeg(camera.data, 2).constBits());
}

void BM_PartSmoothResize3000x2000To1620x1080(benchmark::State& state) {
    const QImage half = DecodeJpeg(Camera().data, 2);
    QImage dst(1620, 1080, QImage::Format_RGB888);
    for (auto _ : state) {
        SmoothResize(half, dst);
        benchmark::DoNotOptimize(dst.constBits());
    }
}

// For comparison: what a full-size decode alone costs.
void BM_PartDecodeFull(benchmark::State& state) {
    const CameraFile& camera = Camera();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeJpeg(camera.data, 1).constBits());
}

// One whole process per iteration. The CPU time of the child processes is counted beside the wall time,
// which on a shared machine waits for other work.
void RunProcess(benchmark::State& state, const QString& program, const QStringList& args) {
    if (QStandardPaths::findExecutable(program).isEmpty() && !QFile::exists(program)) {
        state.SkipWithError((program + QStringLiteral(" is not installed")).toStdString().c_str());
        return;
    }
    const double before = ChildCpuMs();
    for (auto _ : state) {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            state.SkipWithError(
                ("failed: " + program + " " + QString::fromLocal8Bit(p.readAllStandardError()))
                    .toStdString()
                    .c_str());
            return;
        }
    }
    state.counters["child_cpu_ms"] = (ChildCpuMs() - before) / double(state.iterations());
}

QStringList CliArgs(const QStringList& more) {
    const CameraFile& camera = Camera();
    return QStringList{QStringLiteral("--workdir"), camera.dir.path(),
                       QStringLiteral("render"),    camera.path,
                       QStringLiteral("--size"),    QStringLiteral("1920x1080")} +
           more;
}

QString Out(const char* name) {
    return Camera().dir.filePath(QString::fromLatin1(name));
}

// The preparation alone: arvelle-cli prints the size, vipsthumbnail writes its raw format, convert writes
// nothing.
void BM_ProcessArvelleCliRender(benchmark::State& state) {
    RunProcess(state, QStringLiteral(ARVELLE_CLI_PATH), CliArgs({}));
}

void BM_ProcessVipsthumbnail(benchmark::State& state) {
    RunProcess(state, QStringLiteral("vipsthumbnail"),
               {Camera().path, QStringLiteral("-s"), QStringLiteral("1920x1080"), QStringLiteral("-o"),
                Out("vips.v")});
}

void BM_ProcessImageMagickConvert(benchmark::State& state) {
    RunProcess(
        state, QStringLiteral("convert"),
        {Camera().path, QStringLiteral("-resize"), QStringLiteral("1920x1080"), QStringLiteral("null:")});
}

// The same, each writing a PNG at zlib level 1.
void BM_ProcessArvelleCliRenderPng(benchmark::State& state) {
    RunProcess(state, QStringLiteral(ARVELLE_CLI_PATH),
               CliArgs({QStringLiteral("--out"), Out("arvelle.png")}));
}

void BM_ProcessVipsthumbnailPng(benchmark::State& state) {
    RunProcess(state, QStringLiteral("vipsthumbnail"),
               {Camera().path, QStringLiteral("-s"), QStringLiteral("1920x1080"), QStringLiteral("-o"),
                Out("vips.png[compression=1]")});
}

void BM_ProcessImageMagickConvertPng(benchmark::State& state) {
    RunProcess(state, QStringLiteral("convert"),
               {Camera().path, QStringLiteral("-resize"), QStringLiteral("1920x1080"),
                QStringLiteral("-quality"), QStringLiteral("15"), Out("magick.png")});
}

BENCHMARK(BM_Prepare6000x4000For1920x1080)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PartDecodeHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartSmoothResize3000x2000To1620x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartDecodeFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessArvelleCliRender)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ProcessVipsthumbnail)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ProcessImageMagickConvert)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ProcessArvelleCliRenderPng)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ProcessVipsthumbnailPng)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ProcessImageMagickConvertPng)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    KeepPictureBuffersInProcess(); // as both programs do
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
