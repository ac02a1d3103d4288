#pragma once

#include "core/TablePaths.h"
#include "ui/settings/SettingsWidgets.h"

#include <QWidget>

class AppContext;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Page "Application Settings": viewer, titles, thumbnails, judging, slideshow, date turnpoint, club, table
// files and the web export, with "Save Settings" and "Import Settings".
class AppSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit AppSettingsPage(AppContext& ctx, QWidget* parent = nullptr);

    // Called once the tables are loaded.
    void AttachTables() {}
    // Shows the settings in memory (start-up, after an import).
    void FillFromSettings();
    // The settings in memory with this page's keys taken from the controls.
    Settings PageValues() const;
    // The enable and disable rules of the page.
    void UpdateEnabled();
    // The three lines of each font.
    void ShowFontDescriptions();

    void btnSaveSettingsClick();
    void btnImportSettingsClick();
    void btnAwardsClick();
    void BrowseTable(TableId id);
    void btnBrowseWatermarkClick();
    void btnBrowseLogoClick();

    // Hotkey and display
    QCheckBox* chkAlwaysOnTopHK = nullptr;
    QCheckBox* chkAlwaysOnTop = nullptr;
    QCheckBox* chkViewSecondary = nullptr;
    QCheckBox* chkReactMainFormKeyStrokes = nullptr;
    QCheckBox* chkResizeLargeImages = nullptr;
    QCheckBox* chkResizeSmallImages = nullptr;
    QCheckBox* chkHideTaskbar = nullptr;
    QCheckBox* chkDoubleBuffer = nullptr;
    QCheckBox* chkPanelsFullRepaint = nullptr;
    QCheckBox* chkAutoCheckForUpdates = nullptr;
    QCheckBox* chkCheckEntriesAtStartup = nullptr;
    // Titles
    QCheckBox* chkTitlesWhenViewing = nullptr;
    QCheckBox* chkTitleWhenDoubleClickView = nullptr;
    QCheckBox* chkTitleOnBlankScreenToggle = nullptr;
    QCheckBox* chkTitleWhenFlagChanged = nullptr;
    QCheckBox* chkAwardIncludeScore = nullptr;
    QCheckBox* chkAwardIncludeAward = nullptr;
    QCheckBox* chkAwardIncludeMemberName = nullptr;
    QCheckBox* chkSlideTitle = nullptr;
    QCheckBox* chkFadeTitleIn = nullptr;
    QCheckBox* chkFadeTitleOut = nullptr;
    QSpinBox* valTitleFadeRateIn = nullptr;
    QSpinBox* valTitleFadeRateOut = nullptr;
    QCheckBox* chkHideTitleOnFade = nullptr;
    QCheckBox* chkAutoHideTitle = nullptr;
    QSpinBox* valTitleDisplayTime = nullptr;
    QLabel* lblTitleFontName = nullptr;
    QLabel* lblTitleFontStyle = nullptr;
    QLabel* lblTitleFontSize = nullptr;
    QPushButton* btnTitleFont = nullptr;
    SettingsColourButton* btnTitleFontCol = nullptr;
    SettingsColourButton* btnTitlePanelCol = nullptr;
    QLabel* lblScoreFontName = nullptr;
    QLabel* lblScoreFontStyle = nullptr;
    QLabel* lblScoreFontSize = nullptr;
    QPushButton* btnScoreFont = nullptr;
    SettingsColourButton* btnScoreFontCol = nullptr;
    SettingsColourButton* btnScorePanelCol = nullptr;
    QLabel* pnlTitleSample = nullptr;
    QLabel* pnlScoreSample = nullptr;
    // Banners and pause
    QCheckBox* chkDisplayGroupBanner = nullptr;
    QCheckBox* chkShowCategoryDescriptionOnBanner = nullptr;
    QLineEdit* edtPauseBreakText = nullptr;
    // Thumbnails
    QCheckBox* chkShowThumbsWhileDraw = nullptr;
    SettingsColourButton* btnThumbInactiveCol = nullptr;
    SettingsColourButton* btnThumbActiveCol = nullptr;
    QSpinBox* valThumbsPerRow = nullptr;
    QSpinBox* valWinnerThumbsPerRow = nullptr;
    QCheckBox* chkThumbsPerRowRemember = nullptr;
    // Judging
    QCheckBox* chkRequestStandInJudgeName = nullptr;
    QCheckBox* chkAddJudgesScores = nullptr;
    QCheckBox* chkRoundUpwards = nullptr;
    QCheckBox* chkDropLowestScore = nullptr;
    QCheckBox* chkMayEnterHalfMarks = nullptr;
    QCheckBox* chkMayOverrideScore = nullptr;
    QSpinBox* valOverrideDown = nullptr;
    QSpinBox* valOverrideUp = nullptr;
    QSpinBox* valPhoneScoringPort = nullptr;
    QPushButton* btnAwards = nullptr;
    // Slideshow
    QSpinBox* valSlideShowFadeTime = nullptr;
    QSpinBox* valSlideShowStaticTime = nullptr;
    QCheckBox* chkDisplaySlideshowTitle = nullptr;
    QCheckBox* chkDisplaySlideshowAward = nullptr;
    // Date turnpoint and club year
    QRadioButton* radFirstDay = nullptr;
    QRadioButton* radLastDay = nullptr;
    QRadioButton* radDayOfMonth = nullptr;
    QSpinBox* valTurnDaySpecific = nullptr;
    QComboBox* cmbYearlyStartMonth = nullptr;
    // Club and table files
    QLineEdit* edtClubName = nullptr;
    SettingsPathBox* pthClubLogo = nullptr;
    QLabel* imgClubLogo = nullptr;
    SettingsPathBox* pthTable[7] = {};
    // Web export
    QCheckBox* chkWebExportUseOrigFilename = nullptr;
    QSpinBox* valWebExportMaxWidth = nullptr;
    QSpinBox* valWebExportMaxHeight = nullptr;
    QCheckBox* chkWebExportRemoveEXIF = nullptr;
    QCheckBox* chkWebExportReduceOnly = nullptr;
    SettingsPathBox* pthWatermark = nullptr;
    QLabel* imgWatermark = nullptr;
    QCheckBox* chkWatermarkTransparent = nullptr;
    QSpinBox* valWatermarkAlphaBlend = nullptr;
    QSpinBox* valWaterMarkSize = nullptr;
    QCheckBox* chkWebExportIncludeTitle = nullptr;
    QCheckBox* chkWebExportIncludePhotographer = nullptr;
    QRadioButton* radWebExportOneLine = nullptr;
    QRadioButton* radWebExportTwoLines = nullptr;
    QLineEdit* edtWebExportSeparator = nullptr;
    QComboBox* cmbWebExportTextPos = nullptr;
    QSpinBox* valWebExportTextOffset = nullptr;
    QLabel* lblWebExportFontName = nullptr;
    QLabel* lblWebExportFontStyle = nullptr;
    QLabel* lblWebExportFontSize = nullptr;
    QPushButton* btnWebExportFont = nullptr;
    SettingsColourButton* btnWebExportFontCol = nullptr;
    SettingsColourButton* btnWebExportBackgroundCol = nullptr;

    QPushButton* btnImportSettings = nullptr;
    QPushButton* btnSaveSettings = nullptr;

Q_SIGNALS:
    // An import changed settings shown on other pages too (the entry options).
    void SettingsImported();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildLeftColumn();
    QWidget* BuildRightColumn();
    // Each settings group builds its box and binds its keys in a file of its own (AppSettings*Group.cpp).
    QGroupBox* BuildHotkeyGroup();
    void BindHotkeyGroup();
    QGroupBox* BuildViewerGroup();
    void BindViewerGroup();
    QGroupBox* BuildJudgingGroup();
    void BindJudgingGroup();
    QGroupBox* BuildThumbnailsGroup();
    void BindThumbnailsGroup();
    QGroupBox* BuildSlideshowGroup();
    void BindSlideshowGroup();
    QGroupBox* BuildTitlesGroup();
    void BindTitlesGroup();
    QGroupBox* BuildBannersGroup();
    void BindBannersGroup();
    QGroupBox* BuildDateGroup();
    void BindDateGroup();
    QGroupBox* BuildClubGroup();
    void BindClubGroup();
    QGroupBox* BuildWebExportGroup();
    void BindWebExportGroup();
    void ConnectRules();
    void ChooseFont(SettingsFont font);
    void ShowSamples();
    bool ShowPicture(QLabel* box, const QString& file, QString* error) const;
    // The watermark box shows the picture LoadWatermark left in the application state.
    void ShowWatermark();

    AppContext& ctx_;
    SettingsBindings bindings_;
    // The fonts chosen on the page, not yet saved.
    Settings fonts_;
};
