/*
 * Tests of loading, saving and describing the program's settings. Each test builds a TestApp with
 * its own work folder and writes the settings file by hand where needed. It then runs LoadSettings
 * or a save function on the context and checks the Settings values, the file's bytes or key order,
 * the UI messages and the day's log. SettingDefs and FindSettingDef link each section and key to a
 * Settings member, and SettingValueText turns that member into its file text, so many checks
 * compare text alone.
 */
#include "core/IniFile.h"
#include "core/SettingsFile.h"
#include "core/SettingsImport.h"
#include "core/SettingsKeys.h"
#include "core/TablePaths.h"
#include "support/TempWorkFolder.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {
// An ASSERT here ends only this helper, not the test that called it.
void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
// A missing file gives an empty array, the same as an empty file.
QByteArray Get(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// The key names of the "General" key lines, in file order.
QStringList GeneralKeys(const QString& path) {
    QStringList keys;
    bool general = false;
    for (const QByteArray& raw : Get(path).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // A '[' line switches sections, so only lines under an exact "[General]" header count,
        // including a second such header. Any other casing of the header does not count.
        if (line.startsWith(QLatin1Char('[')))
            general = line == QLatin1String("[General]");
        else if (general && line.contains(QLatin1Char('=')))
            keys << line.section(QLatin1Char('='), 0, 0);
    }
    return keys;
}
// A misspelt key gives "<no such key>", so the comparison fails instead of dereferencing a null
// definition.
QString SettingText(const AppContext& ctx, const char* section, const char* key) {
    const SettingDef* def = FindSettingDef(QString::fromLatin1(section), QString::fromLatin1(key));
    return def ? SettingValueText(ctx.settings, *def) : QStringLiteral("<no such key>");
}
QString IniPath(const TestApp& app) {
    return SettingsFilePath(*app.ctx);
}
} // namespace

// Runs with no file and with an empty one. A stale ClubName set before loading must be
// overwritten, so loading resets every setting, not just those in the file. Loading never writes:
// the missing file stays missing and the empty one empty.
TEST(SettingsLoad, EmptyOrMissingFileGivesEveryDefault) {
    for (const bool fileExists : {false, true}) {
        TestApp app;
        if (fileExists)
            Put(IniPath(app), "");
        app.ctx->settings.ClubName = QStringLiteral("stale");
        LoadSettings(*app.ctx);
        const Settings defaults = DefaultSettings(app.ctx->workFolder);
        for (const SettingDef& def : SettingDefs())
            EXPECT_EQ(SettingValueText(app.ctx->settings, def), SettingValueText(defaults, def))
                << def.key.toStdString();

        // Literal defaults, so a change to DefaultSettings itself shows up here. Folder defaults
        // are the work folder, and table paths add file names to it.
        const QString wf = app.ctx->workFolder;
        const struct {
            const char* section;
            const char* key;
            QString expected;
        } spot[] = {
            {"General", "ClubName", QStringLiteral("Quillon Photographic Club")},
            {"General", "EntryFieldSep", QStringLiteral("-")},
            {"General", "EntryFormatString",
             QStringLiteral("%CATEGORY_AND_ENTRY_NUMBER%-%MEMBER_ENTRY_NAME%-%PHOTO_TITLE%")},
            {"General", "AllowedEntryNameCase", QStringLiteral("2")},
            {"General", "DefaultMemberFee", QStringLiteral("250")},
            {"General", "TitleFontCol", QStringLiteral("-16777208")},
            {"General", "TitlePanelCol", QStringLiteral("12632256")},
            {"General", "ThumbActiveCol", QStringLiteral("15780518")},
            {"General", "WebExportSeparatortext", QStringLiteral("|  -  |")},
            {"General", "WebExportFontName", QStringLiteral("Comic Sans MS")},
            {"General", "WebExportBackgroundCol", QStringLiteral("4210752")},
            {"General", "PauseBreakText", QStringLiteral("Time for a break...")},
            {"General", "LoopSlideShow", QStringLiteral("1")},
            {"General", "LastEntryDir", wf},
            {"General", "ProgramFolder", QString()},
            {"General", "MainFormLastXPos", QStringLiteral("-1")},
            {"General", "DBMembersPath", wf + QStringLiteral("db_members.cds")},
            {"General", "DBSalonMembersPath", wf + QStringLiteral("db_salonmems.cds")},
            {"Reports", "ReportExcludeCatsNoScore", QStringLiteral("1")},
            {"AdditionalImages", "TitlesWhenViewing", QStringLiteral("0")},
            {"Interclub", "CategoryIndicator", QStringLiteral("E")},
            {"Interclub", "ClubCount", QStringLiteral("-1")},
            {"Interclub", "LastICExportDir", wf},
        };
        for (const auto& c : spot)
            EXPECT_EQ(SettingText(*app.ctx, c.section, c.key), c.expected) << c.key;
        // The separator in force starts equal to the stored one. The web export separator is the
        // text between the bars of "|  -  |".
        EXPECT_EQ(app.ctx->settings.entryFieldSepInForce, QStringLiteral("-"));
        EXPECT_EQ(app.ctx->settings.WebExportSeparator(), QStringLiteral("  -  "));
        EXPECT_TRUE(app.ctx->settings.Clubs.isEmpty());
        EXPECT_FALSE(fileExists ? Get(IniPath(app)).size() > 0 : QFile::exists(IniPath(app)));
    }
}

// Loading follows the reader's rules: names match whatever their case, blanks around values go,
// and a second ThumbsPerRow line is not read. Text that is not a number keeps the default, so
// "abc" gives 5 and an empty time gives 2000. PauseBreakText loses its quotes and then has its
// inner blanks trimmed as well.
TEST(SettingsLoad, HandEditedFileReadsAsTheCommonFormatDoes) {
    TestApp app;
    Put(IniPath(app), "; my settings\n"
                      "\n"
                      "[GENERAL]\n"
                      "  maxscore = 40 \n"
                      "THUMBSPERROW=abc\n"
                      "clubname = Quillon Camera Club \n"
                      "DefaultMemberFee=312,50\n"
                      "SlideShowStaticTime=\n"
                      "TitleFontCol=0x000000FF\n"
                      "PauseBreakText=\"   Tea time   \"\n"
                      "EntryFieldSep=\n"
                      "ThumbsPerRow=7\n" // a second line of the same key is not read
                      "GraphHigh=35\n"
                      "[interclub]\n"
                      "clubcount=2\n"
                      "club1=  Alpha Club \n"
                      "CLUB2=Beta\n"
                      "[Reports]\n"
                      "ReportFormatPDF=0\n");
    LoadSettings(*app.ctx);
    const Settings& s = app.ctx->settings;
    EXPECT_EQ(s.MaxScore, 40);
    EXPECT_EQ(s.ThumbsPerRow, 5);
    EXPECT_EQ(s.ClubName, QStringLiteral("Quillon Camera Club"));
    // A decimal comma is accepted: "312,50" loads as 312.5.
    EXPECT_DOUBLE_EQ(s.DefaultMemberFee, 312.5);
    EXPECT_EQ(s.SlideShowStaticTime, 2000);
    EXPECT_EQ(s.TitleFontCol, 255);
    // The stored 255 sets only the low byte, and ColourFromSetting takes that byte as red.
    EXPECT_EQ(ColourFromSetting(s.TitleFontCol), QColor(255, 0, 0));
    EXPECT_EQ(s.PauseBreakText, QStringLiteral("Tea time"));
    // An empty separator falls back to the default "-".
    EXPECT_EQ(s.EntryFieldSep, QStringLiteral("-"));
    EXPECT_EQ(s.GraphHigh, 35);
    EXPECT_EQ(s.ClubCount, 2);
    EXPECT_EQ(s.Clubs, (QStringList{QStringLiteral("Alpha Club"), QStringLiteral("Beta")}));
    EXPECT_FALSE(s.ReportFormatPDF);
}

// Each case loads its General lines and reads one key back as text. Values below a range rise to
// its lowest value and values above fall to its highest: MaxScore 5 to 999, font sizes 6 to 400,
// window positions -100000 to 100000. With MaxScore 20 and both graph limits at 25, GraphHigh
// becomes 20 and GraphLow 19, one below it.
TEST(SettingsLoad, ValuesOutsideTheirRangeAreBroughtInside) {
    const struct {
        const char* line;
        const char* key;
        const char* expected;
    } cases[] = {
        {"ThumbsPerRow=0", "ThumbsPerRow", "1"},
        {"ThumbsPerRow=50", "ThumbsPerRow", "10"},
        {"EntryMaxWidth=100", "EntryMaxWidth", "480"},
        {"MaxScore=2", "MaxScore", "5"},
        {"MaxScore=4", "MaxScore", "5"},     // the first refused below
        {"MaxScore=5", "MaxScore", "5"},     // the smallest kept
        {"MaxScore=999", "MaxScore", "999"}, // the largest kept
        {"MaxScore=1000", "MaxScore", "999"},
        {"DefaultMemberFee=-5", "DefaultMemberFee", "0"},
        {"TurnDaySpecific=31", "TurnDaySpecific", "28"},
        {"MaxScore=20\nGraphLow=25\nGraphHigh=25", "GraphLow", "19"},
        {"MaxScore=20\nGraphLow=25\nGraphHigh=25", "GraphHigh", "20"},
        {"TitleFontSize=400", "TitleFontSize", "400"}, // the largest kept
        {"TitleFontSize=401", "TitleFontSize", "400"},
        {"TitleFontSize=6", "TitleFontSize", "6"},
        {"ScoreFontSize=5", "ScoreFontSize", "6"},
        {"ScoreFontSize=-20", "ScoreFontSize", "6"},
        {"WebExportFontSize=1000000", "WebExportFontSize", "400"},
        {"WebExportFontSize=0", "WebExportFontSize", "6"},
        {"MainFormLastXPos=-2147483648", "MainFormLastXPos", "-100000"},
        {"ScoreFormLastYPos=99999999", "ScoreFormLastYPos", "100000"},
    };
    for (const auto& c : cases) {
        TestApp app;
        Put(IniPath(app), QByteArray("[General]\n") + c.line + "\n");
        LoadSettings(*app.ctx);
        EXPECT_EQ(SettingText(*app.ctx, "General", c.key), QString::fromLatin1(c.expected)) << c.line;
    }
}

// Only a number that had to change is logged, with the key, the file's value and the value used.
// TitleFontSize=36 is inside its range and leaves no line.
TEST(SettingsLoad, ANumberBroughtIntoItsRangeIsLogged) {
    TestApp app;
    Put(IniPath(app), "[General]\nWebExportFontSize=1000000\nTitleFontSize=36\nThumbsPerRow=50\n");
    LoadSettings(*app.ctx);
    EXPECT_EQ(app.ctx->settings.WebExportFontSize, 400);
    const QByteArray log = Get(app.ctx->log.TodaysFile());
    EXPECT_TRUE(log.contains("WebExportFontSize=1000000 in the settings file is read as 400."))
        << log.toStdString();
    EXPECT_TRUE(log.contains("ThumbsPerRow=50 in the settings file is read as 10."));
    EXPECT_FALSE(log.contains("TitleFontSize"));
}

// With either fade on in the file, SlideTitle is turned off; the slide is kept only with both
// fades off. The in rate is enabled by the slide or the fade in, the out rate by the slide or the
// fade out.
TEST(SettingsLoad, TitleBoxEitherSlidesOrFades) {
    const struct {
        int slide, fadeIn, fadeOut;
        bool expSlide, expIn, expOut;
    } cases[] = {
        {1, 1, 0, false, true, false}, {1, 1, 1, false, true, true}, {1, 0, 1, false, false, true},
        {1, 0, 0, true, false, false}, {0, 1, 1, false, true, true}, {0, 0, 0, false, false, false},
    };
    for (const auto& c : cases) {
        TestApp app;
        Put(IniPath(app), QStringLiteral("[General]\nSlideTitle=%1\nFadeTitleIn=%2\nFadeTitleOut=%3\n")
                              .arg(c.slide)
                              .arg(c.fadeIn)
                              .arg(c.fadeOut)
                              .toUtf8());
        LoadSettings(*app.ctx);
        const Settings& s = app.ctx->settings;
        EXPECT_EQ(s.SlideTitle, c.expSlide) << c.slide << c.fadeIn << c.fadeOut;
        EXPECT_EQ(s.FadeTitleIn, c.expIn) << c.slide << c.fadeIn << c.fadeOut;
        EXPECT_EQ(s.FadeTitleOut, c.expOut) << c.slide << c.fadeIn << c.fadeOut;
        EXPECT_EQ(s.TitleRateInEnabled(), c.expSlide || c.expIn);
        EXPECT_EQ(s.TitleRateOutEnabled(), c.expSlide || c.expOut);
    }
    // Ticking the slide clears both fades; ticking a fade clears the slide.
    Settings s;
    s.TickSlideTitle(true);
    EXPECT_TRUE(s.SlideTitle && !s.FadeTitleIn && !s.FadeTitleOut);
    s.TickFadeTitleOut(true);
    EXPECT_TRUE(!s.SlideTitle && !s.FadeTitleIn && s.FadeTitleOut);
}

// With GraphLow equal to or above GraphHigh, nothing is kept. saved is false, no file is written,
// MaxMemberEntries stays at 3 in the context, and one message is shown.
TEST(SettingsSave, GraphLowNotBelowGraphHighSavesNothing) {
    for (const auto& [low, high] : {std::pair{20, 20}, std::pair{25, 20}}) {
        TestApp app;
        LoadSettings(*app.ctx);
        Settings page = app.ctx->settings;
        page.GraphLow = low;
        page.GraphHigh = high;
        page.MaxMemberEntries = 9;
        const EntryOptionsSaved r = SaveEntryOptions(*app.ctx, page);
        EXPECT_FALSE(r.saved);
        EXPECT_FALSE(QFile::exists(IniPath(app)));
        EXPECT_EQ(app.ctx->settings.MaxMemberEntries, 3);
        EXPECT_EQ(app.ui.Messages(),
                  QStringList{QStringLiteral(
                      "Graph Lowest Score may not be bigger than or equal to Graph Highest Score")});
    }
}

// Entry options go after the keys already in General, in one fixed order. The comment, the unknown
// key and the Reports section stay. The separator and format text are trimmed, and the separator
// in force follows the saved one. LoopSlideShow is no entry option, so the page's false stays out
// of the file and the context.
TEST(SettingsSave, EntryOptionsWrittenInTheirOrderKeepingForeignLines) {
    TestApp app;
    Put(IniPath(app),
        "; keep this comment\n[General]\nUnknownKey=stays\nClubName=Mine\n\n[Reports]\nReportFormatPDF=0\n");
    LoadSettings(*app.ctx);
    Settings page = app.ctx->settings;
    page.EntryFieldSep = QStringLiteral("  _ ");
    page.EntryFormatString = QStringLiteral("  %PHOTO_TITLE%  ");
    page.DefaultMemberFee = 312.5;
    page.LoopSlideShow = false; // not an entry option
    const EntryOptionsSaved r = SaveEntryOptions(*app.ctx, page);
    EXPECT_TRUE(r.saved);
    EXPECT_TRUE(app.ui.Messages().isEmpty());
    EXPECT_EQ(GeneralKeys(IniPath(app)), (QStringList{"UnknownKey",
                                                      "ClubName",
                                                      "EntryMaxWidth",
                                                      "EntryMaxHeight",
                                                      "EntryMaxFileSize",
                                                      "EntryTitleMaxLength",
                                                      "MaxMemberEntries",
                                                      "RemoveMetaData",
                                                      "RemoveAllJudgeMetaData",
                                                      "MaxScore",
                                                      "GraphLow",
                                                      "GraphHigh",
                                                      "DefaultMemberFee",
                                                      "EntryFieldSep",
                                                      "EntryAllowSpaces",
                                                      "EntryFormatString",
                                                      "AllowedEntryNameCase",
                                                      "ConvertEntryNameCase",
                                                      "ApplyTitleCaseToPhotoTitles",
                                                      "EntryNameFormat"}));
    const QByteArray file = Get(IniPath(app));
    EXPECT_TRUE(file.startsWith("; keep this comment\n"));
    EXPECT_TRUE(file.contains("\n\n[Reports]\nReportFormatPDF=0\n"));
    EXPECT_TRUE(file.contains("EntryFieldSep=_\n"));
    EXPECT_TRUE(file.contains("EntryFormatString=%PHOTO_TITLE%\n"));
    EXPECT_EQ(app.ctx->settings.entryFieldSepInForce, QStringLiteral("_"));
    EXPECT_TRUE(app.ctx->settings.LoopSlideShow);

    // A second app loads a copy of the file, showing the fee and separator read back as written.
    TestApp reread;
    QFile::copy(IniPath(app), IniPath(reread));
    LoadSettings(*reread.ctx);
    EXPECT_DOUBLE_EQ(reread.ctx->settings.DefaultMemberFee, 312.5);
    EXPECT_EQ(reread.ctx->settings.EntryFieldSep, QStringLiteral("_"));
}

// A rebuild is asked for when the format moves between 0 and 1, or from 2 to 0 or 1; going from 0
// to 2, or keeping it, asks for none.
TEST(SettingsSave, EntryNameFormatChangeAsksForTheRebuild) {
    const struct {
        int from, to;
        bool rebuild;
    } cases[] = {{0, 1, true}, {1, 0, true}, {2, 0, true}, {2, 1, true}, {0, 2, false}, {1, 1, false}};
    for (const auto& c : cases) {
        TestApp app;
        app.ctx->settings.EntryNameFormat = c.from;
        Settings page = app.ctx->settings;
        page.EntryNameFormat = c.to;
        const EntryOptionsSaved r = SaveEntryOptions(*app.ctx, page);
        EXPECT_TRUE(r.saved);
        EXPECT_EQ(r.entryNameFormatChanged, c.rebuild) << c.from << "->" << c.to;
        EXPECT_EQ(app.ctx->settings.EntryNameFormat, c.to);
    }
}

// A separator of blanks trims to empty, so the separator in force is saved and kept instead.
TEST(SettingsSave, EmptySeparatorKeepsTheOneInForce) {
    TestApp app;
    app.ctx->settings.EntryFieldSep = app.ctx->settings.entryFieldSepInForce = QStringLiteral("_");
    Settings page = app.ctx->settings;
    page.EntryFieldSep = QStringLiteral("   ");
    SaveEntryOptions(*app.ctx, page);
    EXPECT_EQ(app.ctx->settings.EntryFieldSep, QStringLiteral("_"));
    EXPECT_TRUE(Get(IniPath(app)).contains("EntryFieldSep=_\n"));
}

// The page writes its General keys from AlwaysOnTopHK to WebExportBackgroundCol. It does not write
// LastEntryDir, the entry option DefaultMemberFee or LoopSlideShow, so the reread keeps their
// defaults. ClubName is trimmed.
TEST(SettingsSave, ApplicationSettingsRoundTrip) {
    TestApp app;
    LoadSettings(*app.ctx);
    Settings page = app.ctx->settings;
    // The separator is stored between bars, so its outer blanks come back after loading trims the
    // value.
    page.SetWebExportSeparator(QStringLiteral("  -  "));
    page.ClubName = QStringLiteral("  Quillon Camera Club ");
    page.LoopSlideShow = false;
    page.ThumbsPerRow = 7;
    page.DBSalonsPath = app.Path(QStringLiteral("elsewhere/salons.cds"));
    page.DBSalonMembersPath = app.Path(QStringLiteral("other/mine.cds"));
    page.DefaultMemberFee = 1; // an entry option: not saved here
    ASSERT_TRUE(SaveApplicationSettings(*app.ctx, page, false));
    const QStringList keys = GeneralKeys(IniPath(app));
    EXPECT_FALSE(keys.contains(QStringLiteral("LoopSlideShow")));
    EXPECT_FALSE(keys.contains(QStringLiteral("DefaultMemberFee")));
    EXPECT_FALSE(keys.contains(QStringLiteral("LastEntryDir")));
    EXPECT_EQ(keys.first(), QStringLiteral("AlwaysOnTopHK"));
    EXPECT_EQ(keys.last(), QStringLiteral("WebExportBackgroundCol"));
    EXPECT_TRUE(Get(IniPath(app)).contains("WebExportSeparatortext=|  -  |\n"));
    // The salon members file is kept beside the salons file: a path in another folder keeps only
    // its file name.
    EXPECT_EQ(app.ctx->settings.DBSalonMembersPath, app.Path(QStringLiteral("elsewhere/mine.cds")));

    TestApp reread;
    QFile::copy(IniPath(app), IniPath(reread));
    LoadSettings(*reread.ctx);
    const Settings& s = reread.ctx->settings;
    EXPECT_EQ(s.WebExportSeparator(), QStringLiteral("  -  "));
    EXPECT_EQ(s.ClubName, QStringLiteral("Quillon Camera Club"));
    EXPECT_EQ(s.ThumbsPerRow, 7);
    EXPECT_TRUE(s.LoopSlideShow);
    EXPECT_DOUBLE_EQ(s.DefaultMemberFee, 250);
}

// With this flag only the four AdditionalImages keys are written, from the page's Title members
// into the context's AdditionalImages members. The page's ThumbsPerRow of 9 is ignored.
TEST(SettingsSave, AdditionalImagesVariantWritesOnlyItsFourKeys) {
    TestApp app;
    LoadSettings(*app.ctx);
    Settings page = app.ctx->settings;
    page.TitlesWhenViewing = true;
    page.TitleWhenDoubleClickView = false;
    page.TitleOnBlankScreenToggle = true;
    page.TitleWhenFlagChanged = false;
    page.ThumbsPerRow = 9;
    ASSERT_TRUE(SaveApplicationSettings(*app.ctx, page, true));
    EXPECT_EQ(Get(IniPath(app)), QByteArray("[AdditionalImages]\n"
                                            "TitlesWhenViewing=1\n"
                                            "TitleWhenDoubleClickView=0\n"
                                            "TitleOnBlankScreenToggle=1\n"
                                            "TitleWhenFlagChanged=0\n"));
    EXPECT_EQ(app.ctx->settings.ThumbsPerRow, 5);
    EXPECT_TRUE(app.ctx->settings.AdditionalImagesTitlesWhenViewing);
    EXPECT_TRUE(app.ctx->settings.AdditionalImagesTitleOnBlankScreenToggle);
}

// A folder at the file's path makes the write fail. The save returns false, shows one message and
// logs the error under the function's name.
TEST(SettingsSave, UnwritableFileIsReportedAndLogged) {
    TestApp app;
    QDir().mkpath(IniPath(app)); // a folder where the file should be
    Settings page = app.ctx->settings;
    EXPECT_FALSE(SaveApplicationSettings(*app.ctx, page, false));
    ASSERT_EQ(app.ui.Messages().size(), 1);
    EXPECT_TRUE(app.ui.LastMessage().startsWith(QStringLiteral("The settings could not be written to ")));
    EXPECT_TRUE(
        Get(app.ctx->log.TodaysFile()).contains("SaveApplicationSettings - Error while writing settings: "));
}

// RememberSetting sets one member and writes its key at once, in its definition's section, so
// ConvertLowerCaseBrowse goes under Interclub. RememberProgramFolder stores the folder with a
// trailing slash. A second call with another folder leaves both the context and the file as they
// were.
TEST(SettingsRemember, WritesItsKeyAtOnce) {
    TestApp app;
    LoadSettings(*app.ctx);
    RememberSetting(*app.ctx, &Settings::LastEntryDir, app.Path(QStringLiteral("entries/")));
    RememberSetting(*app.ctx, &Settings::MainFormLastXPos, 120);
    RememberSetting(*app.ctx, &Settings::ConvertLowerCaseBrowse, false);
    EXPECT_EQ(Get(IniPath(app)),
              QByteArray("[General]\nLastEntryDir=" + app.Path(QStringLiteral("entries/")).toUtf8() +
                         "\nMainFormLastXPos=120\n[Interclub]\nConvertLowerCaseBrowse=0\n"));
    EXPECT_EQ(app.ctx->settings.MainFormLastXPos, 120);

    RememberProgramFolder(*app.ctx, QStringLiteral("/opt/arvelle"));
    EXPECT_EQ(app.ctx->settings.ProgramFolder, QStringLiteral("/opt/arvelle/"));
    RememberProgramFolder(*app.ctx, QStringLiteral("/usr/bin"));
    EXPECT_EQ(app.ctx->settings.ProgramFolder, QStringLiteral("/opt/arvelle/"));
    EXPECT_EQ(
        IniFile(IniPath(app)).ReadString(QStringLiteral("General"), QStringLiteral("ProgramFolder"), {}),
        QStringLiteral("/opt/arvelle/"));
}

// Style bits are 1 Bold, 2 Italic, 4 Underline and 8 Strikeout, listed in that order, and 0 is
// "Regular". For example, 10 is 8 + 2, giving "Italic, Strikeout". FontPageLines gives the name,
// style and size lines; the web export lines carry no prefix.
TEST(SettingsText, FontStylesAndPageLines) {
    const struct {
        int bits;
        const char* text;
    } cases[] = {{0, "Regular"},
                 {1, "Bold"},
                 {3, "Bold, Italic"},
                 {4, "Underline"},
                 {10, "Italic, Strikeout"},
                 {15, "Bold, Italic, Underline, Strikeout"}};
    for (const auto& c : cases)
        EXPECT_EQ(FontStyleDescription(c.bits), QString::fromLatin1(c.text)) << c.bits;
    Settings s;
    s.TitleFontStyle = 3;
    EXPECT_EQ(
        FontPageLines(s, SettingsFont::Title),
        (QStringList{"Title Font Name: Tahoma", "Title Font Style: Bold, Italic", "Title Font Size: 36"}));
    EXPECT_EQ(FontPageLines(s, SettingsFont::Score),
              (QStringList{"Score Font Name: Tahoma", "Score Font Style: Regular", "Score Font Size: 20"}));
    EXPECT_EQ(FontPageLines(s, SettingsFont::WebExport),
              (QStringList{"Font Name: Comic Sans MS", "Font Style: Regular", "Font Size: 13"}));
}

// The separator is the text between the first and last '|' and may hold bars itself. Text without
// two bars is used whole, as " - " and "|x" show.
TEST(SettingsText, WebExportSeparatorIsBetweenFirstAndLastBar) {
    const struct {
        const char* stored;
        const char* separator;
    } cases[] = {{"|  -  |", "  -  "}, {"| a|b |", " a|b "}, {"||", ""}, {" - ", " - "}, {"|x", "|x"}};
    Settings s;
    for (const auto& c : cases) {
        s.WebExportSeparatortext = QString::fromLatin1(c.stored);
        EXPECT_EQ(s.WebExportSeparator(), QString::fromLatin1(c.separator)) << c.stored;
    }
}

// No section and key pair appears twice in SettingDefs, compared without case. Each import key has
// a General definition except Award list keys, which are numbered per item, though AwardInclude
// keys are still checked. A member pointer finds its definition, and entryFieldSepInForce has
// none.
TEST(SettingsKeys, EveryListedKeyIsKnownAndUnique) {
    QSet<QString> seen;
    for (const SettingDef& def : SettingDefs()) {
        const QString id = def.section.toLower() + QLatin1Char('.') + def.key.toLower();
        EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        seen.insert(id);
    }
    for (const QString& key : SettingsImportOrder()) {
        if (!key.startsWith(QLatin1String("Award")) || key.startsWith(QLatin1String("AwardInclude")))
            EXPECT_NE(FindSettingDef(QStringLiteral("General"), key), nullptr) << key.toStdString();
    }
    EXPECT_EQ(FindSettingDef(&Settings::AdditionalImagesTitlesWhenViewing)->section,
              QStringLiteral("AdditionalImages"));
    EXPECT_EQ(FindSettingDef(&Settings::entryFieldSepInForce), nullptr);
}

// Before loading, every table is at its default. After loading, a stored path is used as given and
// an empty one falls back to the default. The salon members file moves into the salons folder
// whatever folder its own setting names.
TEST(TablePaths, FollowSettingsWithSalonMembersBesideSalons) {
    TestApp app;
    // Before the settings are loaded every table is at its default file.
    for (TableId id : kAllTables)
        EXPECT_EQ(TablePath(*app.ctx, id), DefaultTablePath(*app.ctx, id));
    Put(IniPath(app), "[General]\nDBMembersPath=/data/club/members.cds\nDBSalonsPath=/data/salons/s.cds\n"
                      "DBSalonMembersPath=/somewhere/else/sm.cds\nDBEntriesPath=\n");
    LoadSettings(*app.ctx);
    EXPECT_EQ(TablePath(*app.ctx, TableId::Members), QStringLiteral("/data/club/members.cds"));
    EXPECT_EQ(TablePath(*app.ctx, TableId::Salons), QStringLiteral("/data/salons/s.cds"));
    EXPECT_EQ(TablePath(*app.ctx, TableId::SalonMembers), QStringLiteral("/data/salons/sm.cds"));
    EXPECT_EQ(TablePath(*app.ctx, TableId::Entries), DefaultTablePath(*app.ctx, TableId::Entries));
    EXPECT_EQ(TablePath(*app.ctx, TableId::Cameras), DefaultTablePath(*app.ctx, TableId::Cameras));
}

// Writes the Interclub keys in this order with trimmed club names and format string; ClubCount
// matches the list. Loading a copy gives the same list.
TEST(SettingsSave, InterclubClubListRoundTrips) {
    TestApp app;
    LoadSettings(*app.ctx);
    app.ctx->settings.Clubs = {QStringLiteral(" Alpha "), QStringLiteral("Beta")};
    app.ctx->settings.InterclubEntryFormatString = QStringLiteral(" %PHOTO_TITLE% ");
    ASSERT_TRUE(SaveInterclubSettings(*app.ctx));
    EXPECT_EQ(Get(IniPath(app)),
              QByteArray("[Interclub]\n"
                         "InterclubEntryFormatString=%PHOTO_TITLE%\n"
                         "ArvelleEntryFormatString=%CATEGORY_AND_ENTRY_NUMBER%-%CLUB_NAME%-%PHOTO_TITLE%\n"
                         "CategoryIndicator=E\n"
                         "ClubCount=2\n"
                         "Club1=Alpha\n"
                         "Club2=Beta\n"));
    TestApp reread;
    QFile::copy(IniPath(app), IniPath(reread));
    LoadSettings(*reread.ctx);
    EXPECT_EQ(reread.ctx->settings.ClubCount, 2);
    EXPECT_EQ(reread.ctx->settings.Clubs, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
}

// Lists are held to 9999 items. 9999 itself is read without a log line, while 10000 and INT_MAX
// are read as 9999 and the AwardCount and ClubCount lines logged. AwardStrings has one item more
// than the names read.
TEST(SettingsLoad, ListCountsAreHeldToTheirLimitAndLogged) {
    struct Case {
        const char* count;
        int awardNames; // names read, the empty first item not counted
        bool logged;
    };
    for (const Case& c :
         {Case{"9999", 9999, false}, Case{"10000", 9999, true}, Case{"2147483647", 9999, true}}) {
        TestApp app;
        Put(IniPath(app), "[General]\nAwardCount=" + QByteArray(c.count) + "\nAwardPointsCnt=" + c.count +
                              "\n[Interclub]\nClubCount=" + c.count + "\n");
        LoadSettings(*app.ctx);
        EXPECT_EQ(app.ctx->awards.AwardStrings.size() - 1, c.awardNames) << c.count;
        EXPECT_EQ(app.ctx->awards.AwardPoints.size(), c.awardNames) << c.count;
        EXPECT_EQ(app.ctx->settings.Clubs.size(), c.awardNames) << c.count;
        const QByteArray log = Get(app.ctx->log.TodaysFile());
        EXPECT_EQ(
            log.contains("AwardCount=" + QByteArray(c.count) + " in the settings file is read as 9999."),
            c.logged);
        EXPECT_EQ(log.contains("ClubCount=" + QByteArray(c.count) + " in the settings file is read as 9999."),
                  c.logged);
    }
}

namespace {
// A key of one section written below another is not read there (the file's format matches keys inside
// their own section); the start-up log says so once per line, naming the line, so the user learns why a
// setting does not take. Keys we do not know, and keys in their own section, are not mentioned.
TEST(SettingsLoad, AKeyInTheWrongSectionIsLoggedOnceWithItsLine) {
    // Club1 belongs under Interclub and SomethingOfTheUser is unknown, so neither is named in the
    // log.
    TestApp app;
    Put(IniPath(app), "[General]\n"
                      "ClubName=Quillon\n"
                      "[Reports]\n"
                      "SomethingOfTheUser=1\n"
                      "WebExportUseOrigFilename=0\n"
                      "[General]\n"
                      "ClubName=Second\n"
                      "[Interclub]\n"
                      "Award1=Gold\n"
                      "Club1=Cedar | CR\n");
    // The misplaced keys are logged after the first load. The second load must add nothing, and
    // the count of 1 below checks it.
    LoadSettings(*app.ctx);
    LogMisplacedSettingKeys(*app.ctx);
    LoadSettings(*app.ctx); // read again later in a run: nothing more is logged
    // The misplaced WebExportUseOrigFilename=0 is not read, so the default true stays, and
    // ClubName comes from the first [General] only.
    EXPECT_TRUE(app.ctx->settings.WebExportUseOrigFilename);
    EXPECT_EQ(app.ctx->settings.ClubName, "Quillon");
    const QString log = QString::fromUtf8(Get(app.ctx->log.TodaysFile()));
    const QString file = IniPath(app);
    const QStringList expected{
        "LoadSettings - Line 5 of " + file +
            ": \"WebExportUseOrigFilename\" stands in section [Reports] but belongs in [General]; it is not "
            "read there.",
        "LoadSettings - Line 7 of " + file +
            ": \"ClubName\" stands in a second [General] section; only the first is read.",
        "LoadSettings - Line 9 of " + file +
            ": \"Award1\" stands in section [Interclub] but belongs in [General]; it is not read there.",
    };
    for (const QString& line : expected)
        EXPECT_EQ(log.count(line), 1) << line.toStdString() << "\n" << log.toStdString();
    EXPECT_FALSE(log.contains("SomethingOfTheUser"));
    EXPECT_FALSE(log.contains("Club1"));
}
} // namespace
