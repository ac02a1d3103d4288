#include "ui/platform/X11GlobalHotkey.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// Grab errors arrive asynchronously; the handler is set only around one XSync.
bool grabFailed = false;

// Other X errors are swallowed here and do not make registration fail; returning 0 lets Xlib carry
// on.
int RecordGrabError(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess)
        grabFailed = true;
    return 0;
}

// Four grabs per key: plain, Caps Lock, Num Lock (Mod2) and both, since a grab with no lock bit
// would miss presses made with a lock on.
constexpr unsigned kLockCombinations[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

// Register always fails and Unregister always succeeds, so callers need no platform checks.
class NoGlobalHotkey : public GlobalHotkey {
public:
    using GlobalHotkey::GlobalHotkey;
    bool Register() override { return false; }
    bool Unregister() override { return true; }
    bool IsRegistered() const override { return false; }
};

} // namespace

std::unique_ptr<GlobalHotkey> MakeGlobalHotkey(QObject* parent) {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return std::make_unique<X11GlobalHotkey>(QByteArray(), parent);
    return std::make_unique<NoGlobalHotkey>(parent);
}

X11GlobalHotkey::X11GlobalHotkey(QByteArray displayName, QObject* parent)
    : GlobalHotkey(parent), displayName_(std::move(displayName)) {}

X11GlobalHotkey::~X11GlobalHotkey() {
    // The grabs are released first, while the connection is still open; the notifier goes before
    // the socket it watches is closed.
    Unregister();
    delete notifier_;
    if (display_)
        XCloseDisplay(display_);
}

bool X11GlobalHotkey::Open() {
    if (display_)
        return true;
    display_ = XOpenDisplay(displayName_.isEmpty() ? nullptr : displayName_.constData());
    if (!display_)
        return false;
    // Zero when no key on this keyboard produces d; Register then fails without grabbing.
    keycode_ = XKeysymToKeycode(display_, XK_d);
    notifier_ = new QSocketNotifier(ConnectionNumber(display_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11GlobalHotkey::ReadEvents);
    return true;
}

void X11GlobalHotkey::Grab(bool on) {
    const Window root = DefaultRootWindow(display_);
    for (unsigned lock : kLockCombinations) {
        if (on)
            XGrabKey(display_, int(keycode_), ControlMask | lock, root, False, GrabModeAsync, GrabModeAsync);
        else
            XUngrabKey(display_, int(keycode_), ControlMask | lock, root);
    }
}

bool X11GlobalHotkey::Register() {
    if (registered_)
        return true;
    if (!Open() || keycode_ == 0)
        return false;
    // Reset before each attempt so an earlier failure cannot spoil this one.
    grabFailed = false;
    XErrorHandler previous = XSetErrorHandler(&RecordGrabError);
    Grab(true);
    // Forces the server to process the grabs and report their errors now, while the recording
    // handler is installed.
    XSync(display_, False);
    if (grabFailed) {
        // Some combinations may have succeeded before one failed; all four are released so no
        // partial grab stays behind.
        Grab(false);
        XSync(display_, False);
    }
    XSetErrorHandler(previous);
    registered_ = !grabFailed;
    // XSync may have read events already; the notifier would not wake for them.
    QTimer::singleShot(0, this, &X11GlobalHotkey::ReadEvents);
    return registered_;
}

bool X11GlobalHotkey::Unregister() {
    if (!registered_ || !display_)
        return true;
    Grab(false);
    XSync(display_, False);
    registered_ = false;
    return true;
}

void X11GlobalHotkey::ReadEvents() {
    if (!display_)
        return;
    // Drains every queued event, because the notifier fires only when the socket becomes readable,
    // not for events Xlib has already buffered.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        // Presses arriving after Unregister are dropped; other modifiers are not checked here,
        // since only the grabbed combinations reach this connection.
        if (registered_ && event.type == KeyPress && event.xkey.keycode == keycode_ &&
            (event.xkey.state & ControlMask))
            Q_EMIT Pressed();
    }
}
