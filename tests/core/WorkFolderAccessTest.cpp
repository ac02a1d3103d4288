#include "core/WorkFolderAccess.h"
#include "core/WorkFolderLock.h"
#include "support/TempWorkFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <optional>

namespace {
// The id of a process that has already ended.
qint64 EndedProcessId() {
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}
} // namespace

TEST(WorkFolderAccess, ASecondProgramNamesTheHolderAndMayOnlyLookOrQuit) {
    const struct {
        bool offerReadOnly;
        MsgButton answer;
        WorkFolderAccess result;
    } cases[] = {
        {true, MsgButton::Yes, WorkFolderAccess::ReadOnly},
        {true, MsgButton::No, WorkFolderAccess::Refused},
        {false, MsgButton::Ok, WorkFolderAccess::Refused},
    };
    for (const auto& c : cases) {
        TestApp app;
        WorkFolderLock first(app.ctx->workFolder);
        ASSERT_TRUE(first.Acquire(0));
        WorkFolderLock second(app.ctx->workFolder);
        app.ui.Answer(c.answer);

        EXPECT_EQ(OpenWorkFolder(*app.ctx, second, 0, c.offerReadOnly), c.result);
        ASSERT_EQ(app.ui.Messages().size(), 1);
        const QString text = app.ui.Messages().first();
        EXPECT_TRUE(text.startsWith("The work folder " + app.ctx->workFolder + " is in use by "))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(" (process %1 on ").arg(QCoreApplication::applicationPid())))
            << text.toStdString();
        if (c.offerReadOnly) {
            EXPECT_EQ(app.ui.shown.first().buttons, MsgButtons::YesNo);
            EXPECT_TRUE(text.contains("Do you want to open it read-only?")) << text.toStdString();
        } else {
            EXPECT_TRUE(text.endsWith(" Nothing was done - try again when it has finished."));
        }
        EXPECT_EQ(app.ctx->db.ReadOnly(), c.result == WorkFolderAccess::ReadOnly);
        EXPECT_FALSE(second.IsHeld());
        EXPECT_TRUE(QString::fromUtf8([&] {
                        QFile log(app.ctx->log.TodaysFile());
                        log.open(QIODevice::ReadOnly);
                        return log.readAll();
                    }())
                        .contains("OpenWorkFolder - The work folder "));
    }
}

TEST(WorkFolderAccess, TheLockOfAnEndedProcessIsTakenOverAndALetGoLockIsFree) {
    TestApp app;
    WorkFolderLock lock(app.ctx->workFolder);
    // A lock file as a killed program leaves it: the holder's process is gone.
    QByteArray content;
    {
        WorkFolderLock shape(app.ctx->workFolder);
        ASSERT_TRUE(shape.Acquire(0));
        QFile f(shape.FilePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        content = f.readAll();
    }
    ASSERT_FALSE(QFile::exists(lock.FilePath())); // let go: the file is gone
    QList<QByteArray> lines = content.split('\n');
    lines[0] = QByteArray::number(EndedProcessId());
    QFile stale(lock.FilePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(lines.join('\n'));
    stale.close();

    EXPECT_EQ(OpenWorkFolder(*app.ctx, lock, 0, true), WorkFolderAccess::Exclusive);
    EXPECT_TRUE(app.ui.shown.isEmpty());
    EXPECT_FALSE(app.ctx->db.ReadOnly());
}

TEST(WorkFolderAccess, AnEmptyLockFileLeftByAKilledProgramIsTakenOverOnlyOnceOld) {
    TestApp app;
    WorkFolderLock lock(app.ctx->workFolder);
    // Killed between creating the lock file and writing its process number into it.
    QFile empty(lock.FilePath());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_FALSE(lock.Acquire(0)) << "a fresh empty file may be a holder still writing it";

    ASSERT_TRUE(empty.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        empty.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
    empty.close();
    EXPECT_TRUE(lock.Acquire(0));
}

// The desktop program holds the lock for hours: however old the lock file, a live holder keeps it. On a
// network share the file system may keep no lock of its own, and then only the holder's process number
// tells, so both holders are tried.
TEST(WorkFolderAccess, ALockHeldForHoursByALiveProgramIsNeverTakenOver) {
    for (const bool nativeLock : {true, false}) {
        SCOPED_TRACE(nativeLock ? "held by a lock of the file system" : "no lock of the file system");
        TestApp app;
        std::optional<WorkFolderLock> holder(std::in_place, app.ctx->workFolder);
        ASSERT_TRUE(holder->Acquire(0));
        const QString path = holder->FilePath();
        QByteArray content;
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            content = f.readAll();
        }
        if (!nativeLock) {
            // The same file, written by this live process, without the file system's lock behind it.
            holder.reset();
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-6 * 3600),
                                      QFileDevice::FileModificationTime));
        }
        WorkFolderLock second(app.ctx->workFolder);
        EXPECT_FALSE(second.Acquire(200));
        EXPECT_FALSE(second.IsHeld());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), content) << "the holder's lock file is left as it was";
    }
}
