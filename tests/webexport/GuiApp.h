#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

// Text is drawn and measured through the font database, which needs a GUI application object; the test
// programs without a main() of their own get one here, on the offscreen platform.
inline void EnsureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}
