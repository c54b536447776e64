// The main() of the test programs whose tests show widgets: one
// QApplication on the offscreen platform for the whole program.

#include "testkit/TestProcess.h"

#include <QApplication>

#include <clocale>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testkit::prepareTestProcess();
    QApplication app(argc, argv);
    // QApplication sets the locale from the environment; the program and
    // its tests read numbers and dates in the "C" locale.
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_TIME, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
