#pragma once

#include <QString>

// Photo titles in title case: a capital after a space, "(", ",", ".", "[", "\" or "{" and at the start,
// small letters elsewhere (any alphabet); then "'N" becomes "'n" and " Vs " becomes " vs ".
QString TitleCase(const QString& text);
