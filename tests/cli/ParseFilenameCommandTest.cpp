/*
 * Tests the parse-filename command, which splits an entry's file name into indicator, number,
 * entry name and title. The title is taken without the extension. Each run gets its own temporary
 * folder, which is deleted when RunInFreshFolder returns. A name that does not split exits with 1
 * and a message, while a missing argument exits with 2.
 */
#include "cli/CliRunner.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

CliRun RunInFreshFolder(const QStringList& args) {
    QTemporaryDir work;
    return RunCliIn(work.path(), args);
}

TEST(ParseFilenameCommand, PrintsTheFourFields) {
    const CliRun r = RunInFreshFolder(
        {QStringLiteral("parse-filename"), QStringLiteral("o1-smith john-sunset over the bay.jpg")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              QStringLiteral("indicator=o\nnumber=1\nentryname=smith john\ntitle=sunset over the bay\n"));
}

TEST(ParseFilenameCommand, RefusesANameThatDoesNotSplit) {
    const CliRun r =
        RunInFreshFolder({QStringLiteral("parse-filename"), QStringLiteral("o1-smith john.jpg")});
    // Only two dash-separated parts, with no title, so the name cannot be split.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("Unable to split filename into parts.\n"));
    EXPECT_EQ(RunInFreshFolder({QStringLiteral("parse-filename")}).exitCode, 2);
}

} // namespace
