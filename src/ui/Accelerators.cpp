/*
 * Gives Qt captions keyboard mnemonics without repeats: tab captions first, then each page's
 * buttons, choosing letters that the page's tabs and earlier buttons have not taken.
 */
#include "ui/Accelerators.h"

#include <QPushButton>
#include <QTabWidget>

QChar MnemonicOf(const QString& caption) {
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i; // "&&" is a literal ampersand
            continue;
        }
        // Only the first single ampersand counts, and it must precede a letter or digit: "Save &&
        // &Quit" gives Q, "&-x" gives none.
        return caption.at(i + 1).isLetterOrNumber() ? caption.at(i + 1).toUpper() : QChar();
    }
    return {};
}

QString WithMnemonic(const QString& caption, QSet<QChar>& taken) {
    const QChar existing = MnemonicOf(caption);
    if (!existing.isNull()) {
        taken.insert(existing);
        return caption;
    }
    // Word starts are tried first, then the other letters and digits; non-ASCII and taken letters
    // are skipped, so "Save As" with S taken becomes "Save &As".
    QList<int> order;
    for (int i = 0; i < caption.size(); ++i)
        if (caption.at(i).isLetterOrNumber() && (i == 0 || !caption.at(i - 1).isLetterOrNumber()))
            order << i;
    for (int i = 0; i < caption.size(); ++i)
        if (caption.at(i).isLetterOrNumber() && !order.contains(i))
            order << i;
    for (int i : order) {
        const QChar c = caption.at(i).toUpper();
        if (c.unicode() > 127 || taken.contains(c))
            continue;
        taken.insert(c);
        QString out = caption;
        out.insert(i, QLatin1Char('&'));
        return out;
    }
    return caption;
}

// taken is a copy: the caller's set is not changed, so each page starts again from the tab
// letters.
void AssignButtonAccelerators(QWidget* root, QSet<QChar> taken) {
    const QList<QPushButton*> buttons = root->findChildren<QPushButton*>();
    // Captions that already carry a letter keep it; the rest share what is left.
    for (QPushButton* b : buttons) {
        const QChar c = MnemonicOf(b->text());
        if (!c.isNull())
            taken.insert(c);
    }
    for (QPushButton* b : buttons)
        if (MnemonicOf(b->text()).isNull())
            b->setText(WithMnemonic(b->text(), taken));
}

QSet<QChar> AssignPageAccelerators(QTabWidget* pages) {
    QSet<QChar> tabs;
    for (int i = 0; i < pages->count(); ++i)
        pages->setTabText(i, WithMnemonic(pages->tabText(i), tabs));
    for (int i = 0; i < pages->count(); ++i)
        AssignButtonAccelerators(pages->widget(i), tabs);
    return tabs;
}
