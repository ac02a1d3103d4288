/*
 * Runs the command-line program against a temporary work folder and checks what it does with
 * settings. It checks how the "settings" command lists every key in effect, how "settings-import"
 * copies keys from another file behind a confirmation, and how a key placed under the wrong
 * section is logged.
 */
#include "cli/CliRunner.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {} // namespace

TEST(CliSettings, PrintsEveryKeyInEffectInSectionOrder) {
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("Arvelle.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The section and key are written in lower case and Club1 has spaces around it, yet the
        // output below expects "General.ClubName" and "Alpha", so names are expected to match
        // regardless of case and values to be trimmed.
        f.write("[general]\nclubname=Quillon Camera Club\n[Interclub]\nClubCount=1\nClub1= Alpha \n");
    }
    const CliRun r = RunCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("settings")});
    ASSERT_EQ(r.exitCode, 0);
    // EntryFieldSep is not in the written file, so the first line shows that keys absent from the
    // file are still printed, with their default values.
    EXPECT_EQ(r.lines.first(), QStringLiteral("General.EntryFieldSep=-"));
    EXPECT_TRUE(r.lines.contains(QStringLiteral("General.ClubName=Quillon Camera Club")));
    EXPECT_TRUE(r.lines.contains(QStringLiteral("General.WebExportSeparatortext=|  -  |")));
    EXPECT_EQ(r.lines.last(), QStringLiteral("Interclub.Club1=Alpha"));
    // Sections appear in one block each, in their order.
    QStringList sections;
    // Only a change of prefix appends a name, so a section printed in two separate blocks would
    // appear twice and fail the comparison below.
    for (const QString& line : r.lines) {
        const QString section = line.section(QLatin1Char('.'), 0, 0);
        if (sections.isEmpty() || sections.last() != section)
            sections << section;
    }
    EXPECT_EQ(sections, (QStringList{"General", "Reports", "AdditionalImages", "Interclub"}));
    // Checks the order within a section as well: AwardCount must come straight after
    // DefaultMemberFee.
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
    // --yes answers the import's confirmation; the same import without it exits 1, and with no
    // source file it exits 2 for wrong usage.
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

// A setting appended below [Reports] does not take; the error log says which line and why.
TEST(CliSettings, AKeyBelowAnotherSectionIsLoggedWithItsLine) {
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("Arvelle.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\r\nClubName=Quillon\r\n[Reports]\r\nWebExportUseOrigFilename=0\r\n");
    }
    const CliRun r = RunCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("settings")});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.lines.contains(QStringLiteral("General.WebExportUseOrigFilename=1")));
    QByteArray log;
    // Error log files are collected from the "Error Logs" folder without knowing their names, and
    // their contents are joined before searching.
    for (const QFileInfo& file :
         QDir(dir.filePath(QStringLiteral("Error Logs"))).entryInfoList(QDir::Files)) {
        QFile f(file.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        log += f.readAll();
    }
    // Exactly one occurrence is expected, so the misplaced key must be logged once per run.
    EXPECT_EQ(
        log.count("\"WebExportUseOrigFilename\" stands in section [Reports] but belongs in [General]; it "
                  "is not read there."),
        1)
        << log.toStdString();
    EXPECT_TRUE(log.contains("Line 4 of ")) << log.toStdString();
}
