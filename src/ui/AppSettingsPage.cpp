/*
 * Builds the application settings page: a scrolling grid with two columns of grouped controls, a
 * web export group below them, and Import and Save buttons. Each control is tied to a Settings
 * field through bindings_, which fills the controls from ctx_.settings and collects them back into
 * a copy for saving. The three fonts live in fonts_, between the font dialogs and those bindings.
 * The constructor builds every widget, then ConnectRules registers bindings and signals, and only
 * then is the page filled. UpdateEnabled keeps dependent controls enabled only while the option
 * they refine is on.
 */
#include "ui/AppSettingsPage.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/SettingsFile.h"
#include "core/SettingsImport.h"
#include "ui/TfrmAwards.h"
#include "webexport/Watermark.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Gives the new box an object name from the identifier; it has no parent until a layout takes it.
QCheckBox* Check(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A spin box limited to [min, max] and at least 70 pixels wide. QSpinBox clamps any value set
// outside the range, so a stored 120 for an override limit would show as 100.
QSpinBox* Number(const char* name, int min, int max) {
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    box->setMinimumWidth(70);
    return box;
}

// An empty label that later shows one line (name, style or size) of a font description, written by
// ShowFontDescriptions.
QLabel* FontLine(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton* Button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Vertical layout installed on the group box, with tight 2-pixel spacing between its rows.
QVBoxLayout* Group(QGroupBox* box) {
    auto* v = new QVBoxLayout(box);
    v->setSpacing(2);
    return v;
}

// The trailing stretch keeps the widgets packed to the left however wide the row becomes.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    row->addStretch(1);
    return row;
}

QLabel* Caption(const QString& text) {
    return new QLabel(text);
}

// Breaks a caption into lines of at most `width` characters at spaces (a check box does not wrap).
QString WrapCaption(const QString& text, int width) {
    // A word joins the current line only if the line, a space and the word fit in `width`. For
    // example, "a bb ccc" at width 4 gives "a bb" (1+1+2=4), then "ccc", returned as "a bb\nccc".
    // A word longer than `width` gets a line of its own and is not cut.
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        // The isEmpty test stops an empty line from being pushed when the first word of a line is
        // already too long.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line is added even when empty, so an empty caption returns an empty string.
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

const TableId kBrowsableTables[] = {TableId::Members,    TableId::Entries, TableId::Subjects,
                                    TableId::Categories, TableId::Cameras, TableId::Salons};

// Maps a table to its path field in Settings. SalonMembers, and any value the switch does not
// name, falls through to DBSalonMembersPath.
QString Settings::*PathField(TableId id) {
    switch (id) {
    case TableId::Members:
        return &Settings::DBMembersPath;
    case TableId::Entries:
        return &Settings::DBEntriesPath;
    case TableId::Subjects:
        return &Settings::DBSubjectsPath;
    case TableId::Categories:
        return &Settings::DBCategoriesPath;
    case TableId::Cameras:
        return &Settings::DBCamerasPath;
    case TableId::Salons:
        return &Settings::DBSalonsPath;
    case TableId::SalonMembers:
        break;
    }
    return &Settings::DBSalonMembersPath;
}

QString FolderOf(const QString& path) {
    // QFileInfo::path drops the file name and has no trailing slash, so one is added:
    // "C:/club/members.cds" gives "C:/club/", and a bare file name gives "./".
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/');
}

// The logo's picture dialog offers the watermark's kinds of picture.
const QString kPictureFilter = kWatermarkFilter;
} // namespace

AppSettingsPage::AppSettingsPage(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    // Both columns sit at the top of row 0 with equal stretch; the web export group spans both
    // columns in row 1.
    grid->addWidget(BuildLeftColumn(), 0, 0, Qt::AlignTop);
    grid->addWidget(BuildRightColumn(), 0, 1, Qt::AlignTop);
    grid->addWidget(BuildWebExport(), 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sbAppSettings"));
    // The content is resized to the viewport, so scroll bars appear only when the viewport is
    // smaller than the content's minimum size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);

    btnImportSettings = Button("btnImportSettings", QStringLiteral("Import Settings"));
    btnSaveSettings = Button("btnSaveSettings", QStringLiteral("Save Settings"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnImportSettings);
    buttons->addWidget(btnSaveSettings);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    // The scroll area takes all spare height, which keeps the buttons at the bottom edge.
    page->addWidget(scroll, 1);
    page->addLayout(buttons);

    // The two columns are walked by Tab in the order the user reads them.
    setTabOrder(chkReactMainFormKeyStrokes, chkTitlesWhenViewing);
    setTabOrder(chkTitleWhenFlagChanged, chkAwardIncludeScore);

    // ConnectRules needs every widget the Build functions created, and FillFromSettings needs the
    // bindings ConnectRules registers, so this order is fixed.
    ConnectRules();
    FillFromSettings();
}

QWidget* AppSettingsPage::BuildLeftColumn() {
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);

    auto* grpHotkey = new QGroupBox(QStringLiteral("Hotkey and Display"));
    auto* hk = Group(grpHotkey);
    // The four long hotkey captions are wrapped below, because a check box does not wrap its own
    // text.
    chkAlwaysOnTopHK =
        Check("chkAlwaysOnTopHK", QStringLiteral("Force application to stay on top while competition "
                                                 "results are captured on website (while Hotkey "
                                                 "is active)"));
    chkAlwaysOnTop = Check("chkAlwaysOnTop", QStringLiteral("Force application to stay on top while images, "
                                                            "thumbnails or the slideshow are displayed"));
    chkViewSecondary =
        Check("chkViewSecondary", QStringLiteral("Display Images, Thumbnails and the Slideshow on the "
                                                 "secondary display (if available)"));
    chkReactMainFormKeyStrokes =
        Check("chkReactMainFormKeyStrokes",
              QStringLiteral("React to Hotkey Keystrokes on the Main form while "
                             "viewing entries or thumbnails on the secondary display"));
    for (QCheckBox* box : {chkAlwaysOnTopHK, chkAlwaysOnTop, chkViewSecondary, chkReactMainFormKeyStrokes}) {
        // Long captions wrap inside the column rather than widen the page.
        box->setText(WrapCaption(box->text(), 50));
        hk->addWidget(box);
    }

    auto* grpViewer = new QGroupBox(QStringLiteral("Viewer and Start-up"));
    auto* vw = Group(grpViewer);
    chkResizeLargeImages =
        Check("chkResizeLargeImages", QStringLiteral("Shrink images larger than the display"));
    chkResizeSmallImages =
        Check("chkResizeSmallImages", QStringLiteral("Enlarge images smaller than the display"));
    chkHideTaskbar = Check("chkHideTaskbar", QStringLiteral("Hide the Taskbar while viewing (show a clock)"));
    chkDoubleBuffer = Check("chkDoubleBuffer", QStringLiteral("Double-buffered painting"));
    chkPanelsFullRepaint =
        Check("chkPanelsFullRepaint", QStringLiteral("Full repaint of title, score and thumbnail panels"));
    chkAutoCheckForUpdates =
        Check("chkAutoCheckForUpdates", QStringLiteral("Check for updates after start-up"));
    chkCheckEntriesAtStartup =
        Check("chkCheckEntriesAtStartup", QStringLiteral("Check that all Entries exist at start-up"));
    for (QCheckBox* box : {chkResizeLargeImages, chkResizeSmallImages, chkHideTaskbar, chkDoubleBuffer,
                           chkPanelsFullRepaint, chkAutoCheckForUpdates, chkCheckEntriesAtStartup})
        vw->addWidget(box);

    auto* grpJudging = new QGroupBox(QStringLiteral("Judging"));
    auto* jd = Group(grpJudging);
    chkRequestStandInJudgeName =
        Check("chkRequestStandInJudgeName", QStringLiteral("Request the name of a stand-in Judge"));
    chkAddJudgesScores =
        Check("chkAddJudgesScores", QStringLiteral("Add the Judges' scores (instead of averaging)"));
    chkRoundUpwards = Check("chkRoundUpwards", QStringLiteral("Round the final score upwards"));
    chkDropLowestScore = Check("chkDropLowestScore", QStringLiteral("Drop the lowest score"));
    chkMayEnterHalfMarks = Check("chkMayEnterHalfMarks", QStringLiteral("Judges may enter half marks"));
    chkMayOverrideScore = Check("chkMayOverrideScore", QStringLiteral("The final score may be overridden"));
    for (QCheckBox* box : {chkRequestStandInJudgeName, chkAddJudgesScores, chkRoundUpwards,
                           chkDropLowestScore, chkMayEnterHalfMarks, chkMayOverrideScore})
        jd->addWidget(box);
    // The override limits are enabled only while chkMayOverrideScore is ticked; see UpdateEnabled.
    valOverrideDown = Number("valOverrideDown", 1, 100);
    valOverrideUp = Number("valOverrideUp", 1, 100);
    btnAwards = Button("btnAwards", QStringLiteral("Awards set-up"));
    btnAwards->setToolTip(QStringLiteral("Configure Awards and Award Score ranges."));
    jd->addLayout(Row({Caption(QStringLiteral("Override down by:")), valOverrideDown,
                       Caption(QStringLiteral("up by:")), valOverrideUp}));
    // The full range of port numbers except 0.
    valPhoneScoringPort = Number("valPhoneScoringPort", 1, 65535);
    valPhoneScoringPort->setToolTip(QStringLiteral(
        "The network port the judges' and voters' phones reach when \"Phone Scoring\" is on."));
    jd->addLayout(Row({Caption(QStringLiteral("Phone scoring port:")), valPhoneScoringPort}));
    jd->addLayout(Row({btnAwards}));

    auto* grpThumbs = new QGroupBox(QStringLiteral("Thumbnails"));
    auto* th = Group(grpThumbs);
    chkShowThumbsWhileDraw =
        Check("chkShowThumbsWhileDraw", QStringLiteral("Show the thumbnails only when all are drawn"));
    chkThumbsPerRowRemember =
        Check("chkThumbsPerRowRemember", QStringLiteral("Remember last used amount of thumbnails per row"));
    // Both per-row counts allow 1 to 10 thumbnails.
    valThumbsPerRow = Number("valThumbsPerRow", 1, 10);
    valWinnerThumbsPerRow = Number("valWinnerThumbsPerRow", 1, 10);
    btnThumbInactiveCol =
        new SettingsColourButton(QStringLiteral("Frame Colour"), QStringLiteral("Thumbnail Frame"));
    btnThumbInactiveCol->setObjectName(QStringLiteral("btnThumbInactiveCol"));
    btnThumbActiveCol =
        new SettingsColourButton(QStringLiteral("Selected Colour"), QStringLiteral("Selected Thumbnail"));
    btnThumbActiveCol->setObjectName(QStringLiteral("btnThumbActiveCol"));
    th->addWidget(chkShowThumbsWhileDraw);
    th->addLayout(Row({Caption(QStringLiteral("Per row:")), valThumbsPerRow,
                       Caption(QStringLiteral("Winners per row:")), valWinnerThumbsPerRow}));
    th->addWidget(chkThumbsPerRowRemember);
    th->addLayout(Row({btnThumbInactiveCol, btnThumbActiveCol}));

    auto* grpSlideshow = new QGroupBox(QStringLiteral("Slideshow"));
    auto* ss = Group(grpSlideshow);
    valSlideShowFadeTime = Number("valSlideShowFadeTime", 0, 30);
    valSlideShowStaticTime = Number("valSlideShowStaticTime", 0, 99999);
    chkDisplaySlideshowTitle = Check("chkDisplaySlideshowTitle", QStringLiteral("Display Titles"));
    chkDisplaySlideshowAward = Check("chkDisplaySlideshowAward", QStringLiteral("Display Awards"));
    ss->addLayout(Row({Caption(QStringLiteral("Fade rate:")), valSlideShowFadeTime,
                       Caption(QStringLiteral("Static time (ms):")), valSlideShowStaticTime}));
    ss->addLayout(Row({chkDisplaySlideshowTitle, chkDisplaySlideshowAward}));

    for (QGroupBox* g : {grpHotkey, grpViewer, grpJudging, grpThumbs, grpSlideshow})
        v->addWidget(g);
    v->addStretch(1);
    return column;
}

QWidget* AppSettingsPage::BuildRightColumn() {
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);

    auto* grpTitles = new QGroupBox(QStringLiteral("Titles"));
    auto* ti = Group(grpTitles);
    chkTitlesWhenViewing =
        Check("chkTitlesWhenViewing", QStringLiteral("Display Titles when entries are viewed or judged"));
    chkTitleWhenDoubleClickView =
        Check("chkTitleWhenDoubleClickView",
              QStringLiteral("Display Title when an entry in the list is double-clicked"));
    chkTitleOnBlankScreenToggle =
        Check("chkTitleOnBlankScreenToggle", QStringLiteral("Display Title on Blank Screen toggle"));
    chkTitleWhenFlagChanged =
        Check("chkTitleWhenFlagChanged",
              QStringLiteral("Display Title after flagging/unflagging while image is displayed"));
    for (QCheckBox* box : {chkTitlesWhenViewing, chkTitleWhenDoubleClickView, chkTitleOnBlankScreenToggle,
                           chkTitleWhenFlagChanged})
        ti->addWidget(box);
    chkAwardIncludeScore = Check("chkAwardIncludeScore", QStringLiteral("Include Score"));
    chkAwardIncludeAward = Check("chkAwardIncludeAward", QStringLiteral("Include Award"));
    chkAwardIncludeMemberName = Check("chkAwardIncludeMemberName", QStringLiteral("Include Member Name"));
    ti->addLayout(Row({chkAwardIncludeScore, chkAwardIncludeAward, chkAwardIncludeMemberName}));

    chkSlideTitle = Check("chkSlideTitle", QStringLiteral("Slide Title"));
    chkFadeTitleIn = Check("chkFadeTitleIn", QStringLiteral("Fade Title in"));
    chkFadeTitleOut = Check("chkFadeTitleOut", QStringLiteral("Fade Title out"));
    chkHideTitleOnFade = Check("chkHideTitleOnFade", QStringLiteral("Hide Title on fade"));
    valTitleFadeRateIn = Number("valTitleFadeRateIn", 0, 99);
    valTitleFadeRateOut = Number("valTitleFadeRateOut", 0, 99);
    chkAutoHideTitle = Check("chkAutoHideTitle", QStringLiteral("Auto-hide Title after (ms):"));
    valTitleDisplayTime = Number("valTitleDisplayTime", 1, 9999);
    ti->addLayout(Row({chkSlideTitle, chkFadeTitleIn, chkFadeTitleOut}));
    ti->addLayout(Row({Caption(QStringLiteral("Open / fade-in rate:")), valTitleFadeRateIn,
                       Caption(QStringLiteral("Close / fade-out rate:")), valTitleFadeRateOut}));
    ti->addLayout(Row({chkAutoHideTitle, valTitleDisplayTime, chkHideTitleOnFade}));

    // The title and score fonts, each with its colours and a sample of how the box will look.
    auto fontBlock = [ti](QLabel*& name, QLabel*& style, QLabel*& size, const char* names[3],
                          QPushButton*& font, const char* fontName, SettingsColourButton*& fontCol,
                          const char* fontColName, SettingsColourButton*& panelCol, const char* panelColName,
                          QLabel*& sample, const char* sampleName, const QString& what) {
        name = FontLine(names[0]);
        style = FontLine(names[1]);
        size = FontLine(names[2]);
        font = Button(fontName, what + QStringLiteral(" Font..."));
        fontCol =
            new SettingsColourButton(QStringLiteral("Font Colour"), what + QStringLiteral(" Font Colour"));
        fontCol->setObjectName(QLatin1String(fontColName));
        panelCol =
            new SettingsColourButton(QStringLiteral("Panel Colour"), what + QStringLiteral(" Panel Colour"));
        panelCol->setObjectName(QLatin1String(panelColName));
        // The sample fills its background so that the panel colour set through the palette in
        // ShowSamples is visible.
        sample = new QLabel;
        sample->setObjectName(QLatin1String(sampleName));
        sample->setAlignment(Qt::AlignCenter);
        sample->setAutoFillBackground(true);
        sample->setFrameShape(QFrame::Box);
        sample->setMinimumHeight(40);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(0);
        lines->addWidget(name);
        lines->addWidget(style);
        lines->addWidget(size);
        auto* buttons = new QVBoxLayout;
        buttons->setSpacing(2);
        buttons->addWidget(font);
        buttons->addWidget(fontCol);
        buttons->addWidget(panelCol);
        auto* row = new QHBoxLayout;
        row->addLayout(lines, 1);
        row->addLayout(buttons);
        ti->addLayout(row);
        ti->addWidget(sample);
    };
    // The title and score blocks share one layout and differ only in names and caption prefix,
    // giving for example "Title Font..." and "Score Font...".
    const char* titleNames[3] = {"lblTitleFontName", "lblTitleFontStyle", "lblTitleFontSize"};
    fontBlock(lblTitleFontName, lblTitleFontStyle, lblTitleFontSize, titleNames, btnTitleFont, "btnTitleFont",
              btnTitleFontCol, "btnTitleFontCol", btnTitlePanelCol, "btnTitlePanelCol", pnlTitleSample,
              "pnlTitleSample", QStringLiteral("Title"));
    const char* scoreNames[3] = {"lblScoreFontName", "lblScoreFontStyle", "lblScoreFontSize"};
    fontBlock(lblScoreFontName, lblScoreFontStyle, lblScoreFontSize, scoreNames, btnScoreFont, "btnScoreFont",
              btnScoreFontCol, "btnScoreFontCol", btnScorePanelCol, "btnScorePanelCol", pnlScoreSample,
              "pnlScoreSample", QStringLiteral("Score"));

    auto* grpBanners = new QGroupBox(QStringLiteral("Banners and Pause"));
    auto* bn = Group(grpBanners);
    chkDisplayGroupBanner =
        Check("chkDisplayGroupBanner", QStringLiteral("Display a Banner page before each Category group"));
    chkShowCategoryDescriptionOnBanner = Check("chkShowCategoryDescriptionOnBanner",
                                               QStringLiteral("Show the Category Description on the Banner"));
    edtPauseBreakText = new QLineEdit;
    edtPauseBreakText->setObjectName(QStringLiteral("edtPauseBreakText"));
    // QLineEdit also truncates longer text set from the settings to these 70 characters.
    edtPauseBreakText->setMaxLength(70);
    bn->addWidget(chkDisplayGroupBanner);
    bn->addWidget(chkShowCategoryDescriptionOnBanner);
    auto* pause = new QHBoxLayout;
    pause->addWidget(Caption(QStringLiteral("Pause text:")));
    pause->addWidget(edtPauseBreakText, 1);
    bn->addLayout(pause);

    auto* grpDate = new QGroupBox(QStringLiteral("Date Turnpoint and Club Year"));
    auto* dt = Group(grpDate);
    radFirstDay = new QRadioButton(QStringLiteral("First Day"));
    radFirstDay->setObjectName(QStringLiteral("radFirstDay"));
    radLastDay = new QRadioButton(QStringLiteral("Last Day"));
    radLastDay->setObjectName(QStringLiteral("radLastDay"));
    radDayOfMonth = new QRadioButton(QStringLiteral("Day of Month:"));
    radDayOfMonth->setObjectName(QStringLiteral("radDayOfMonth"));
    // The ids 0, 1 and 2 match the TurnDay values that the binding in ConnectRules reads and
    // writes.
    auto* turnGroup = new QButtonGroup(this);
    turnGroup->addButton(radFirstDay, 0);
    turnGroup->addButton(radLastDay, 1);
    turnGroup->addButton(radDayOfMonth, 2);
    // Days 1 to 28 exist in every month.
    valTurnDaySpecific = Number("valTurnDaySpecific", 1, 28);
    dt->addLayout(Row({radFirstDay, radLastDay, radDayOfMonth, valTurnDaySpecific}));
    cmbYearlyStartMonth = new QComboBox;
    cmbYearlyStartMonth->setObjectName(QStringLiteral("cmbYearlyStartMonth"));
    // Index 0 is January; the names come from the system locale.
    for (int m = 1; m <= 12; ++m)
        cmbYearlyStartMonth->addItem(QLocale::system().monthName(m, QLocale::LongFormat));
    dt->addLayout(Row({Caption(QStringLiteral("Club year starts in:")), cmbYearlyStartMonth}));

    auto* grpClub = new QGroupBox(QStringLiteral("Club and Database Files"));
    auto* cl = new QFormLayout(grpClub);
    cl->setVerticalSpacing(2);
    edtClubName = new QLineEdit;
    edtClubName->setObjectName(QStringLiteral("edtClubName"));
    cl->addRow(QStringLiteral("Club Name:"), edtClubName);
    // The logo's browse button is wired below to btnBrowseLogoClick, which loads a preview before
    // storing the path.
    pthClubLogo = new SettingsPathBox(true);
    pthClubLogo->setObjectName(QStringLiteral("pthClubLogo"));
    imgClubLogo = new QLabel;
    imgClubLogo->setObjectName(QStringLiteral("imgClubLogo"));
    imgClubLogo->setFixedSize(80, 60);
    imgClubLogo->setFrameShape(QFrame::StyledPanel);
    imgClubLogo->setAlignment(Qt::AlignCenter);
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(pthClubLogo, 1);
    logoRow->addWidget(imgClubLogo);
    cl->addRow(QStringLiteral("Club Logo:"), logoRow);
    // Each table gets a path row. SalonMembers gets no browse connection, because its path is set
    // when the Salons file is chosen in BrowseTable.
    for (TableId id : kAllTables) {
        const int i = int(id);
        pthTable[i] = new SettingsPathBox(id != TableId::SalonMembers);
        pthTable[i]->setObjectName(QStringLiteral("pthDB") + TableName(id) + QStringLiteral("Path"));
        cl->addRow(id == TableId::SalonMembers ? QStringLiteral("Salon Members:")
                                               : TableName(id) + QLatin1Char(':'),
                   pthTable[i]);
        if (id != TableId::SalonMembers)
            connect(pthTable[i], &SettingsPathBox::BrowseClicked, this, [this, id] { BrowseTable(id); });
    }
    connect(pthClubLogo, &SettingsPathBox::BrowseClicked, this, &AppSettingsPage::btnBrowseLogoClick);

    for (QGroupBox* g : {grpTitles, grpBanners, grpDate, grpClub})
        v->addWidget(g);
    v->addStretch(1);
    return column;
}

QWidget* AppSettingsPage::BuildWebExport() {
    auto* grp = new QGroupBox(QStringLiteral("Web Export"));
    auto* grid = new QGridLayout(grp);
    grid->setVerticalSpacing(2);

    chkWebExportUseOrigFilename =
        Check("chkWebExportUseOrigFilename", QStringLiteral("Use the Entry filename (else the Title)"));
    chkWebExportRemoveEXIF = Check("chkWebExportRemoveEXIF", QStringLiteral("Remove All EXIF Info"));
    chkWebExportReduceOnly = Check("chkWebExportReduceOnly", QStringLiteral("Only reduce size"));
    valWebExportMaxWidth = Number("valWebExportMaxWidth", 60, 7680);
    valWebExportMaxHeight = Number("valWebExportMaxHeight", 40, 4320);
    auto* size = new QVBoxLayout;
    size->setSpacing(2);
    size->addWidget(chkWebExportUseOrigFilename);
    size->addLayout(Row({Caption(QStringLiteral("Max width:")), valWebExportMaxWidth}));
    size->addLayout(Row({Caption(QStringLiteral("Max height:")), valWebExportMaxHeight}));
    size->addWidget(chkWebExportReduceOnly);
    size->addWidget(chkWebExportRemoveEXIF);
    size->addStretch(1);

    // The watermark path's browse handler loads the image into the shared context at once; see
    // btnBrowseWatermarkClick.
    pthWatermark = new SettingsPathBox(true);
    pthWatermark->setObjectName(QStringLiteral("pthWatermark"));
    imgWatermark = new QLabel;
    imgWatermark->setObjectName(QStringLiteral("imgWatermark"));
    imgWatermark->setFixedSize(80, 60);
    imgWatermark->setFrameShape(QFrame::StyledPanel);
    imgWatermark->setAlignment(Qt::AlignCenter);
    chkWatermarkTransparent = Check("chkWatermarkTransparent", QStringLiteral("Enable Transparency"));
    // The alpha blend spans the full 8-bit range 0 to 255, and the size is a percentage from 1 to
    // 100.
    valWatermarkAlphaBlend = Number("valWatermarkAlphaBlend", 0, 255);
    valWaterMarkSize = Number("valWaterMarkSize", 1, 100);
    auto* mark = new QVBoxLayout;
    mark->setSpacing(2);
    auto* markFile = new QHBoxLayout;
    markFile->addWidget(Caption(QStringLiteral("Watermark:")));
    markFile->addWidget(pthWatermark, 1);
    mark->addLayout(markFile);
    auto* markRow = new QHBoxLayout;
    auto* markOptions = new QVBoxLayout;
    markOptions->addWidget(chkWatermarkTransparent);
    markOptions->addLayout(Row({Caption(QStringLiteral("Alpha blend:")), valWatermarkAlphaBlend}));
    markOptions->addLayout(Row({Caption(QStringLiteral("Size (%):")), valWaterMarkSize}));
    markRow->addLayout(markOptions, 1);
    markRow->addWidget(imgWatermark);
    mark->addLayout(markRow);
    mark->addStretch(1);
    connect(pthWatermark, &SettingsPathBox::BrowseClicked, this, &AppSettingsPage::btnBrowseWatermarkClick);

    chkWebExportIncludeTitle = Check("chkWebExportIncludeTitle", QStringLiteral("Inc Photo Title"));
    chkWebExportIncludePhotographer =
        Check("chkWebExportIncludePhotographer", QStringLiteral("Inc Photographer"));
    radWebExportOneLine = new QRadioButton(QStringLiteral("1"));
    radWebExportOneLine->setObjectName(QStringLiteral("radWebExportOneLine"));
    radWebExportTwoLines = new QRadioButton(QStringLiteral("2"));
    radWebExportTwoLines->setObjectName(QStringLiteral("radWebExportTwoLines"));
    // No ids are used here: the binding reads only the one-line button's isChecked, and anything
    // else counts as two lines.
    auto* lineGroup = new QButtonGroup(this);
    lineGroup->addButton(radWebExportOneLine);
    lineGroup->addButton(radWebExportTwoLines);
    edtWebExportSeparator = new QLineEdit;
    edtWebExportSeparator->setObjectName(QStringLiteral("edtWebExportSeparator"));
    edtWebExportSeparator->setMaximumWidth(60);
    cmbWebExportTextPos = new QComboBox;
    cmbWebExportTextPos->setObjectName(QStringLiteral("cmbWebExportTextPos"));
    // These items are bound by index in ConnectRules without the third argument that the month
    // list gets.
    cmbWebExportTextPos->addItems(
        {QStringLiteral("Left"), QStringLiteral("Centre"), QStringLiteral("Right")});
    valWebExportTextOffset = Number("valWebExportTextOffset", 0, 199);
    lblWebExportFontName = FontLine("lblWebExportFontName");
    lblWebExportFontStyle = FontLine("lblWebExportFontStyle");
    lblWebExportFontSize = FontLine("lblWebExportFontSize");
    btnWebExportFont = Button("btnWebExportFont", QStringLiteral("Font..."));
    btnWebExportFontCol =
        new SettingsColourButton(QStringLiteral("Font Colour"), QStringLiteral("Caption Font Colour"));
    btnWebExportFontCol->setObjectName(QStringLiteral("btnWebExportFontCol"));
    btnWebExportBackgroundCol =
        new SettingsColourButton(QStringLiteral("Panel Colour"), QStringLiteral("Caption Panel Colour"));
    btnWebExportBackgroundCol->setObjectName(QStringLiteral("btnWebExportBackgroundCol"));
    auto* caption = new QVBoxLayout;
    caption->setSpacing(2);
    caption->addLayout(Row({chkWebExportIncludeTitle, chkWebExportIncludePhotographer}));
    caption->addLayout(Row({Caption(QStringLiteral("Lines:")), radWebExportOneLine, radWebExportTwoLines,
                            Caption(QStringLiteral("Separator:")), edtWebExportSeparator}));
    caption->addLayout(Row({Caption(QStringLiteral("Alignment:")), cmbWebExportTextPos,
                            Caption(QStringLiteral("Offset:")), valWebExportTextOffset}));
    auto* fontRow = new QHBoxLayout;
    auto* fontLines = new QVBoxLayout;
    fontLines->setSpacing(0);
    fontLines->addWidget(lblWebExportFontName);
    fontLines->addWidget(lblWebExportFontStyle);
    fontLines->addWidget(lblWebExportFontSize);
    auto* fontButtons = new QVBoxLayout;
    fontButtons->setSpacing(2);
    fontButtons->addWidget(btnWebExportFont);
    fontButtons->addWidget(btnWebExportFontCol);
    fontButtons->addWidget(btnWebExportBackgroundCol);
    fontRow->addLayout(fontLines, 1);
    fontRow->addLayout(fontButtons);
    caption->addLayout(fontRow);

    // The three columns are size options, watermark and caption. Only the last two stretch, so the
    // size column keeps its natural width.
    grid->addLayout(size, 0, 0);
    grid->addLayout(mark, 0, 1);
    grid->addLayout(caption, 0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return grp;
}

void AppSettingsPage::ConnectRules() {
    // ---- Bindings: every key the page saves
    auto& b = bindings_;
    b.Check(chkAlwaysOnTopHK, &Settings::AlwaysOnTopHK);
    b.Check(chkAlwaysOnTop, &Settings::AlwaysOnTop);
    b.Check(chkViewSecondary, &Settings::ViewSecondary);
    b.Check(chkTitlesWhenViewing, &Settings::TitlesWhenViewing);
    b.Check(chkTitleWhenDoubleClickView, &Settings::TitleWhenDoubleClickView);
    b.Check(chkTitleOnBlankScreenToggle, &Settings::TitleOnBlankScreenToggle);
    b.Check(chkTitleWhenFlagChanged, &Settings::TitleWhenFlagChanged);
    b.Check(chkAwardIncludeScore, &Settings::AwardIncludeScore);
    b.Check(chkAwardIncludeAward, &Settings::AwardIncludeAward);
    b.Check(chkAwardIncludeMemberName, &Settings::AwardIncludeMemberName);
    b.Check(chkSlideTitle, &Settings::SlideTitle);
    b.Check(chkFadeTitleIn, &Settings::FadeTitleIn);
    b.Check(chkFadeTitleOut, &Settings::FadeTitleOut);
    b.Number(valTitleFadeRateIn, &Settings::TitleFadeRateIn);
    b.Number(valTitleFadeRateOut, &Settings::TitleFadeRateOut);
    b.Check(chkHideTitleOnFade, &Settings::HideTitleOnFade);
    b.Check(chkAutoHideTitle, &Settings::AutoHideTitle);
    b.Number(valTitleDisplayTime, &Settings::TitleDisplayTime);
    // The colour buttons carry their own value, so Custom moves it between button and settings in
    // both directions.
    b.Custom([this](const Settings& s) { btnTitleFontCol->SetValue(s.TitleFontCol); },
             [this](Settings& s) { s.TitleFontCol = btnTitleFontCol->Value(); });
    b.Custom([this](const Settings& s) { btnTitlePanelCol->SetValue(s.TitlePanelCol); },
             [this](Settings& s) { s.TitlePanelCol = btnTitlePanelCol->Value(); });
    b.Custom([this](const Settings& s) { btnScoreFontCol->SetValue(s.ScoreFontCol); },
             [this](Settings& s) { s.ScoreFontCol = btnScoreFontCol->Value(); });
    b.Custom([this](const Settings& s) { btnScorePanelCol->SetValue(s.ScorePanelCol); },
             [this](Settings& s) { s.ScorePanelCol = btnScorePanelCol->Value(); });
    // The nine font fields go through fonts_ rather than widgets. Fill copies them in, ChooseFont
    // edits fonts_, and Collect copies them back, so a chosen font reaches a Settings value only
    // when the page is collected.
    b.Custom(
        [this](const Settings& s) {
            fonts_.TitleFontName = s.TitleFontName;
            fonts_.TitleFontStyle = s.TitleFontStyle;
            fonts_.TitleFontSize = s.TitleFontSize;
            fonts_.ScoreFontName = s.ScoreFontName;
            fonts_.ScoreFontStyle = s.ScoreFontStyle;
            fonts_.ScoreFontSize = s.ScoreFontSize;
            fonts_.WebExportFontName = s.WebExportFontName;
            fonts_.WebExportFontStyle = s.WebExportFontStyle;
            fonts_.WebExportFontSize = s.WebExportFontSize;
        },
        [this](Settings& s) {
            s.TitleFontName = fonts_.TitleFontName;
            s.TitleFontStyle = fonts_.TitleFontStyle;
            s.TitleFontSize = fonts_.TitleFontSize;
            s.ScoreFontName = fonts_.ScoreFontName;
            s.ScoreFontStyle = fonts_.ScoreFontStyle;
            s.ScoreFontSize = fonts_.ScoreFontSize;
            s.WebExportFontName = fonts_.WebExportFontName;
            s.WebExportFontStyle = fonts_.WebExportFontStyle;
            s.WebExportFontSize = fonts_.WebExportFontSize;
        });
    b.Check(chkResizeLargeImages, &Settings::ResizeLargeImages);
    b.Check(chkResizeSmallImages, &Settings::ResizeSmallImages);
    b.Check(chkHideTaskbar, &Settings::HideTaskbar);
    b.Check(chkShowThumbsWhileDraw, &Settings::ShowThumbsWhileDraw);
    b.Custom([this](const Settings& s) { btnThumbInactiveCol->SetValue(s.ThumbInactiveCol); },
             [this](Settings& s) { s.ThumbInactiveCol = btnThumbInactiveCol->Value(); });
    b.Custom([this](const Settings& s) { btnThumbActiveCol->SetValue(s.ThumbActiveCol); },
             [this](Settings& s) { s.ThumbActiveCol = btnThumbActiveCol->Value(); });
    b.Number(valThumbsPerRow, &Settings::ThumbsPerRow);
    b.Number(valWinnerThumbsPerRow, &Settings::WinnerThumbsPerRow);
    b.Check(chkThumbsPerRowRemember, &Settings::ThumbsPerRowRemember);
    b.Check(chkRequestStandInJudgeName, &Settings::RequestStandInJudgeName);
    b.Check(chkAddJudgesScores, &Settings::AddJudgesScores);
    b.Check(chkRoundUpwards, &Settings::RoundUpwards);
    b.Check(chkDropLowestScore, &Settings::DropLowestScore);
    b.Check(chkMayEnterHalfMarks, &Settings::MayEnterHalfMarks);
    b.Check(chkMayOverrideScore, &Settings::MayOverrideScore);
    b.Number(valOverrideDown, &Settings::OverrideDown);
    b.Number(valOverrideUp, &Settings::OverrideUp);
    b.Number(valPhoneScoringPort, &Settings::PhoneScoringPort);
    b.Check(chkDisplayGroupBanner, &Settings::DisplayGroupBanner);
    b.Check(chkShowCategoryDescriptionOnBanner, &Settings::ShowCategoryDescriptionOnBanner);
    b.Text(edtPauseBreakText, &Settings::PauseBreakText, true);
    b.Number(valSlideShowFadeTime, &Settings::SlideShowFadeTime);
    b.Number(valSlideShowStaticTime, &Settings::SlideShowStaticTime);
    b.Check(chkDisplaySlideshowTitle, &Settings::DisplaySlideshowTitle);
    b.Check(chkDisplaySlideshowAward, &Settings::DisplaySlideshowAward);
    // TurnDay 0 and 1 pick the first and last day; any other value shows Day of Month, which is
    // saved as 2. A stored 5, for example, shows as Day of Month and is saved back as 2.
    b.Custom(
        [this](const Settings& s) {
            (s.TurnDay == 0 ? radFirstDay : s.TurnDay == 1 ? radLastDay : radDayOfMonth)->setChecked(true);
        },
        [this](Settings& s) { s.TurnDay = radFirstDay->isChecked()  ? 0
                                          : radLastDay->isChecked() ? 1
                                                                    : 2; });
    b.Number(valTurnDaySpecific, &Settings::TurnDaySpecific);
    b.Check(chkDoubleBuffer, &Settings::DoubleBuffer);
    b.Check(chkPanelsFullRepaint, &Settings::PanelsFullRepaint);
    // The month combo starts at index 0 for January, while months count from 1. The third argument
    // here is 1, and it is absent for the text-position list.
    b.Choice(cmbYearlyStartMonth, &Settings::YearlyStartMonth, 1);
    b.Check(chkReactMainFormKeyStrokes, &Settings::ReactMainFormKeyStrokes);
    b.Check(chkAutoCheckForUpdates, &Settings::AutoCheckForUpdates);
    b.Text(edtClubName, &Settings::ClubName, true);
    b.Custom([this](const Settings& s) { pthClubLogo->SetPath(s.ClubLogoFilename); },
             [this](Settings& s) { s.ClubLogoFilename = pthClubLogo->Path(); });
    b.Check(chkCheckEntriesAtStartup, &Settings::CheckEntriesAtStartup);
    // The box and field are captured by value, so each pair of lambdas keeps its own table after
    // the loop moves on.
    for (TableId id : kAllTables) {
        SettingsPathBox* box = pthTable[int(id)];
        QString Settings::*field = PathField(id);
        b.Custom([box, field](const Settings& s) { box->SetPath(s.*field); },
                 [box, field](Settings& s) { s.*field = box->Path(); });
    }
    b.Check(chkWebExportUseOrigFilename, &Settings::WebExportUseOrigFilename);
    b.Number(valWebExportMaxWidth, &Settings::WebExportMaxWidth);
    b.Number(valWebExportMaxHeight, &Settings::WebExportMaxHeight);
    b.Check(chkWebExportRemoveEXIF, &Settings::WebExportRemoveEXIF);
    b.Check(chkWebExportReduceOnly, &Settings::WebExportReduceOnly);
    b.Custom([this](const Settings& s) { pthWatermark->SetPath(s.WatermarkFilename); },
             [this](Settings& s) { s.WatermarkFilename = pthWatermark->Path(); });
    b.Check(chkWatermarkTransparent, &Settings::WatermarkTransparent);
    b.Number(valWatermarkAlphaBlend, &Settings::WatermarkAlphaBlend);
    b.Number(valWaterMarkSize, &Settings::WaterMarkSize);
    b.Check(chkWebExportIncludeTitle, &Settings::WebExportIncludeTitle);
    b.Check(chkWebExportIncludePhotographer, &Settings::WebExportIncludePhotographer);
    // A line count of 1 checks the one-line button; any other count checks two lines and is saved
    // as 2.
    b.Custom(
        [this](const Settings& s) {
            (s.WebExportLineCount == 1 ? radWebExportOneLine : radWebExportTwoLines)->setChecked(true);
        },
        [this](Settings& s) { s.WebExportLineCount = radWebExportOneLine->isChecked() ? 1 : 2; });
    // The separator goes through the Settings accessor pair rather than a field pointer.
    b.Custom([this](const Settings& s) { edtWebExportSeparator->setText(s.WebExportSeparator()); },
             [this](Settings& s) { s.SetWebExportSeparator(edtWebExportSeparator->text()); });
    b.Choice(cmbWebExportTextPos, &Settings::WebExportTextPos);
    b.Number(valWebExportTextOffset, &Settings::WebExportTextOffset);
    b.Custom([this](const Settings& s) { btnWebExportFontCol->SetValue(s.WebExportFontCol); },
             [this](Settings& s) { s.WebExportFontCol = btnWebExportFontCol->Value(); });
    b.Custom([this](const Settings& s) { btnWebExportBackgroundCol->SetValue(s.WebExportBackgroundCol); },
             [this](Settings& s) { s.WebExportBackgroundCol = btnWebExportBackgroundCol->Value(); });

    // ---- The title box slides or fades: ticking one kind clears the other.
    connect(chkSlideTitle, &QCheckBox::clicked, this, [this](bool on) {
        // clicked fires only on user clicks, not on setChecked. This exclusion is therefore not
        // applied when Fill loads settings that have slide and fade both on.
        if (on) {
            chkFadeTitleIn->setChecked(false);
            chkFadeTitleOut->setChecked(false);
        }
        UpdateEnabled();
    });
    // Ticking either fade clears the slide box; unticking a fade leaves the other boxes as they
    // are.
    for (QCheckBox* fade : {chkFadeTitleIn, chkFadeTitleOut})
        connect(fade, &QCheckBox::clicked, this, [this](bool on) {
            if (on)
                chkSlideTitle->setChecked(false);
            UpdateEnabled();
        });
    // toggled fires for programmatic changes too, including those made by Fill, by the slide/fade
    // handlers and by radio-button exclusivity, so the dependent controls follow every change.
    for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{
             chkSlideTitle, chkFadeTitleIn, chkFadeTitleOut, chkAutoHideTitle, chkDisplayGroupBanner,
             chkAddJudgesScores, chkMayOverrideScore, radFirstDay, radLastDay, radDayOfMonth,
             chkWebExportIncludeTitle, chkWebExportIncludePhotographer, radWebExportOneLine,
             radWebExportTwoLines})
        connect(box, &QAbstractButton::toggled, this, &AppSettingsPage::UpdateEnabled);

    // Each font button opens the dialog for its own slot in fonts_.
    connect(btnTitleFont, &QPushButton::clicked, this, [this] { ChooseFont(SettingsFont::Title); });
    connect(btnScoreFont, &QPushButton::clicked, this, [this] { ChooseFont(SettingsFont::Score); });
    connect(btnWebExportFont, &QPushButton::clicked, this, [this] { ChooseFont(SettingsFont::WebExport); });
    // Only the title and score colours have samples; the web export colours have no sample to
    // redraw.
    for (SettingsColourButton* colour :
         {btnTitleFontCol, btnTitlePanelCol, btnScoreFontCol, btnScorePanelCol})
        connect(colour, &SettingsColourButton::ValueChanged, this, &AppSettingsPage::ShowSamples);

    connect(btnSaveSettings, &QPushButton::clicked, this, &AppSettingsPage::btnSaveSettingsClick);
    connect(btnImportSettings, &QPushButton::clicked, this, &AppSettingsPage::btnImportSettingsClick);
    connect(btnAwards, &QPushButton::clicked, this, &AppSettingsPage::btnAwardsClick);
}

// Loads the page from ctx_.settings. Picture errors are only logged, not shown to the user.
void AppSettingsPage::FillFromSettings() {
    bindings_.Fill(ctx_.settings);
    // This also redraws the title and score samples, through ShowSamples.
    ShowFontDescriptions();
    // Called explicitly, because a fill that leaves a box's state unchanged emits no toggled.
    UpdateEnabled();
    QString error;
    if (!ShowPicture(imgClubLogo, ctx_.settings.ClubLogoFilename, &error))
        ctx_.LogError(QStringLiteral("LoadClubLogo - Error: ") + error);
    // The watermark goes into the shared ctx_.state.watermark, not into a copy held by the page.
    if (!LoadWatermark(ctx_.settings.WatermarkFilename, ctx_.state.watermark, &error))
        ctx_.LogError(QStringLiteral("LoadWatermark - Error: ") + error);
    ShowWatermark();
}

void AppSettingsPage::ShowWatermark() {
    // The label is cleared first, so a null watermark leaves the box empty.
    imgWatermark->clear();
    const QImage& mark = ctx_.state.watermark;
    // The image is scaled into the label's size less 4 pixels each way, keeping its aspect ratio:
    // 80×60 gives at most 76×56.
    if (!mark.isNull())
        imgWatermark->setPixmap(QPixmap::fromImage(
            mark.scaled(imgWatermark->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

Settings AppSettingsPage::PageValues() const {
    // Starts from the current settings, so fields without a binding keep their values;
    // ctx_.settings itself is not changed.
    Settings page = ctx_.settings;
    bindings_.Collect(page);
    return page;
}

void AppSettingsPage::UpdateEnabled() {
    // The fade-in rate serves both sliding and fading in, and the fade-out rate serves both
    // sliding and fading out.
    valTitleFadeRateIn->setEnabled(chkSlideTitle->isChecked() || chkFadeTitleIn->isChecked());
    valTitleFadeRateOut->setEnabled(chkSlideTitle->isChecked() || chkFadeTitleOut->isChecked());
    valTitleDisplayTime->setEnabled(chkAutoHideTitle->isChecked());
    chkShowCategoryDescriptionOnBanner->setEnabled(chkDisplayGroupBanner->isChecked());
    chkDropLowestScore->setEnabled(chkAddJudgesScores->isChecked());
    valOverrideDown->setEnabled(chkMayOverrideScore->isChecked());
    valOverrideUp->setEnabled(chkMayOverrideScore->isChecked());
    valTurnDaySpecific->setEnabled(radDayOfMonth->isChecked());

    const bool title = chkWebExportIncludeTitle->isChecked();
    const bool photographer = chkWebExportIncludePhotographer->isChecked();
    const bool caption = title || photographer;
    // Choosing one or two lines applies only when both parts are in the caption. The separator
    // needs a caption and the one-line button checked, even while those buttons are disabled. With
    // title only and One Line checked, the buttons are disabled but the separator is enabled.
    radWebExportOneLine->setEnabled(title && photographer);
    radWebExportTwoLines->setEnabled(title && photographer);
    edtWebExportSeparator->setEnabled(caption && radWebExportOneLine->isChecked());
    // Alignment, offset, font and colours apply only when the caption has at least one part.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmbWebExportTextPos, valWebExportTextOffset, btnWebExportFont,
                                         btnWebExportFontCol, btnWebExportBackgroundCol})
        w->setEnabled(caption);
}

void AppSettingsPage::ShowFontDescriptions() {
    auto show = [this](SettingsFont font, QLabel* name, QLabel* style, QLabel* size) {
        // lines.value returns an empty string past the end, so a list shorter than three blanks
        // the remaining labels.
        const QStringList lines = FontPageLines(fonts_, font);
        name->setText(lines.value(0));
        style->setText(lines.value(1));
        size->setText(lines.value(2));
    };
    show(SettingsFont::Title, lblTitleFontName, lblTitleFontStyle, lblTitleFontSize);
    show(SettingsFont::Score, lblScoreFontName, lblScoreFontStyle, lblScoreFontSize);
    show(SettingsFont::WebExport, lblWebExportFontName, lblWebExportFontStyle, lblWebExportFontSize);
    ShowSamples();
}

void AppSettingsPage::ShowSamples() {
    auto paint = [](QLabel* sample, const QFont& font, int fontCol, int panelCol, const QString& text) {
        QFont shown = font;
        // A sample the size of the projected box would not fit the page.
        shown.setPointSize(qMin(font.pointSize(), 16));
        // A 36-point title font shows at 16 points, while a 12-point font stays at 12.
        sample->setFont(shown);
        QPalette palette = sample->palette();
        // Colours are stored as ints and turned into QColor by ColourFromSetting. Window paints
        // the background because the sample fills it automatically.
        palette.setColor(QPalette::Window, ColourFromSetting(panelCol));
        palette.setColor(QPalette::WindowText, ColourFromSetting(fontCol));
        sample->setPalette(palette);
        sample->setText(text);
    };
    // The samples use fonts_ and the buttons' current values, so they show choices that are not
    // yet saved.
    paint(pnlTitleSample, FontFromSetting(fonts_.TitleFontName, fonts_.TitleFontStyle, fonts_.TitleFontSize),
          btnTitleFontCol->Value(), btnTitlePanelCol->Value(), QStringLiteral("My Best Photo"));
    paint(pnlScoreSample, FontFromSetting(fonts_.ScoreFontName, fonts_.ScoreFontStyle, fonts_.ScoreFontSize),
          btnScoreFontCol->Value(), btnScorePanelCol->Value(), QStringLiteral("Score: 24"));
}

void AppSettingsPage::ChooseFont(SettingsFont font) {
    // The labels and samples are redrawn only when ChooseSettingsFont returns true.
    if (ChooseSettingsFont(this, fonts_, font))
        ShowFontDescriptions();
}

bool AppSettingsPage::ShowPicture(QLabel* box, const QString& file, QString* error) const {
    // The box is cleared first, so an empty file or a failed load leaves no old picture behind.
    box->clear();
    // No file counts as success with an empty box. `error` is written only on a read failure, so
    // it must be non-null whenever `file` is not empty.
    if (file.isEmpty())
        return true;
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) {
        *error = reader.errorString();
        return false;
    }
    // The picture is scaled the same way as the watermark: into the label less 4 pixels each way,
    // keeping its aspect ratio.
    box->setPixmap(QPixmap::fromImage(
        image.scaled(box->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

void AppSettingsPage::BrowseTable(TableId id) {
    SettingsPathBox* box = pthTable[int(id)];
    FileChoice choice;
    choice.title =
        QStringLiteral("Browse to database file for the ") + TableName(id) + QStringLiteral(" database");
    choice.filter = QStringLiteral("Database Files|*.cds|All files|*.*");
    choice.defaultExt = QStringLiteral("cds");
    // With no path yet, the dialog opens in the work folder with the table's default file name;
    // otherwise it opens in the current file's folder with that file's name.
    choice.initialFolder = box->Path().isEmpty() ? ctx_.workFolder : FolderOf(box->Path());
    choice.defaultName = box->Path().isEmpty() ? TableFileName(id) : QFileInfo(box->Path()).fileName();
    const QString chosen = ctx_.ui.ChooseOpenFile(choice);
    // An empty choice leaves the path unchanged.
    if (chosen.isEmpty())
        return;
    box->SetPath(chosen);
    // The salon results always live beside the salons.
    if (id == TableId::Salons)
        pthTable[int(TableId::SalonMembers)]->SetPath(FolderOf(chosen) +
                                                      TableFileName(TableId::SalonMembers));
}

void AppSettingsPage::btnBrowseWatermarkClick() {
    FileChoice choice;
    choice.title = QStringLiteral("Select Watermark Image");
    choice.filter = kWatermarkFilter;
    choice.initialFolder = ctx_.workFolder;
    const QString chosen = ctx_.ui.ChooseOpenFile(choice);
    if (chosen.isEmpty())
        return;
    // The box is what the web export blends in, from now on.
    QString error;
    // The image is loaded before the path is stored. On failure the path box keeps its old file,
    // while ShowWatermark still shows whatever the load left in the shared image.
    const bool loaded = LoadWatermark(chosen, ctx_.state.watermark, &error);
    ShowWatermark();
    if (!loaded) {
        ctx_.ui.ShowError(QStringLiteral("Unable to load file - Error: ") + error);
        ctx_.LogError(QStringLiteral("btnBrowseWatermarkClick - Unable to load file - Error: ") + error);
        return;
    }
    pthWatermark->SetPath(chosen);
}

void AppSettingsPage::btnBrowseLogoClick() {
    FileChoice choice;
    choice.title = QStringLiteral("Select Club Logo");
    choice.filter = kPictureFilter;
    choice.initialFolder = ctx_.workFolder;
    const QString chosen = ctx_.ui.ChooseOpenFile(choice);
    if (chosen.isEmpty())
        return;
    QString error;
    // Only the preview loads here; the logo path reaches the settings when the page is collected.
    // On failure the preview stays empty and the path keeps its old value.
    if (!ShowPicture(imgClubLogo, chosen, &error)) {
        ctx_.ui.ShowError(QStringLiteral("Unable to load file - Error: ") + error);
        ctx_.LogError(QStringLiteral("btnBrowseLogoClick - Unable to load file - Error: ") + error);
        return;
    }
    pthClubLogo->SetPath(chosen);
}

void AppSettingsPage::btnSaveSettingsClick() {
    // The settings to save are built from the page, together with the context's flag for whether
    // additional images are shown. A failed save returns without touching the page.
    if (!SaveApplicationSettings(ctx_, PageValues(), ctx_.state.entryFilter.additionalImagesShown))
        return;
    // The salon-members path follows the salons folder on save; show what was kept.
    pthTable[int(TableId::SalonMembers)]->SetPath(ctx_.settings.DBSalonMembersPath);
    // The pause text and club name are read back, so the boxes show the values that were stored.
    edtPauseBreakText->setText(ctx_.settings.PauseBreakText);
    edtClubName->setText(ctx_.settings.ClubName);
    ctx_.ui.SetStatus(QStringLiteral("Settings saved"));
}

void AppSettingsPage::btnImportSettingsClick() {
    // A result of zero or less means nothing was imported, and the page keeps what it shows.
    if (ImportSettings(ctx_) <= 0)
        return;
    FillFromSettings();
    // Emitted after the refill, so receivers see a page that already shows the imported values.
    Q_EMIT SettingsImported();
}

void AppSettingsPage::btnAwardsClick() {
    // The awards dialog works through an IniFile on the settings file path; the file object lives
    // only while the modal dialog runs.
    IniFile ini(SettingsFilePath(ctx_));
    TfrmAwards dialog(ctx_.awards, ctx_.ui, ini, ctx_.settings.MaxScore, &ctx_.log, this);
    dialog.exec();
}

void AppSettingsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Font descriptions and samples are redrawn each time the page is shown.
    ShowFontDescriptions();
    // The hotkey group comes first on this page.
    if (chkAlwaysOnTopHK->isEnabled())
        chkAlwaysOnTopHK->setFocus();
    else
        chkTitlesWhenViewing->setFocus();
}
