#include "cli/CliRunner.h"
#include "core/WorkFolderLock.h"
#include "db/CreateTables.h"
#include "db/LoadDataSets.h"
#include "db/TablePaths.h"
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
    AppContext& ctx = *app.ctx;
    ASSERT_TRUE(CreateMembersDS(ctx) && CreateEntriesDS(ctx) && CreateSubjectDS(ctx) &&
                CreateCategoriesDS(ctx));
    Table& mem = ctx.db.members;
    mem.Append();
    for (const auto& [field, value] : QList<std::pair<QString, QString>>{{"LastName", "Lee"},
                                                                         {"FirstName", "Ann"},
                                                                         {"EntryName", "ann lee"},
                                                                         {"Rating", "1"},
                                                                         {"MembershipPD", "Yes"},
                                                                         {"Committee", "No"}})
        mem.SetValue(field, value);
    mem.Post();
    for (int n = 1; n <= entries; ++n) {
        Table& e = ctx.db.entries;
        e.Append();
        e.SetValue("MemberID", 1);
        e.SetValue("CompDate", QDate(2026, 3, 1));
        e.SetValue("FileName", QString("E%1.jpg").arg(n));
        e.SetValue("DirLocation", "/p/");
        e.SetValue("Title", QString("Photo %1").arg(n));
        e.SetValue("Category", "Open");
        e.Post();
    }
    SaveMainTables(ctx);
}

// One command after another, each started when the one before has ended.
struct CommandLoop {
    std::function<QStringList(int)> args;
    int runs = 0;
    int next = 0;
    std::unique_ptr<QProcess> running;
    QList<int> exitCodes;
    QStringList outputs;

    bool Done() const { return next == runs && !running; }
    void Poll(const TestApp& app) {
        if (!running && next < runs) {
            running = std::make_unique<QProcess>();
            running->setProgram(QStringLiteral(ARVELLE_CLI_PATH));
            running->setArguments(WithWorkdir(app, args(next)));
            running->start();
            return;
        }
        if (running && running->waitForFinished(10)) {
            exitCodes.append(running->exitStatus() == QProcess::NormalExit ? running->exitCode() : -1);
            outputs.append(QString::fromUtf8(running->readAllStandardOutput()));
            running.reset();
            ++next;
        }
    }
};
} // namespace

TEST(CliWorkFolderLock, ACommandWaitsForTheHolderThenStopsNamingIt) {
    TestApp app;
    auto held = std::make_unique<WorkFolderLock>(app.ctx->workFolder);
    ASSERT_TRUE(held->Acquire(0));

    QElapsedTimer waited;
    waited.start();
    const CliRun refused = RunCli(WithWorkdir(app, {"init"}));
    EXPECT_GE(waited.elapsed(), 3000);
    EXPECT_EQ(refused.exitCode, 1);
    ASSERT_EQ(refused.lines.size(), 1);
    EXPECT_TRUE(refused.lines.first().startsWith("The work folder " + app.ctx->workFolder + " is in use by "))
        << refused.lines.first().toStdString();
    EXPECT_TRUE(refused.lines.first().contains(
        QStringLiteral(" (process %1 on ").arg(QCoreApplication::applicationPid())));
    EXPECT_TRUE(QDir(app.dir.path()).entryList({"*.cds"}).isEmpty());
    // A command that reads nothing of the work folder does not wait.
    EXPECT_EQ(RunCli(WithWorkdir(app, {"version"})).exitCode, 0);

    held.reset();
    EXPECT_EQ(RunCli(WithWorkdir(app, {"init"})).exitCode, 0);
    EXPECT_EQ(QDir(app.dir.path()).entryList({"*.cds"}).size(), 7);
}

TEST(CliWorkFolderLock, TwoProgramsSavingMembersAndScoresInParallelLoseNothing) {
    const int kRuns = 8;
    TestApp app;
    WriteClub(app, kRuns);
    CommandLoop members{
        [](int i) {
            return QStringList{"member-add", "--last", QStringLiteral("Parallel%1").arg(i), "--first", "Bo"};
        },
        kRuns};
    CommandLoop scores{[](int i) {
                           return QStringList{"score",   QString::number(i + 1), "--judges", "Ann",
                                              "--marks", QString::number(20 + i)};
                       },
                       kRuns};
    while (!members.Done() || !scores.Done()) {
        members.Poll(app);
        scores.Poll(app);
    }

    // Each command either saved (exit 0) or was refused naming the other one (exit 1): none was lost.
    Table memberTable("Members");
    memberTable.Load(TablePath(*app.ctx, TableId::Members));
    Table entryTable("Entries");
    entryTable.Load(TablePath(*app.ctx, TableId::Entries));
    int saved = 0;
    for (int i = 0; i < kRuns; ++i) {
        for (const CommandLoop* loop : {&members, &scores}) {
            const int code = loop->exitCodes[i];
            ASSERT_TRUE(code == 0 || code == 1) << loop->outputs[i].toStdString();
            if (code == 1)
                EXPECT_TRUE(loop->outputs[i].contains(" is in use by ")) << loop->outputs[i].toStdString();
            saved += code == 0;
        }
        const bool memberThere = memberTable.Locate({{"LastName", QStringLiteral("Parallel%1").arg(i)}});
        EXPECT_EQ(memberThere, members.exitCodes[i] == 0) << "member " << i;
        entryTable.Locate({{"EntryID", i + 1}});
        EXPECT_EQ(entryTable.IsNull("Mark"), scores.exitCodes[i] != 0) << "entry " << i + 1;
        if (scores.exitCodes[i] == 0)
            EXPECT_EQ(entryTable.AsInt("Mark"), 20 + i) << "entry " << i + 1;
    }
    EXPECT_EQ(memberTable.TotalCount(), 1 + members.exitCodes.count(0));
    EXPECT_GT(saved, 0);
}
