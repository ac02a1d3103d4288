#pragma once

#include "core/Ui.h"

#include <QString>

// The one busy mechanism of every long operation: while a guard lives the main window's controls are
// disabled and the busy cursor shows; every way out of the operation, an error included, ends it.
// Guards nest (an operation calling another counts once); a second operation started by the user while
// one runs is refused through TryBegin().
//
//   BusyState busy(ctx.ui);
//   for (...) { ...; busy.Progress(QStringLiteral("Added: ") + QString::number(n), n, total); }
class BusyState {
public:
    explicit BusyState(Ui& ui);
    ~BusyState() { End(); }
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

    // Ends the busy state early (before a closing message box); later calls do nothing.
    void End();

    // Shows a progress text (none when null) and the bar when `total` is above 0, and lets the window
    // repaint.
    void Progress(const QString& text, int done = 0, int total = 0);

    // True while any guard of this Ui lives.
    static bool Active(const Ui& ui) { return ui.busyDepth_ > 0; }

private:
    Ui* ui_;
};

// Runs `operation` unless another one is running; returns false when it was refused. The user's
// handlers go through this, so that a click that slips through while the window repaints cannot start a
// second operation in the middle of the first.
template <class F> bool RunExclusive(Ui& ui, F&& operation) {
    if (BusyState::Active(ui))
        return false;
    operation();
    return true;
}
