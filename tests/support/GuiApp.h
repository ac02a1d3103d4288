#pragma once

#include <QGuiApplication>

// Fonts and text measuring need a GUI application object; the test programs without one get it here.
inline void EnsureGuiApp() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing it down among the other statics at exit crashes.
    new QGuiApplication(argc, argv);
}
