#pragma once

#include <QChar>
#include <QSet>
#include <QString>

class QTabWidget;
class QWidget;

// Alt+letter accelerators. Qt fires a button's accelerator only while the button is visible, so the
// letters must be unique within one page of the main window (and differ from the page tabs' letters,
// which work everywhere in the window) or within one dialog.

// The accelerator letter of a caption (upper case), or a null QChar when it has none.
QChar MnemonicOf(const QString& caption);

// The caption with an accelerator on a letter not in `taken` (word initials first, then any letter or
// digit), which is added to `taken`. A caption that has one keeps it; one with no free letter stays as it is.
QString WithMnemonic(const QString& caption, QSet<QChar>& taken);

// Gives every push button below `root` an accelerator; `taken` holds the letters already used in scope.
void AssignButtonAccelerators(QWidget* root, QSet<QChar> taken);

// Gives each page tab an accelerator and each page's buttons theirs; returns the tabs' letters.
QSet<QChar> AssignPageAccelerators(QTabWidget* pages);
