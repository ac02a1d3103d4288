#pragma once

#include "ui/platform/GlobalHotkey.h"

#include <QByteArray>

class QSocketNotifier;
typedef struct _XDisplay Display;

// Ctrl+D grabbed on the root window of an X display (XGrabKey) through a connection of its own, so the
// server hands the key to this program whichever window has the focus. Caps Lock and Num Lock are
// grabbed in every combination, since the server matches modifiers exactly. A grab another client holds
// (BadAccess) makes Register() fail and leaves no partial grab behind.
class X11GlobalHotkey : public GlobalHotkey {
    Q_OBJECT
public:
    // The display by name (DISPLAY when empty).
    explicit X11GlobalHotkey(QByteArray displayName = {}, QObject* parent = nullptr);
    ~X11GlobalHotkey() override;

    bool Register() override;
    bool Unregister() override;
    bool IsRegistered() const override { return registered_; }

private:
    bool Open();
    void Grab(bool on);
    void ReadEvents();

    QByteArray displayName_;
    Display* display_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    unsigned keycode_ = 0;
    bool registered_ = false;
};
