#pragma once

#include "core/Settings.h"

#include <QPushButton>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QToolButton;

// Ties the controls of a settings page to the fields of Settings, so that filling a page and collecting
// its values walk the same list and no key is forgotten on one side.
class SettingsBindings {
public:
    void Check(QCheckBox* box, bool Settings::*field);
    void Number(QSpinBox* box, int Settings::*field);
    void Money(QDoubleSpinBox* box, double Settings::*field);
    // Texts marked trimmed are trimmed when collected (the box keeps what was typed).
    void Text(QLineEdit* box, QString Settings::*field, bool trimmed = false);
    // The picker's index + offset is the value (the club-year month picker stores index + 1).
    void Choice(QComboBox* box, int Settings::*field, int offset = 0);
    void Custom(std::function<void(const Settings&)> fill, std::function<void(Settings&)> collect);

    void Fill(const Settings& settings) const;
    void Collect(Settings& settings) const;

private:
    std::vector<std::function<void(const Settings&)>> fill_;
    std::vector<std::function<void(Settings&)>> collect_;
};

// A colour of the settings file shown as a swatch; a click opens the colour dialog.
class SettingsColourButton : public QPushButton {
    Q_OBJECT
public:
    SettingsColourButton(const QString& caption, const QString& dialogTitle, QWidget* parent = nullptr);
    int Value() const { return value_; }
    void SetValue(int value);

Q_SIGNALS:
    void ValueChanged(int value);

private:
    void Choose();
    QString dialogTitle_;
    int value_ = 0;
};

// A file path shown shortened to fit its box, with an optional browse button. The page decides what the
// browse button does (it knows the dialog's title and filter).
class SettingsPathBox : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPathBox(bool browsable, QWidget* parent = nullptr);
    const QString& Path() const { return path_; }
    void SetPath(const QString& path);
    // The text the box shows now.
    QString ShownText() const;

    QLineEdit* edit = nullptr;
    QToolButton* browse = nullptr;

Q_SIGNALS:
    void BrowseClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowShortened();
    QString path_;
};

// A font of the settings file (name, style bits, size, colour) as a dialog's QFont and back.
QFont FontFromSetting(const QString& name, int style, int size);
int FontStyleFromFont(const QFont& font);

// Asks for a font with the platform's font dialog, starting from the one stored in `settings`; on OK the
// name, style and size are put back. Returns false when cancelled.
bool ChooseSettingsFont(QWidget* parent, Settings& settings, SettingsFont font);
