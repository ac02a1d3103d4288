/*
 * Tests of importing settings from another settings file. The fixture writes a source file, queues
 * Yes for the confirm question and the source path for the file choice, then calls ImportSettings,
 * which returns how many settings it imported or -1 when it does nothing. The checks cover the
 * questions and messages shown, the bytes of the app's own settings file, the settings held in the
 * context and the day's log.
 */
#include "core/SettingsImport.h"
#include "core/IniFile.h"
#include "core/SettingsFile.h"
#include "support/TempWorkFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
struct ImportFixture : ::testing::Test {
    TestApp app;
    QString source = app.Path(QStringLiteral("other.ini"));
    // The app's own settings file, the one an import writes into.
    QString own() const { return SettingsFilePath(*app.ctx); }

    void Source(const QByteArray& bytes) {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Loads the current settings first, so the import starts from a loaded context. Then it queues
    // both answers before the call that asks for them.
    int Import() {
        LoadSettings(*app.ctx);
        app.ui.Answer(MsgButton::Yes);
        app.ui.Choose(source);
        return ImportSettings(*app.ctx);
    }
    QByteArray OwnFile() const {
        QFile f(own());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
} // namespace

// A source with one known key imports 1 setting, and the own file gets only that section and key.
// The closing message adds a request to reopen the program, which the 0 count below lacks.
TEST_F(ImportFixture, ClubNameOnlyImportsOneSetting) {
    Source("[General]\nClubName=Quillon Camera Club\n");
    EXPECT_EQ(Import(), 1);
    ASSERT_GE(app.ui.shown.size(), 3);
    const ScriptedUi::Shown& question = app.ui.shown[0];
    EXPECT_EQ(
        question.text,
        QStringLiteral(
            "Are you sure you want to import settings and possibly overwrite current working settings?"));
    EXPECT_EQ(question.caption, QStringLiteral("Confirm Settings Import"));
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(question.defaultButton, MsgButton::No);
    EXPECT_EQ(app.ui.lastFileChoice.title, QStringLiteral("Select .ini file containing settings"));
    EXPECT_EQ(app.ui.lastFileChoice.filter, QStringLiteral("Configuration (ini) files|*.ini|All files|*.*"));
    EXPECT_EQ(app.ui.lastFileChoice.defaultName, QStringLiteral("Arvelle.ini"));
    EXPECT_EQ(app.ui.LastMessage(),
              QStringLiteral("1 Setting(s) imported. Please close and re-open Arvelle."));
    EXPECT_EQ(app.ctx->settings.ClubName, QStringLiteral("Quillon Camera Club"));
    EXPECT_EQ(OwnFile(), QByteArray("[General]\nClubName=Quillon Camera Club\n"));
}

// Remembered folders, window positions, the member fee, the logo file, the slide-show loop, an
// unknown key and the keys of the other sections are not imported. So the count is 0, the own file
// stays unwritten and the loaded defaults remain.
TEST_F(ImportFixture, KeysThatAreNotImportedStayAsTheyAre) {
    Source("[General]\n"
           "LoopSlideShow=0\n"
           "LastEntryDir=/elsewhere/\n"
           "LastScoreDir=/elsewhere/\n"
           "ProgramFolder=/elsewhere/\n"
           "MainFormLastXPos=100\n"
           "ScoreFormLastYPos=100\n"
           "DefaultMemberFee=999\n"
           "ClubLogoFilename=/elsewhere/logo.png\n"
           "UnknownKey=1\n"
           "[Reports]\nReportFormatPDF=0\n"
           "[AdditionalImages]\nTitlesWhenViewing=1\n"
           "[Interclub]\nCategoryIndicator=X\nClubCount=1\nClub1=Other\n");
    EXPECT_EQ(Import(), 0);
    EXPECT_EQ(app.ui.LastMessage(), QStringLiteral("0 Setting(s) imported."));
    EXPECT_TRUE(OwnFile().isEmpty());
    const Settings& s = app.ctx->settings;
    EXPECT_TRUE(s.LoopSlideShow);
    EXPECT_EQ(s.LastEntryDir, app.ctx->workFolder);
    EXPECT_EQ(s.MainFormLastXPos, -1);
    EXPECT_DOUBLE_EQ(s.DefaultMemberFee, 250);
    EXPECT_TRUE(s.ClubLogoFilename.isEmpty());
    EXPECT_TRUE(s.ReportFormatPDF);
    EXPECT_FALSE(s.AdditionalImagesTitlesWhenViewing);
    EXPECT_EQ(s.CategoryIndicator, QStringLiteral("E"));
}

// Keys are written in the import's own order, not the source's. ClubName replaces its existing
// line in place, the others follow it, and the comment and LastEntryDir stay. A lower-case
// "[general]" still matches. ThumbsPerRow's text is not a number, so the loaded default 5 is
// written, and it still counts.
TEST_F(ImportFixture, ImportedKeysAreWrittenInImportOrderBesideOurOwnLines) {
    {
        QFile f(own());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; ours\n[General]\nLastEntryDir=/mine/\nClubName=Old\n");
    }
    Source("[general]\n"
           "WebExportSeparatortext=|  -  |\n"
           "ClubName=New\n"
           "MaxScore=40\n"
           "AwardRanges3Star=000 - 040\n"
           "ThumbsPerRow=notanumber\n"
           "EntryFieldSep=_\n"
           "SlideTitle=1\n"
           "FadeTitleIn=1\n"
           "FadeTitleOut=0\n");
    EXPECT_EQ(Import(), 9);
    EXPECT_EQ(app.ui.LastMessage(),
              QStringLiteral("9 Setting(s) imported. Please close and re-open Arvelle."));
    EXPECT_EQ(OwnFile(), QByteArray("; ours\n[General]\nLastEntryDir=/mine/\nClubName=New\n"
                                    "EntryFieldSep=_\n"
                                    "MaxScore=40\n"
                                    "AwardRanges3Star=000 - 040\n"
                                    "SlideTitle=1\n"
                                    "FadeTitleIn=1\n"
                                    "FadeTitleOut=0\n"
                                    "ThumbsPerRow=5\n"
                                    "WebExportSeparatortext=|  -  |\n"));
    const Settings& s = app.ctx->settings;
    EXPECT_EQ(s.LastEntryDir, QStringLiteral("/mine/"));
    EXPECT_EQ(s.MaxScore, 40);
    EXPECT_EQ(s.EntryFieldSep, QStringLiteral("_"));
    EXPECT_EQ(app.ctx->awards.AwardRanges[3], QStringLiteral("000 - 040"));
    // The title box rule of loading holds for what was imported.
    EXPECT_FALSE(s.SlideTitle);
    EXPECT_TRUE(s.FadeTitleIn);
    EXPECT_FALSE(s.FadeTitleOut);
}

// The count is one for AwardCount, one per name, one for AwardPointsCnt and one per points line.
// The written counts are read back, so the sum holds whatever the import does with "<None>".
// AwardStrings has one more item than the names, the names starting at index 1.
TEST_F(ImportFixture, AwardListsCountOnePerNameAndLine) {
    Source("[General]\nAwardCount=3\nAward1=<None>\nAward2=Pass\nAward3=Gold\n"
           "AwardPointsCnt=1\nAwardPoint1=Gold=4\n");
    const int count = Import();
    const IniFile written(own());
    const int names = written.ReadInteger(QStringLiteral("General"), QStringLiteral("AwardCount"), -1);
    const int points = written.ReadInteger(QStringLiteral("General"), QStringLiteral("AwardPointsCnt"), -1);
    ASSERT_GE(names, 0);
    ASSERT_GE(points, 0);
    EXPECT_EQ(count, 1 + names + 1 + points);
    if (names > 0)
        EXPECT_EQ(app.ctx->awards.AwardStrings.size(), names + 1);
    for (int n = 1; n <= names; ++n)
        EXPECT_EQ(
            written.ReadString(QStringLiteral("General"), QStringLiteral("Award") + QString::number(n), {}),
            app.ctx->awards.AwardStrings[n]);
}

// Imported numbers are held to the ranges loading uses: 1000000 becomes 400 and -3 becomes 6. The
// held value is written, and the log names the key, the value read and the value used.
TEST_F(ImportFixture, AnImportedNumberIsHeldToItsRangeAndLogged) {
    Source("[General]\nWebExportFontSize=1000000\nTitleFontSize=-3\n");
    EXPECT_EQ(Import(), 2);
    EXPECT_EQ(app.ctx->settings.WebExportFontSize, 400);
    EXPECT_EQ(app.ctx->settings.TitleFontSize, 6);
    EXPECT_TRUE(OwnFile().contains("WebExportFontSize=400"));
    QFile log(app.ctx->log.TodaysFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(
        text.contains("ImportSettings - WebExportFontSize=1000000 in the settings file is read as 400."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("TitleFontSize=-3 in the settings file is read as 6."));
}

// Neither run changes ClubName or creates the own file, and the two runs show two messages in all.
TEST_F(ImportFixture, DeclinedOrCancelledImportChangesNothing) {
    Source("[General]\nClubName=New\n");
    LoadSettings(*app.ctx);
    EXPECT_EQ(ImportSettings(*app.ctx), -1); // the question defaults to No
    EXPECT_TRUE(app.ui.choices.isEmpty());
    app.ui.Answer(MsgButton::Yes); // then no file chosen
    EXPECT_EQ(ImportSettings(*app.ctx), -1);
    EXPECT_EQ(app.ctx->settings.ClubName, QStringLiteral("Quillon Photographic Club"));
    EXPECT_FALSE(QFile::exists(own()));
    EXPECT_EQ(app.ui.Messages().size(), 2);
}

// A source path that does not exist gives -1, a message naming the path and a log line, and
// creates no own file.
TEST_F(ImportFixture, UnreadableSourceIsReportedAndLogged) {
    source = app.Path(QStringLiteral("missing.ini"));
    EXPECT_EQ(Import(), -1);
    EXPECT_EQ(app.ui.LastMessage(),
              QStringLiteral("Unable to read the settings file ") + source + QLatin1Char('.'));
    QFile log(app.ctx->log.TodaysFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("ImportSettings - Unable to read "));
    EXPECT_FALSE(QFile::exists(own()));
}
