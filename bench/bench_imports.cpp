// The imports that read one line per member or salon result, at 25,000 and 100,000 lines: the time per
// line must stay the same (linear), and 100,000 lines must take seconds, not hours.
#include "core/AppContext.h"
#include "core/LoadDataSets.h"
#include "core/TablePaths.h"
#include "interchange/CsvTextFile.h"
#include "interchange/MemberDataImport.h"
#include "interchange/MemberUpdate.h"
#include "interchange/SalonDataFile.h"

#include "SilentUi.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Once the tables are loaded (with every default answer): answers Yes and chooses the one file.
class ImportUi : public SilentUi {
public:
    // Until importing is set, every question keeps its default answer, so the table loading in
    // ImportRun's constructor sees what SilentUi gives; from then on every question gets Yes, so
    // the timed import never stops to ask.
    MsgButton Ask(const QString&, const QString&, MsgButtons, MsgButton defaultButton, MsgIcon) override {
        return importing ? MsgButton::Yes : defaultButton;
    }
    // No file is chosen before importing is set; after it, every open-file choice returns the
    // prepared import file, whatever the FileChoice asks for.
    QString ChooseOpenFile(const FileChoice&) override { return importing ? file : QString(); }
    QString file;
    // Set by ImportRun only after LoadDataSets has run, so loading and importing see different
    // answers from the same object.
    bool importing = false;
};

// A fresh work folder with empty tables and the import file, made outside the timing.
struct ImportRun {
    // The steps run in this order: the file is written, the context is built on the folder, its
    // tables are loaded with default answers, and only then does the UI switch to import mode. The
    // temporary folder, with the file and the tables, is removed when the run is destroyed.
    explicit ImportRun(const QStringList& lines, const QString& name) {
        ui.file = dir.path() + QStringLiteral("/") + name;
        WriteTextLines(ui.file, lines);
        // Held in a unique_ptr because the context can only be built once the folder path exists.
        // Members are destroyed in reverse order, so ctx goes before ui and dir.
        ctx = std::make_unique<AppContext>(dir.path() + QStringLiteral("/"), ui);
        LoadDataSets(*ctx);
        ui.importing = true;
    }
    QTemporaryDir dir;
    ImportUi ui;
    std::unique_ptr<AppContext> ctx;
};

// Every generator shares these names, so the salon results can name the members that
// BM_ImportSalons adds.
QString Last(int i) {
    return QStringLiteral("Surname%1").arg(i);
}
QString First(int i) {
    return QStringLiteral("Name%1").arg(i);
}

// A title line, the column header, then n rows with IDs 1 to n. NAME is quoted because it holds
// "Surname, Name". RATING runs through 1 Star to 5 Star, e.g. i = 7 gives 7 % 5 + 1 = 3 Star.
QStringList RegisterCsv(int n) {
    QStringList lines{QStringLiteral("Members,,,,,,,,,,,"),
                      QStringLiteral("ID,USERNAME,JOINED,LASTVISIT,NAME,EMAIL,CELLNO,TELNO,RATING,GROUP,"
                                     "COMMITTEE,PAID")};
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("%1,user%1,2020-01-01,2026-03-01,\"%2, %3\",m%1@club.org,0821234567,,"
                                "%4 Star,members,FALSE,TRUE")
                     .arg(i)
                     .arg(Last(i), First(i))
                     .arg(i % 5 + 1);
    return lines;
}

// One tag per line. Each member takes 14 lines (row open, 12 cells, row close), so n = 25,000
// gives 3 + 350,000 + 1 = 350,004 lines.
QStringList RegisterHtml(int n) {
    QStringList lines{
        QStringLiteral("<html>"), QStringLiteral("<head><title>Members</title></head>"),
        QStringLiteral("<body><table border=1><tr><th>ID</th><th>USERNAME</th><th>JOINED</th>"
                       "<th>LASTVISIT</th><th>NAME</th><th>EMAIL</th><th>CELLNO</th><th>TELNO</th>"
                       "<th>RATING</th><th>GROUP</th><th>COMMITTEE</th><th>PAID</th></tr>")};
    for (int i = 1; i <= n; ++i) {
        lines << QStringLiteral("<tr>");
        // The empty QString is the TELNO cell, blank as in the CSV.
        for (const QString& cell :
             {QString::number(i), QStringLiteral("user%1").arg(i), QStringLiteral("2020-01-01"),
              QStringLiteral("2026-03-01"), Last(i) + QStringLiteral(", ") + First(i),
              QStringLiteral("m%1@club.org").arg(i), QStringLiteral("0821234567"), QString(),
              QStringLiteral("%1 Star").arg(i % 5 + 1), QStringLiteral("members"), QStringLiteral("FALSE"),
              QStringLiteral("TRUE")})
            lines << QStringLiteral("<td>") + cell + QStringLiteral("</td>");
        lines << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table></body></html>");
    return lines;
}

// Member DB ID is 0 on every line, and phones and dates are wrapped in ="..." as spreadsheet text.
// In the format string, %4 appears twice and both take i; %5 takes the rating.
QStringList MemberData(int n) {
    QStringList lines{QStringLiteral(
        "Member DB ID,Last Name,First Name,Entry Name,Email Address,Mobile Phone,Alternative Phone,Rating,"
        "Membership Paid,Committee,Website Username,Salon Acceptances,Birthday,Last Entry")};
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("0,%1,%2,%3,m%4@club.org,=\"0821234567\",=\"\",%5 Star,Yes,No,user%4,0,"
                                "=\"05 March\",=\"\"")
                     .arg(Last(i), First(i), (Last(i) + QLatin1Char(' ') + First(i)).toLower())
                     .arg(i)
                     .arg(i % 5 + 1);
    return lines;
}

// One salon per ten results, every result naming a member of the table.
QStringList SalonData(int results) {
    // At least one salon, so fewer than ten results still belong to one. Result r goes to salon r
    // / 10, e.g. result 25 to Salon 2.
    const int salons = std::max(1, results / 10);
    QStringList lines{kSalonFileHeader};
    for (int s = 0; s < salons; ++s)
        lines << QStringLiteral("Salon %1,20260115,10").arg(s);
    // An empty line separates the salon section from the results section, which has its own
    // header.
    lines << QString() << kSalonMemberFileHeader;
    // Member r % 10000 + 1 is named, so results wrap around the 10,000 members BM_ImportSalons
    // adds; result 12,345 names Surname2346, Name2346.
    for (int r = 0; r < results; ++r)
        lines << QStringLiteral("Salon %1,20260115,\"%2, %3\",%4,%5")
                     .arg(r / 10)
                     .arg(Last(r % 10000 + 1), First(r % 10000 + 1))
                     .arg(r % 7)
                     .arg(r % 3);
    return lines;
}

// Items are input lines, so items per second can be compared directly between 25,000 and 100,000;
// equal rates mean the import grows linearly.
void Report(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Building the run and tearing it down both happen with timing paused, so only
// UpdateMembersFromWeb is measured.
void BM_MemberUpdateCsv(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<ImportRun>(RegisterCsv(int(state.range(0))),
                                               QStringLiteral("export.members.csv"));
        state.ResumeTiming();
        const MemberUpdateResult r = UpdateMembersFromWeb(*run->ctx);
        // The line count must match the rows written; a shortfall marks the run as failed rather
        // than reporting a fast but partial time.
        if (r.lines != state.range(0))
            state.SkipWithError("not every line was applied");
        state.PauseTiming();
        // Deleting the context and a temporary folder holding 100,000 rows is not part of the
        // import, so it is done with timing paused.
        run.reset();
        state.ResumeTiming();
    }
    Report(state);
}

void BM_MemberUpdateHtml(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // The HTML table is saved under an .xls name and goes through the same
        // UpdateMembersFromWeb call as the CSV.
        auto run = std::make_unique<ImportRun>(RegisterHtml(int(state.range(0))),
                                               QStringLiteral("export.members.xls"));
        state.ResumeTiming();
        const MemberUpdateResult r = UpdateMembersFromWeb(*run->ctx);
        if (r.lines != state.range(0))
            state.SkipWithError("not every line was applied");
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    Report(state);
}

void BM_ImportMembers(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run =
            std::make_unique<ImportRun>(MemberData(int(state.range(0))), QStringLiteral("Member Data.csv"));
        state.ResumeTiming();
        const MemberImportResult r = ImportMemberData(*run->ctx);
        if (r.lines != state.range(0))
            state.SkipWithError("not every line was applied");
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    Report(state);
}

void BM_ImportSalons(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run =
            std::make_unique<ImportRun>(SalonData(int(state.range(0))), QStringLiteral("Salon Data.csv"));
        {
            // The 10,000 members the results name.
            Table& members = run->ctx->db.members;
            // Exactly 10,000 members, matching the modulus in SalonData, so every result names
            // someone in the table.
            for (int i = 1; i <= 10000; ++i) {
                members.Append();
                members.SetValue(QStringLiteral("LastName"), Last(i));
                members.SetValue(QStringLiteral("FirstName"), First(i));
                members.SetValue(QStringLiteral("EntryName"),
                                 (Last(i) + QLatin1Char(' ') + First(i)).toLower());
                members.SetValue(QStringLiteral("Rating"), QStringLiteral("3"));
                members.SetValue(QStringLiteral("MembershipPD"), QStringLiteral("Yes"));
                members.SetValue(QStringLiteral("Committee"), QStringLiteral("No"));
                members.Post();
            }
            // Saved with timing paused, so neither adding nor saving the members counts toward the
            // import time.
            members.Save(TablePath(*run->ctx, TableId::Members));
        }
        state.ResumeTiming();
        const SalonImportResult r = ImportSalonData(*run->ctx);
        // Both the outcome and the skip count are checked; the run only counts if every result was
        // taken in.
        if (r.outcome != SalonFileOutcome::Done || r.skipped != 0)
            state.SkipWithError("the salon file was not imported whole");
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    Report(state);
}

} // namespace

// One iteration per size, measured in wall-clock time, so time spent waiting on file reads and
// writes is included.
BENCHMARK(BM_MemberUpdateCsv)
    ->Arg(25000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_MemberUpdateHtml)
    ->Arg(25000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_ImportMembers)->Arg(25000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ImportSalons)->Arg(25000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
