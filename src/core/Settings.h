#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The settings held in memory after start-up, one field per key of the settings file, named as the key.
// A default-made object holds every default except those that depend on the work folder (remembered
// folders and table paths stay empty); DefaultSettings(workFolder) fills those too. The key table that
// reads and writes these fields is in core/SettingsKeys.h.
class Settings {
public:
    // The window-text colour of the system, as the settings file stores it.
    static constexpr int kWindowTextColour = -16777208;

    // ---- Section "General": entry filenames, limits and scores ("Save Settings" of the entry options)
    QString EntryFieldSep = QStringLiteral("-");
    bool EntryAllowSpaces = false;
    QString EntryFormatString =
        QStringLiteral("%CATEGORY_AND_ENTRY_NUMBER%-%MEMBER_ENTRY_NAME%-%PHOTO_TITLE%");
    int EntryNameFormat = 0;      // 0 last name first, 1 first name first, 2 free text
    int AllowedEntryNameCase = 2; // 0 mixed, 1 upper case only, 2 lower case only
    int ConvertEntryNameCase = 0; // 0 leave, 1 to upper case, 2 to lower case
    bool ApplyTitleCaseToPhotoTitles = true;
    int EntryMaxWidth = 1920;
    int EntryMaxHeight = 1080;
    int EntryMaxFileSize = 2048; // kilobytes
    int EntryTitleMaxLength = 24;
    int MaxMemberEntries = 3;
    bool RemoveMetaData = true;
    bool RemoveAllJudgeMetaData = true;
    int MaxScore = 30;
    int GraphLow = 15;
    int GraphHigh = 28;
    double DefaultMemberFee = 250;

    // ---- Section "General": viewer, titles, thumbnails, judging and presentation ("Application Settings")
    bool AlwaysOnTopHK = true;
    bool AlwaysOnTop = false;
    bool ViewSecondary = true;
    bool TitlesWhenViewing = true;
    bool TitleWhenDoubleClickView = true;
    bool TitleOnBlankScreenToggle = false;
    bool TitleWhenFlagChanged = true;
    bool AwardIncludeScore = true;
    bool AwardIncludeAward = true;
    bool AwardIncludeMemberName = true;
    bool SlideTitle = false;
    bool FadeTitleIn = true;
    bool FadeTitleOut = true;
    int TitleFadeRateIn = 5;
    int TitleFadeRateOut = 15;
    bool HideTitleOnFade = false;
    bool AutoHideTitle = true;
    int TitleDisplayTime = 4000;
    QString TitleFontName = QStringLiteral("Tahoma");
    int TitleFontStyle = 0; // font-style bits, see FontStyle
    int TitleFontSize = 36;
    int TitleFontCol = kWindowTextColour;
    int TitlePanelCol = 12632256; // silver
    QString ScoreFontName = QStringLiteral("Tahoma");
    int ScoreFontStyle = 0;
    int ScoreFontSize = 20;
    int ScoreFontCol = kWindowTextColour;
    int ScorePanelCol = 12632256;
    bool ResizeLargeImages = true;
    bool ResizeSmallImages = true;
    bool HideTaskbar = true;
    bool ShowThumbsWhileDraw = false;
    int ThumbInactiveCol = 16777215; // white
    int ThumbActiveCol = 15780518;
    int ThumbsPerRow = 5;
    int WinnerThumbsPerRow = 2;
    bool ThumbsPerRowRemember = true;
    bool RequestStandInJudgeName = true;
    bool AddJudgesScores = false;
    bool RoundUpwards = true;
    bool DropLowestScore = false;
    bool MayEnterHalfMarks = false;
    bool MayOverrideScore = false;
    int OverrideDown = 1;
    int OverrideUp = 1;
    int PhoneScoringPort = 8765; // where the judges' and voters' phones reach the program
    bool DisplayGroupBanner = true;
    bool ShowCategoryDescriptionOnBanner = true;
    QString PauseBreakText = QStringLiteral("Time for a break...");
    bool LoopSlideShow = true;
    int SlideShowFadeTime = 10;
    int SlideShowStaticTime = 2000;
    bool DisplaySlideshowTitle = true;
    bool DisplaySlideshowAward = false;
    int TurnDay = 2; // 0 first day, 1 last day, 2 the given day
    int TurnDaySpecific = 25;
    bool DoubleBuffer = true;
    bool PanelsFullRepaint = true;
    int YearlyStartMonth = 1;
    bool ReactMainFormKeyStrokes = true;
    bool AutoCheckForUpdates = true;
    // The update check's addresses: any answer from the first means online, the second is the version list
    // (a line "arvelle.exe:" + version), the third is opened when a newer version is offered.
    QString UpdateOnlineURL = QStringLiteral("https://www.arvelle.org/online.txt");
    QString UpdateVersionListURL = QStringLiteral("https://www.arvelle.org/versions.txt");
    QString ProductPageURL = QStringLiteral("https://www.arvelle.org/");
    QString ClubName = QStringLiteral("Quillon Photographic Club");
    QString ClubLogoFilename;
    bool CheckEntriesAtStartup = true;
    QString DBMembersPath;
    QString DBEntriesPath;
    QString DBSubjectsPath;
    QString DBCategoriesPath;
    QString DBCamerasPath;
    QString DBSalonsPath;
    QString DBSalonMembersPath;
    bool WebExportUseOrigFilename = true;
    int WebExportMaxWidth = 1024;
    int WebExportMaxHeight = 400;
    bool WebExportRemoveEXIF = true;
    bool WebExportReduceOnly = true;
    QString WatermarkFilename;
    bool WatermarkTransparent = true;
    int WatermarkAlphaBlend = 80;
    int WaterMarkSize = 30;
    bool WebExportIncludeTitle = true;
    bool WebExportIncludePhotographer = true;
    int WebExportLineCount = 2;
    // Stored between two "|" so that its outer spaces survive; see WebExportSeparator().
    QString WebExportSeparatortext = QStringLiteral("|  -  |");
    int WebExportTextPos = 0; // 0 left, 1 centre, 2 right
    int WebExportTextOffset = 100;
    QString WebExportFontName = QStringLiteral("Comic Sans MS");
    int WebExportFontStyle = 0;
    int WebExportFontSize = 13;
    int WebExportFontCol = 16777215;
    int WebExportBackgroundCol = 4210752;

    // ---- Section "General": remembered folders and positions (each written by its operation at once)
    QString LastEntryDir;
    QString LastAddImagesDir;
    QString LastMemUpdateDir;
    QString LastVerifyScoresDir;
    QString LastMemExportDir;
    QString LastMemListExportDir;
    QString LastImpExpScoreDir;
    QString LastWebExportDir;
    QString LastFilteredEntryExportDir;
    QString LastImpExpSalonDir;
    QString LastFilteredExportDir;
    QString LastCopyEntriesToDir;
    QString LastEntriesPDFExpDir;
    QString LastStatsDir;
    QString LastScoreDir;
    QString ProgramFolder;
    int MainFormLastXPos = -1;
    int MainFormLastYPos = -1;
    int ScoreFormLastXPos = -1;
    int ScoreFormLastYPos = -1;

    // ---- Section "Reports"
    bool ReportExcludeCatsNoScore = true;
    bool ReportExcludeCatsAnon = true;
    bool ReportFormatPDF = true;  // 0: comma-separated
    bool ReportActionOpen = true; // 0: save only

    // ---- Section "AdditionalImages": the four title keys used while the additional-images set is shown
    bool AdditionalImagesTitlesWhenViewing = false;
    bool AdditionalImagesTitleWhenDoubleClickView = false;
    bool AdditionalImagesTitleOnBlankScreenToggle = false;
    bool AdditionalImagesTitleWhenFlagChanged = false;

    // ---- Section "Interclub"
    QString InterclubEntryFormatString =
        QStringLiteral("%CLUB_AND_ENTRY_NUMBER%_%MEMBER_ENTRY_NAME%_%PHOTO_TITLE%");
    QString CategoryIndicator = QStringLiteral("E");
    QString ArvelleEntryFormatString =
        QStringLiteral("%CATEGORY_AND_ENTRY_NUMBER%-%CLUB_NAME%-%PHOTO_TITLE%");
    QString LastICBrowseEntryDir;
    QString LastICExportDir;
    bool ConvertLowerCaseBrowse = true;
    bool ConvertLowerCaseReFormat = true;
    int ClubCount = -1; // -1: no club list stored
    QStringList Clubs;  // "Club1" .. "Club" + ClubCount, trimmed

    // ---- State that is not a key of its own
    // The separator the entry filename format was last built with; the separator box compares against it.
    QString entryFieldSepInForce = QStringLiteral("-");

    // The web-export separator: the text between the first and the last "|" of WebExportSeparatortext
    // (the whole text when it holds fewer than two).
    QString WebExportSeparator() const;
    void SetWebExportSeparator(const QString& separator) {
        WebExportSeparatortext = QLatin1Char('|') + separator + QLatin1Char('|');
    }

    // The title box either slides or fades. On load the fades win over sliding; ticking one on the page
    // clears the other.
    void ApplyTitleMovementRule();
    void TickSlideTitle(bool on);
    void TickFadeTitleIn(bool on);
    void TickFadeTitleOut(bool on);
    // The rate boxes are enabled only for a movement that is on.
    bool TitleRateInEnabled() const { return SlideTitle || FadeTitleIn; }
    bool TitleRateOutEnabled() const { return SlideTitle || FadeTitleOut; }
};

// Every default, with remembered folders at the work folder and tables at their default files in it.
Settings DefaultSettings(const QString& workFolder);

// Font-style bits as the settings file stores them.
namespace FontStyle {
inline constexpr int Bold = 1;
inline constexpr int Italic = 2;
inline constexpr int Underline = 4;
inline constexpr int Strikeout = 8;
} // namespace FontStyle

// "Bold, Italic", ... or "Regular" when no bit is set.
QString FontStyleDescription(int style);

// The three lines of a font on the settings pages.
enum class SettingsFont { Title, Score, WebExport };
// {"Title Font Name: Tahoma", "Title Font Style: Regular", "Title Font Size: 36"}; the web export's lines
// have no prefix ("Font Name: ...").
QStringList FontPageLines(const Settings& settings, SettingsFont font);

// A colour value of the settings file (0x00BBGGRR, or the system's window-text colour) as a colour.
QColor ColourFromSetting(int value);
// The settings file's value of a colour (0x00BBGGRR).
int SettingFromColour(const QColor& colour);
