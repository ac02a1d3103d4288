/*
 * Pure geometry with no state: where the main window and splash open, and how a window or dialog
 * is kept on the desktop.
 */
#include "core/WindowPlacement.h"

#include <algorithm>

namespace {
// For example, a display at 0,0 of 1920x1080 and a window of 898x696 give (1920-898)/2 = 511 and
// (1080-696)/2 = 192.
QPoint CentredOn(const QRect& display, QSize window) {
    return {display.left() + (display.width() - window.width()) / 2,
            display.top() + (display.height() - window.height()) / 2};
}
} // namespace

QPoint MainWindowPosition(int savedX, int savedY, const QRect& desktop, const QRect& primary, QSize window) {
    if (savedX == -1 || savedY == -1)
        return CentredOn(primary, window);
    // A saved position beyond the desktop's right or bottom edge is treated as unsaved.
    if (savedX > desktop.right() || savedY > desktop.bottom())
        return CentredOn(primary, window);
    return {savedX, savedY};
}

QPoint SplashPosition(int savedX, int savedY, const QRect& primary) {
    if (savedX == -1 || savedY == -1)
        return CentredOn(primary, kSplashSize);
    // The offset is (898-560)/2 = 169 and (696-429)/2 = 133, so a saved (100,50) puts the splash
    // at (269,183).
    return {savedX + (kMainWindowSize.width() - kSplashSize.width()) / 2,
            savedY + (kMainWindowSize.height() - kSplashSize.height()) / 2};
}

// QRect's right() is left+width-1, hence the +1. The right and bottom checks come after the left
// and top ones, so a dialog wider than the desktop ends up aligned to the right. Example: desktop
// 0..1919, width 300, x 1700 gives 2000 > 1916, so x becomes 1616.
QPoint KeepInsideDesktop(const QRect& proposed, const QRect& desktop) {
    const int margin = 4;
    QPoint p = proposed.topLeft();
    if (p.x() < desktop.left() + margin)
        p.setX(desktop.left() + margin);
    if (p.y() < desktop.top() + margin)
        p.setY(desktop.top() + margin);
    if (p.x() + proposed.width() > desktop.right() + 1 - margin)
        p.setX(desktop.right() + 1 - margin - proposed.width());
    if (p.y() + proposed.height() > desktop.bottom() + 1 - margin)
        p.setY(desktop.bottom() + 1 - margin - proposed.height());
    return p;
}

// An empty available area leaves the frame unchanged. The size is clamped first, so every later
// move lands the frame wholly inside.
QRect KeepWindowOnDesktop(const QRect& frame, const QRect& available) {
    if (available.isEmpty())
        return frame;
    QRect r(frame.topLeft(),
            QSize(std::min(frame.width(), available.width()), std::min(frame.height(), available.height())));
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}
