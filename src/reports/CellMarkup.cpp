/*
 * Splits cell text written in a light markup into lines and bold pieces. CleanCellText comes
 * first: it turns each CR LF into "<BR>", and the other functions look only for that marker.
 * IsSingleLine tells whether splitting is needed. SplitCellLines cuts the lines, and
 * SplitBoldPieces cuts one line at its bold tags. The caller's bold flag is threaded through
 * SplitBoldPieces from line to line.
 */
#include "reports/CellMarkup.h"

namespace {
const QString kBreak = QStringLiteral("<BR>");
const QString kBoldOn = QStringLiteral("<B>");
const QString kBoldOff = QStringLiteral("</B>");

// A pos of -1 means no tag was found. The length lets the next piece start just past the tag's
// text.
struct Tag {
    qsizetype pos = -1;
    bool on = false;
    qsizetype length = 0;
};

// The next "<B>" or "</B>" at or after `from`.
Tag NextTag(const QString& line, qsizetype from) {
    const qsizetype on = line.indexOf(kBoldOn, from, Qt::CaseInsensitive);
    const qsizetype off = line.indexOf(kBoldOff, from, Qt::CaseInsensitive);
    if (on < 0 && off < 0)
        return {};
    // Whichever tag comes first wins. The two can never share a position, since "<B>" and "</B>"
    // differ at their second character.
    if (off < 0 || (on >= 0 && on < off))
        return {on, true, kBoldOn.size()};
    return {off, false, kBoldOff.size()};
}
} // namespace

QString CleanCellText(const QString& text) {
    QString out = text;
    out.remove(QStringLiteral("&nbsp;"), Qt::CaseInsensitive);
    out.replace(QStringLiteral("\r\n"), kBreak);
    return out;
}

bool IsSingleLine(const QString& cleanText) {
    // Upper-casing lets "<br>" count as a marker, like the case-insensitive searches elsewhere.
    return !cleanText.trimmed().toUpper().contains(kBreak);
}

QStringList SplitCellLines(const QString& cleanText) {
    QStringList lines;
    QString rest = cleanText.trimmed();
    for (;;) {
        const qsizetype at = rest.indexOf(kBreak, 0, Qt::CaseInsensitive);
        if (at < 0)
            break;
        // A marker at the very start of the rest is dropped without adding a line. For
        // "A<BR><BR>B" the first pass gives "A" and leaves "<BR>B", whose marker sits at 0 and is
        // removed.
        if (at == 0) {
            rest.remove(0, kBreak.size());
            continue;
        }
        lines.append(rest.left(at).trimmed());
        // The rest is not trimmed here, so "A<BR> <BR>B" leaves " <BR>B". Its marker is found at
        // 1, which yields an empty line.
        rest.remove(0, at + kBreak.size());
    }
    rest = rest.trimmed();
    if (!rest.isEmpty())
        lines.append(rest);
    return lines;
}

QList<CellPiece> SplitBoldPieces(const QString& line, bool& bold) {
    Tag tag = NextTag(line, 0);
    if (tag.pos < 0)
        return {CellPiece{line, bold}};

    // Text in front of the first tag is set opposite to what that tag switches to.
    QList<CellPiece> pieces{CellPiece{line.left(tag.pos), !tag.on}};
    // Each piece runs from just past its tag to the next tag or the line's end. For "x<B>y</B>z"
    // this gives "x" plain, "y" bold and "z" plain, and bold ends false. A line that starts with a
    // tag produces an empty first piece.
    while (tag.pos >= 0) {
        const qsizetype start = tag.pos + tag.length;
        const Tag next = NextTag(line, start);
        const qsizetype end = next.pos < 0 ? line.size() : next.pos;
        bold = tag.on;
        pieces.append(CellPiece{line.mid(start, end - start), bold});
        tag = next;
    }
    return pieces;
}
