#pragma once

#include "core/Ui.h"

// The main window's busy state (busy cursor, controls disabled) for the lifetime of this object, so that
// every way out of an operation, an error included, ends it.
class BusyState {
public:
    explicit BusyState(Ui& ui) : ui_(&ui) { ui_->SetBusy(true); }
    ~BusyState() { End(); }
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

    // Ends the busy state early; later calls do nothing.
    void End() {
        if (ui_)
            ui_->SetBusy(false);
        ui_ = nullptr;
    }

private:
    Ui* ui_;
};
