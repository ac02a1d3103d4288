#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <Qt>

class QTabWidget;
class QWidget;

// How long a hint stays visible.
inline constexpr int kHintDisplayMs = 15000;

// The page step of a key press on the main window: +1 for Ctrl+Tab and Ctrl+Page Down, -1 for
// Ctrl+Shift+Tab and Ctrl+Page Up, 0 for any other key.
int PageStep(int key, Qt::KeyboardModifiers modifiers);

// The hint for the pointer at `pos` over `widget`: over a grid cell the cell's own hint (a doubtful
// value) or else the grid's hint; elsewhere the widget's.
QString HintAt(QWidget* widget, const QPoint& pos);

// Application-wide input rules of the desktop program, installed once on the application:
// - Ctrl+Tab / Ctrl+Shift+Tab / Ctrl+Page Down / Page Up switch the main window's pages wherever the
//   focus is in that window (a grid would otherwise take them);
// - pick-lists and number boxes take the mouse wheel only when they have the focus, so that scrolling a
//   page never changes a setting under the pointer;
// - hints stay visible for kHintDisplayMs;
// - every dialog's buttons get unique Alt+letter accelerators when it is first shown.
class MainWindowInput : public QObject {
    Q_OBJECT
public:
    MainWindowInput(QWidget* mainWindow, QTabWidget* pages, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* mainWindow_;
    QTabWidget* pages_;
};
