// arvelle-cli killed at chosen system calls while it upgrades older table files, then started again:
// after the restart every table is fully upgraded and every entry and salon result is on its member.
#include "support/OldClubFiles.h"
#include "support/TempWorkFolder.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {
const QString kPoints =
    QStringLiteral("write,pwrite64,rename,renameat,renameat2,fsync,fdatasync,unlink,unlinkat,rmdir");

QStringList Cli(const TestApp& app, const QStringList& args) {
    return QStringList{QStringLiteral(ARVELLE_CLI_PATH), "--workdir", app.dir.path(), "--yes"} + args;
}

int RunCommand(const QStringList& command) {
    QProcess p;
    p.start(command.first(), command.mid(1));
    p.waitForFinished(60000);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QStringList TraceCalls(const TestApp& app) {
    const QString trace = app.Path("calls.trace");
    RunCommand(QStringList{"strace", "-f", "-o", trace, "-e", "trace=" + kPoints} + Cli(app, {"init"}));
    QStringList calls;
    QFile file(trace);
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n')) {
            // "PID name(" with -f
            const QByteArray body = line.mid(line.indexOf(' ') + 1).trimmed();
            const qsizetype paren = body.indexOf('(');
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
        ASSERT_EQ(EntryOwners(*app.ctx), ExpectedEntryOwners()) << "the traced run upgrades";
    }
    ASSERT_GT(calls.size(), 20);
    const int trials = 12;
    int killed = 0;
    for (int t = 1; t <= trials; ++t) {
        const int index = int(qint64(calls.size()) * t / (trials + 1));
        const QString call = calls[index];
        const int nth = int(calls.mid(0, index + 1).count(call));
        SCOPED_TRACE(QStringLiteral("killed at call %1 of %2 (%3 #%4)")
                         .arg(index)
                         .arg(calls.size())
                         .arg(call)
                         .arg(nth)
                         .toStdString());
        TestApp app;
        WriteOldClub(*app.ctx);
        killed +=
            RunCommand(QStringList{"strace", "-f", "-o", "/dev/null", "-e", "trace=" + call, "-e",
                                   QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(call).arg(nth)} +
                       Cli(app, {"init"})) != 0;
        ASSERT_EQ(RunCommand(Cli(app, {"init"})), 0) << "the restart";
        EXPECT_EQ(EntryOwners(*app.ctx), ExpectedEntryOwners());
        EXPECT_EQ(SalonOwners(*app.ctx), ExpectedSalonOwners());
        Table members("Members");
        members.Load(TablePath(*app.ctx, TableId::Members));
        EXPECT_GE(members.FindField("MFDateExp"), 0);
        EXPECT_EQ(members.TotalCount(), 3);
        EXPECT_FALSE(QFileInfo::exists(app.Path("TempDBBackup")));
    }
    EXPECT_GE(killed, trials / 2) << "most trials must really have been killed";
}
