#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CliRun {
    int exitCode;
    QString out;
};

CliRun RunCli(const QStringList& args) {
    QTemporaryDir work;
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QStringLiteral(ARVELLE_CLI_PATH), QStringList{QStringLiteral("--workdir"), work.path()} + args);
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

TEST(ParseFilenameCommand, PrintsTheFourFields) {
    const CliRun r =
        RunCli({QStringLiteral("parse-filename"), QStringLiteral("o1-smith john-sunset over the bay.jpg")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              QStringLiteral("indicator=o\nnumber=1\nentryname=smith john\ntitle=sunset over the bay\n"));
}

TEST(ParseFilenameCommand, RefusesANameThatDoesNotSplit) {
    const CliRun r = RunCli({QStringLiteral("parse-filename"), QStringLiteral("o1-smith john.jpg")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("Unable to split filename into parts.\n"));
    EXPECT_EQ(RunCli({QStringLiteral("parse-filename")}).exitCode, 2);
}

} // namespace
