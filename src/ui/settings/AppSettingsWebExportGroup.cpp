/*
 * Builds the web export group of the application settings page in three side-by-side columns:
 * picture size and naming, the watermark, and the caption text and font. BuildWebExportGroup
 * creates and lays out the widgets. BindWebExportGroup, which needs those widgets to exist, pairs
 * each one with a Settings field, and uses fill and collect lambdas where a value has no
 * one-to-one widget. Picking a watermark file loads the image straight into the shared application
 * state and previews it in a small label. The chosen path reaches Settings only when the bindings
 * collect it.
 */
#include "ui/settings/AppSettingsPage.h"
#include "ui/settings/SettingsPageParts.h"

#include "core/AppContext.h"
#include "webexport/Watermark.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace SettingsPageParts;

// The "Web Export" group: the pictures' size and file names, the watermark and the caption.
QGroupBox* AppSettingsPage::BuildWebExportGroup() {
    auto* grp = new QGroupBox(QStringLiteral("Web Export"));
    auto* grid = new QGridLayout(grp);
    // Rows are packed 2 pixels apart so that the three stacked columns stay short.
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

    // The path box raises BrowseClicked, which is handled by btnBrowseWatermarkClick further down.
    pthWatermark = new SettingsPathBox(true);
    pthWatermark->setObjectName(QStringLiteral("pthWatermark"));
    imgWatermark = new QLabel;
    imgWatermark->setObjectName(QStringLiteral("imgWatermark"));
    // The label has a fixed size of 80 by 60, so ShowWatermark always scales the image to a known
    // area.
    imgWatermark->setFixedSize(80, 60);
    imgWatermark->setFrameShape(QFrame::StyledPanel);
    imgWatermark->setAlignment(Qt::AlignCenter);
    chkWatermarkTransparent = Check("chkWatermarkTransparent", QStringLiteral("Enable Transparency"));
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
    // The options column takes the spare width, so the preview label keeps its fixed size at the
    // right.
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
    // The group is parented to the page, so it lives as long as the buttons. A QButtonGroup is
    // exclusive by default, so only one of the two line counts can be checked.
    auto* lineGroup = new QButtonGroup(this);
    lineGroup->addButton(radWebExportOneLine);
    lineGroup->addButton(radWebExportTwoLines);
    edtWebExportSeparator = new QLineEdit;
    edtWebExportSeparator->setObjectName(QStringLiteral("edtWebExportSeparator"));
    edtWebExportSeparator->setMaximumWidth(60);
    cmbWebExportTextPos = new QComboBox;
    cmbWebExportTextPos->setObjectName(QStringLiteral("cmbWebExportTextPos"));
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

    // Size, watermark and caption go in columns 0, 1 and 2 of one row. Only the last two stretch,
    // so the size column keeps its natural width.
    grid->addLayout(size, 0, 0);
    grid->addLayout(mark, 0, 1);
    grid->addLayout(caption, 0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return grp;
}

void AppSettingsPage::BindWebExportGroup() {
    auto& b = bindings_;
    b.Check(chkWebExportUseOrigFilename, &Settings::WebExportUseOrigFilename);
    b.Number(valWebExportMaxWidth, &Settings::WebExportMaxWidth);
    b.Number(valWebExportMaxHeight, &Settings::WebExportMaxHeight);
    b.Check(chkWebExportRemoveEXIF, &Settings::WebExportRemoveEXIF);
    b.Check(chkWebExportReduceOnly, &Settings::WebExportReduceOnly);
    // In each Custom pair, the first lambda puts the stored value into its widget and the second
    // writes the widget's value back into Settings.
    b.Custom([this](const Settings& s) { pthWatermark->SetPath(s.WatermarkFilename); },
             [this](Settings& s) { s.WatermarkFilename = pthWatermark->Path(); });
    b.Check(chkWatermarkTransparent, &Settings::WatermarkTransparent);
    b.Number(valWatermarkAlphaBlend, &Settings::WatermarkAlphaBlend);
    b.Number(valWaterMarkSize, &Settings::WaterMarkSize);
    b.Check(chkWebExportIncludeTitle, &Settings::WebExportIncludeTitle);
    b.Check(chkWebExportIncludePhotographer, &Settings::WebExportIncludePhotographer);
    b.Custom(
        [this](const Settings& s) {
            (s.WebExportLineCount == 1 ? radWebExportOneLine : radWebExportTwoLines)->setChecked(true);
        },
        [this](Settings& s) { s.WebExportLineCount = radWebExportOneLine->isChecked() ? 1 : 2; });
    b.Custom([this](const Settings& s) { edtWebExportSeparator->setText(s.WebExportSeparator()); },
             [this](Settings& s) { s.SetWebExportSeparator(edtWebExportSeparator->text()); });
    b.Choice(cmbWebExportTextPos, &Settings::WebExportTextPos);
    b.Number(valWebExportTextOffset, &Settings::WebExportTextOffset);
    b.Custom([this](const Settings& s) { btnWebExportFontCol->SetValue(s.WebExportFontCol); },
             [this](Settings& s) { s.WebExportFontCol = btnWebExportFontCol->Value(); });
    b.Custom([this](const Settings& s) { btnWebExportBackgroundCol->SetValue(s.WebExportBackgroundCol); },
             [this](Settings& s) { s.WebExportBackgroundCol = btnWebExportBackgroundCol->Value(); });
    // The explicit initializer_list type lets check boxes and radio buttons share one list,
    // because a braced list of different pointer types cannot deduce a single element type. Each
    // toggle calls UpdateEnabled, so the controls that depend on these buttons follow at once.
    for (QAbstractButton* box :
         std::initializer_list<QAbstractButton*>{chkWebExportIncludeTitle, chkWebExportIncludePhotographer,
                                                 radWebExportOneLine, radWebExportTwoLines})
        connect(box, &QAbstractButton::toggled, this, &AppSettingsPage::UpdateEnabled);
    // The lambda tells ChooseFont that the font dialog is for the web export setting.
    connect(btnWebExportFont, &QPushButton::clicked, this, [this] { ChooseFont(SettingsFont::WebExport); });
}

void AppSettingsPage::ShowWatermark() {
    // Clearing first means an empty watermark leaves a blank label instead of the previous
    // picture.
    imgWatermark->clear();
    const QImage& mark = ctx_.state.watermark;
    if (!mark.isNull())
        imgWatermark->setPixmap(QPixmap::fromImage(
            mark.scaled(imgWatermark->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Lets the user pick an image file, then loads it as the live watermark at once.
void AppSettingsPage::btnBrowseWatermarkClick() {
    FileChoice choice;
    choice.title = QStringLiteral("Select Watermark Image");
    choice.filter = kWatermarkFilter;
    choice.initialFolder = ctx_.workFolder;
    const QString chosen = ctx_.ui.ChooseOpenFile(choice);
    // An empty result means the dialog was cancelled, and nothing changes.
    if (chosen.isEmpty())
        return;
    // The box is what the web export blends in, from now on.
    QString error;
    // LoadWatermark writes into the shared state's watermark and reports failure text through
    // error. The preview is redrawn either way, so it shows whatever that state now holds.
    const bool loaded = LoadWatermark(chosen, ctx_.state.watermark, &error);
    ShowWatermark();
    // On failure the path box keeps its earlier path, so a later collect does not store the
    // unreadable file name.
    if (!loaded) {
        ctx_.ui.ShowError(QStringLiteral("Unable to load file - Error: ") + error);
        ctx_.LogError(QStringLiteral("btnBrowseWatermarkClick - Unable to load file - Error: ") + error);
        return;
    }
    // Only a successfully loaded file's path reaches the box, and it reaches Settings when the
    // bindings collect.
    pthWatermark->SetPath(chosen);
}
