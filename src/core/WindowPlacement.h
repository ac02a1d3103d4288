#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

inline constexpr QSize kMainWindowSize{898, 696};
inline constexpr QSize kSplashSize{560, 429};

// Where the main window opens: the saved position, or centred on the primary display when none was saved
// (-1) or when the saved one lies beyond the desktop (a display removed since).
QPoint MainWindowPosition(int savedX, int savedY, const QRect& desktop, const QRect& primary,
                          QSize window = kMainWindowSize);

// The splash is centred over where the main window will appear.
QPoint SplashPosition(int savedX, int savedY, const QRect& primary);

// The main window's frame kept wholly inside the available desktop (a smaller display than the one its
// position was saved on): moved first, shrunk only where it cannot fit.
QRect KeepWindowOnDesktop(const QRect& frame, const QRect& available);

// Keeps a dragged dialog at least 4 pixels inside the desktop.
QPoint KeepInsideDesktop(const QRect& proposed, const QRect& desktop);
