#pragma once

#include <QList>
#include <QString>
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

// The columns of the printed key reference.
enum ViewerSheetColumn { ViewerSheetImage = 1, ViewerSheetThumbs = 2, ViewerSheetBlank = 4 };

// What the key map's rows say about themselves for the printed key reference, in the order the rows are
// tried. A key with an empty label and key 0 stands for every category hotkey; its text holds "%1" for the
// category name.
struct ViewerKeyHelp {
    int key = 0;
    QString label;
    int columns = 0; // ViewerSheetColumn bits
    QString text;
};
QList<ViewerKeyHelp> ViewerKeyHelpList();
