#pragma once

#include <QString>

// The entry's title as the title box shows it: cut at the first "_" and trimmed, and every " N " (any case)
// written " 'n ", as in "Rock N Roll". Ampersands are drawn as they are.
QString TitleText(const QString& title);
