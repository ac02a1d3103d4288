// The website package of a month: ARVELLE_BENCH_ENTRIES camera pictures (6000 x 4000, default 20) shrunk
// to the entry size, watermarked, fitted into 1024 x 768, captioned and zipped by WebExport, and beside it
// the same steps done by ImageMagick (bench/webexport_imagemagick.sh: one `convert` per picture, as many at
// a time as there are processors, then `zip`). The ImageMagick run is skipped when `convert` or `zip` is
// missing. Both report wall time and the CPU time of the process and its children.
#include "core/AppContext.h"
#include "core/CreateTables.h"
#include "core/LoadDataSets.h"
#include "webexport/WebExport.h"

#include "SilentUi.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <turbojpeg.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

// qEnvironmentVariableIntValue gives 0 when the variable is unset or is not a whole number, so
// unset, zero, negative or non-numeric values all fall back to 20 entries. For example, "50" gives
// 50 and "-3" gives 20. The Month constructor and every counter call this, so all three benchmarks
// agree on the count.
int EntryCount() {
    const int n = qEnvironmentVariableIntValue("ARVELLE_BENCH_ENTRIES");
    return n > 0 ? n : 20;
}

// A camera picture: smooth light, a fine pattern and grain; about 4 MB at quality 90.
QByteArray MakeCameraJpeg(int seed) {
    // Red rises across the width and shifts by 7 per seed, so the four masters differ. Green rises
    // down the height. Blue steps by 0, 30 or 60 in 23 by 31 pixel blocks. For example, at x 3000,
    // y 0 and seed 1, red is 30 + 95 + 7 + grain. The clamps stop grain from wrapping past 0 or
    // 255.
    const int w = 6000, h = 4000;
    // 6000 × 4000 × 3 bytes, 72 million, packed RGB with no row padding.
    std::vector<unsigned char> rgb(size_t(w) * h * 3);
    // A fixed seed makes every master the same on each run, so timings compare across runs.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> grain(-5, 5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(size_t(y) * w + x) * 3];
            const int g = grain(rng);
            p[0] = static_cast<unsigned char>(std::clamp(30 + x * 190 / w + g + seed * 7, 0, 255));
            p[1] = static_cast<unsigned char>(std::clamp(50 + y * 160 / h + g, 0, 255));
            p[2] = static_cast<unsigned char>(std::clamp(110 + ((x / 23 + y / 31) % 3) * 30 + g, 0, 255));
        }
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // A pitch of 0 tells TurboJPEG that the rows are packed (width × 3). TurboJPEG allocates the
    // output buffer, so it is copied into the QByteArray before tjFree releases it.
    tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, TJSAMP_422, 90, 0);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(tj);
    return bytes;
}

// Adds user and system time, seconds times 1e3 plus microseconds divided by 1e3. For example, 1 s
// of user time and 250000 µs of system time give 1250 ms. RUSAGE_CHILDREN counts only children
// that have ended and been waited for.
double CpuMs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Answers the save-file question with the package path, so WebExport writes the zip without a
// dialog. Every other call keeps SilentUi's behaviour.
class BenchUi : public SilentUi {
public:
    QString ChooseSaveFile(const FileChoice&) override { return package; }
    QString package;
};

// The month on file, made once per program run: four different pictures, each entry a copy of one.
struct Month {
    // Members are built in the order they are declared. dir and ui therefore exist before ctx's
    // constructor is given the directory path and the ui.
    Month() : ctx(dir.path() + QStringLiteral("/"), ui) {
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories,
                           TableId::Cameras, TableId::Salons, TableId::SalonMembers})
            CreateTableDS(ctx, id);
        Table& m = ctx.db.members;
        m.Append();
        m.SetValue("LastName", "Abbot");
        m.SetValue("FirstName", "Ann");
        m.SetValue("EntryName", "abbot ann");
        m.SetValue("Rating", "3");
        m.SetValue("MembershipPD", "Yes");
        m.SetValue("Committee", "No");
        m.Post();
        const qint64 member = m.AsInt("MemberID");
        Table& c = ctx.db.categories;
        c.Append();
        c.SetValue("CatName", "Open");
        c.SetValue("Desc", "Open");
        c.SetValue("Folder", "Open");
        c.SetValue("EntryInd", "o");
        c.SetValue("Hotkey", "o");
        c.SetValue("MemCompMax", 99);
        for (const char* f : {"CompReq", "SubjLink", "MustScore", "Anonymous"})
            c.SetValue(f, "No");
        c.SetValue("IncWebExp", "Yes");
        c.Post();

        // The pictures live in a photos folder inside the temporary directory, and the path keeps
        // a trailing slash because it is stored as DirLocation.
        const QString folder = dir.filePath(QStringLiteral("photos")) + QStringLiteral("/");
        QDir().mkpath(folder);
        QStringList masters;
        // Four masters, made with seeds 1 to 4, are encoded once. The entries below are file
        // copies, which keeps setup far cheaper than encoding a picture for each entry.
        for (int i = 0; i < 4; ++i) {
            masters << folder + QStringLiteral("master%1.jpeg").arg(i);
            QFile f(masters.last());
            f.open(QIODevice::WriteOnly);
            f.write(MakeCameraJpeg(i + 1));
        }
        Table& e = ctx.db.entries;
        // Entry i copies master i % 4. For example, i = 5 gives "o6-abbot ann-Photo Number 6.jpg",
        // copied from master1.jpeg.
        for (int i = 0; i < EntryCount(); ++i) {
            const QString name = QStringLiteral("o%1-abbot ann-Photo Number %1.jpg").arg(i + 1);
            std::filesystem::copy_file(QFile::encodeName(masters[i % 4]).toStdString(),
                                       QFile::encodeName(folder + name).toStdString());
            pictures << folder + name;
            e.Append();
            e.SetValue("MemberID", member);
            e.SetValue("CompDate", QDate(2026, 3, 1));
            e.SetValue("FileName", name);
            e.SetValue("DirLocation", folder);
            e.SetValue("Title", QStringLiteral("Photo Number %1").arg(i + 1));
            e.SetValue("Category", "Open");
            e.SetValue("Width", 6000);
            e.SetValue("Height", 4000);
            // Only the first three entries get a MonthPos, 1 to 3.
            if (i < 3)
                e.SetValue("MonthPos", QString::number(i + 1));
            e.Post();
        }
        SaveMainTables(ctx);

        // A white club name on a transparent (black) ground, 600 x 200.
        QImage mark(600, 200, QImage::Format_RGB888);
        mark.fill(Qt::black);
        for (int y = 60; y < 140; ++y)
            for (int x = 40; x < 560; ++x)
                if ((x / 20 + y / 20) % 2 == 0)
                    mark.setPixelColor(x, y, Qt::white);
        markPath = dir.filePath(QStringLiteral("mark.png"));
        mark.save(markPath);
        ctx.state.watermark = mark;

        Settings& s = ctx.settings;
        s.EntryMaxWidth = 1920;
        s.EntryMaxHeight = 1080;
        s.WebExportMaxWidth = 1024;
        s.WebExportMaxHeight = 768;
        s.WebExportFontName = QStringLiteral("DejaVu Sans");
        ui.package = dir.filePath(QStringLiteral("WebEx202603.zip"));
    }

    QTemporaryDir dir;
    BenchUi ui;
    AppContext ctx;
    QStringList pictures;
    QString markPath;
};

// The function-local static is built on first call and then shared. Each benchmark calls it before
// reading its CPU start time and entering the timed loop, so neither the setup's CPU nor its wall
// time is counted.
Month& TheMonth() {
    static Month month;
    return month;
}

void BM_WebExport(benchmark::State& state) {
    Month& month = TheMonth();
    // RUSAGE_SELF, because WebExport runs inside this process.
    const double cpuBefore = CpuMs(RUSAGE_SELF);
    for (auto _ : state) {
        const WebExportResult r = WebExport(month.ctx, 2026, 3);
        // Error lines count as a failure even when the outcome is Done.
        if (r.outcome != WebExportOutcome::Done || !r.errorLines.isEmpty()) {
            state.SkipWithError("the export failed");
            return;
        }
    }
    state.counters["entries"] = EntryCount();
    // The CPU time for the whole loop, divided by the number of iterations (2).
    state.counters["cpu_ms"] = (CpuMs(RUSAGE_SELF) - cpuBefore) / double(state.iterations());
    // The size of the zip from the last iteration, in millions of bytes.
    state.counters["package_MB"] = double(QFileInfo(month.ui.package).size()) / 1e6;
}

void BM_ImageMagickPipeline(benchmark::State& state) {
    if (QStandardPaths::findExecutable("convert").isEmpty() ||
        QStandardPaths::findExecutable("zip").isEmpty()) {
        state.SkipWithError("convert or zip is not installed");
        return;
    }
    Month& month = TheMonth();
    // ARVELLE_BENCH_DIR is a string literal joined to the file name at compile time.
    const QString script = QStringLiteral(ARVELLE_BENCH_DIR "/webexport_imagemagick.sh");
    const QString out = month.dir.filePath(QStringLiteral("magick.zip"));
    // The work runs in bash and its convert and zip children, so children's CPU is measured. Those
    // times arrive only once bash has been waited for.
    const double cpuBefore = CpuMs(RUSAGE_CHILDREN);
    for (auto _ : state) {
        // The work folder is removed on each pass so files from an earlier run do not change the
        // result. The script's arguments come in this order: zip path, mark, work folder, then
        // each picture.
        const QString work = month.dir.filePath(QStringLiteral("magick"));
        QDir(work).removeRecursively();
        QProcess p;
        p.start(QStringLiteral("bash"), QStringList{script, out, month.markPath, work} + month.pictures);
        // waitForFinished(-1) waits with no time limit. It returns false when the process could
        // not be started.
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError(("the ImageMagick run failed: " + p.readAllStandardError()).constData());
            return;
        }
    }
    state.counters["entries"] = EntryCount();
    state.counters["cpu_ms"] = (CpuMs(RUSAGE_CHILDREN) - cpuBefore) / double(state.iterations());
    state.counters["package_MB"] = double(QFileInfo(out).size()) / 1e6;
}

// The anchor for the web package's speed: `vipsthumbnail` making the same number of 1024-pixel pictures
// (JPEG, quality 90) from the same camera files in one process, with libvips's own threads.
void BM_VipsThumbnail1024(benchmark::State& state) {
    if (QStandardPaths::findExecutable("vipsthumbnail").isEmpty()) {
        state.SkipWithError("vipsthumbnail is not installed");
        return;
    }
    Month& month = TheMonth();
    const QString work = month.dir.filePath(QStringLiteral("vips"));
    const double cpuBefore = CpuMs(RUSAGE_CHILDREN);
    for (auto _ : state) {
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        QProcess p;
        // -s 1024x768 fits each picture inside that box. In the output pattern, %s becomes the
        // input's base name, and [Q=90] sets JPEG quality 90.
        p.start(QStringLiteral("vipsthumbnail"),
                QStringList{QStringLiteral("-s"), QStringLiteral("1024x768"), QStringLiteral("-o"),
                            work + QStringLiteral("/%s.jpg[Q=90]")} +
                    month.pictures);
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError(("vipsthumbnail failed: " + p.readAllStandardError()).constData());
            return;
        }
    }
    state.counters["entries"] = EntryCount();
    state.counters["cpu_ms"] = (CpuMs(RUSAGE_CHILDREN) - cpuBefore) / double(state.iterations());
}

// Exactly two iterations each, timed by wall clock. Registration order runs the WebExport
// benchmark first unless a filter is given.
BENCHMARK(BM_WebExport)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_VipsThumbnail1024)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ImageMagickPipeline)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // An offscreen platform lets the benchmark run with no display, while keeping any platform set
    // by the caller.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the caption band draws text
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
