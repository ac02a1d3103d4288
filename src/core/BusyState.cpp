/*
 * Counts nested guards on the Ui. Only the outermost guard turns busy on, and only its End clears
 * the bar and turns busy off. End takes effect once per guard.
 */
#include "core/BusyState.h"

BusyState::BusyState(Ui& ui) : ui_(&ui) {
    if (ui_->busyDepth_++ == 0)
        ui_->SetBusy(true);
}

void BusyState::End() {
    if (!ui_)
        return;
    if (--ui_->busyDepth_ == 0) {
        ui_->SetProgressBar(0, 0);
        ui_->SetBusy(false);
    }
    ui_ = nullptr;
}

void BusyState::Progress(const QString& text, int done, int total) {
    if (!ui_)
        return;
    if (!text.isNull())
        ui_->SetProgress(text);
    ui_->SetProgressBar(done, total);
    ui_->ProcessEvents();
}
