#pragma once

#include <QString>
#include <QStringList>

// Splits a line of the salon file into its values and returns their number.
//
// Quoted parts are folded first: the quotes go, and commas between a pair of quotes stay inside the value
// (doubled quotes have no meaning of their own; an unmatched quote ends folding with an empty inner
// text). The folded text is then cut at commas, every value trimmed. Empty cells in the middle remain,
// but an empty last cell is dropped: "a,b," gives two values.
int FoldQuotedCsvLine(const QString& line, QStringList& values);
