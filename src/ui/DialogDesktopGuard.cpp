/*
 * On each Move event of a visible dialog, the available geometry of all screens is joined into one
 * desktop rectangle. When KeepInsideDesktop gives another top-left for the frame, the dialog is
 * shifted by that offset.
 */
#include "ui/DialogDesktopGuard.h"

#include "core/WindowPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

bool DialogDesktopGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isVisible()) {
            QRect desktop;
            for (const QScreen* s : QGuiApplication::screens())
                desktop = desktop.united(s->availableGeometry());
            const QRect frame = dialog->frameGeometry();
            const QPoint inside = KeepInsideDesktop(frame, desktop);
            // An empty union, as with no screens, leaves the dialog where it is. The event is
            // always passed on afterwards.
            if (!desktop.isEmpty() && inside != frame.topLeft())
                dialog->move(dialog->pos() + (inside - frame.topLeft()));
        }
    }
    return QObject::eventFilter(watched, event);
}
