/*
 * Ties Settings fields to page controls, and supplies the colour swatch button, the shortened path
 * box and the font conversions the settings pages use. Each SettingsBindings helper registers a
 * fill closure and a collect closure over a member pointer of Settings. Fill and Collect then
 * replay them in registration order, so a page fills or collects with one call. The colour button
 * and the path box hold their own value and only redraw it. Fonts travel as a name, style bits and
 * a size, which the font dialog turns into a QFont and back.
 */
#include "ui/settings/SettingsWidgets.h"

#include "core/ShortenPath.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

// The closures keep the control pointer, so every later Fill or Collect reads and writes this same
// box; the bindings must not be replayed after the page's controls are gone.
void SettingsBindings::Check(QCheckBox* box, bool Settings::*field) {
    Custom([box, field](const Settings& s) { box->setChecked(s.*field); },
           [box, field](Settings& s) { s.*field = box->isChecked(); });
}

void SettingsBindings::Number(QSpinBox* box, int Settings::*field) {
    Custom([box, field](const Settings& s) { box->setValue(s.*field); },
           [box, field](Settings& s) { s.*field = box->value(); });
}

void SettingsBindings::Money(QDoubleSpinBox* box, double Settings::*field) {
    Custom([box, field](const Settings& s) { box->setValue(s.*field); },
           [box, field](Settings& s) { s.*field = box->value(); });
}

void SettingsBindings::Text(QLineEdit* box, QString Settings::*field, bool trimmed) {
    Custom([box, field](const Settings& s) { box->setText(s.*field); },
           [box, field, trimmed](Settings& s) { s.*field = trimmed ? box->text().trimmed() : box->text(); });
}

void SettingsBindings::Choice(QComboBox* box, int Settings::*field, int offset) {
    Custom(
        [box, field, offset](const Settings& s) {
            // A stored value outside the list falls back to the first entry. With offset 1, a
            // stored 3 selects index 2, but a stored 0 gives index -1, which selects index 0 and
            // is collected back as 1.
            const int index = s.*field - offset;
            box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
        },
        [box, field, offset](Settings& s) { s.*field = box->currentIndex() + offset; });
}

// Both closures are pushed together, so the two lists stay the same length and index i of each
// belongs to the same control.
void SettingsBindings::Custom(std::function<void(const Settings&)> fill,
                              std::function<void(Settings&)> collect) {
    fill_.push_back(std::move(fill));
    collect_.push_back(std::move(collect));
}

void SettingsBindings::Fill(const Settings& settings) const {
    for (const auto& f : fill_)
        f(settings);
}

void SettingsBindings::Collect(Settings& settings) const {
    for (const auto& c : collect_)
        c(settings);
}

SettingsColourButton::SettingsColourButton(const QString& caption, const QString& dialogTitle,
                                           QWidget* parent)
    : QPushButton(caption, parent), dialogTitle_(dialogTitle) {
    // SetValue draws its swatch pixmap at this icon size.
    setIconSize(QSize(28, 14));
    connect(this, &QPushButton::clicked, this, &SettingsColourButton::Choose);
}

void SettingsColourButton::SetValue(int value) {
    value_ = value;
    QPixmap swatch(iconSize());
    swatch.fill(ColourFromSetting(value));
    setIcon(QIcon(swatch));
}

void SettingsColourButton::Choose() {
    // An invalid colour means the dialog was cancelled, so the value stays as it is and no signal
    // is sent.
    const QColor chosen = QColorDialog::getColor(ColourFromSetting(value_), this, dialogTitle_);
    if (!chosen.isValid())
        return;
    SetValue(SettingFromColour(chosen));
    Q_EMIT ValueChanged(value_);
}

SettingsPathBox::SettingsPathBox(bool browsable, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    edit = new QLineEdit;
    // The box only displays the path; SetPath is the way to change it.
    edit->setReadOnly(true);
    edit->setMinimumWidth(120);
    row->addWidget(edit, 1);
    if (browsable) {
        browse = new QToolButton;
        browse->setText(QStringLiteral("..."));
        row->addWidget(browse);
        connect(browse, &QToolButton::clicked, this, &SettingsPathBox::BrowseClicked);
    }
}

// The tooltip always holds the full path, while the text may be shortened.
void SettingsPathBox::SetPath(const QString& path) {
    path_ = path;
    edit->setToolTip(path);
    ShowShortened();
}

QString SettingsPathBox::ShownText() const {
    return edit->text();
}

// The shortened text depends on the box's current width, so it is recomputed whenever the width
// changes.
void SettingsPathBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ShowShortened();
}

// The real width is first known when the widget is shown, so the text is shortened again at that
// point.
void SettingsPathBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ShowShortened();
}

void SettingsPathBox::ShowShortened() {
    const QFontMetrics metrics(edit->font());
    // The frame and text margins of the box take some of its width.
    const int room = edit->width() - 12;
    edit->setText(
        ShortenPath(path_, room, [&metrics](const QString& t) { return metrics.horizontalAdvance(t); }));
    // Putting the cursor at 0 keeps the start of the shortened text in view rather than its end.
    edit->setCursorPosition(0);
}

QFont FontFromSetting(const QString& name, int style, int size) {
    QFont font(name);
    // A stored size of zero or less opens as 10 points.
    font.setPointSize(size > 0 ? size : 10);
    font.setBold(style & FontStyle::Bold);
    font.setItalic(style & FontStyle::Italic);
    font.setUnderline(style & FontStyle::Underline);
    font.setStrikeOut(style & FontStyle::Strikeout);
    return font;
}

int FontStyleFromFont(const QFont& font) {
    int style = 0;
    if (font.bold())
        style |= FontStyle::Bold;
    if (font.italic())
        style |= FontStyle::Italic;
    if (font.underline())
        style |= FontStyle::Underline;
    if (font.strikeOut())
        style |= FontStyle::Strikeout;
    return style;
}

namespace {
struct FontFields {
    QString Settings::*name;
    int Settings::*style;
    int Settings::*size;
};

// WebExport, and any value not handled by the switch, falls through to the web export fields.
FontFields FieldsOf(SettingsFont font) {
    switch (font) {
    case SettingsFont::Title:
        return {&Settings::TitleFontName, &Settings::TitleFontStyle, &Settings::TitleFontSize};
    case SettingsFont::Score:
        return {&Settings::ScoreFontName, &Settings::ScoreFontStyle, &Settings::ScoreFontSize};
    case SettingsFont::WebExport:
        break;
    }
    return {&Settings::WebExportFontName, &Settings::WebExportFontStyle, &Settings::WebExportFontSize};
}
} // namespace

bool ChooseSettingsFont(QWidget* parent, Settings& settings, SettingsFont font) {
    const FontFields f = FieldsOf(font);
    bool ok = false;
    // The dialog lists installed families only: open it on the one that stands in for the configured font
    // ("Tahoma" is drawn with a substitute), and keep the configured name unless another family is chosen.
    const QFont configured = FontFromSetting(settings.*f.name, settings.*f.style, settings.*f.size);
    QFont shown = configured;
    const QString standIn = QFontInfo(configured).family();
    shown.setFamily(standIn);
    const QFont chosen = QFontDialog::getFont(&ok, shown, parent);
    if (!ok)
        return false;
    if (chosen.family() != standIn)
        settings.*f.name = chosen.family();
    settings.*f.style = FontStyleFromFont(chosen);
    // A chosen font with no point size, where pointSize returns -1, keeps the stored size.
    settings.*f.size = chosen.pointSize() > 0 ? chosen.pointSize() : settings.*f.size;
    return true;
}
