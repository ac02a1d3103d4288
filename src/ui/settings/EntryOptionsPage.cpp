/*
 * Builds and drives the entry options page: entry filename format, entry limits, and scores and
 * fees, with the save button outside the scroll area. bindings_ pairs each widget with a Settings
 * field, fills the widgets from the application settings and collects them into a copy. Both the
 * live preview and the save therefore work from unsaved page values. A sample filename is split
 * into its parts by that format as the user types, and editing the field separator rewrites the
 * format string through EditFieldSeparator. sepInForce_ holds the separator the format string was
 * last written for, and the separator edit, load-default, fill and save all update it.
 */
#include "ui/settings/EntryOptionsPage.h"
#include "db/FieldNames.h"

#include "admin/MemberEntryNames.h"
#include "core/AppContext.h"
#include "core/SettingsFile.h"
#include "intake/EntryFormatPreview.h"
#include "intake/EntryFormatSources.h"
#include "intake/FieldSeparatorEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Makes a named spin box limited to min..max; setRange clamps the box's value into that range.
QSpinBox* NumberBox(const char* name, int min, int max) {
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    box->setMinimumWidth(80);
    return box;
}

// Makes a named bold label that shows one part of the split sample, with a minimum width so that
// short results do not narrow the column.
QLabel* ResultLabel(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(160);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}
} // namespace

// BuildControls must come first, because FillFromSettings writes into the widgets and bindings
// that it creates.
EntryOptionsPage::EntryOptionsPage(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    BuildControls();
    FillFromSettings();
}

void EntryOptionsPage::BuildControls() {
    // The groups scroll on a screen too low for all of them; the save button stays in sight.
    auto* content = new QWidget;
    auto* page = new QVBoxLayout(content);
    groups_ = page;

    // ---- Entry filename format: the settings on the left, the sample and how it splits on the right
    grpEntryFormat = new QGroupBox(QStringLiteral("Entry Filename Format"));
    auto* formatGrid = new QGridLayout(grpEntryFormat);
    edtEntryFormatString = new QLineEdit;
    edtEntryFormatString->setObjectName(QStringLiteral("edtEntryFormatString"));
    btnLoadDefault = new QPushButton(QStringLiteral("Load Default"));
    btnLoadDefault->setObjectName(QStringLiteral("btnLoadDefault"));
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(new QLabel(QStringLiteral("Format String:")));
    formatRow->addWidget(edtEntryFormatString, 1);
    formatRow->addWidget(btnLoadDefault);
    // The format string row spans both columns, above the settings form and the preview form.
    formatGrid->addLayout(formatRow, 0, 0, 1, 2);
    auto* format = new QFormLayout;
    formatGrid->addLayout(format, 1, 0);
    auto* preview = new QFormLayout;
    formatGrid->addLayout(preview, 1, 1);
    formatGrid->setColumnStretch(0, 1);
    formatGrid->setColumnStretch(1, 1);

    edtEntryFieldSep = new QLineEdit;
    edtEntryFieldSep->setObjectName(QStringLiteral("edtEntryFieldSep"));
    edtEntryFieldSep->setMaximumWidth(50);
    chkEntryAllowSpaces = new QCheckBox(QStringLiteral("Allow Additional Spaces"));
    chkEntryAllowSpaces->setObjectName(QStringLiteral("chkEntryAllowSpaces"));
    auto* sepRow = new QHBoxLayout;
    sepRow->addWidget(edtEntryFieldSep);
    sepRow->addSpacing(12);
    sepRow->addWidget(chkEntryAllowSpaces);
    sepRow->addStretch(1);
    format->addRow(QStringLiteral("Field Separator:"), sepRow);

    cmbAllowedEntryNameCase = new QComboBox;
    cmbAllowedEntryNameCase->setObjectName(QStringLiteral("cmbAllowedEntryNameCase"));
    cmbAllowedEntryNameCase->addItems(
        {QStringLiteral("Mixed Case"), QStringLiteral("Uppercase Only"), QStringLiteral("Lowercase Only")});
    format->addRow(QStringLiteral("Allowed Filename Case:"), cmbAllowedEntryNameCase);
    cmbConvertEntryNameCase = new QComboBox;
    cmbConvertEntryNameCase->setObjectName(QStringLiteral("cmbConvertEntryNameCase"));
    cmbConvertEntryNameCase->addItems({QStringLiteral("Leave as is"), QStringLiteral("Convert to Uppercase"),
                                       QStringLiteral("Convert to Lowercase")});
    format->addRow(QStringLiteral("Convert Filename Case:"), cmbConvertEntryNameCase);
    cmbEntryNameFormat = new QComboBox;
    cmbEntryNameFormat->setObjectName(QStringLiteral("cmbEntryNameFormat"));
    cmbEntryNameFormat->addItems({QStringLiteral("Last Name First Name"),
                                  QStringLiteral("First Name Last Name"), QStringLiteral("Free Text")});
    format->addRow(QStringLiteral("Entry Name Format:"), cmbEntryNameFormat);
    chkApplyTitleCaseToPhotoTitles = new QCheckBox(QStringLiteral("Apply Title Case to Photo Titles"));
    chkApplyTitleCaseToPhotoTitles->setObjectName(QStringLiteral("chkApplyTitleCaseToPhotoTitles"));
    // An empty label places the check box in the field column, under the combo boxes.
    format->addRow(QString(), chkApplyTitleCaseToPhotoTitles);

    edtSampleName = new QLineEdit;
    edtSampleName->setObjectName(QStringLiteral("edtSampleName"));
    preview->addRow(QStringLiteral("Sample Filename:"), edtSampleName);
    lblCategoryInd = ResultLabel("lblCategoryInd");
    lblEntryNumber = ResultLabel("lblEntryNumber");
    lblEntryName = ResultLabel("lblEntryName");
    lblTitle = ResultLabel("lblTitle");
    preview->addRow(QStringLiteral("Category Indicator:"), lblCategoryInd);
    preview->addRow(QStringLiteral("Entry Number:"), lblEntryNumber);
    preview->addRow(QStringLiteral("Member Entry Name:"), lblEntryName);
    preview->addRow(QStringLiteral("Photo Title:"), lblTitle);

    // ---- Entry limits
    auto* grpLimits = new QGroupBox(QStringLiteral("Entry Limits"));
    auto* limits = new QFormLayout(grpLimits);
    limits->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // Each range caps what can be entered; for example, titles are limited to 10 to 45 characters
    // and members to 1 to 99 entries.
    valEntryMaxWidth = NumberBox("valEntryMaxWidth", 480, 7680);
    valEntryMaxHeight = NumberBox("valEntryMaxHeight", 270, 4320);
    valEntryMaxFileSize = NumberBox("valEntryMaxFileSize", 100, 9999);
    valEntryTitleMaxLength = NumberBox("valEntryTitleMaxLength", 10, 45);
    valMaxMemberEntries = NumberBox("valMaxMemberEntries", 1, 99);
    limits->addRow(QStringLiteral("Maximum Width (pixels):"), valEntryMaxWidth);
    limits->addRow(QStringLiteral("Maximum Height (pixels):"), valEntryMaxHeight);
    limits->addRow(QStringLiteral("Maximum File Size (KB):"), valEntryMaxFileSize);
    limits->addRow(QStringLiteral("Maximum Title Length:"), valEntryTitleMaxLength);
    limits->addRow(QStringLiteral("Maximum Entries per Member:"), valMaxMemberEntries);
    chkRemoveMetaData = new QCheckBox(QStringLiteral("Remove Photographer details from Entry images"));
    chkRemoveMetaData->setObjectName(QStringLiteral("chkRemoveMetaData"));
    chkRemoveAllJudgeMetaData = new QCheckBox(QStringLiteral("Remove all Metadata from Judge copies"));
    chkRemoveAllJudgeMetaData->setObjectName(QStringLiteral("chkRemoveAllJudgeMetaData"));
    limits->addRow(chkRemoveMetaData);
    limits->addRow(chkRemoveAllJudgeMetaData);

    // ---- Scores and fees
    auto* grpScores = new QGroupBox(QStringLiteral("Scores and Fees"));
    auto* scores = new QFormLayout(grpScores);
    scores->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    valMaxScore = NumberBox("valMaxScore", 5, 999);
    // These maxima are only starting limits; MaxScoreChange narrows them to the current maximum
    // score.
    valGraphLow = NumberBox("valGraphLow", 0, 998);
    valGraphHigh = NumberBox("valGraphHigh", 1, 999);
    valDefaultMemberFee = new QDoubleSpinBox;
    valDefaultMemberFee->setObjectName(QStringLiteral("valDefaultMemberFee"));
    // The fee takes two decimals, from 0 to 999999.99, and is stored through the Money binding
    // below.
    valDefaultMemberFee->setRange(0, 999999.99);
    valDefaultMemberFee->setDecimals(2);
    valDefaultMemberFee->setMinimumWidth(100);
    scores->addRow(QStringLiteral("Maximum Score:"), valMaxScore);
    scores->addRow(QStringLiteral("Graph Lowest Score:"), valGraphLow);
    scores->addRow(QStringLiteral("Graph Highest Score:"), valGraphHigh);
    scores->addRow(QStringLiteral("Default Membership Fee:"), valDefaultMemberFee);

    btnSaveFormat = new QPushButton(QStringLiteral("Save Settings"));
    btnSaveFormat->setObjectName(QStringLiteral("btnSaveFormat"));

    auto* lower = new QHBoxLayout;
    lower->addWidget(grpLimits, 1);
    lower->addWidget(grpScores, 1);
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    saveRow->addWidget(btnSaveFormat);
    page->addWidget(grpEntryFormat);
    page->addLayout(lower);
    page->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sbEntryOptions"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With setWidgetResizable, the content widget follows the viewport's width and scrolls only
    // when it is taller than the viewport.
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(scroll, 1);
    outer->addLayout(saveRow);

    // The page's keys, in the order they are saved.
    bindings_.Number(valEntryMaxWidth, &Settings::EntryMaxWidth);
    bindings_.Number(valEntryMaxHeight, &Settings::EntryMaxHeight);
    bindings_.Number(valEntryMaxFileSize, &Settings::EntryMaxFileSize);
    bindings_.Number(valEntryTitleMaxLength, &Settings::EntryTitleMaxLength);
    bindings_.Number(valMaxMemberEntries, &Settings::MaxMemberEntries);
    bindings_.Check(chkRemoveMetaData, &Settings::RemoveMetaData);
    bindings_.Check(chkRemoveAllJudgeMetaData, &Settings::RemoveAllJudgeMetaData);
    // MaxScore first: it sets the limits of the two graph boxes.
    bindings_.Number(valMaxScore, &Settings::MaxScore);
    bindings_.Number(valGraphLow, &Settings::GraphLow);
    bindings_.Number(valGraphHigh, &Settings::GraphHigh);
    bindings_.Money(valDefaultMemberFee, &Settings::DefaultMemberFee);
    bindings_.Custom([this](const Settings& s) { edtEntryFieldSep->setText(s.EntryFieldSep); },
                     [this](Settings& s) {
                         // An emptied box keeps the separator the format string was last written for.
                         const QString sep = edtEntryFieldSep->text().trimmed();
                         // Whitespace alone counts as empty. For example, with sepInForce_ set to
                         // "_" and the box holding two spaces, Settings keeps "_".
                         s.EntryFieldSep = sep.isEmpty() ? sepInForce_ : sep;
                     });
    bindings_.Check(chkEntryAllowSpaces, &Settings::EntryAllowSpaces);
    bindings_.Text(edtEntryFormatString, &Settings::EntryFormatString, true);
    bindings_.Choice(cmbAllowedEntryNameCase, &Settings::AllowedEntryNameCase);
    bindings_.Choice(cmbConvertEntryNameCase, &Settings::ConvertEntryNameCase);
    bindings_.Check(chkApplyTitleCaseToPhotoTitles, &Settings::ApplyTitleCaseToPhotoTitles);
    bindings_.Choice(cmbEntryNameFormat, &Settings::EntryNameFormat);

    connect(valMaxScore, &QSpinBox::valueChanged, this, &EntryOptionsPage::MaxScoreChange);
    connect(btnSaveFormat, &QPushButton::clicked, this, &EntryOptionsPage::btnSaveFormatClick);
    connect(btnLoadDefault, &QPushButton::clicked, this, &EntryOptionsPage::btnLoadDefaultClick);
    // textEdited fires only on typing, not on setText, so the setText calls in this class never
    // re-enter edtEntryFieldSepChange.
    connect(edtEntryFieldSep, &QLineEdit::textEdited, this, &EntryOptionsPage::edtEntryFieldSepChange);
    // textChanged also fires on setText, which is why the code that rewrites this box blocks its
    // signals first.
    connect(edtEntryFormatString, &QLineEdit::textChanged, this, &EntryOptionsPage::UpdatePreview);
    connect(edtSampleName, &QLineEdit::textChanged, this, &EntryOptionsPage::UpdatePreview);
    connect(chkEntryAllowSpaces, &QCheckBox::toggled, this, &EntryOptionsPage::UpdatePreview);
    // A new allowed case needs a new sample name, not just a new split, so this signal goes to
    // RenewSample.
    connect(cmbAllowedEntryNameCase, &QComboBox::currentIndexChanged, this, &EntryOptionsPage::RenewSample);
}

// Renews the sample so it can draw on the categories table, which RenewSample uses only when the
// table is defined and has records.
void EntryOptionsPage::AttachTables() {
    RenewSample();
}

void EntryOptionsPage::FillFromSettings() {
    const Settings& s = ctx_.settings;
    // When no separator in force is recorded, the configured separator is used instead.
    sepInForce_ = s.entryFieldSepInForce.isEmpty() ? s.EntryFieldSep : s.entryFieldSepInForce;
    bindings_.Fill(s);
    // Called directly so the graph limits match MaxScore even if filling raised no valueChanged,
    // as happens when the value did not change.
    MaxScoreChange();
    // Shows the start of a long format string rather than its end.
    edtEntryFormatString->setCursorPosition(0);
    RenewSample();
}

Settings EntryOptionsPage::PageValues() const {
    // Starts from the live settings so that fields not on this page keep their values;
    // ctx_.settings itself is not changed.
    Settings page = ctx_.settings;
    bindings_.Collect(page);
    return page;
}

void EntryOptionsPage::MaxScoreChange() {
    // The graph range follows the highest possible score at once.
    const int max = valMaxScore->value();
    // With a maximum score of 10, the low box can go up to 9 and the high box up to 10. A spin box
    // clamps a value above its new maximum, so a high of 12 becomes 10.
    valGraphLow->setMaximum(max - 1);
    valGraphHigh->setMaximum(max);
}

namespace {
// Gathers the filename format from page values rather than saved settings, so the preview follows
// unsaved edits.
EntryFilenameFormat FormatOf(const Settings& page) {
    EntryFilenameFormat f;
    f.formatString = page.EntryFormatString;
    f.fieldSep = page.EntryFieldSep;
    f.allowSpaces = page.EntryAllowSpaces;
    f.allowedCase = EntryNameCaseFromInt(page.AllowedEntryNameCase);
    f.maxMemberEntries = page.MaxMemberEntries;
    return f;
}
} // namespace

void EntryOptionsPage::RenewSample() {
    const Table& cats = ctx_.db.categories;
    // If the categories table is undefined or empty, the sample is built without an indicator and
    // entryInd stays empty.
    const bool haveCategories = cats.IsDefined() && cats.RecordCount() > 0;
    QString entryInd;
    if (haveCategories) {
        // A negative RecNo means there is no current record, so row 0 is used.
        const int row = cats.RecNo() >= 0 ? cats.RecNo() : 0;
        entryInd = cats.GetValue(row, FieldName::EntryInd).AsString();
    }
    // Blocked so that setting the text does not run UpdatePreview through textChanged;
    // UpdatePreview is called once below instead.
    const QSignalBlocker block(edtSampleName);
    edtSampleName->setText(PreviewSampleName(FormatOf(PageValues()), haveCategories, entryInd));
    UpdatePreview();
}

void EntryOptionsPage::UpdatePreview() {
    // Splits the sample by the page's format against the categories read from the database, and
    // each label shows one resulting part.
    const EntryFormatPreview preview =
        PreviewEntryFormat(edtSampleName->text(), FormatOf(PageValues()), CategoriesFromDb(ctx_));
    lblCategoryInd->setText(preview.categoryInd);
    lblEntryNumber->setText(preview.entryNumber);
    lblEntryName->setText(preview.entryName);
    lblTitle->setText(preview.title);
}

void EntryOptionsPage::edtEntryFieldSepChange() {
    // EditFieldSeparator decides the box text, whether anything changed, the new separator in
    // force and the format string rewritten for that separator.
    const FieldSeparatorEdit edit =
        EditFieldSeparator(edtEntryFieldSep->text(), edtEntryFormatString->text(), sepInForce_);
    // The box is rewritten only when its text differs, so the cursor is left alone when nothing
    // was altered; this setText does not raise textEdited again.
    if (edit.boxText != edtEntryFieldSep->text())
        edtEntryFieldSep->setText(edit.boxText);
    // When nothing changed, sepInForce_ and the format string stay as they were.
    if (!edit.changed)
        return;
    sepInForce_ = edit.separatorInForce;
    {
        // Blocked so the preview is not worked out against the old sample; RenewSample below makes
        // a new sample and a new preview.
        const QSignalBlocker block(edtEntryFormatString);
        edtEntryFormatString->setText(edit.formatString);
        edtEntryFormatString->setCursorPosition(0);
    }
    RenewSample();
}

void EntryOptionsPage::btnLoadDefaultClick() {
    // This setText raises textChanged and so runs UpdatePreview. The separator box raises no
    // textEdited on setText, so sepInForce_ has to be set directly.
    edtEntryFormatString->setText(DefaultEntryFormatString);
    edtEntryFieldSep->setText(DefaultEntryFieldSep);
    sepInForce_ = DefaultEntryFieldSep;
    RenewSample();
}

void EntryOptionsPage::btnSaveFormatClick() {
    // SaveEntryOptions works on the collected copy. Its result says whether the values were stored
    // and whether the entry name format changed.
    const EntryOptionsSaved saved = SaveEntryOptions(ctx_, PageValues());
    if (!saved.saved) {
        // The only failure handled here is a graph low score that is not below the graph high
        // score, and that box gets the focus. Any other failure leaves the page as it is.
        if (valGraphLow->value() >= valGraphHigh->value())
            valGraphLow->setFocus();
        return;
    }
    // The save trims what was typed; show what was kept.
    const QSignalBlocker block(edtEntryFormatString);
    edtEntryFormatString->setText(ctx_.settings.EntryFormatString);
    edtEntryFieldSep->setText(ctx_.settings.EntryFieldSep);
    // The saved separator is now the one the format string is written for.
    sepInForce_ = ctx_.settings.EntryFieldSep;
    if (saved.entryNameFormatChanged) {
        // Member entry names depend on the name format, so they are rebuilt and listeners are told
        // through MemberEntryNamesRebuilt.
        RebuildMemberEntryNames(ctx_);
        Q_EMIT MemberEntryNamesRebuilt();
    }
    ctx_.ui.SetStatus(QStringLiteral("Settings saved"));
}

// Renews the sample each time the page is shown, so it follows the current category record.
void EntryOptionsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    RenewSample();
}
