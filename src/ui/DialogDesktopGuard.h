#pragma once

#include <QObject>

// Keeps every dialog on the desktop while it is dragged: a move that would bring an edge closer than
// 4 pixels to the desktop edge is shifted back inside. Installed once on the application.
class DialogDesktopGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
