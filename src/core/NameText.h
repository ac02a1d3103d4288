#pragma once

#include <QString>

// A name as it is stored: every control character (line breaks, tabs, ...) becomes a blank, runs of blanks
// so made become one, and blanks at either end go. A line break in a name would split its line in every
// file the name is written to (score files, member files), and the reader would take the half lines for
// entries without results.
QString NameText(const QString& typed);
