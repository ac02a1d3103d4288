// arvelle-cli killed at chosen system calls while it upgrades older table files, then started again:
// after the restart every table is fully upgraded and every entry and salon result is on its member.
#include "core/TableUpgrade.h"
#include "support/OldClubFiles.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {
// These are the calls the traced run records and where kills are injected: those that write,
// rename, flush or remove files, where a stopped upgrade can leave the folder half changed.
const QString kPoints =
    QStringLiteral("write,pwrite64,rename,renameat,renameat2,fsync,fdatasync,unlink,unlinkat,rmdir");

QStringList Cli(const TestApp& app, const QStringList& args) {
    // Every run gets the work folder and --yes, so no run waits on an answer.
    return QStringList{QStringLiteral(ARVELLE_CLI_PATH), "--workdir", app.dir.path(), "--yes"} + args;
}

int RunCommand(const QStringList& command) {
    QProcess p;
    p.start(command.first(), command.mid(1));
    p.waitForFinished(60000);
    // A run ended by a signal, such as the injected SIGKILL, gives -1 instead of an exit code, so
    // it never reads as 0.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QStringList TraceCalls(const TestApp& app) {
    const QString trace = app.Path("calls.trace");
    // With -f, calls from child processes and threads are traced too. One line per call goes to
    // calls.trace.
    RunCommand(QStringList{"strace", "-f", "-o", trace, "-e", "trace=" + kPoints} + Cli(app, {"init"}));
    QStringList calls;
    QFile file(trace);
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n')) {
            // "PID name(" with -f
            const QByteArray body = line.mid(line.indexOf(' ') + 1).trimmed();
            const qsizetype paren = body.indexOf('(');
            // Lines about exits and signals start with "+++" or "---" and are not calls; a paren
            // at position 0 leaves no name.
            if (paren > 0 && !body.startsWith("+++") && !body.startsWith("---"))
                calls << QString::fromLatin1(body.left(paren));
        }
    }
    QFile::remove(trace);
    return calls;
}
} // namespace

TEST(UpgradeKill, KilledAnywhereDuringTheUpgradeEndsFullyUpgradedAfterTheNextStart) {
    if (QStandardPaths::findExecutable("strace").isEmpty())
        GTEST_SKIP() << "strace is not installed";
    QStringList calls;
    {
        TestApp app;
        WriteOldClub(*app.ctx);
        calls = TraceCalls(app);
        // The traced run must itself finish the upgrade, so the recorded list spans a whole
        // upgrade.
        ASSERT_EQ(EntryOwners(*app.ctx), ExpectedEntryOwners()) << "the traced run upgrades";
    }
    ASSERT_GT(calls.size(), 20);
    const int trials = 12;
    int killed = 0;
    for (int t = 1; t <= trials; ++t) {
        // Spreads 12 kill points evenly. With 260 calls, t=1 gives index 20 and t=12 gives 240.
        // The qint64 keeps the product from overflowing int.
        const int index = int(qint64(calls.size()) * t / (trials + 1));
        const QString call = calls[index];
        // strace's when= counts only calls with that name. nth is the number of times the name
        // occurs up to and including index, so the third rename in the list gives when=3.
        const int nth = int(calls.mid(0, index + 1).count(call));
        SCOPED_TRACE(QStringLiteral("killed at call %1 of %2 (%3 #%4)")
                         .arg(index)
                         .arg(calls.size())
                         .arg(call)
                         .arg(nth)
                         .toStdString());
        TestApp app;
        WriteOldClub(*app.ctx);
        // Any nonzero result counts as a kill, including -1 from the signal. A run may end without
        // reaching the chosen call, so the check at the end asks for only half the trials.
        killed +=
            RunCommand(QStringList{"strace", "-f", "-o", "/dev/null", "-e", "trace=" + call, "-e",
                                   QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(call).arg(nth)} +
                       Cli(app, {"init"})) != 0;
        // The restart runs without strace and must complete the upgrade from whatever the killed
        // run left.
        ASSERT_EQ(RunCommand(Cli(app, {"init"})), 0) << "the restart";
        EXPECT_EQ(EntryOwners(*app.ctx), ExpectedEntryOwners());
        EXPECT_EQ(SalonOwners(*app.ctx), ExpectedSalonOwners());
        Table members("Members");
        members.Load(TablePath(*app.ctx, TableId::Members));
        EXPECT_GE(members.FindField("MFDateExp"), 0);
        EXPECT_EQ(members.TotalCount(), 3);
        // Once the upgrade is complete, the backup folder no longer exists.
        EXPECT_FALSE(QFileInfo::exists(app.Path("TempDBBackup")));
    }
    EXPECT_GE(killed, trials / 2) << "most trials must really have been killed";
}

namespace {
// Stands for a kill: nothing below the upgrade catches it, so the backup stays and nothing is restored.
struct Killed {};

// Maps each file name to its bytes, for files directly in the folder only; files that cannot be
// opened are left out. Comparing two maps therefore compares names and contents.
QMap<QString, QByteArray> FilesBelow(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
        QFile f(info.filePath());
        if (f.open(QIODevice::ReadOnly))
            files.insert(info.fileName(), f.readAll());
    }
    return files;
}

// No file may grow, as on a disk without room; the shell keeps the signal from ending the program.
int RunOnFullDisk(const TestApp& app, const QStringList& args, QString* out) {
    QProcess p;
    // The shell ignores XFSZ, sets the file size limit to 0, and then exec replaces itself with
    // the program. Here "sh" becomes $0 and the CLI command becomes "$@". Writes that would grow a
    // file then fail instead of killing the process.
    p.start("/bin/sh", QStringList{"-c", "trap '' XFSZ; ulimit -f 0; exec \"$@\"", "sh"} + Cli(app, args));
    p.waitForFinished(60000);
    *out = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
} // namespace

TEST(UpgradeKill, ARestoreWithoutRoomStopsTheStartKeepsTheBackupWholeAndTheNextStartUpgrades) {
    TestApp app;
    WriteOldClub(*app.ctx);
    {
        // The upgrade killed once the members were saved renumbered and the entries carried their
        // temporary numbers.
        FixTablePaths(*app.ctx);
        // The upgrade runs in this process, so the tables are loaded from their files first.
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories})
            app.ctx->db.Get(id).Load(TablePath(*app.ctx, id));
        UpgradeHooks hooks;
        // The hook throws at step 418, so Killed leaves UpgradeTablesIfNeeded from that point
        // without any handling below it.
        hooks.step = [](int step) {
            if (step == 418)
                throw Killed();
        };
        EXPECT_THROW(UpgradeTablesIfNeeded(*app.ctx, hooks), Killed);
    }
    const QString backup = app.Path("TempDBBackup");
    // Both snapshots are taken before the full-disk runs, for comparison afterwards.
    const QMap<QString, QByteArray> kept = FilesBelow(backup);
    const QMap<QString, QByteArray> live = FilesBelow(app.dir.path());
    ASSERT_TRUE(kept.contains("db_members.cds"));

    QString out;
    EXPECT_EQ(RunOnFullDisk(app, {"members"}, &out), 1) << out.toStdString();
    EXPECT_TRUE(out.contains("could not be put back. Free at least ")) << out.toStdString();
    EXPECT_TRUE(out.contains("is kept whole; nothing was upgraded")) << out.toStdString();
    EXPECT_EQ(FilesBelow(backup), kept) << "the backup is kept whole";
    const QMap<QString, QByteArray> now = FilesBelow(app.dir.path());
    // Only the table files (.cds) must stay byte for byte the same.
    for (const QString& name : live.keys())
        if (name.endsWith(".cds"))
            EXPECT_EQ(now.value(name), live.value(name)) << name.toStdString() << " changed";

    // A second start without room changes nothing either; with room the upgrade is done whole.
    EXPECT_EQ(RunOnFullDisk(app, {"members"}, &out), 1);
    EXPECT_EQ(FilesBelow(backup), kept);
    // With the size limit gone, the same command restores from the backup and finishes the
    // upgrade.
    ASSERT_EQ(RunCommand(Cli(app, {"members"})), 0);
    EXPECT_EQ(EntryOwners(*app.ctx), ExpectedEntryOwners());
    EXPECT_EQ(SalonOwners(*app.ctx), ExpectedSalonOwners());
    EXPECT_FALSE(QFileInfo::exists(backup));
}
