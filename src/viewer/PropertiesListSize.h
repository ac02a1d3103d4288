#pragma once

#include <algorithm>

// The height of the properties list's client area: 14 pixels a row at first, then one pixel more at a
// time while not every row is visible (`neededHeight`) and the viewer still has room for it (its height
// − 150 is at least the client height + 16). A list longer than the viewer leaves room for scrolls
// instead of running off the screen.
inline int PropertiesListHeight(int rows, int neededHeight, int viewerHeight) {
    int height = rows * 14;
    while (height < neededHeight && viewerHeight - 150 >= height + 16)
        ++height;
    return std::min(height, std::max(viewerHeight - 165, 14));
}
