/*
 * Renders the refused-mark banner as an image sized from the score font, and places it on the
 * viewer.
 */
#include "viewer/RefusalNote.h"

#include "core/Settings.h"
#include "viewer/ScreenFont.h"

#include <QFontMetrics>
#include <QPainter>

QImage DrawRefusalNote(const QString& text, const Settings& settings) {
    // Blank or whitespace-only text gives a null image.
    if (text.trimmed().isEmpty())
        return {};
    const QFont font = ScreenFont(settings.ScoreFontName, settings.ScoreFontSize, settings.ScoreFontStyle);
    const QFontMetrics fm(font);
    const int s = fm.horizontalAdvance(QLatin1Char(' '));
    // Width is the text plus two blanks on each side, and height is one line plus one blank above
    // and below.
    QImage img(QSize(fm.horizontalAdvance(text) + 4 * s, fm.height() + 2 * s), QImage::Format_RGB32);
    img.fill(ColourFromSetting(settings.ScorePanelCol));
    QPainter p(&img);
    p.setFont(font);
    p.setPen(QColor(Qt::red));
    p.drawText(img.rect(), Qt::AlignCenter, text);
    return img;
}

QPoint RefusalNotePosition(QSize viewer, QSize note) {
    // x is negative when the note is wider than the viewer.
    return {(viewer.width() - note.width()) / 2, qMax(0, viewer.height() - note.height() - 20)};
}
