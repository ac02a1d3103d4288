/*
 * Seeds two members with addresses and checks the mailto text the "email" command prints for one
 * member or for all listed members, along with its failure and usage exit codes.
 */
#include "cli/CliRunner.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <gtest/gtest.h>

TEST(EmailCli, PrintsTheAddressTextForOneMemberOrAllListed) {
    TestApp app;
    ClubSeed seed(*app.ctx);
    seed.MainTables();
    seed.Member({.last = "Adams", .first = "Ann", .email = "ann@x.org"});
    seed.Member({.last = "Brown", .first = "Bob", .email = "bob@x.org"});
    seed.Save();
    const QString dir = app.dir.path();
    // Member 2 is Bob, the second member seeded.
    EXPECT_EQ(RunCliIn(dir, {"email", "--member", "2"}).lines, QStringList{"mailto:bob@x.org?"});
    EXPECT_EQ(RunCliIn(dir, {"email", "--all-listed"}).lines,
              QStringList{"mailto:?bcc=ann@x.org;bob@x.org&"});
    EXPECT_EQ(RunCliIn(dir, {"email", "--member", "9"}).exitCode, 1);
    // --member and --all-listed exclude each other, so giving both is wrong usage.
    EXPECT_EQ(RunCliIn(dir, {"email", "--member", "1", "--all-listed"}).exitCode, 2);
    EXPECT_EQ(RunCliIn(dir, {"email", "--camera", "Leica M6"}).exitCode, 1);
}
