// The entry list's month picker: with 100,000 entries over ten years, how long from a changed month to a
// refreshed list (filter, judge items, month judge, counters, and the grid reading its first screen).
#include "core/AppContext.h"
#include "core/CreateTables.h"
#include "core/ListFilters.h"
#include "core/ListPickLists.h"

#include "SilentUi.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kEntries = 100000;
constexpr int kMembers = 300;
constexpr int kMonths = 120; // 2016 to 2025

struct Club {
    Club() : ctx(dir.path() + QStringLiteral("/"), ui) {
        CreateMembersDS(ctx);
        CreateEntriesDS(ctx);
        CreateCategoriesDS(ctx);
        CreateCameraDS(ctx);
        Table& m = ctx.db.members;
        const QString ratings = QStringLiteral("12345M");
        for (int i = 0; i < kMembers; ++i) {
            m.Append();
            m.SetValue("LastName", QStringLiteral("Member%1").arg(i, 3, 10, QLatin1Char('0')));
            m.SetValue("FirstName", QStringLiteral("First"));
            m.SetValue("EntryName", QStringLiteral("member%1 first").arg(i));
            m.SetValue("Rating", QString(ratings.at(i % 6)));
            m.SetValue("MembershipPD", i % 3 ? QStringLiteral("Yes") : QStringLiteral("No"));
            m.SetValue("Committee", QStringLiteral("No"));
            m.Post();
        }
        Table& e = ctx.db.entries;
        for (int i = 0; i < kEntries; ++i) {
            e.Append();
            // Each month gets entries of every member and several judges.
            const int member = (i / kMonths) % kMembers;
            e.SetValue("MemberID", 1 + member);
            e.SetValue("CompDate", QDate(2016, 1, 1).addMonths(i % kMonths));
            e.SetValue("FileName",
                       QStringLiteral("member%1 first_a%2_Title %3.jpg").arg(member).arg(i % 4).arg(i));
            e.SetValue("DirLocation", QStringLiteral("/photos/Open/"));
            e.SetValue("Title", QStringLiteral("Title %1").arg(i));
            e.SetValue("Category", QStringLiteral("Open"));
            const int judge = (i / kMonths / 7) % 6;
            e.SetValue("Judge", judge ? QStringLiteral("Judge %1").arg(judge) : QString());
            e.SetValue("Mark", 8 + i % 8);
            e.SetValue("Flagged", i % 17 ? QString() : QStringLiteral("Yes"));
            e.Post();
        }
        e.SetOrder(QStringLiteral("FileName"), SortDirection::Ascending);
        // What the grid does on each change: a reset that reads the rows on screen.
        e.SetChangeHandler([this] {
            Table& t = ctx.db.entries;
            const int rows = std::min(t.RecordCount(), 40);
            for (int r = 0; r < rows; ++r) {
                for (int f = 0; f < 13; ++f)
                    benchmark::DoNotOptimize(t.GetValue(r, f));
            }
        });
    }
    QTemporaryDir dir;
    SilentUi ui;
    AppContext ctx;
};

Club& TheClub() {
    static Club club;
    return club;
}

// Month picker changed: the month view of another month, all members and ratings.
void BM_MonthPickerChange(benchmark::State& state) {
    Club& club = TheClub();
    AppContext& ctx = club.ctx;
    ResetToMonthView(ctx);
    int month = 0;
    for (auto _ : state) {
        ctx.state.entryFilter.month = QDate(2016, 1, 1).addMonths(month++ % kMonths);
        ApplyEntryDateFilter(ctx);
        benchmark::DoNotOptimize(SetFlaggedCountCaption(ctx));
    }
    state.counters["shown"] = ctx.state.entryFilter.count;
}
BENCHMARK(BM_MonthPickerChange)->Unit(benchmark::kMillisecond);

// The same with some rating boxes unticked and a judge chosen (a second pass over the view).
void BM_MonthPickerChangeRatedJudged(benchmark::State& state) {
    Club& club = TheClub();
    AppContext& ctx = club.ctx;
    ResetToMonthView(ctx);
    ctx.state.entryFilter.ratings = QStringLiteral("13M");
    int month = 0;
    for (auto _ : state) {
        ctx.state.entryFilter.judge = QStringLiteral("Judge 3");
        ctx.state.entryFilter.month = QDate(2016, 1, 1).addMonths(month++ % kMonths);
        ApplyEntryDateFilter(ctx);
        benchmark::DoNotOptimize(SetFlaggedCountCaption(ctx));
    }
    state.counters["shown"] = ctx.state.entryFilter.count;
}
BENCHMARK(BM_MonthPickerChangeRatedJudged)->Unit(benchmark::kMillisecond);

// Every month at once ("Filter" off): the whole table ordered by month and file name.
void BM_AllMonths(benchmark::State& state) {
    Club& club = TheClub();
    AppContext& ctx = club.ctx;
    ResetToMonthView(ctx);
    ctx.state.entryFilter.applyFilter = false;
    for (auto _ : state)
        ApplyEntryDateFilter(ctx);
    state.counters["shown"] = ctx.state.entryFilter.count;
    ctx.state.entryFilter.applyFilter = true;
}
BENCHMARK(BM_AllMonths)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
