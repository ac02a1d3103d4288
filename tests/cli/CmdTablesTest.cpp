/*
 * Checks the "tables" and "init" commands, which list the seven table files of a work folder. Each
 * table line reads "name TAB path TAB rows". "tables" only reports, while "init" creates any
 * missing files, keeps damaged or existing tables, and rewrites stale paths in Arvelle.ini.
 */
#include "cli/CliRunner.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The file names in the order in which the commands list the tables; the test below compares
// listed paths by position against this list.
const QStringList kFiles = {"db_members.cds", "db_entries.cds", "db_subjects.cds", "db_categories.cds",
                            "db_cameras.cds", "db_salons.cds",  "db_salonmems.cds"};

// The row count column of each listed line, in table order.
QStringList Counts(const CliRun& r) {
    QStringList counts;
    // Only lines with exactly two tabs are table lines, so other lines that "init" prints are
    // skipped; for "Members\t/tmp/x/db_members.cds\tmissing" this keeps "missing".
    for (const QString& line : r.lines)
        if (line.count(QLatin1Char('\t')) == 2)
            counts << line.section(QLatin1Char('\t'), 2);
    return counts;
}
} // namespace

TEST(CliTables, TablesCreatesNothingAndInitCreatesAllSeven) {
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    // On an empty folder every table is reported as "missing", and the loop below checks that
    // listing created no file.
    CliRun r = RunCli({"--workdir", dir.path(), "tables"});
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 7);
    EXPECT_EQ(r.lines[0], "Members\t" + root + "db_members.cds\tmissing");
    EXPECT_EQ(Counts(r), QStringList(7, "missing"));
    for (const QString& f : kFiles)
        EXPECT_FALSE(QFile::exists(root + f)) << f.toStdString();

    r = RunCli({"--workdir", dir.path(), "init"});
    ASSERT_EQ(r.exitCode, 0) << r.lines.join("\n").toStdString();
    EXPECT_EQ(Counts(r), QStringList(7, "0"));
    // "init" may print other lines first, so only its last seven lines are taken as the table
    // listing, and they are compared by position with kFiles.
    const QStringList listed = r.lines.mid(r.lines.size() - 7);
    for (int i = 0; i < kFiles.size(); ++i)
        EXPECT_EQ(listed[i].section(QLatin1Char('\t'), 1, 1), root + kFiles[i]);
    for (const QString& f : kFiles)
        EXPECT_TRUE(QFile::exists(root + f)) << f.toStdString();

    // A damaged file is listed as such and left where it is.
    {
        QFile f(root + "db_subjects.cds");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a table");
    }
    r = RunCli({"--workdir", dir.path(), "tables"});
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 7);
    // Index 2 is Subjects, the third table in kFiles order; the reason text after "unreadable: "
    // is not checked.
    EXPECT_TRUE(r.lines[2].startsWith("Subjects\t" + root + "db_subjects.cds\tunreadable: "))
        << r.lines[2].toStdString();
    // Listing a damaged table must leave its bytes exactly as they were written.
    QFile kept(root + "db_subjects.cds");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("not a table"));
}

TEST(CliTables, WorkFolderComesFromTheEnvironmentWhenNotGiven) {
    QTemporaryDir dir;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no --workdir the folder comes from ARVELLE_WORKDIR, so the binary is started directly
    // with that variable added to the inherited environment.
    env.insert("ARVELLE_WORKDIR", dir.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ARVELLE_CLI_PATH), {"tables"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith("Members\t" + dir.path() + "/db_members.cds\tmissing")) << out.toStdString();
}

TEST(CliTables, InitAfterAMissingDriveResetsThePathsAndKeepsTheTablesItFindsHere) {
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    ASSERT_EQ(RunCli({"--workdir", dir.path(), "init"}).exitCode, 0);
    ASSERT_EQ(RunCli({"--workdir", dir.path(), "member-add", "--last", "Abbot", "--first", "Ann"}).exitCode,
              0);
    {
        QFile ini(root + "Arvelle.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The ini now points four tables at absolute paths on a mount that does not exist, while
        // the real tables stay in the work folder.
        ini.write(
            "[General]\nDBMembersPath=/media/nodrive/db_members.cds\n"
            "DBEntriesPath=/media/nodrive/db_entries.cds\nDBSubjectsPath=/media/nodrive/db_subjects.cds\n"
            "DBCategoriesPath=/media/nodrive/db_categories.cds\n");
    }
    const CliRun r = RunCli({"--workdir", dir.path(), "init"});
    ASSERT_EQ(r.exitCode, 0) << r.lines.join("\n").toStdString();
    // Count 1 is the member added above, so init kept the existing Members table instead of
    // creating an empty one.
    EXPECT_TRUE(r.lines.contains("Members\t" + root + "db_members.cds\t1"))
        << r.lines.join("\n").toStdString();
    QFile ini(root + "Arvelle.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The stale absolute path is replaced by a path relative to the work folder.
    EXPECT_TRUE(ini.readAll().contains("DBMembersPath=db_members.cds"));
}
