#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The light markup of document cells: "<BR>" breaks a line, "<B>" and "</B>" switch bold on and off
// (tags in any letter case), "&nbsp;" is dropped and a CR LF pair counts as "<BR>".

// The cell text with "&nbsp;" removed and every CR LF turned into "<BR>".
QString CleanCellText(const QString& text);

// True when the cell text holds no line break marker and is written as one line.
bool IsSingleLine(const QString& cleanText);

// The lines of a multi-line cell: split at "<BR>", each line trimmed; a marker at the start of the rest is
// dropped (so "A<BR><BR>B" gives two lines), while "A<BR> <BR>B" keeps an empty middle line.
QStringList SplitCellLines(const QString& cleanText);

struct CellPiece {
    QString text; // without its tag
    bool bold = false;
};

// Cuts one line at its bold tags. `bold` is the cell's bold state: it decides the font of a line without
// tags and is left as the last tag set it, so it carries over to the cell's next line.
QList<CellPiece> SplitBoldPieces(const QString& line, bool& bold);
