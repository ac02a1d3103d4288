#pragma once

#include <QObject>
#include <memory>

// A system-wide Ctrl+D: presses reach the program while another application (the browser) has the
// focus. Behind this small interface so that each platform brings its own; where none is available,
// Register() fails and the hotkey panel says so.
class GlobalHotkey : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~GlobalHotkey() override = default;

    // Takes Ctrl+D for this program; false when the platform has no such hotkey or another program holds
    // it. Registering again while registered is a success.
    virtual bool Register() = 0;
    // Gives it back; false when that failed. Unregistering while not registered is a success.
    virtual bool Unregister() = 0;
    virtual bool IsRegistered() const = 0;

Q_SIGNALS:
    void Pressed();
};

// The hotkey of the platform the program runs on: X11 under the xcb platform, otherwise one that never
// registers (Wayland without X11, offscreen).
std::unique_ptr<GlobalHotkey> MakeGlobalHotkey(QObject* parent = nullptr);
