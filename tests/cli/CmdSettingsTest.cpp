#include "cli/CliRunner.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {} // namespace

TEST(CliSettings, PrintsEveryKeyInEffectInSectionOrder) {
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("Arvelle.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[general]\nclubname=Quillon Camera Club\n[Interclub]\nClubCount=1\nClub1= Alpha \n");
    }
    const CliRun r = RunCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("settings")});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines.first(), QStringLiteral("General.EntryFieldSep=-"));
    EXPECT_TRUE(r.lines.contains(QStringLiteral("General.ClubName=Quillon Camera Club")));
    EXPECT_TRUE(r.lines.contains(QStringLiteral("General.WebExportSeparatortext=|  -  |")));
    EXPECT_EQ(r.lines.last(), QStringLiteral("Interclub.Club1=Alpha"));
    // Sections appear in one block each, in their order.
    QStringList sections;
    for (const QString& line : r.lines) {
        const QString section = line.section(QLatin1Char('.'), 0, 0);
        if (sections.isEmpty() || sections.last() != section)
            sections << section;
    }
    EXPECT_EQ(sections, (QStringList{"General", "Reports", "AdditionalImages", "Interclub"}));
    const int fee = r.lines.indexOf(QStringLiteral("General.DefaultMemberFee=250"));
    ASSERT_GE(fee, 0);
    EXPECT_TRUE(r.lines[fee + 1].startsWith(QStringLiteral("General.AwardCount=")));
}

TEST(CliSettings, ImportPrintsItsClosingMessage) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("other.ini"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\nClubName=Quillon Camera Club\n");
    }
    const CliRun r = RunCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("--yes"),
                             QStringLiteral("settings-import"), source});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines.last(), QStringLiteral("1 Setting(s) imported. Please close and re-open Arvelle."));
    const CliRun after = RunCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("settings")});
    EXPECT_TRUE(after.lines.contains(QStringLiteral("General.ClubName=Quillon Camera Club")));

    const CliRun declined =
        RunCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("settings-import"), source});
    EXPECT_EQ(declined.exitCode, 1);
    EXPECT_EQ(RunCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("settings-import")}).exitCode,
              2);
}
