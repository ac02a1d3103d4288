#pragma once

#include <Qt>

class FullScreenViewer;

// A key as it reaches the viewer: the Qt key value, its modifiers (the keypad counts), and whether the
// photo properties window had it.
struct ViewerKey {
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    bool fromProperties = false;
};

// The key map: one table of rows (keys, mode, scoring row, effect) tried in order; the first row whose keys
// and mode match takes the key. Scoring rows are skipped while additional images are shown. Returns true
// when a row took the key (an "ignored" row takes it too).
bool DispatchViewerKey(FullScreenViewer& viewer, const ViewerKey& key);

// The mouse table: the wheel by mode (a positive delta is a forward turn).
void DispatchViewerWheel(FullScreenViewer& viewer, int wheelDelta);
