// One Qt application for every window test, dressed and translated as the game does it.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/view/Theme.h"
#include "app/view/Translations.h"

int main(int argc, char** argv) {
    // The tests draw offscreen wherever they run, also when ctest lists them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    Theme::Apply(application);
    Translations::Install(application);
    return RUN_ALL_TESTS();
}
