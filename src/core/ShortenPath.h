#pragma once

#include <QString>

#include <functional>

// A path made to fit a box: the first characters of the path, "...", and its last component (as in
// "/home/sec.../db_members.cds"), with as many leading characters as fit. A path that fits is returned
// whole, and so is a bare file name; when not even the last component fits, "..." and the last component are
// returned all the same. `textWidth` measures a text as the box would show it.
QString ShortenPath(const QString& path, int maxWidth, const std::function<int(const QString&)>& textWidth);
