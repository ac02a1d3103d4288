// The club tables at the size of a large club's history: 100,000 entries and 1,000 members.
#include "core/AppContext.h"
#include "core/LoadDataSets.h"
#include "db/TableDefs.h"

#include "BenchMembers.h"
#include "SilentUi.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
const int kMembers = 1000;
const int kEntries = 100000;
const int kMonths = 180;
const QDate kFirstMonth(2011, 1, 1);

// A work folder with the seven table files, made once.
struct ClubFiles {
    // Runs on the first call to Files(): loads the empty work folder, adds the members and
    // entries, and saves them once, so every benchmark reads the same files. `dir` and `ui` are
    // built before this body runs.
    ClubFiles() {
        AppContext ctx(dir.path() + QStringLiteral("/"), ui);
        LoadDataSets(ctx);
        AddBenchMembers(ctx.db.members, kMembers);
        Table& entries = ctx.db.entries;
        const QStringList cats = {"Open", "Set Subject", "Monochrome", "Nature"};
        // Added month by month, as intake does.
        for (int i = 0; i < kEntries; ++i) {
            const int member = i % kMembers + 1;
            // The month index rises with `i`: 555 × 180 / 100000 = 0 and 556 × 180 / 100000 = 1,
            // so each month holds about 555 entries, in ascending month order.
            const QDate month = kFirstMonth.addMonths(i * kMonths / kEntries);
            // The category cycles with each entry, so every month has all four categories.
            const QString cat = cats[i % cats.size()];
            const QString title = QStringLiteral("Photo title number %1").arg(i);
            entries.Append();
            entries.SetValue("MemberID", member);
            entries.SetValue("CompDate", month);
            entries.SetValue("FileName", QStringLiteral("member%1 name_%2%3_%4.jpg")
                                             .arg(member)
                                             .arg(QChar(QLatin1Char('a' + i % 4)))
                                             .arg(i % 3 + 1)
                                             .arg(title));
            entries.SetValue("DirLocation", QStringLiteral("/home/club/Competitions/%1/Categories/%2/")
                                                .arg(month.toString("yyyy-MM"), cat));
            entries.SetValue("Title", title);
            entries.SetValue("Category", cat);
            entries.SetValue("Width", 1920);
            entries.SetValue("Height", 1080);
            entries.SetValue("Size", 850);
            entries.SetValue("SizeB", 870400);
            entries.SetValue("Judge", "Judge " + QString::number(i * kMonths / kEntries));
            entries.SetValue("Mark", 10 + i % 6);
            entries.SetValue("Award", "Merit");
            entries.SetValue("J1", "Judge " + QString::number(i * kMonths / kEntries));
            entries.SetValue("M1", 10.0 + i % 6);
            entries.Post();
        }
        // Writes the tables into `dir`; LoadedClub reads them back from there.
        SaveMainTables(ctx);
    }
    QTemporaryDir dir;
    SilentUi ui;
};

ClubFiles& Files() {
    static ClubFiles files;
    return files;
}

struct LoadedClub {
    // `ctx` is built from `ui`, which is declared first and so already exists; calling Files()
    // makes sure the club files are on disk before loading.
    LoadedClub() : ctx(Files().dir.path() + QStringLiteral("/"), ui) { LoadDataSets(ctx); }
    SilentUi ui;
    AppContext ctx;
};

void BM_LoadAllSevenTables(benchmark::State& state) {
    // Builds the club files before the loop, so making them is not timed in the first pass.
    Files();
    for (auto _ : state) {
        auto club = std::make_unique<LoadedClub>();
        benchmark::DoNotOptimize(club->ctx.db.entries.TotalCount());
        state.PauseTiming();
        club.reset(); // freeing the tables is not part of loading them
        state.ResumeTiming();
    }
}

void BM_SaveAfterOneMarkChange(benchmark::State& state) {
    LoadedClub club;
    Table& entries = club.ctx.db.entries;
    const QString path = TablePath(club.ctx, TableId::Entries);
    int i = 0;
    for (auto _ : state) {
        // Steps through the records by 7919 (0, 7919, 15838, …) so that successive passes edit
        // scattered entries; the mark uses `i` after it has been incremented.
        entries.MoveTo(i++ * 7919 % kEntries);
        entries.Edit();
        entries.SetValue("Mark", 10 + i % 6);
        entries.Post();
        // Each pass writes the whole entries table, so the timing covers the save of all 100,000
        // entries for a one-field change.
        entries.Save(path);
    }
}

// The month view of the entry list: the month, every member (all ratings ticked), "FileName" order.
void BM_MonthFilterFileNameOrder(benchmark::State& state) {
    LoadedClub club;
    Table& entries = club.ctx.db.entries;
    QList<int> ids;
    for (int m = 1; m <= kMembers; ++m)
        ids.append(m);
    int month = 0;
    for (auto _ : state) {
        // Cycles through the 180 months, so successive passes filter different months.
        const QDate d = kFirstMonth.addMonths(month++ % kMonths);
        Predicate filter = Predicate::Eq("CompDate", d);
        if (state.range(0))
            filter = filter && Predicate::In("MemberID", ids);
        entries.SetView(filter, "FileName__IdxA");
        benchmark::DoNotOptimize(entries.RecordCount());
    }
}

// The same on freshly loaded tables, so no order work done before helps.
void BM_MonthFilterFileNameOrderFirstTime(benchmark::State& state) {
    int month = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto club = std::make_unique<LoadedClub>();
        // Loading the tables is paused, so only the first SetView on fresh tables is timed.
        state.ResumeTiming();
        club->ctx.db.entries.SetView(Predicate::Eq("CompDate", kFirstMonth.addMonths(month++ % kMonths)),
                                     "FileName__IdxA");
        benchmark::DoNotOptimize(club->ctx.db.entries.RecordCount());
        state.PauseTiming();
        club.reset();
        state.ResumeTiming();
    }
}
// The entry list with no month filter: every entry in "CompDate;FileName" order, on fresh tables.
void BM_AllEntriesCompDateFileNameOrderFirstTime(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto club = std::make_unique<LoadedClub>();
        state.ResumeTiming();
        // An empty Predicate keeps every entry; only ordering all 100,000 is measured.
        club->ctx.db.entries.SetView(Predicate(), "CompDate;FileName__IdxA");
        benchmark::DoNotOptimize(club->ctx.db.entries.RecordCount());
        state.PauseTiming();
        club.reset();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(BM_LoadAllSevenTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAfterOneMarkChange)->Unit(benchmark::kMillisecond);
// Arg 0 filters by month alone; Arg 1 adds the every-member condition.
BENCHMARK(BM_MonthFilterFileNameOrder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthFilterFileNameOrderFirstTime)->Iterations(10)->Unit(benchmark::kMillisecond);
// A fixed three passes, because each one reloads all the tables untimed.
BENCHMARK(BM_AllEntriesCompDateFileNameOrderFirstTime)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
