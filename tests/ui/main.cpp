#include <QApplication>
#include <gtest/gtest.h>

// Widget tests need an application object for the whole run. They never need a real display (test
// discovery runs this program without the test environment), so default to the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
