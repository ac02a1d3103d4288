/*
 * Computes the thumbnail grid and each cell's caption: ThumbColumnsToFit tries column counts
 * through ThumbCellGeometry and ThumbCellPosition, and ThumbVoteBuffer holds typed vote digits.
 */
#include "viewer/ThumbLayout.h"

#include "core/StripUnderScoreCnt.h"

#include <QFontMetrics>

namespace {
ThumbGeometry CellsFor(int viewerWidth, int columns, int margin) {
    ThumbGeometry g;
    g.columns = columns;
    // Width 1000, 5 columns and margin 12 give (1000 − 40 − 12) / 5 = 189, and height 40 + 2 × 173
    // / 3 = 155, a 3:2 picture area inside the border.
    g.cellWidth = (viewerWidth - 8 * columns - margin) / columns;
    g.cellHeight = 40 + 2 * (g.cellWidth - 16) / 3;
    return g;
}
} // namespace

ThumbGeometry ThumbCellGeometry(int viewerWidth, int scrollAreaHeight, int columns, int entries) {
    columns = qMax(1, columns);
    ThumbGeometry g = CellsFor(viewerWidth, columns, 12);
    // Counts full rows only; when they overflow, margin 28 instead of 12 leaves 16 more pixels for
    // the scroll bar.
    if (scrollAreaHeight < kThumbPanelHeight + (entries / columns) * (g.cellHeight + 16)) {
        g = CellsFor(viewerWidth, columns, 28);
        g.scrollBar = true;
    }
    return g;
}

QPoint ThumbCellPosition(int index, const ThumbGeometry& g) {
    const int n = qMax(1, g.columns);
    return {(index % n) * (g.cellWidth + 8) + 8, (index / n) * (g.cellHeight + 8) + 8};
}

int ThumbColumnsToFit(int viewerWidth, int scrollAreaHeight, int columns, int entries) {
    int n = qBound(1, columns, 10);
    // With entries = 0 the requested count comes back unchanged; 10 is returned untested when 9
    // columns still do not fit.
    for (; n < 10 && entries > 0; ++n) {
        const ThumbGeometry g = ThumbCellGeometry(viewerWidth, scrollAreaHeight, n, entries);
        const int bottom = ThumbCellPosition(entries - 1, g).y() + g.cellHeight + 8;
        if (bottom <= scrollAreaHeight)
            break;
    }
    return n;
}

int ThumbsPerRowForCount(int entries) {
    if (entries <= 0)
        return 0;
    // The smallest square grid that holds them, from 2 columns up to 10.
    for (int n = 2; n < 10; ++n)
        if (entries <= n * n)
            return n;
    return 10;
}

QString ThumbLabelText(const QString& title, const QString& mark, const QString& monthPos,
                       const QString& photographer) {
    QString m = mark.trimmed();
    const QString p = monthPos.trimmed();
    // No mark (or "0") shows the title alone, position or not.
    if (!m.isEmpty() && m != QLatin1String("0") &&
        (p == QLatin1String("1") || p == QLatin1String("2") || p == QLatin1String("3")))
        m += QStringLiteral(" (") + p + QLatin1Char(')');
    QString text = StripUnderScoreCnt(title);
    if (!m.isEmpty() && m != QLatin1String("0"))
        text += QStringLiteral(" - ") + m;
    // Only a null name is left off; an empty one still adds " - " in front.
    if (!photographer.isNull())
        text = photographer.trimmed() + QStringLiteral(" - ") + text;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

QFont ThumbLabelFont(const QString& text, int cellWidth,
                     const std::function<int(const QFont&, const QString&)>& measure) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(10);
    font.setBold(true);
    // The label shows "&&" as one "&": measure what is seen.
    QString shown = text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    // Sizes 10, 9 and 8 stay bold; 7 and 6 are plain, and 6 is kept even when the text still
    // overflows.
    while (cellWidth < measure(font, shown) + 6 && font.pointSize() > kThumbLabelMinPoints) {
        font.setPointSize(font.pointSize() - 1);
        if (font.pointSize() <= 7)
            font.setBold(false);
    }
    return font;
}

QFont ThumbLabelFont(const QString& text, int cellWidth) {
    return ThumbLabelFont(text, cellWidth, [](const QFont& f, const QString& s) {
        return QFontMetrics(f).horizontalAdvance(s);
    });
}

QString ThumbVotesCaption(const QString& caption, const QString& votes) {
    const qsizetype at = caption.indexOf(QStringLiteral("Votes"));
    const QString before = at < 0 ? QString() : caption.left(at).trimmed();
    const QString count = votes.trimmed().isEmpty() ? QStringLiteral("0") : votes.trimmed();
    // "Entry 3 Votes: 5" with no votes gives "Entry 3 Votes: 0"; a caption without "Votes" gives
    // just "Votes: " and the count.
    return (before.isEmpty() ? QString() : before + QLatin1Char(' ')) + QStringLiteral("Votes: ") + count;
}

void ThumbVoteBuffer::Digit(QChar d) {
    // "12" then 3 becomes "23".
    if (text_.size() >= 2)
        text_ = text_.right(1);
    text_ += d;
}

void ThumbVoteBuffer::Backspace() {
    text_.chop(1);
}
