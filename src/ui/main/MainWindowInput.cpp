/*
 * MainWindowInput's eventFilter acts on five event kinds (key press, wheel, polish, show and
 * tooltip) and hands every other event to QObject::eventFilter. PageStep and HintAt are free
 * functions, so the key mapping and the choice of hint can be used without the filter.
 * WheelSensitive decides which widgets count as pick-lists or number boxes. The filter keeps no
 * state of its own besides the main window and the page tabs given to its constructor. Dialogs
 * record that their accelerators were assigned in a dynamic property.
 */
#include "ui/main/MainWindowInput.h"

#include "ui/Accelerators.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTabWidget>
#include <QToolTip>
#include <QWheelEvent>

namespace {
// The pick-list or number box `w` belongs to (itself or an ancestor), or null.
QWidget* WheelSensitive(QWidget* w) {
    // Checks `w`, its parent and its grandparent, and stops at a window. A combo box's inner line
    // edit therefore still finds the combo box one level up.
    for (int depth = 0; w && depth < 3 && !w->isWindow(); ++depth, w = w->parentWidget()) {
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            return w;
    }
    return nullptr;
}
} // namespace

int PageStep(int key, Qt::KeyboardModifiers modifiers) {
    // Ctrl must be held and Alt must not, so Ctrl+Alt combinations never switch pages.
    if (!(modifiers & Qt::ControlModifier) || (modifiers & Qt::AltModifier))
        return 0;
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Tab:
        return shift ? -1 : 1;
    // Qt reports Shift+Tab as Key_Backtab, so this gives -1 whatever the Shift flag says.
    case Qt::Key_Backtab:
        return -1;
    case Qt::Key_PageDown:
        // Ctrl+Shift+Page Down and Ctrl+Shift+Page Up give 0 and are left to other handlers.
        return shift ? 0 : 1;
    case Qt::Key_PageUp:
        return shift ? 0 : -1;
    default:
        return 0;
    }
}

QString HintAt(QWidget* widget, const QPoint& pos) {
    if (!widget)
        return {};
    // An item view delivers mouse and help events to its viewport, whose parent is the view. So a
    // hint over the cells arrives here with the viewport as `widget`.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
        view && view->viewport() == widget) {
        const QModelIndex index = view->indexAt(pos);
        const QString cell = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
        return cell.isEmpty() ? view->toolTip() : cell;
    }
    return widget->toolTip();
}

MainWindowInput::MainWindowInput(QWidget* mainWindow, QTabWidget* pages, QObject* parent)
    : QObject(parent), mainWindow_(mainWindow), pages_(pages) {}

bool MainWindowInput::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Only key presses inside the main window itself count, not those in dialogs, and only
        // while the page tabs are enabled.
        if (widget->window() != mainWindow_ || !pages_->isEnabled())
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        const int step = PageStep(key->key(), key->modifiers());
        if (step == 0 || pages_->count() < 2)
            break;
        // Adding count keeps the sum from going negative. With 4 pages, current 0 and step -1: (0
        // - 1 + 4) % 4 = 3, so the last page.
        pages_->setCurrentIndex((pages_->currentIndex() + step + pages_->count()) % pages_->count());
        // Consuming the key keeps a focused grid from acting on Ctrl+Tab itself.
        return true;
    }
    case QEvent::Wheel: {
        QWidget* box = WheelSensitive(widget);
        if (box && !box->hasFocus()) {
            // Not ours: the event travels on to the scrolling page.
            event->ignore();
            // Returning true keeps the box from handling the wheel. Because the event stays
            // ignored, Qt then offers it to the parent widgets.
            return true;
        }
        break;
    }
    case QEvent::Polish:
        // Applies only to the box itself, not its children. Lowering WheelFocus to StrongFocus
        // means a wheel turn can no longer give the box focus, and so can no longer take the
        // wheel.
        if (WheelSensitive(widget) == widget && (widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        break;
    case QEvent::Show:
        // Message boxes are skipped. The property makes each dialog get its accelerators on its
        // first show only.
        if (qobject_cast<QDialog*>(widget) && !qobject_cast<QMessageBox*>(widget) &&
            !widget->property("acceleratorsAssigned").toBool()) {
            widget->setProperty("acceleratorsAssigned", true);
            AssignButtonAccelerators(widget, {});
        }
        break;
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString hint = HintAt(widget, help->pos());
        if (hint.isEmpty())
            break;
        // For a grid the area is the cell under the pointer; for other widgets it stays an empty
        // rect.
        QRect area;
        if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
            view && view->viewport() == widget)
            area = view->visualRect(view->indexAt(help->pos())); // a new cell, a new hint
        QToolTip::showText(help->globalPos(), hint, widget, area, kHintDisplayMs);
        // Consuming the event stops Qt from also showing its default tooltip with the default
        // timeout.
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
