#pragma once

#include <QString>
#include <QStringList>

// Splits a line of the member files into its cell values.
//
// Spaces are first turned into carets "^", because the split also separates at white space (any
// character at or below U+0020); the caller turns the carets back (CaretsToSpaces) in text values and
// drops them (RemoveCarets) from telephone numbers. A value that starts with a double quote runs to the
// next quote that is not doubled (a doubled quote stands for one; no closing quote runs to the end of the
// line). Empty cells between commas give empty values, and a comma at the very end gives one empty last
// value. Guarded cells come through as written (="..."); ReadGuardedCell strips them.
QStringList SplitCsvLine(const QString& line);

QString CaretsToSpaces(QString text);
QString RemoveCarets(QString text);
