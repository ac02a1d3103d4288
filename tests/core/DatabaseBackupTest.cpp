/*
 * Tests table backups and restores on real SQLite files in a temporary work folder. Fixture
 * helpers write small tagged databases, simulate a crash mid-save by copying a database file with
 * its hot rollback journal, and take checksums of the current table files. The backup tests cover
 * folder naming, copying a crashed table, and pruning. The restore tests script the confirmation
 * and folder answers, then drive RestoreDatabases through success, refusal, failure and
 * interruption. Injected RestoreFileOps make single copy or remove calls fail or throw. Each
 * restore test checks that the current files end either fully replaced or byte-for-byte as they
 * were.
 */
#include "core/DatabaseBackup.h"
#include "db/TableFileCopy.h"
#include "db/TablePaths.h"
#include "support/TempWorkFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// Creates the parent folders first, so a file can be placed anywhere under the work folder.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An unreadable or missing file yields an empty array, so two missing files compare equal in
// checksum lists.
QByteArray Checksum(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    // The SQLite error text is streamed into the failure message when there is one.
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

// A small database file holding `tag`, standing in for a table file.
void WriteDb(const QString& path, const QByteArray& tag) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Removing first makes sqlite3_open create a new database rather than add to an old one.
    QFile::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    Exec(db, "PRAGMA synchronous=OFF"); // a fixture: no need to wait for the disk
    Exec(db, "CREATE TABLE Tag(v TEXT)");
    // The tag is spliced into the SQL text as a quoted literal, so it must not contain a single
    // quote.
    Exec(db, ("INSERT INTO Tag VALUES('" + tag + "')").constData());
    sqlite3_close(db);
}

// The tag of a file WriteDb made (empty when it cannot be read).
QByteArray TagOf(const QString& path) {
    sqlite3* db = nullptr;
    QByteArray tag;
    // Read-only, so checking a tag never changes the file or its journal.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT v FROM Tag", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            tag = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The statement and connection are released on every path; SQLite accepts null for both
        // calls.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return tag;
}

qint64 RowCount(const QString& path, const char* table) {
    sqlite3* db = nullptr;
    // -1 signals that the file could not be opened or the table queried.
    qint64 n = -1;
    // Opened read-write, so SQLite can roll back a hot journal beside the file before counting.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, QByteArray("SELECT count(*) FROM ") + table, -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

// `path` as a crash during a save leaves it: a database of `rows` rows with half of a large insert
// written into it, and the journal that undoes that beside it.
void WriteCrashedDb(const QString& path, int rows) {
    // The database is built under a side name so its files can be copied mid-transaction while the
    // connection stays open.
    const QString work = path + QStringLiteral(".work");
    QFile::remove(work);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(work.toUtf8().constData(), &db), SQLITE_OK);
    Exec(db, "PRAGMA journal_mode=DELETE");
    Exec(db, "CREATE TABLE Entries(id INTEGER PRIMARY KEY, v TEXT)");
    // Fills the table with `rows` rows whose values are zero-padded to 300 characters, making the
    // file span many pages.
    Exec(db, ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<" +
              QByteArray::number(rows) + ") INSERT INTO Entries(v) SELECT printf('%0300d', i) FROM n")
                 .constData());
    // A tiny cache makes SQLite write changed pages into the file before the commit, as a big save does.
    Exec(db, "PRAGMA cache_size=2");
    Exec(db, "BEGIN");
    // This uncommitted insert and update are what the journal undoes; after rollback the table has
    // exactly `rows` rows again.
    Exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000) "
             "INSERT INTO Entries(v) SELECT printf('%0500d', i) FROM n");
    Exec(db, "UPDATE Entries SET v = v || 'x' WHERE id % 7 = 0");
    // What is on disk now is what a kill would leave.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    // Both the database file and its journal are copied while the transaction is still open, so
    // `path` gets a journal that no commit ever cleared.
    ASSERT_TRUE(QFile::copy(work, path));
    ASSERT_TRUE(QFile::copy(work + QStringLiteral("-journal"), path + QStringLiteral("-journal")));
    // Rolling back and deleting the work file leaves only the copied pair at `path`.
    Exec(db, "ROLLBACK");
    sqlite3_close(db);
    QFile::remove(work);
}

// Current table files with recognisable contents.
void WriteCurrentTables(TestApp& app, const QByteArray& tag) {
    // Each file's tag is the prefix plus its own file name, so a test can tell which table a file
    // holds and from which round.
    for (TableId id : kAllTables)
        WriteDb(TablePath(*app.ctx, id), tag + TableFileName(id).toUtf8());
}

QString MakeBackupFolder(TestApp& app, const QString& name, const QByteArray& tag,
                         TableId skip = TableId(-1)) {
    const QString folder = BackupsRoot(*app.ctx) + QLatin1Char('/') + name;
    for (TableId id : kAllTables)
        if (id != skip)
            WriteDb(folder + QLatin1Char('/') + TableFileName(id), tag + TableFileName(id).toUtf8());
    return folder;
}

// Checksums come in kAllTables order, so two lists compare position by position, table by table.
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

TEST(DatabaseBackup, FolderNameHasTwoSpacesAndTwoBackupsInOneSecondGetTwoFolders) {
    TestApp app;
    // The name is the date, two spaces, then the time with dashes.
    EXPECT_EQ(BackupFolderName(QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9))),
              QStringLiteral("2026-03-05  07-08-09"));

    // Nothing to back up: no folder is made.
    EXPECT_TRUE(BackupDatabases(*app.ctx, false).folder.isEmpty());

    WriteCurrentTables(app, "v1:");
    const BackupResult first = BackupDatabases(*app.ctx, false);
    WriteCurrentTables(app, "v2:");
    const BackupResult second = BackupDatabases(*app.ctx, false);
    ASSERT_TRUE(first.ok && second.ok);
    // Both backups run at the test clock's fixed time, so the second finds the first folder taken
    // and adds the suffix -2.
    EXPECT_EQ(QFileInfo(first.folder).fileName(), QStringLiteral("2026-03-15  20-30-00"));
    EXPECT_EQ(QFileInfo(second.folder).fileName(), QStringLiteral("2026-03-15  20-30-00-2"));
    // Each keeps its own files.
    EXPECT_EQ(TagOf(first.folder + QStringLiteral("/db_members.cds")), QByteArray("v1:db_members.cds"));
    EXPECT_EQ(TagOf(second.folder + QStringLiteral("/db_members.cds")), QByteArray("v2:db_members.cds"));
}

TEST(DatabaseBackup, ACopyTakenAfterACrashHoldsTheTableAsItWasBeforeTheCrash) {
    TestApp app;
    WriteCurrentTables(app, "now:");
    const QString entries = TablePath(*app.ctx, TableId::Entries);
    WriteCrashedDb(entries, 2000);
    // Without its journal the file on disk is not a sound table.
    const QString alone = app.Path(QStringLiteral("alone.db"));
    ASSERT_TRUE(QFile::copy(entries, alone));
    QString error;
    // Either check failing is enough: the file alone cannot be relied on to hold the 2000 rows.
    ASSERT_FALSE(CheckTableFileIntegrity(alone, error) && RowCount(alone, "Entries") == 2000);

    const BackupResult backup = BackupDatabases(*app.ctx, false);
    ASSERT_TRUE(backup.ok) << backup.error.toStdString();
    const QString copy = backup.folder + QStringLiteral("/db_entries.cds");
    // The backup copy must hold the table as rolled back, meaning the journal was taken into
    // account.
    EXPECT_TRUE(CheckTableFileIntegrity(copy, error)) << error.toStdString();
    EXPECT_EQ(RowCount(copy, "Entries"), 2000);
    // No temporary .part file may remain in the finished backup folder.
    EXPECT_TRUE(QDir(backup.folder).entryList(QDir::Files).filter(QStringLiteral(".part")).isEmpty());
    // The live table still reads as its pre-crash 2000 rows after the backup.
    EXPECT_EQ(RowCount(entries, "Entries"), 2000);
}

TEST(DatabaseBackup, PruneKeepsNewestHundredThenStartupAddsOne) {
    TestApp app;
    WriteCurrentTables(app, "now:");
    // Makes 103 folders one minute apart; their zero-padded names sort in time order.
    for (int i = 0; i < 103; ++i)
        MakeBackupFolder(app, BackupFolderName(QDateTime(QDate(2025, 1, 1), QTime(0, 0)).addSecs(i * 60)),
                         "old:");
    PruneBackups(*app.ctx);
    BackupDatabases(*app.ctx, false);
    const QStringList left =
        QDir(BackupsRoot(*app.ctx)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Pruning keeps the 100 newest and drops the three oldest (minutes 0, 1 and 2). The backup
    // then adds one, giving 101 folders, the oldest at minute 3.
    ASSERT_EQ(left.size(), 101);
    EXPECT_EQ(left.first(), QStringLiteral("2025-01-01  00-03-00"));
}

TEST(DatabaseRestore, AnsweringNoOrCancellingChangesNothing) {
    TestApp app;
    WriteCurrentTables(app, "now:");
    const auto before = CurrentChecksums(app);
    // No answer is scripted, so the confirmation gets its default No.
    EXPECT_EQ(RestoreDatabases(*app.ctx), RestoreOutcome::Cancelled); // No is the default
    ASSERT_EQ(app.ui.shown.size(), 1);
    EXPECT_EQ(app.ui.shown[0].caption, QStringLiteral("Confirm Database Restore"));
    EXPECT_EQ(app.ui.shown[0].defaultButton, MsgButton::No);
    app.ui.Answer(MsgButton::Yes);
    // Yes is given but no folder is chosen, so the folder dialog counts as cancelled.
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
    // The check happens before any file is touched, which the unchanged checksums confirm.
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
        EXPECT_EQ(TagOf(TablePath(*app.ctx, id)), "old:" + TableFileName(id).toUtf8());
        // The .bak copies made during the restore are deleted once it succeeds.
        EXPECT_FALSE(QFile::exists(TablePath(*app.ctx, id) + QStringLiteral(".bak")));
    }
    // The replaced files were backed up first, under the time of the restore.
    EXPECT_EQ(TagOf(BackupsRoot(*app.ctx) + QStringLiteral("/2026-03-15  20-30-00/db_entries.cds")),
              QByteArray("now:db_entries.cds"));
}

TEST(DatabaseRestore, RestoringTheFolderJustMadeRestoresWhatItHeld) {
    TestApp app;
    WriteCurrentTables(app, "v1:");
    const BackupResult made = BackupDatabases(*app.ctx, false);
    ASSERT_TRUE(made.ok);
    WriteCurrentTables(app, "v2:");
    // The restore's own backup falls in the same second.
    app.ui.Answer(MsgButton::Yes);
    app.ui.Choose(made.folder);
    EXPECT_EQ(RestoreDatabases(*app.ctx), RestoreOutcome::Restored);
    for (TableId id : kAllTables)
        EXPECT_EQ(TagOf(TablePath(*app.ctx, id)), "v1:" + TableFileName(id).toUtf8());
    // The chosen folder still holds its first-round contents after the restore.
    EXPECT_EQ(TagOf(made.folder + QStringLiteral("/db_members.cds")), QByteArray("v1:db_members.cds"));
}

TEST(DatabaseRestore, AJournalLeftByACrashGoesWithTheFileItBelongsTo) {
    TestApp app;
    WriteCurrentTables(app, "now:");
    const QString entries = TablePath(*app.ctx, TableId::Entries);
    // The crashed entries file and its journal sit beside each other before the restore.
    WriteCrashedDb(entries, 2000);
    const QString folder = MakeBackupFolder(app, QStringLiteral("2026-01-01  00-00-00"), "old:");
    // The backup's entries: a sound table of 5,000 rows.
    const QString source = folder + QStringLiteral("/db_entries.cds");
    {
        // Replaces the tagged file with a committed table of 5000 rows and no journal.
        QFile::remove(source);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(source.toUtf8().constData(), &db), SQLITE_OK);
        Exec(db, "CREATE TABLE Entries(id INTEGER PRIMARY KEY, v TEXT)");
        Exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<5000) "
                 "INSERT INTO Entries(v) SELECT printf('%0300d', i) FROM n");
        sqlite3_close(db);
    }
    app.ui.Answer(MsgButton::Yes);
    app.ui.Choose(folder);
    EXPECT_EQ(RestoreDatabases(*app.ctx), RestoreOutcome::Restored);
    // The old journal must not remain beside the restored file, where SQLite would take it as
    // belonging to the new contents.
    EXPECT_FALSE(QFile::exists(entries + QStringLiteral("-journal")));
    QString error;
    EXPECT_TRUE(CheckTableFileIntegrity(entries, error)) << error.toStdString();
    EXPECT_EQ(RowCount(entries, "Entries"), 5000);
}

TEST(DatabaseRestore, ADamagedBackupFileIsRefusedAndNothingChanges) {
    TestApp app;
    WriteCurrentTables(app, "now:");
    const auto before = CurrentChecksums(app);
    const QString folder = MakeBackupFolder(app, QStringLiteral("2026-01-01  00-00-00"), "old:");
    QFile f(folder + QStringLiteral("/db_subjects.cds"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Overwrites 3000 bytes from offset 100 with 0xff, leaving the file present but no longer a
    // valid table.
    f.seek(100);
    f.write(QByteArray(3000, '\xff'));
    f.close();
    app.ui.Answer(MsgButton::Yes);
    app.ui.Choose(folder);
    EXPECT_EQ(RestoreDatabases(*app.ctx), RestoreOutcome::Refused);
    // The message names the damaged file by its full path, and nothing is replaced.
    EXPECT_EQ(app.ui.LastMessage(), QStringLiteral("The selected database file ") + f.fileName() +
                                        QStringLiteral(" is damaged. No Restore was done."));
    EXPECT_EQ(CurrentChecksums(app), before);
}

TEST(DatabaseRestore, ARestoreCutShortIsUndoneAtTheNextStart) {
    // Each run stops the restore at a later file operation, as a kill would (nothing after it runs).
    for (int stopAt = 1; stopAt <= 21; ++stopAt) {
        TestApp app;
        WriteCurrentTables(app, "now:");
        const auto before = CurrentChecksums(app);
        const QString folder = MakeBackupFolder(app, QStringLiteral("2026-01-01  00-00-00"), "old:");
        RestoreFileOps ops = RestoreFileOps::Default();
        int done = 0;
        struct Stop {};
        // The real operations are kept so every call before the stop behaves normally.
        auto realCopy = ops.copy;
        auto realRemove = ops.remove;
        ops.copy = [&](const QString& from, const QString& to, QString& error) {
            if (++done == stopAt)
                throw Stop{};
            return realCopy(from, to, error);
        };
        ops.remove = [&](const QString& path) {
            if (++done == stopAt)
                throw Stop{};
            return realRemove(path);
        };
        app.ui.Answer(MsgButton::Yes);
        app.ui.Choose(folder);
        try {
            RestoreDatabases(*app.ctx, ops);
        } catch (const Stop&) {
        }
        // This is what the next start runs; it must bring back the exact pre-restore files
        // whatever step was reached.
        FinishInterruptedRestore(*app.ctx);
        EXPECT_EQ(CurrentChecksums(app), before) << "stopped at " << stopAt;
        for (TableId id : kAllTables) {
            // No half-written .part copy may outlive the recovery.
            EXPECT_FALSE(QFile::exists(TablePath(*app.ctx, id) + QStringLiteral(".part")));
            // A ".bak" copy is left only when the restore stopped before touching the current files.
            if (stopAt > 7)
                EXPECT_FALSE(QFile::exists(TablePath(*app.ctx, id) + QStringLiteral(".bak")));
        }
        // The restore journal is removed once recovery finishes.
        EXPECT_FALSE(QFile::exists(app.Path(QStringLiteral("Database Restore.journal"))));
    }
}

TEST(DatabaseRestore, FailedDeletionPutsBackEveryFile) {
    TestApp app;
    WriteCurrentTables(app, "now:");
    const auto before = CurrentChecksums(app);
    const QString folder = MakeBackupFolder(app, QStringLiteral("2026-01-01  00-00-00"), "old:");
    RestoreFileOps ops = RestoreFileOps::Default();
    const QString locked = TablePath(*app.ctx, TableId::Entries);
    // Only the entries file refuses deletion; every other path is really removed.
    ops.remove = [locked](const QString& p) { return p == locked ? false : QFile::remove(p); };
    app.ui.Answer(MsgButton::Yes);
    app.ui.Choose(folder);
    EXPECT_EQ(RestoreDatabases(*app.ctx, ops), RestoreOutcome::Failed);
    // All the current files, including those already deleted, must be put back.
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
    // The injected copy fails only for the categories file, with a chosen error text.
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
    // The log entry pairs the failing file name with the error text the copy reported.
    EXPECT_TRUE(logText.contains(QStringLiteral("db_categories.cds - Input/output error")));
}

TEST(DatabaseRestore, FailedRestoreNeverPutsBackABakLeftByAnEarlierOne) {
    TestApp app;
    WriteCurrentTables(app, "now:");
    const QString salons = TablePath(*app.ctx, TableId::Salons);
    // Salons has no current file but has a leftover .bak from an earlier run; its empty checksum
    // is part of `before`.
    QFile::remove(salons);
    WriteFile(salons + QStringLiteral(".bak"), "stale:");
    const auto before = CurrentChecksums(app);
    const QString folder = MakeBackupFolder(app, QStringLiteral("2026-01-01  00-00-00"), "old:");
    RestoreFileOps ops = RestoreFileOps::Default();
    auto realCopy = ops.copy;
    ops.copy = [=](const QString& from, const QString& to, QString& error) {
        // Failing the salonmems copy makes the restore fail and put the current files back.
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
    // The stale .bak must not be taken as the salons file's original, so salons stays missing.
    EXPECT_FALSE(QFile::exists(salons));
    QFile stale(salons + QStringLiteral(".bak"));
    ASSERT_TRUE(stale.open(QIODevice::ReadOnly));
    // The leftover .bak keeps its old contents.
    EXPECT_EQ(stale.readAll(), QByteArray("stale:"));
}
