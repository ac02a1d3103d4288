// Start-up with ten years of a large club's entries (121,300 entries, 1,000 members, 120 months), beside the
// sqlite3 shell printing every row of the same entries file. Whole processes are measured by their own
// CPU time (wait4), so a busy machine stretches only the wall time. Their peak memory is not reported here:
// a child started from this process inherits its peak at the exec, so measure it from a small parent
// (`/usr/bin/time -v`).
//   ARVELLE_BENCH_CLUB=DIR keeps the club files in DIR (made once) for timing by hand.
#include "core/AppContext.h"
#include "core/HeapTuning.h"
#include "core/LoadDataSets.h"
#include "core/TablePaths.h"
#include "db/TableDefs.h"

#include "BenchMembers.h"
#include "SilentUi.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
const int kMembers = 1000;
const int kEntries = 121300;
const int kMonths = 120;
const QDate kFirstMonth(2016, 1, 1);

void MakeClub(const QString& dir) {
    SilentUi ui;
    AppContext ctx(dir + QStringLiteral("/"), ui);
    LoadDataSets(ctx);
    if (ctx.db.entries.TotalCount() == kEntries)
        return;
    AddBenchMembers(ctx.db.members, kMembers);
    Table& entries = ctx.db.entries;
    const QStringList cats = {"Open", "Set Subject", "Monochrome", "Nature"};
    const QStringList cameras = {"Canon", "NIKON CORPORATION", "SONY", "FUJIFILM"};
    const QStringList models = {"Canon EOS R5", "NIKON D850", "ILCE-7RM4", "X-T4"};
    // Month by month and category by category, as intake adds them; three judges mark each month.
    for (int i = 0; i < kEntries; ++i) {
        const int month = i * kMonths / kEntries;
        const int member = i % kMembers + 1;
        const QDate date = kFirstMonth.addMonths(month);
        const QString cat = cats[(i * 4 * kMonths / kEntries) % cats.size()];
        const QString title = QStringLiteral("Photo title number %1").arg(i);
        entries.Append();
        entries.SetValue("MemberID", member);
        entries.SetValue("CompDate", date);
        entries.SetValue("FileName", QStringLiteral("member%1 name_%2%3_%4.jpg")
                                         .arg(member)
                                         .arg(cat.left(1))
                                         .arg(i % 3 + 1)
                                         .arg(title));
        entries.SetValue(
            "DirLocation",
            QStringLiteral("/home/club/Competitions/%1/Categories/%2/").arg(date.toString("yyyy-MM"), cat));
        entries.SetValue("Title", title);
        entries.SetValue("Category", cat);
        entries.SetValue("Width", 1920);
        entries.SetValue("Height", 1280);
        entries.SetValue("Size", 850 + i % 300);
        entries.SetValue("SizeB", 870400 + i * 7 % 300000);
        entries.SetValue("Judge", QStringLiteral("Judge %1").arg(month));
        entries.SetValue("Mark", 10 + i % 6);
        entries.SetValue("Award", i % 9 == 0 ? "Merit" : "");
        entries.SetValue("CamMake", cameras[member % cameras.size()]);
        entries.SetValue("CamModel", models[member % models.size()]);
        for (int j = 1; j <= 3; ++j) {
            entries.SetValue(QStringLiteral("J%1").arg(j), QStringLiteral("Judge %1").arg(month * 3 + j));
            entries.SetValue(QStringLiteral("M%1").arg(j), 3.0 + (i + j) % 3);
        }
        entries.Post();
    }
    SaveMainTables(ctx);
}

struct ClubFiles {
    ClubFiles() {
        path = qEnvironmentVariable("ARVELLE_BENCH_CLUB");
        if (path.isEmpty())
            path = temp.path();
        QDir().mkpath(path);
        MakeClub(path);
        SilentUi ui;
        AppContext ctx(path + QStringLiteral("/"), ui);
        entriesFile = TablePath(ctx, TableId::Entries);
    }
    QTemporaryDir temp;
    QString path;
    QString entriesFile;
};

ClubFiles& Files() {
    static ClubFiles files;
    return files;
}

// Runs a program with its output thrown away; its own CPU time (wait4).
bool RunChild(const QStringList& command, rusage& usage) {
    std::vector<QByteArray> bytes;
    for (const QString& a : command)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RunProcess(benchmark::State& state, const QStringList& command) {
    if (QStandardPaths::findExecutable(command.first()).isEmpty() && !QFileInfo::exists(command.first())) {
        state.SkipWithError((command.first() + QStringLiteral(" is not installed")).toStdString().c_str());
        return;
    }
    double cpuMs = 0;
    for (auto _ : state) {
        rusage usage{};
        if (!RunChild(command, usage)) {
            state.SkipWithError(("failed: " + command.join(' ')).toStdString().c_str());
            return;
        }
        cpuMs += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    }
    state.counters["child_cpu_ms"] = cpuMs / double(state.iterations());
    state.counters["file_MiB"] = double(QFileInfo(Files().entriesFile).size()) / (1024.0 * 1024.0);
}

// The anchor: the sqlite3 shell printing every entry.
void BM_Sqlite3SelectAllEntries(benchmark::State& state) {
    RunProcess(state,
               {QStringLiteral("sqlite3"), Files().entriesFile, QStringLiteral("select * from Entries")});
}

// `arvelle-cli tables`: loads all seven tables as a whole process.
void BM_CliTables(benchmark::State& state) {
    RunProcess(state, {QStringLiteral(ARVELLE_CLI_PATH), QStringLiteral("--workdir"), Files().path,
                       QStringLiteral("tables")});
}

// In process: the seven tables loaded as start-up loads them.
void BM_LoadDataSets(benchmark::State& state) {
    const QString path = Files().path;
    for (auto _ : state) {
        SilentUi ui;
        auto ctx = std::make_unique<AppContext>(path + QStringLiteral("/"), ui);
        LoadDataSets(*ctx);
        benchmark::DoNotOptimize(ctx->db.entries.TotalCount());
        state.PauseTiming();
        ctx.reset();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(BM_Sqlite3SelectAllEntries)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliTables)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3SelectAllEntries)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliTables)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDataSets)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    KeepPictureBuffersInProcess();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
