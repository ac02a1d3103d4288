#pragma once

#include <QGuiApplication>

// Fonts and text measuring need a GUI application object; the test programs without one get it here.
inline void EnsureGuiApp() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}
