// Backups and restores killed at points spread over their whole run: after each kill and a restart every
// table passes its integrity check and holds either all of the old or all of the restored rows.
#include "cli/CliRunner.h"
#include "db/Table.h"
#include "db/TableDefs.h"
#include "db/TableFileCopy.h"
#include "db/TablePaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// The seven table file names that the integrity checks and the copies go through.
const QStringList kFiles = {"db_members.cds", "db_entries.cds", "db_subjects.cds", "db_categories.cds",
                            "db_cameras.cds", "db_salons.cds",  "db_salonmems.cds"};

// The seven table files in `folder`, with `members` members and `salons` salons.
void WriteClub(const QString& folder, int members, int salons) {
    // Each table is defined from TableFields and saved, so even empty tables are complete files;
    // only Members and Salons get rows.
    QDir().mkpath(folder);
    for (TableId id : kAllTables) {
        Table t(TableName(id));
        t.Define(TableFields(id));
        if (id == TableId::Members) {
            for (int i = 0; i < members; ++i) {
                t.Append();
                // The row counts are what Counts later reads back, which is how old and restored
                // tables are told apart.
                t.SetValue("LastName", QStringLiteral("Member%1").arg(i));
                t.SetValue("EntryName", QStringLiteral("member%1").arg(i));
                t.SetValue("Rating", "3");
                t.SetValue("MembershipPD", "Yes");
                t.SetValue("Committee", "No");
                t.Post();
            }
        } else if (id == TableId::Salons) {
            for (int i = 0; i < salons; ++i) {
                t.Append();
                t.SetValue("SalName", QStringLiteral("Salon %1").arg(i));
                // Dates run one day apart from 1 January 2026, so every salon row is distinct.
                t.SetValue("SalDate", QDate(2026, 1, 1).addDays(i));
                t.Post();
            }
        }
        t.Save(folder + QLatin1Char('/') + TableFileName(id));
    }
}

void CopyFiles(const QString& from, const QString& to) {
    for (const QString& f : kFiles) {
        // Removed first because QFile::copy refuses to overwrite an existing file.
        QFile::remove(to + QLatin1Char('/') + f);
        ASSERT_TRUE(QFile::copy(from + QLatin1Char('/') + f, to + QLatin1Char('/') + f));
    }
}

// Starts arvelle-cli and kills it after `delayUs` microseconds (or lets it finish).
void RunAndKill(const QStringList& args, qint64 delayUs) {
    QProcess p;
    p.setProgram(QStringLiteral(ARVELLE_CLI_PATH));
    p.setArguments(args);
    p.start();
    ASSERT_TRUE(p.waitForStarted(10000));
    // The process runs for `delayUs` microseconds, then kill() ends it abruptly, with no chance to
    // tidy up.
    QThread::usleep(static_cast<unsigned long>(delayUs));
    p.kill();
    // Waits for the killed process to be reaped before the next step touches the folder.
    p.waitForFinished(30000);
}

// Times one uninterrupted run, including process start, and returns the elapsed time in
// microseconds; the kill delays are spread over this span.
qint64 TimeFullRun(const QStringList& args) {
    QElapsedTimer timer;
    timer.start();
    const CliRun r = RunCli(args);
    EXPECT_EQ(r.exitCode, 0) << r.lines.join("\n").toStdString();
    return timer.nsecsElapsed() / 1000;
}

// Members and salons as `arvelle-cli tables` lists them (which finishes an interrupted restore first).
std::pair<QString, QString> Counts(const QString& work) {
    // The member and salon counts are the third tab-separated field of the "Members" and "Salons"
    // lines.
    const CliRun r = RunCli({"--workdir", work, "tables"});
    QString members, salons;
    for (const QString& line : r.lines) {
        if (line.startsWith(QLatin1String("Members\t")))
            members = line.section(QLatin1Char('\t'), 2);
        if (line.startsWith(QLatin1String("Salons\t")))
            salons = line.section(QLatin1Char('\t'), 2);
    }
    return {members, salons};
}

void ExpectSoundTables(const QString& folder, const std::string& when) {
    for (const QString& f : kFiles) {
        QString error;
        EXPECT_TRUE(CheckTableFileIntegrity(folder + QLatin1Char('/') + f, error))
            << when << " " << f.toStdString() << ": " << error.toStdString();
    }
}
} // namespace

TEST(KilledRestore, LeavesTheOldOrTheRestoredTablesNeverNoneOrAMix) {
    QTemporaryDir dir;
    const QString work = dir.path() + QStringLiteral("/work");
    const QString current = dir.path() + QStringLiteral("/current");
    const QString backup = dir.path() + QStringLiteral("/backup");
    WriteClub(current, 50, 3);
    WriteClub(backup, 20, 1);
    QDir().mkpath(work);
    const QStringList restore = {"--workdir", work, "--yes", "restore", backup};

    // A first full restore, uninterrupted, gives the run length and shows the restored counts of
    // 20 members and 1 salon.
    CopyFiles(current, work);
    const qint64 full = TimeFullRun(restore);
    EXPECT_EQ(Counts(work), std::make_pair(QStringLiteral("20"), QStringLiteral("1")));

    const int trials = 16;
    for (int i = 0; i < trials; ++i) {
        // Every trial starts again from the current club of 50 members and 3 salons.
        CopyFiles(current, work);
        // The midpoints of 16 equal slices of the run; for example, with a full run of 16000 us
        // the delays go 500, 1500, up to 15500 us.
        const qint64 delay = full * (2 * i + 1) / (2 * trials);
        RunAndKill(restore, delay);
        // Counts goes through `tables`, which completes or rolls back an interrupted restore
        // before listing.
        const auto counts = Counts(work);
        const std::string when = "killed after " + std::to_string(delay) + " us";
        // Either all old or all restored; any other pair means tables from both sets were mixed.
        EXPECT_TRUE(counts == std::make_pair(QStringLiteral("50"), QStringLiteral("3")) ||
                    counts == std::make_pair(QStringLiteral("20"), QStringLiteral("1")))
            << when << ": members " << counts.first.toStdString() << ", salons "
            << counts.second.toStdString();
        ExpectSoundTables(work, when);
        // After the restart the restore journal must be gone, whichever way the recovery went.
        EXPECT_FALSE(QFile::exists(work + QStringLiteral("/Database Restore.journal"))) << when;
    }
}

TEST(KilledBackup, NeverLeavesADamagedCopyNorTouchesTheTables) {
    QTemporaryDir dir;
    const QString work = dir.path();
    WriteClub(work, 50, 3);
    QMap<QString, QByteArray> sums;
    for (const QString& f : kFiles) {
        QFile file(work + QLatin1Char('/') + f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // MD5 sums of the live tables, taken before any backup, so the check can show that killed
        // backups never altered them.
        sums[f] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5);
    }
    const QStringList backupArgs = {"--workdir", work, "backup"};
    const qint64 full = TimeFullRun(backupArgs);
    const int trials = 10;
    for (int i = 0; i < trials; ++i)
        RunAndKill(backupArgs, full * (2 * i + 1) / (2 * trials));

    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        QFile file(work + QLatin1Char('/') + it.key());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5), it.value());
    }
    // Whatever carries a table's name in a backup folder is a whole, sound copy.
    QDirIterator it(work + QStringLiteral("/Database Backups"), {QStringLiteral("*.cds")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int copies = 0;
    while (it.hasNext()) {
        const QString copy = it.next();
        QString error;
        EXPECT_TRUE(CheckTableFileIntegrity(copy, error))
            << copy.toStdString() << ": " << error.toStdString();
        ++copies;
    }
    // At least the seven files from the uninterrupted timing run must be present.
    EXPECT_GE(copies, 7);
}
