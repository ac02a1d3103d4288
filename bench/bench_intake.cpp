// Intake of a month's entries: 200 camera-sized JPEGs (6000 x 4000, about 2 MB each) added from a folder,
// and the same work split into its parts: copying and moving, metadata, reading the images.
// ARVELLE_BENCH_ENTRIES sets the number of entries (fewer for a quick run), ARVELLE_BENCH_QUALITY the JPEG
// quality of the picture (82 by default: about 1.9 MB; 90 gives about 2.5 MB).
#include "core/AppContext.h"
#include "core/HeapTuning.h"
#include "db/CreateTables.h"
#include "db/ListFilters.h"
#include "intake/AddEntries.h"
#include "intake/CameraCatalogue.h"
#include "intake/EntryImageInfo.h"
#include "metadata/MetadataRemoval.h"

#include <exiv2/exiv2.hpp>
#include <turbojpeg.h>

#include "SilentUi.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

// qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so those cases,
// like negatives, fall back to 200.
int EntryCount() {
    const int n = qEnvironmentVariableIntValue("ARVELLE_BENCH_ENTRIES");
    return n > 0 ? n : 200;
}

// Only values from 1 to 100 are taken; anything else, including unset, gives 82.
int Quality() {
    const int q = qEnvironmentVariableIntValue("ARVELLE_BENCH_QUALITY");
    return q > 0 && q <= 100 ? q : 82;
}

// One camera-like picture: smooth light with fine grain, which compresses to about 2 MB at this size.
QByteArray MakeMasterJpeg() {
    const int w = 6000, h = 4000;
    std::vector<unsigned char> rgb(size_t(w) * h * 3);
    // A fixed seed gives the same picture, and so the same file size, on every run.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> grain(-4, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(size_t(y) * w + x) * 3];
            const int g = grain(rng);
            // Red rises from left to right and green from top to bottom. Blue alternates in
            // 40-pixel squares, e.g. x = 40, y = 0 gives 120 + 40 = 160 before grain. The same
            // grain value goes into all three channels, clamped to 0..255.
            p[0] = static_cast<unsigned char>(std::clamp(40 + x * 180 / w + g, 0, 255));
            p[1] = static_cast<unsigned char>(std::clamp(60 + y * 150 / h + g, 0, 255));
            p[2] = static_cast<unsigned char>(std::clamp(120 + ((x / 40 + y / 40) % 2) * 40 + g, 0, 255));
        }
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // A pitch of 0 lets turbojpeg take each row as width times 3 bytes. The output buffer is
    // allocated by turbojpeg, so it is copied into the QByteArray, freed with tjFree, and only
    // then is the handle destroyed.
    tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, TJSAMP_420, Quality(), TJFLAG_FASTDCT);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(tj);
    return bytes;
}

// The generated entries, made once per program run: F/master/<n>.jpg with camera and photographer tags.
struct EntrySet {
    // The master is encoded once and written, then tagged in place through Exiv2; after that only
    // the list of names is built, and the copies are made per run by Fresh.
    EntrySet() {
        const QString master = dir.filePath(QStringLiteral("master.jpg"));
        QFile f(master);
        f.open(QIODevice::WriteOnly);
        f.write(MakeMasterJpeg());
        f.close();
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(master).toStdString());
        image->readMetadata();
        image->exifData()["Exif.Image.Make"] = std::string("NIKON CORPORATION");
        image->exifData()["Exif.Image.Model"] = std::string("NIKON D750");
        image->exifData()["Exif.Image.Artist"] = std::string("Jo Photographer");
        image->exifData()["Exif.Photo.UserComment"] = std::string("charset=Ascii club night");
        image->xmpData()["Xmp.dc.creator"] = std::string("Jo Photographer");
        image->writeMetadata();
        // Read after writeMetadata, so the MB counter uses the size of the tagged file.
        masterBytes = QFileInfo(master).size();
        for (int i = 0; i < EntryCount(); ++i) {
            // Members cycle over 40. The prefix switches between o and m every 40 entries, and the
            // number runs 1 to 3, changing every 80. For example, i = 95 gives o2-member 16-photo
            // number 95.jpg. The letters o and m are the EntryInd values of the two categories
            // AddClub makes.
            const int member = i % 40 + 1;
            const char* cat = (i / 40) % 2 == 0 ? "o" : "m";
            const int number = (i / 80) % 3 + 1;
            names << QStringLiteral("%1%2-member %3-photo number %4.jpg")
                         .arg(cat)
                         .arg(number)
                         .arg(member)
                         .arg(i);
        }
    }

    // A fresh copy of the folder to work on (not timed).
    QString Fresh(const QString& name) const {
        // std::filesystem::copy_file with default options fails if the target exists, so any
        // earlier folder of this name is removed first. Every entry is a byte copy of the one
        // master.
        const QString folder = dir.filePath(name) + QStringLiteral("/");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const QString& n : names)
            std::filesystem::copy_file(
                QFile::encodeName(dir.filePath(QStringLiteral("master.jpg"))).toStdString(),
                QFile::encodeName(folder + n).toStdString());
        return folder;
    }

    QTemporaryDir dir;
    QStringList names;
    // Every entry has this size, since each is a copy of the master.
    qint64 masterBytes = 0;
};

// Built on first use and kept for the whole program, so the large picture is encoded and tagged
// only once for all benchmarks.
const EntrySet& Entries() {
    static const EntrySet set;
    return set;
}

// Creates every table and a small club. The 40 members' EntryName values match the member part of
// the file names, the two categories match the o and m prefixes, and one subject is set for the
// month the filter is set to.
void AddClub(AppContext& ctx) {
    for (TableId id : kAllTables)
        CreateTableDS(ctx, id);
    Table& m = ctx.db.members;
    for (int i = 1; i <= 40; ++i) {
        m.Append();
        m.SetValue(QStringLiteral("LastName"), QStringLiteral("Member"));
        m.SetValue(QStringLiteral("EntryName"), QStringLiteral("member %1").arg(i));
        m.SetValue(QStringLiteral("Rating"), QStringLiteral("3"));
        m.SetValue(QStringLiteral("MembershipPD"), QStringLiteral("Yes"));
        m.SetValue(QStringLiteral("Committee"), QStringLiteral("No"));
        m.Post();
    }
    Table& c = ctx.db.categories;
    for (const auto& [name, ind] : {std::pair{"Open", "o"}, {"Monochrome", "m"}}) {
        c.Append();
        c.SetValue(QStringLiteral("CatName"), QString::fromLatin1(name));
        c.SetValue(QStringLiteral("Desc"), QString::fromLatin1(name));
        c.SetValue(QStringLiteral("Folder"), QString::fromLatin1(name));
        c.SetValue(QStringLiteral("EntryInd"), QString::fromLatin1(ind));
        c.SetValue(QStringLiteral("Hotkey"), QString::fromLatin1(ind));
        c.SetValue(QStringLiteral("MemCompMax"), 3);
        for (const char* f : {"CompReq", "SubjLink", "MustScore", "IncWebExp", "Anonymous"})
            c.SetValue(QString::fromLatin1(f), QStringLiteral("No"));
        c.Post();
    }
    Table& s = ctx.db.subjects;
    s.Append();
    s.SetValue(QStringLiteral("CompDate"), QDate(2026, 3, 1));
    s.SetValue(QStringLiteral("Subject"), QStringLiteral("Light"));
    s.Post();
    ctx.settings.MaxMemberEntries = 6;
    ctx.state.entryFilter.month = QDate(2026, 3, 1);
    // Applied after the month is set, so the entries table starts filtered to that month.
    ApplyEntryDateFilter(ctx);
}

// MB is the number of entries times the master's size, in millions of bytes; for example, 200
// files of 1.9e6 bytes give 380.
void SetCounters(benchmark::State& state) {
    const double n = EntryCount();
    state.counters["entries"] = n;
    state.counters["MB"] = n * double(Entries().masterBytes) / 1e6;
}

// The whole of "Add Entries" on the folder.
void BM_AddEntries(benchmark::State& state) {
    // Everything except AddEntries is done with timing paused: a new work folder, a context and
    // club, and a fresh copy of the entries, whose path ChooseFolder will return.
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir work;
        SilentUi ui;
        // ShowReport returns true in this run.
        ui.reportOk = true;
        AppContext ctx(work.path() + QStringLiteral("/"), ui);
        AddClub(ctx);
        ui.folder = Entries().Fresh(QStringLiteral("run"));
        state.ResumeTiming();
        const AddEntriesResult r = AddEntries(ctx);
        // Every generated file must be added; otherwise the run is marked failed.
        if (r.added != EntryCount())
            state.SkipWithError("not every entry was added");
    }
    SetCounters(state);
}

// Copying: the judge copy and the move into the category folder.
void BM_PartCopyAndMove(benchmark::State& state) {
    // Each entry is byte-copied into Judge and then renamed into Categories. Both sit in the same
    // temporary folder, so the rename stays on one file system.
    for (auto _ : state) {
        state.PauseTiming();
        const QString f = Entries().Fresh(QStringLiteral("copy"));
        QDir().mkpath(f + QStringLiteral("Judge"));
        QDir().mkpath(f + QStringLiteral("Categories"));
        state.ResumeTiming();
        for (const QString& n : Entries().names) {
            std::filesystem::copy_file(QFile::encodeName(f + n).toStdString(),
                                       QFile::encodeName(f + QStringLiteral("Judge/") + n).toStdString());
            QFile::rename(f + n, f + QStringLiteral("Categories/") + n);
        }
    }
    SetCounters(state);
}

// Metadata: the photographer's details off the entry, everything off the judge copy, the camera read.
void BM_PartMetadata(benchmark::State& state) {
    // Each file is changed in place, so the camera is read after the user details are gone and
    // before everything is removed.
    for (auto _ : state) {
        state.PauseTiming();
        const QString f = Entries().Fresh(QStringLiteral("meta"));
        state.ResumeTiming();
        for (const QString& n : Entries().names) {
            RemoveUserDetails(f + n);
            benchmark::DoNotOptimize(ReadEntryCamera(f + n));
            RemoveAllMetaData(f + n);
        }
    }
    SetCounters(state);
}

// Reading the images: the readability check (1/8-scale decode) and the size from the header.
void BM_PartDecode(benchmark::State& state) {
    // Made once, outside the loop, because reading does not change the files; both iterations
    // decode the same copies.
    const QString f = Entries().Fresh(QStringLiteral("decode"));
    for (auto _ : state)
        for (const QString& n : Entries().names) {
            benchmark::DoNotOptimize(IsReadableJpeg(f + n));
            benchmark::DoNotOptimize(ReadEntryDimensions(f + n));
        }
    SetCounters(state);
}

// Two iterations each, measured in wall-clock time, so time spent waiting on the disk counts.
BENCHMARK(BM_AddEntries)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_PartCopyAndMove)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_PartMetadata)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_PartDecode)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Called before any picture buffer is allocated.
    KeepPictureBuffersInProcess(); // as both programs do
    // The offscreen platform is used unless one is already set, so the QGuiApplication can start
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the full-decode fallback reads through Qt's image plugins
    // Qt has already taken its own arguments out of argc and argv; the benchmark library parses
    // what is left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
