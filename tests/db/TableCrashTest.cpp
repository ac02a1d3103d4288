/*
 * Checks that a save killed with SIGKILL at any moment leaves a table file that loads and holds
 * one whole generation of rows. A forked child keeps rewriting the file, stamping every row with a
 * new generation and adding one row. The parent kills it after growing delays and reloads the
 * file. The child writes a marker once it has loaded, and the parent waits for that marker so each
 * delay is counted from when saving can begin.
 */
#include "db/Table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Many rows make each save slow, so a kill is likely to land inside one.
const int kBaseRows = 20000;

// Saves generation after generation until killed: every row gets the generation number and one row is
// added, alternating saves of the changes and whole saves.
[[noreturn]] void SaveForever(const QString& path, const QString& startedMarker) {
    try {
        Table t("Crash");
        t.Load(path);
        QFile marker(startedMarker);
        marker.open(QIODevice::WriteOnly);
        marker.close();
        const int gen = t.FieldIndex("Gen");
        // The generation stored in row 0 stands for the whole file, because every row carries the
        // same number.
        for (qint64 g = t.GetValue(0, gen).AsInt() + 1;; ++g) {
            for (t.First(); !t.Eof(); t.Next()) {
                t.Edit();
                t.SetValue(gen, g);
                t.Post();
            }
            t.Append();
            t.SetValue(gen, g);
            t.SetValue("Pad", QString(60, QLatin1Char('p')));
            t.Post();
            // Odd generations are saved whole and even ones as changes, so the kills reach both
            // kinds of save.
            t.Save(path, g % 2 ? Table::SaveMode::Whole : Table::SaveMode::Changes);
        }
    } catch (...) {
    }
    // _exit ends the forked child without running exit handlers or returning into the test
    // framework's copy of itself.
    _exit(1);
}
} // namespace

TEST(TableFile, ASaveKilledHalfWayLeavesTheOldOrTheNewRows) {
    QTemporaryDir dir;
    const QString path = dir.filePath("crash.cds");
    const QString marker = dir.filePath("started");
    {
        Table t("Crash");
        t.Define({KeyField("ID"), IntegerField("Gen", true), TextField("Pad", 100)});
        for (int i = 0; i < kBaseRows; ++i) {
            t.Append();
            t.SetValue("Gen", 0);
            t.SetValue("Pad", QString(60, QLatin1Char('p')));
            t.Post();
        }
        t.Save(path);
    }
    qint64 lastGen = 0;
    for (int delayMs : {40, 90, 160, 260, 420, 650}) {
        QFile::remove(marker);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            SaveForever(path, marker);
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(marker) && waited.elapsed() < 20000)
            QThread::msleep(2);
        QThread::msleep(delayMs);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";

        Table t("Crash");
        ASSERT_NO_THROW(t.Load(path)) << "after a kill at " << delayMs << " ms";
        const qint64 g = t.GetValue(0, "Gen").AsInt();
        EXPECT_GE(g, lastGen);
        // Each generation adds one row, so generation 3 must come with 20003 rows.
        EXPECT_EQ(t.RecordCount(), kBaseRows + g);
        int mixed = 0;
        for (int r = 0; r < t.RecordCount(); ++r)
            mixed += t.GetValue(r, "Gen").AsInt() != g;
        EXPECT_EQ(mixed, 0) << "rows of two generations after a kill at " << delayMs << " ms";
        lastGen = g;
    }
    // The file goes on being saved normally, and nothing is left beside it.
    Table t("Crash");
    t.Load(path);
    t.Edit();
    t.SetValue("Gen", 99);
    t.Post();
    t.Save(path);
    // Any file the saves left beside the table would be a second match.
    EXPECT_EQ(QDir(dir.path()).entryList({"crash*"}, QDir::Files), QStringList{"crash.cds"});
}
