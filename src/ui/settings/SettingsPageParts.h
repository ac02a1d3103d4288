#pragma once

#include <QString>

#include <initializer_list>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class QWidget;

// The small builders the groups of the application settings page share, so that every group's boxes,
// rows and captions look alike.
namespace SettingsPageParts {
QCheckBox* Check(const char* name, const QString& caption);
QSpinBox* Number(const char* name, int min, int max);
QLabel* FontLine(const char* name);
QPushButton* Button(const char* name, const QString& caption);
// The group's column of rows, tightly spaced.
QVBoxLayout* Group(QGroupBox* box);
// The widgets side by side, then the free space.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets);
QLabel* Caption(const QString& text);
// Breaks a caption into lines of at most `width` characters at spaces (a check box does not wrap).
QString WrapCaption(const QString& text, int width);
} // namespace SettingsPageParts
