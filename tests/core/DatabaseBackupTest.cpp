#include "core/DatabaseBackup.h"
#include "core/TablePaths.h"
#include "support/TempWorkFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Checksum(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Current table files with recognisable contents.
void WriteCurrentTables(TestApp& app, const QByteArray& tag) {
    for (TableId id : kAllTables)
        WriteFile(TablePath(*app.ctx, id), tag + TableFileName(id).toUtf8());
}

QString MakeBackupFolder(TestApp& app, const QString& name, const QByteArray& tag,
                         TableId skip = TableId(-1)) {
    const QString folder = BackupsRoot(*app.ctx) + QLatin1Char('/') + name;
    for (TableId id : kAllTables)
        if (id != skip)
            WriteFile(folder + QLatin1Char('/') + TableFileName(id), tag + TableFileName(id).toUtf8());
    return folder;
}

QList<QByteArray> CurrentChecksums(TestApp& app) {
    QList<QByteArray> sums;
    for (TableId id : kAllTables)
        sums << Checksum(TablePath(*app.ctx, id));
    return sums;
}

const QString kRestored = QStringLiteral(
    "All database files were restored. Arvelle will now close.  Please re-open in order to use the restored "
    "database files.");
} // namespace

TEST(DatabaseBackup, FolderNameHasTwoSpacesAndSameSecondSharesFolder) {
    TestApp app;
    EXPECT_EQ(BackupFolderName(QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9))),
              QStringLiteral("2026-03-05  07-08-09"));

    // Nothing to back up: no folder is made.
    EXPECT_TRUE(BackupDatabases(*app.ctx, false).folder.isEmpty());

    WriteCurrentTables(app, "v1:");
    const BackupResult first = BackupDatabases(*app.ctx, false);
    WriteCurrentTables(app, "v2:");
    const BackupResult second = BackupDatabases(*app.ctx, false);
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_EQ(first.folder, second.folder);
    EXPECT_EQ(QDir(BackupsRoot(*app.ctx)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    // The later copy replaced the earlier one.
    QFile f(second.folder + QStringLiteral("/db_members.cds"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("v2:db_members.cds"));
}

TEST(DatabaseBackup, PruneKeepsNewestHundredThenStartupAddsOne) {
    TestApp app;
    WriteCurrentTables(app, "now:");
    for (int i = 0; i < 103; ++i)
        MakeBackupFolder(app, BackupFolderName(QDateTime(QDate(2025, 1, 1), QTime(0, 0)).addSecs(i * 60)),
                         "old:");
    PruneBackups(*app.ctx);
    BackupDatabases(*app.ctx, false);
    const QStringList left =
        QDir(BackupsRoot(*app.ctx)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_EQ(left.size(), 101);
    EXPECT_EQ(left.first(), QStringLiteral("2025-01-01  00-03-00"));
}

TEST(DatabaseRestore, AnsweringNoOrCancellingChangesNothing) {
    TestApp app;
    WriteCurrentTables(app, "now:");
    const auto before = CurrentChecksums(app);
    EXPECT_EQ(RestoreDatabases(*app.ctx), RestoreOutcome::Cancelled); // No is the default
    ASSERT_EQ(app.ui.shown.size(), 1);
    EXPECT_EQ(app.ui.shown[0].caption, QStringLiteral("Confirm Database Restore"));
    EXPECT_EQ(app.ui.shown[0].defaultButton, MsgButton::No);
    app.ui.Answer(MsgButton::Yes);
    EXPECT_EQ(RestoreDatabases(*app.ctx), RestoreOutcome::Cancelled); // folder dialog cancelled
    EXPECT_EQ(CurrentChecksums(app), before);
}

TEST(DatabaseRestore, FolderMissingSalonsFileIsRefused) {
    TestApp app;
    WriteCurrentTables(app, "now:");
    const auto before = CurrentChecksums(app);
    const QString folder =
        MakeBackupFolder(app, QStringLiteral("2026-01-01  00-00-00"), "old:", TableId::Salons);
    app.ui.Answer(MsgButton::Yes);
    app.ui.Choose(folder);
    EXPECT_EQ(RestoreDatabases(*app.ctx), RestoreOutcome::Refused);
    EXPECT_EQ(app.ui.LastMessage(),
              QStringLiteral("One or more of the selected database files are missing. No Restore was done."));
    EXPECT_EQ(CurrentChecksums(app), before);
}

TEST(DatabaseRestore, SuccessReplacesFilesAndKeepsABackupOfTheReplacedOnes) {
    TestApp app;
    WriteCurrentTables(app, "now:");
    const QString folder = MakeBackupFolder(app, QStringLiteral("2026-01-01  00-00-00"), "old:");
    app.ui.Answer(MsgButton::Yes);
    app.ui.Choose(folder);
    EXPECT_EQ(RestoreDatabases(*app.ctx), RestoreOutcome::Restored);
    EXPECT_EQ(app.ui.LastMessage(), kRestored);
    for (TableId id : kAllTables) {
        QFile f(TablePath(*app.ctx, id));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "old:" + TableFileName(id).toUtf8());
        EXPECT_FALSE(QFile::exists(TablePath(*app.ctx, id) + QStringLiteral(".bak")));
    }
    // The replaced files were backed up first, under the time of the restore.
    QFile kept(BackupsRoot(*app.ctx) + QStringLiteral("/2026-03-15  20-30-00/db_entries.cds"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("now:db_entries.cds"));
}

TEST(DatabaseRestore, FailedDeletionPutsBackEveryFile) {
    TestApp app;
    WriteCurrentTables(app, "now:");
    const auto before = CurrentChecksums(app);
    const QString folder = MakeBackupFolder(app, QStringLiteral("2026-01-01  00-00-00"), "old:");
    RestoreFileOps ops = RestoreFileOps::Default();
    const QString locked = TablePath(*app.ctx, TableId::Entries);
    ops.remove = [locked](const QString& p) { return p == locked ? false : QFile::remove(p); };
    app.ui.Answer(MsgButton::Yes);
    app.ui.Choose(folder);
    EXPECT_EQ(RestoreDatabases(*app.ctx, ops), RestoreOutcome::Failed);
    EXPECT_EQ(app.ui.LastMessage(), QStringLiteral("Not all the current database files could be deleted."));
    EXPECT_EQ(CurrentChecksums(app), before);
}

TEST(DatabaseRestore, UnreadableSourceHalfWayLeavesCurrentFilesExactlyAsTheyWere) {
    TestApp app;
    WriteCurrentTables(app, "now:");
    const auto before = CurrentChecksums(app);
    const QString folder = MakeBackupFolder(app, QStringLiteral("2026-01-01  00-00-00"), "old:");
    RestoreFileOps ops = RestoreFileOps::Default();
    const QString broken = folder + QStringLiteral("/db_categories.cds");
    auto realCopy = ops.copy;
    ops.copy = [=](const QString& from, const QString& to, QString& error) {
        if (from == broken) {
            error = QStringLiteral("Input/output error");
            return false;
        }
        return realCopy(from, to, error);
    };
    app.ui.Answer(MsgButton::Yes);
    app.ui.Choose(folder);
    EXPECT_EQ(RestoreDatabases(*app.ctx, ops), RestoreOutcome::Failed);
    EXPECT_EQ(app.ui.LastMessage(),
              QStringLiteral("The database files could not be restored - the current files were put back."));
    EXPECT_EQ(CurrentChecksums(app), before);
    // The ".bak" copies are kept as a second safety net.
    EXPECT_TRUE(QFile::exists(TablePath(*app.ctx, TableId::Members) + QStringLiteral(".bak")));
    QFile log(app.ctx->log.TodaysFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logText.contains(QStringLiteral("db_categories.cds - Input/output error")));
}

TEST(DatabaseRestore, FailedRestoreNeverPutsBackABakLeftByAnEarlierOne) {
    TestApp app;
    WriteCurrentTables(app, "now:");
    const QString salons = TablePath(*app.ctx, TableId::Salons);
    QFile::remove(salons);
    WriteFile(salons + QStringLiteral(".bak"), "stale:");
    const auto before = CurrentChecksums(app);
    const QString folder = MakeBackupFolder(app, QStringLiteral("2026-01-01  00-00-00"), "old:");
    RestoreFileOps ops = RestoreFileOps::Default();
    auto realCopy = ops.copy;
    ops.copy = [=](const QString& from, const QString& to, QString& error) {
        if (from == folder + QStringLiteral("/db_salonmems.cds")) {
            error = QStringLiteral("Input/output error");
            return false;
        }
        return realCopy(from, to, error);
    };
    app.ui.Answer(MsgButton::Yes);
    app.ui.Choose(folder);
    EXPECT_EQ(RestoreDatabases(*app.ctx, ops), RestoreOutcome::Failed);
    EXPECT_EQ(CurrentChecksums(app), before);
    EXPECT_FALSE(QFile::exists(salons));
    QFile stale(salons + QStringLiteral(".bak"));
    ASSERT_TRUE(stale.open(QIODevice::ReadOnly));
    EXPECT_EQ(stale.readAll(), QByteArray("stale:"));
}
