#pragma once

#include <QString>
#include <Qt>

#include <optional>

// A key named as the key map names it ("PageDown", "F5", "Decimal", "7", "B", "Ctrl+F", "WheelUp").
struct NamedViewerKey {
    QString name;
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    bool ctrl = false;
    int wheel = 0; // +120 forward (up), -120 backward (down)
};

class FullScreenViewer;

// No value for a name the key map does not know.
std::optional<NamedViewerKey> ParseViewerKeyName(const QString& name);

// Feeds one named key to the viewer as the window would: Ctrl held around it, key down and up, or a wheel
// notch.
void PressViewerKey(FullScreenViewer& viewer, const NamedViewerKey& k);
