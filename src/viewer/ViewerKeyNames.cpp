/*
 * Turns a textual key name into a NamedViewerKey and feeds it to the viewer. ParseViewerKeyName
 * accepts an optional "Ctrl+" prefix, the two wheel names, "Decimal", a fixed set of named keys,
 * and single ASCII digits or letters, all regardless of case. PressViewerKey replays the result as
 * Ctrl down, key down, key up, Ctrl up, or as one wheel notch.
 */
#include "viewer/ViewerKeyNames.h"

#include "viewer/FullScreenViewer.h"

#include <QHash>

std::optional<NamedViewerKey> ParseViewerKeyName(const QString& name) {
    // Keys are lower-case because the input is lowered before lookup; "enter" gives Key_Return,
    // which the key map treats like Key_Enter.
    static const QHash<QString, int> named{
        {QStringLiteral("pagedown"), Qt::Key_PageDown},
        {QStringLiteral("pageup"), Qt::Key_PageUp},
        {QStringLiteral("left"), Qt::Key_Left},
        {QStringLiteral("right"), Qt::Key_Right},
        {QStringLiteral("up"), Qt::Key_Up},
        {QStringLiteral("down"), Qt::Key_Down},
        {QStringLiteral("escape"), Qt::Key_Escape},
        {QStringLiteral("f5"), Qt::Key_F5},
        {QStringLiteral("pause"), Qt::Key_Pause},
        {QStringLiteral("enter"), Qt::Key_Return},
        {QStringLiteral("backspace"), Qt::Key_Backspace},
        {QStringLiteral("period"), Qt::Key_Period},
    };
    NamedViewerKey k;
    k.name = name;
    QString rest = name.trimmed();
    if (rest.startsWith(QLatin1String("Ctrl+"), Qt::CaseInsensitive)) {
        k.ctrl = true;
        // For example, "ctrl+f" sets ctrl and leaves "f", which becomes Qt::Key_F below.
        rest = rest.mid(5);
    }
    const QString lower = rest.toLower();
    // "Ctrl+WheelUp" skips these tests and is later refused, since "wheelup" is neither a named
    // key nor a single character.
    if (!k.ctrl && lower == QLatin1String("wheelup")) {
        k.wheel = 120;
        return k;
    }
    if (!k.ctrl && lower == QLatin1String("wheeldown")) {
        k.wheel = -120;
        return k;
    }
    if (lower == QLatin1String("decimal")) {
        // The keypad period, as distinct from plain "period".
        k.key = Qt::Key_Period;
        k.modifiers = Qt::KeypadModifier;
    } else if (named.contains(lower)) {
        k.key = named.value(lower);
    } else if (rest.size() == 1 && rest.at(0).isDigit() && rest.at(0).unicode() < 128) {
        k.key = Qt::Key_0 + (rest.at(0).unicode() - '0');
    } else if (rest.size() == 1 && rest.at(0).isLetter() && rest.at(0).unicode() < 128) {
        k.key = Qt::Key_A + (rest.at(0).toUpper().unicode() - 'A');
    } else {
        return std::nullopt;
    }
    // Ctrl goes with letters only.
    if (k.ctrl && !(k.key >= Qt::Key_A && k.key <= Qt::Key_Z))
        return std::nullopt;
    return k;
}

void PressViewerKey(FullScreenViewer& viewer, const NamedViewerKey& k) {
    // A wheel name sends only the wheel; its key and ctrl are never set.
    if (k.wheel != 0) {
        viewer.MouseWheel(k.wheel);
        return;
    }
    if (k.ctrl)
        viewer.ScreenKeyDown(Qt::Key_Control);
    viewer.ScreenKeyDown(k.key, k.modifiers);
    viewer.ScreenKeyUp(k.key);
    if (k.ctrl)
        viewer.ScreenKeyUp(Qt::Key_Control);
}
