/*
 * Tests the member commands of the CLI: each command runs as its own process in a temporary work
 * folder that "init" sets up first. A list row holds the id, last name, first name, lowercased
 * "last first", rating and paid flag, separated by tabs. Exit code 1 comes with the checks'
 * messages or a refused confirmation, while 2 is for arguments refused outright. Later steps
 * depend on the members added by earlier ones, so the order of steps matters.
 */
#include "cli/CliRunner.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Adds --workdir so every run in a test shares the same folder.
CliRun RunCli(const QTemporaryDir& dir, const QStringList& args) {
    return RunCli(QStringList{"--workdir", dir.path()} + args);
}
} // namespace

TEST(MembersCli, AddListEditDeleteWithTheDialogsChecks) {
    QTemporaryDir dir;
    ASSERT_EQ(RunCli(dir, {"init"}).exitCode, 0);
    CliRun r = RunCli(dir, {"member-add", "--last", "Smith", "--first", "Anna", "--rating", "M", "--paid",
                            "--cell", "0821234567", "--birthday", "29-02", "--site-id", "12"});
    ASSERT_EQ(r.exitCode, 0) << r.lines.join("\n").toStdString();
    EXPECT_EQ(r.lines.last(), "1\tSmith\tAnna\tsmith anna\tM\tYes");
    ASSERT_EQ(RunCli(dir, {"member-add", "--last", "Adams", "--first", "Cy"}).exitCode, 0);

    struct Refused {
        QStringList args;
        QString message;
    } refused[] = {
        {{"member-add", "--last", "SMITH", "--first", "anna"},
         "The entered First Name / Last Name combination is already in use."},
        {{"member-add", "--last", "Jones", "--first", "Bob", "--cell", "082123456"},
         "Please capture a valid Mobile Phone Number."},
        {{"member-add", "--last", "Jones", "--first", "Bob", "--alt", "8212345678"},
         "Please capture a valid Alternative Phone Number."},
        {{"member-add", "--last", "Jones", "--first", "Bob", "--birthday", "30-02"},
         "Please capture a valid Date Of Birth."},
        {{"member-add", "--last", "Jones", "--first", "Bob", "--site-id", "12"},
         "The selected Website ID is already in use."},
        {{"member-add", "--last", "Jones"}, "Please capture a First Name."},
    };
    for (const Refused& c : refused) {
        r = RunCli(dir, c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.lines.contains(c.message)) << r.lines.join("\n").toStdString();
    }
    // A missing last name and the rating "7" are refused as bad arguments with 2, not by the
    // checks.
    EXPECT_EQ(RunCli(dir, {"member-add", "--first", "Bob"}).exitCode, 2);
    EXPECT_EQ(RunCli(dir, {"member-add", "--last", "Jones", "--rating", "7"}).exitCode, 2);

    // Listed by last and first name.
    r = RunCli(dir, {"members"});
    ASSERT_EQ(r.exitCode, 0);
    // Sorted by last name, so Adams (id 2) comes first. The defaults show as rating 1 and paid No.
    EXPECT_EQ(r.lines, QStringList({"2\tAdams\tCy\tadams cy\t1\tNo", "1\tSmith\tAnna\tsmith anna\tM\tYes"}));

    // Editing asks first: without --yes the default No refuses.
    r = RunCli(dir, {"member-edit", "1", "--last", "SMITH"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.lines.contains("Are you sure you want to update the member data for Anna SMITH?"));
    r = RunCli(dir, {"--yes", "member-edit", "1", "--last", "SMITH"});
    ASSERT_EQ(r.exitCode, 0) << r.lines.join("\n").toStdString();
    EXPECT_EQ(r.lines.last(), "1\tSMITH\tAnna\tsmith anna\tM\tYes");
    // There is no member 9 to edit, so the run exits with 1 even with --yes.
    EXPECT_EQ(RunCli(dir, {"--yes", "member-edit", "9"}).exitCode, 1);

    // Without --yes the delete is refused, so Cy Adams is still there for the next run.
    EXPECT_EQ(RunCli(dir, {"member-delete", "2"}).exitCode, 1);
    r = RunCli(dir, {"--yes", "member-delete", "2"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines.last(), "Cy Adams was successfully deleted.");
    r = RunCli(dir, {"members"});
    EXPECT_EQ(r.lines, QStringList({"1\tSMITH\tAnna\tsmith anna\tM\tYes"}));
}
