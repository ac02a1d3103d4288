/*
 * Checks the version, help and usage answers of the command-line program: the exact version line,
 * three help spellings and exit code 2 for wrong usage.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

TEST(CliHelpVersion, AnswerAsCommandLineUsersExpect) {
    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version output must be this single line and nothing more.
    EXPECT_EQ(version.lines, QStringList{QStringLiteral("arvelle-cli ") + QStringLiteral(ARVELLE_VERSION)});

    for (const char* help : {"--help", "-h", "help"}) {
        const CliRun r = RunCli({QString::fromLatin1(help)});
        EXPECT_EQ(r.exitCode, 0) << help;
        ASSERT_FALSE(r.lines.isEmpty()) << help;
        EXPECT_TRUE(r.lines.first().startsWith("usage: arvelle-cli")) << help;
        // The help lists the version command indented by two spaces.
        EXPECT_TRUE(r.lines.contains("  version")) << help;
    }
    // Wrong usage: nothing at all, an unknown command, or --version with more.
    EXPECT_EQ(RunCli({}).exitCode, 2);
    EXPECT_EQ(RunCli({"--versions"}).exitCode, 2);
    EXPECT_EQ(RunCli({"--version", "init"}).exitCode, 2);
}
