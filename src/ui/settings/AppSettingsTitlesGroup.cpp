/*
 * Builds the Titles group and binds its settings: when a title appears, what the award box
 * includes, how the box opens and closes, and the title and score fonts with their colours and
 * live samples. The fontBlock lambda lays out the same block for the title and the score, writing
 * the new widgets into the page's member pointers through reference parameters. Bind adds the
 * rules that keep sliding and fading apart, re-runs UpdateEnabled on the boxes that gate the spin
 * boxes, and repaints the samples whenever a colour changes.
 */
#include "ui/settings/AppSettingsPage.h"
#include "ui/settings/SettingsPageParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace SettingsPageParts;

// The "Titles" group: when titles show, what the award box includes, how the title box opens and closes,
// and the title and score fonts with their colours and samples.
QGroupBox* AppSettingsPage::BuildTitlesGroup() {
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
    // chkTitleWhenFlagChanged is last here, which is where the page's tab chain jumps to
    // chkAwardIncludeScore.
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
    // Both rates take 0 to 99. UpdateEnabled enables each rate only when Slide or the matching
    // fade is ticked.
    valTitleFadeRateIn = Number("valTitleFadeRateIn", 0, 99);
    valTitleFadeRateOut = Number("valTitleFadeRateOut", 0, 99);
    chkAutoHideTitle = Check("chkAutoHideTitle", QStringLiteral("Auto-hide Title after (ms):"));
    // The display time starts at 1 and is enabled only while Auto-hide is ticked.
    valTitleDisplayTime = Number("valTitleDisplayTime", 1, 9999);
    ti->addLayout(Row({chkSlideTitle, chkFadeTitleIn, chkFadeTitleOut}));
    ti->addLayout(Row({Caption(QStringLiteral("Open / fade-in rate:")), valTitleFadeRateIn,
                       Caption(QStringLiteral("Close / fade-out rate:")), valTitleFadeRateOut}));
    // Auto-hide's box and its spin box share a row, so the caption reads as the spin box's label.
    ti->addLayout(Row({chkAutoHideTitle, valTitleDisplayTime, chkHideTitleOnFade}));

    // The title and score fonts, each with its colours and a sample of how the box will look.
    auto fontBlock = [ti](QLabel*& name, QLabel*& style, QLabel*& size, const char* names[3],
                          QPushButton*& font, const char* fontName, SettingsColourButton*& fontCol,
                          const char* fontColName, SettingsColourButton*& panelCol, const char* panelColName,
                          QLabel*& sample, const char* sampleName, const QString& what) {
        // The parameters are references to the member pointers, so these assignments set the
        // page's own fields. ti is captured by value as the layout pointer.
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
        sample = new QLabel;
        sample->setObjectName(QLatin1String(sampleName));
        sample->setAlignment(Qt::AlignCenter);
        // Auto-fill is needed for the palette's Window colour, set in ShowSamples, to paint behind
        // the text.
        sample->setAutoFillBackground(true);
        sample->setFrameShape(QFrame::Box);
        // The 40-pixel floor keeps a small sample visible, and ShowSamples caps the shown font at
        // 16 points.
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
        // Stretch 1 gives the spare width to the three description lines and leaves the buttons at
        // their natural size.
        row->addLayout(lines, 1);
        row->addLayout(buttons);
        ti->addLayout(row);
        // The sample goes under the row, across the group's full width.
        ti->addWidget(sample);
    };
    const char* titleNames[3] = {"lblTitleFontName", "lblTitleFontStyle", "lblTitleFontSize"};
    // The title block is laid out first, so it sits above the score block.
    fontBlock(lblTitleFontName, lblTitleFontStyle, lblTitleFontSize, titleNames, btnTitleFont, "btnTitleFont",
              btnTitleFontCol, "btnTitleFontCol", btnTitlePanelCol, "btnTitlePanelCol", pnlTitleSample,
              "pnlTitleSample", QStringLiteral("Title"));
    const char* scoreNames[3] = {"lblScoreFontName", "lblScoreFontStyle", "lblScoreFontSize"};
    fontBlock(lblScoreFontName, lblScoreFontStyle, lblScoreFontSize, scoreNames, btnScoreFont, "btnScoreFont",
              btnScoreFontCol, "btnScoreFontCol", btnScorePanelCol, "btnScorePanelCol", pnlScoreSample,
              "pnlScoreSample", QStringLiteral("Score"));
    return grpTitles;
}

void AppSettingsPage::BindTitlesGroup() {
    auto& b = bindings_;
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
    // Colour buttons are bound through Custom pairs because they expose Value and SetValue rather
    // than a check or a number.
    b.Custom([this](const Settings& s) { btnTitleFontCol->SetValue(s.TitleFontCol); },
             [this](Settings& s) { s.TitleFontCol = btnTitleFontCol->Value(); });
    b.Custom([this](const Settings& s) { btnTitlePanelCol->SetValue(s.TitlePanelCol); },
             [this](Settings& s) { s.TitlePanelCol = btnTitlePanelCol->Value(); });
    b.Custom([this](const Settings& s) { btnScoreFontCol->SetValue(s.ScoreFontCol); },
             [this](Settings& s) { s.ScoreFontCol = btnScoreFontCol->Value(); });
    b.Custom([this](const Settings& s) { btnScorePanelCol->SetValue(s.ScorePanelCol); },
             [this](Settings& s) { s.ScorePanelCol = btnScorePanelCol->Value(); });

    // ---- The title box slides or fades: ticking one kind clears the other.
    connect(chkSlideTitle, &QCheckBox::clicked, this, [this](bool on) {
        // clicked fires only on user action, not on setChecked, so filling both slide and fade
        // from the settings clears neither. The setChecked(false) calls here emit toggled but not
        // clicked, so the two rules cannot trigger each other.
        if (on) {
            chkFadeTitleIn->setChecked(false);
            chkFadeTitleOut->setChecked(false);
        }
        // For example, with Fade in ticked, clicking Slide clears both fades, and both rate spin
        // boxes stay enabled because Slide is now on.
        UpdateEnabled();
    });
    for (QCheckBox* fade : {chkFadeTitleIn, chkFadeTitleOut})
        connect(fade, &QCheckBox::clicked, this, [this](bool on) {
            // Ticking either fade clears Slide and leaves the other fade as it was. For example,
            // with Slide on, clicking Fade out leaves Fade in off, so the fade-in rate is
            // disabled.
            if (on)
                chkSlideTitle->setChecked(false);
            UpdateEnabled();
        });
    // toggled also fires for changes made by code, such as Fill or the clears above, so the
    // enabled states follow those changes too.
    for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{chkSlideTitle, chkFadeTitleIn,
                                                                        chkFadeTitleOut, chkAutoHideTitle})
        connect(box, &QAbstractButton::toggled, this, &AppSettingsPage::UpdateEnabled);

    // Each button says which font to choose, and the dialog edits fonts_, not ctx_.settings.
    connect(btnTitleFont, &QPushButton::clicked, this, [this] { ChooseFont(SettingsFont::Title); });
    connect(btnScoreFont, &QPushButton::clicked, this, [this] { ChooseFont(SettingsFont::Score); });
    // A colour change repaints only the samples and leaves the font description lines as they are.
    for (SettingsColourButton* colour :
         {btnTitleFontCol, btnTitlePanelCol, btnScoreFontCol, btnScorePanelCol})
        connect(colour, &SettingsColourButton::ValueChanged, this, &AppSettingsPage::ShowSamples);
}
