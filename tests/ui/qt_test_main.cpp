#include <QApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

// Widget tests need a QApplication for their whole run, so they bring their
// own main. Without a display they run offscreen, also when ctest lists them.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
