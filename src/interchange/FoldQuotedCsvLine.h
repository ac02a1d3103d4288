#pragma once

#include <QString>
#include <QStringList>

// Splits a line of the salon file into its values and returns their number.
//
// A cell whose first character (after blanks) is a double quote is quoted: it runs to the quote that is
// followed by a comma or the end of the line (blanks between allowed), a doubled quote inside stands for
// one quote, and any other quote inside is kept as it stands, so that a name holding quotes comes back
// whole from files written before quotes were doubled. A quoted cell with no closing quote is read as
// though its opening quote were not there. Any other cell runs to the next comma, quotes and all. Every
// value is trimmed. Empty cells in the middle remain, but an empty last cell is dropped: "a,b," gives two
// values.
int FoldQuotedCsvLine(const QString& line, QStringList& values);
