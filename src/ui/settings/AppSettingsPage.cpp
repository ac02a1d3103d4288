/*
 * Assembles the Application Settings page from its groups, keeps the controls in step with
 * ctx_.settings through bindings_, and saves or imports settings. The constructor builds every
 * group first. ConnectRules then registers each group's bindings and signal links, and
 * FillFromSettings loads the controls through those bindings. Fonts have no controls of their own:
 * a Custom binding copies them into fonts_, the font dialog edits fonts_, and Collect copies them
 * back, so PageValues also carries unsaved font choices. UpdateEnabled derives every enabled state
 * from the current checks and runs after each fill and on the relevant toggles.
 */
#include "ui/settings/AppSettingsPage.h"
#include "ui/settings/SettingsPageParts.h"

#include "core/AppContext.h"
#include "core/SettingsFile.h"
#include "core/SettingsImport.h"
#include "webexport/Watermark.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace SettingsPageParts;

AppSettingsPage::AppSettingsPage(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    auto* content = new QWidget;
    // Row 0 holds the two columns side by side, top-aligned so a shorter column does not spread
    // its groups. The web export group spans both columns in row 1.
    auto* grid = new QGridLayout(content);
    grid->addWidget(BuildLeftColumn(), 0, 0, Qt::AlignTop);
    grid->addWidget(BuildRightColumn(), 0, 1, Qt::AlignTop);
    grid->addWidget(BuildWebExportGroup(), 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    // Equal stretch gives each column half of the spare width.
    grid->setColumnStretch(1, 1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sbAppSettings"));
    // The content is resized to the viewport, so scrolling happens only when the groups need more
    // room than is visible.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);

    btnImportSettings = Button("btnImportSettings", QStringLiteral("Import Settings"));
    btnSaveSettings = Button("btnSaveSettings", QStringLiteral("Save Settings"));
    auto* buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(btnImportSettings);
    buttons->addWidget(btnSaveSettings);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(scroll, 1);
    page->addLayout(buttons);

    // The two columns are walked by Tab in the order the user reads them.
    setTabOrder(chkReactMainFormKeyStrokes, chkTitlesWhenViewing);
    setTabOrder(chkTitleWhenFlagChanged, chkAwardIncludeScore);

    // ConnectRules must run before FillFromSettings, because Fill writes only through the bindings
    // registered there.
    ConnectRules();
    FillFromSettings();
}

// Each group is built in its own file; the columns take them in the order they are read.
QWidget* AppSettingsPage::BuildLeftColumn() {
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    // A braced list evaluates its elements left to right, so the groups and their controls are
    // built in the listed order.
    for (QGroupBox* g : {BuildHotkeyGroup(), BuildViewerGroup(), BuildJudgingGroup(), BuildThumbnailsGroup(),
                         BuildSlideshowGroup()})
        v->addWidget(g);
    // The trailing stretch keeps the groups packed at the top when the other column is taller.
    v->addStretch(1);
    return column;
}

QWidget* AppSettingsPage::BuildRightColumn() {
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    for (QGroupBox* g : {BuildTitlesGroup(), BuildBannersGroup(), BuildDateGroup(), BuildClubGroup()})
        v->addWidget(g);
    v->addStretch(1);
    return column;
}

void AppSettingsPage::ConnectRules() {
    // Every key the page saves is bound by its group; the fonts chosen on the page are kept together.
    BindHotkeyGroup();
    BindViewerGroup();
    BindJudgingGroup();
    BindThumbnailsGroup();
    BindSlideshowGroup();
    BindTitlesGroup();
    BindBannersGroup();
    BindDateGroup();
    BindClubGroup();
    BindWebExportGroup();
    auto& b = bindings_;
    b.Custom(
        [this](const Settings& s) {
            // Only these nine font fields of fonts_ are copied in on fill and out on collect.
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

    connect(btnSaveSettings, &QPushButton::clicked, this, &AppSettingsPage::btnSaveSettingsClick);
    connect(btnImportSettings, &QPushButton::clicked, this, &AppSettingsPage::btnImportSettingsClick);
}

void AppSettingsPage::FillFromSettings() {
    bindings_.Fill(ctx_.settings);
    ShowFontDescriptions();
    // Called explicitly because a check whose value did not change emits no toggled signal, and
    // the enabled states would otherwise keep their old values.
    UpdateEnabled();
    QString error;
    // A failed picture load is only logged, and the page still fills. The same error string is
    // reused for the watermark.
    if (!ShowPicture(imgClubLogo, ctx_.settings.ClubLogoFilename, &error))
        ctx_.LogError(QStringLiteral("LoadClubLogo - Error: ") + error);
    if (!LoadWatermark(ctx_.settings.WatermarkFilename, ctx_.state.watermark, &error))
        ctx_.LogError(QStringLiteral("LoadWatermark - Error: ") + error);
    // Runs whether or not the watermark loaded.
    ShowWatermark();
}

Settings AppSettingsPage::PageValues() const {
    // Starting from a copy of the settings in memory keeps every key the page does not bind.
    // Collect then overwrites only the bound keys, and ctx_.settings itself is left unchanged.
    Settings page = ctx_.settings;
    bindings_.Collect(page);
    return page;
}

void AppSettingsPage::UpdateEnabled() {
    // A rate applies when the box slides or fades that way. For example, Slide on with both fades
    // off still enables both rates.
    valTitleFadeRateIn->setEnabled(chkSlideTitle->isChecked() || chkFadeTitleIn->isChecked());
    valTitleFadeRateOut->setEnabled(chkSlideTitle->isChecked() || chkFadeTitleOut->isChecked());
    valTitleDisplayTime->setEnabled(chkAutoHideTitle->isChecked());
    chkShowCategoryDescriptionOnBanner->setEnabled(chkDisplayGroupBanner->isChecked());
    chkDropLowestScore->setEnabled(chkAddJudgesScores->isChecked());
    valOverrideDown->setEnabled(chkMayOverrideScore->isChecked());
    valOverrideUp->setEnabled(chkMayOverrideScore->isChecked());
    valTurnDaySpecific->setEnabled(radDayOfMonth->isChecked());

    // With only the title ticked the caption has one item, so the one-line and two-line radios are
    // disabled, yet the separator stays enabled while One Line is still checked. With neither
    // ticked, every caption control is disabled.
    const bool title = chkWebExportIncludeTitle->isChecked();
    const bool photographer = chkWebExportIncludePhotographer->isChecked();
    const bool caption = title || photographer;
    radWebExportOneLine->setEnabled(title && photographer);
    radWebExportTwoLines->setEnabled(title && photographer);
    edtWebExportSeparator->setEnabled(caption && radWebExportOneLine->isChecked());
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmbWebExportTextPos, valWebExportTextOffset, btnWebExportFont,
                                         btnWebExportFontCol, btnWebExportBackgroundCol})
        w->setEnabled(caption);
}

void AppSettingsPage::ShowFontDescriptions() {
    auto show = [this](SettingsFont font, QLabel* name, QLabel* style, QLabel* size) {
        // QStringList::value returns an empty string past the end, so a shorter list blanks the
        // missing labels.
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
        // Fonts come from fonts_ and colours from the buttons' current values, so the samples show
        // unsaved choices. For example, a 36-point title font is drawn at 16 points, while a
        // 12-point font stays at 12.
        QFont shown = font;
        // A sample the size of the projected box would not fit the page.
        shown.setPointSize(qMin(font.pointSize(), 16));
        sample->setFont(shown);
        QPalette palette = sample->palette();
        // The Window colour paints only because the sample labels fill their own background, which
        // the Titles group turns on.
        palette.setColor(QPalette::Window, ColourFromSetting(panelCol));
        palette.setColor(QPalette::WindowText, ColourFromSetting(fontCol));
        sample->setPalette(palette);
        sample->setText(text);
    };
    paint(pnlTitleSample, FontFromSetting(fonts_.TitleFontName, fonts_.TitleFontStyle, fonts_.TitleFontSize),
          btnTitleFontCol->Value(), btnTitlePanelCol->Value(), QStringLiteral("My Best Photo"));
    paint(pnlScoreSample, FontFromSetting(fonts_.ScoreFontName, fonts_.ScoreFontStyle, fonts_.ScoreFontSize),
          btnScoreFontCol->Value(), btnScorePanelCol->Value(), QStringLiteral("Score: 24"));
}

void AppSettingsPage::ChooseFont(SettingsFont font) {
    // The labels and samples are refreshed only when ChooseSettingsFont returns true.
    if (ChooseSettingsFont(this, fonts_, font))
        ShowFontDescriptions();
}

void AppSettingsPage::btnSaveSettingsClick() {
    // On a failed save nothing on the page is refreshed and no status is shown.
    if (!SaveApplicationSettings(ctx_, PageValues(), ctx_.state.entryFilter.additionalImagesShown))
        return;
    // The salon-members path follows the salons folder on save; show what was kept.
    pthTable[int(TableId::SalonMembers)]->SetPath(ctx_.settings.DBSalonMembersPath);
    // These edits are set again from ctx_.settings, so they show whatever the save stored there.
    edtPauseBreakText->setText(ctx_.settings.PauseBreakText);
    edtClubName->setText(ctx_.settings.ClubName);
    ctx_.ui.SetStatus(QStringLiteral("Settings saved"));
}

void AppSettingsPage::btnImportSettingsClick() {
    // A result of zero or less leaves this page as it is and emits no SettingsImported.
    if (ImportSettings(ctx_) <= 0)
        return;
    FillFromSettings();
    // The signal is emitted after the refill, so listeners find this page already showing the
    // imported values.
    Q_EMIT SettingsImported();
}

void AppSettingsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The font lines and samples are rebuilt from fonts_ every time the page appears.
    ShowFontDescriptions();
    // The hotkey group comes first on this page.
    if (chkAlwaysOnTopHK->isEnabled())
        chkAlwaysOnTopHK->setFocus();
    else
        chkTitlesWhenViewing->setFocus();
}
