/*
 * Tests the work folder lock from the command line. The first test holds a WorkFolderLock in the
 * test process. It checks that init waits at least three seconds, exits 1 naming this process, and
 * succeeds after the lock is released, while version runs without waiting. The second test runs
 * two CommandLoops side by side, each starting its next CLI process once the last has ended, so
 * member-add and score commands of the two loops overlap. It then reloads the saved tables to
 * confirm that each command either stored its change or was refused with exit 1.
 */
#include "cli/CliRunner.h"
#include "core/LoadDataSets.h"
#include "core/TablePaths.h"
#include "core/WorkFolderLock.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {
QStringList WithWorkdir(const TestApp& app, QStringList args) {
    return QStringList{"--workdir", app.dir.path()} + args;
}

// Member 1 and entries 1..n of March 2026, unscored.
void WriteClub(TestApp& app, int entries) {
    ClubSeed seed(*app.ctx);
    seed.MainTables();
    seed.Member({.last = "Lee", .first = "Ann", .entryName = "ann lee", .rating = "1"});
    for (int n = 1; n <= entries; ++n)
        seed.Entry({.file = QString("E%1.jpg").arg(n), .title = QString("Photo %1").arg(n), .dir = "/p/"});
    SaveMainTables(*app.ctx);
}

// One command after another, each started when the one before has ended.
struct CommandLoop {
    std::function<QStringList(int)> args;
    int runs = 0;
    int next = 0;
    std::unique_ptr<QProcess> running;
    QList<int> exitCodes;
    QStringList outputs;

    // Done once every run has started and the last one has been collected.
    bool Done() const { return next == runs && !running; }
    // Poll never blocks for long: it starts one process or waits up to 10 ms for the running one.
    // Polling the two loops in turn is what lets their processes overlap.
    void Poll(const TestApp& app) {
        if (!running && next < runs) {
            running = std::make_unique<QProcess>();
            running->setProgram(QStringLiteral(ARVELLE_CLI_PATH));
            running->setArguments(WithWorkdir(app, args(next)));
            running->start();
            return;
        }
        if (running && running->waitForFinished(10)) {
            // A crashed or killed run is stored as -1.
            exitCodes.append(running->exitStatus() == QProcess::NormalExit ? running->exitCode() : -1);
            outputs.append(QString::fromUtf8(running->readAllStandardOutput()));
            // Resetting lets the next Poll start the next run.
            running.reset();
            ++next;
        }
    }
};
} // namespace

TEST(CliWorkFolderLock, ACommandWaitsForTheHolderThenStopsNamingIt) {
    TestApp app;
    // The lock is held by this test process, so the refusal must name its process id.
    auto held = std::make_unique<WorkFolderLock>(app.ctx->workFolder);
    ASSERT_TRUE(held->Acquire(0));

    QElapsedTimer waited;
    waited.start();
    const CliRun refused = RunCli(WithWorkdir(app, {"init"}));
    // The CLI waits at least 3000 ms for the holder before giving up.
    EXPECT_GE(waited.elapsed(), 3000);
    EXPECT_EQ(refused.exitCode, 1);
    ASSERT_EQ(refused.lines.size(), 1);
    EXPECT_TRUE(refused.lines.first().startsWith("The work folder " + app.ctx->workFolder + " is in use by "))
        << refused.lines.first().toStdString();
    EXPECT_TRUE(refused.lines.first().contains(
        QStringLiteral(" (process %1 on ").arg(QCoreApplication::applicationPid())));
    // The refused init created no table files.
    EXPECT_TRUE(QDir(app.dir.path()).entryList({"*.cds"}).isEmpty());
    // A command that reads nothing of the work folder does not wait.
    EXPECT_EQ(RunCli(WithWorkdir(app, {"version"})).exitCode, 0);

    held.reset();
    EXPECT_EQ(RunCli(WithWorkdir(app, {"init"})).exitCode, 0);
    // Once the lock is released, init creates seven table files.
    EXPECT_EQ(QDir(app.dir.path()).entryList({"*.cds"}).size(), 7);
}

TEST(CliWorkFolderLock, TwoProgramsSavingMembersAndScoresInParallelLoseNothing) {
    // Each program alternates: a member added, an entry scored (its own entries), so both write both
    // tables while the other one does too.
    const int kRuns = 10;
    TestApp app;
    WriteClub(app, 2 * kRuns);
    const auto lastName = [](int program, int run) {
        return QStringLiteral("Parallel%1x%2").arg(program).arg(run);
    };
    // Program 0 scores entries 1..10 and program 1 scores entries 11..20. For example, program 1
    // run 3 scores entry 14 with mark 13.
    const auto entryId = [&](int program, int run) { return program * kRuns + run + 1; };
    CommandLoop loops[2];
    for (int program = 0; program < 2; ++program) {
        loops[program].runs = kRuns;
        loops[program].args = [=](int run) {
            // Even runs add a member and odd runs score an entry, five of each per program.
            if (run % 2 == 0)
                return QStringList{"member-add", "--last", lastName(program, run), "--first", "Bo"};
            return QStringList{"score",    QString::number(entryId(program, run)),
                               "--judges", "Ann",
                               "--marks",  QString::number(10 + run)};
        };
    }
    // Polls both loops until each has finished all its runs.
    while (!loops[0].Done() || !loops[1].Done()) {
        loops[0].Poll(app);
        loops[1].Poll(app);
    }

    // Each command either saved (exit 0) or was refused naming the other one (exit 1): none was lost.
    Table members("Members");
    members.Load(TablePath(*app.ctx, TableId::Members));
    Table entries("Entries");
    entries.Load(TablePath(*app.ctx, TableId::Entries));
    int saved = 0;
    int membersSaved = 0;
    for (int program = 0; program < 2; ++program) {
        for (int run = 0; run < kRuns; ++run) {
            SCOPED_TRACE(QStringLiteral("program %1 run %2").arg(program).arg(run).toStdString());
            const int code = loops[program].exitCodes[run];
            const QString output = loops[program].outputs[run];
            ASSERT_TRUE(code == 0 || code == 1) << output.toStdString();
            if (code == 1)
                EXPECT_TRUE(output.contains(" is in use by ")) << output.toStdString();
            saved += code == 0;
            if (run % 2 == 0) {
                membersSaved += code == 0;
                // The member exists exactly when its command exited 0.
                EXPECT_EQ(members.Locate({{"LastName", lastName(program, run)}}), code == 0);
            } else {
                ASSERT_TRUE(entries.Locate({{"EntryID", entryId(program, run)}}));
                // The Mark stays null only if the score command was refused.
                EXPECT_EQ(entries.IsNull("Mark"), code != 0);
                if (code == 0)
                    EXPECT_EQ(entries.AsInt("Mark"), 10 + run);
            }
        }
    }
    // The 1 counts Ann Lee, seeded by WriteClub.
    EXPECT_EQ(members.TotalCount(), 1 + membersSaved);
    EXPECT_GT(saved, 0);
}
