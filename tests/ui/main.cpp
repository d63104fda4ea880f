// One Qt application for every window test, dressed as the game dresses it.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/view/Theme.h"

int main(int argc, char** argv) {
    // The tests draw offscreen wherever they run, also when ctest lists them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    Theme::Apply(application);
    return RUN_ALL_TESTS();
}
