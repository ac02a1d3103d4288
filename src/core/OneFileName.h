#pragma once

#include <QString>

// True when `name` names one file inside a folder: not empty, not "." or "..", and without a folder separator
// or a control character. Names read from the tables or built from settings are checked with it before a file
// is written or renamed under them.
bool IsOneFileName(const QString& name);
