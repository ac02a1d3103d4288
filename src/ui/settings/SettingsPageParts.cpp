/*
 * Builds the named widgets and layouts that the settings groups share. Each builder gives the new
 * widget its object name and the few style values every group uses, and leaves the parent to
 * whichever layout or group takes the widget.
 */
#include "ui/settings/SettingsPageParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

namespace SettingsPageParts {
QCheckBox* Check(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Every number box gets the same minimum width of 70, whatever its range.
QSpinBox* Number(const char* name, int min, int max) {
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    box->setMinimumWidth(70);
    return box;
}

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

QVBoxLayout* Group(QGroupBox* box) {
    auto* v = new QVBoxLayout(box);
    v->setSpacing(2);
    return v;
}

// The trailing stretch of 1 takes the spare width, so the widgets keep their natural size at the
// row's left.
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

// Fills each line greedily: a word moves to a new line once the line, a space and the word would
// pass width. For "Remove all judge metadata" at width 10 this gives "Remove all", "judge",
// "metadata". A word longer than width stays whole on its own line, and empty text gives an empty
// caption.
QString WrapCaption(const QString& text, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}
} // namespace SettingsPageParts
