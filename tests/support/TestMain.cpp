// The main of every test executable: an offscreen application with the program's fonts and the
// per-test environment.
#include "platform/ui/FontTable.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace testsupport {
void installPerTestEnvironment();
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installFontTable();
    testsupport::installPerTestEnvironment();
    return RUN_ALL_TESTS();
}
