// The main() of the test programs whose tests show widgets: one
// QApplication on the offscreen platform for the whole program.

#include "testkit/TestProcess.h"

#include <QApplication>

#include <clocale>

#include <gtest/gtest.h>

// Qt's offscreen platform keeps its screen and cursor until the process
// ends, and fontconfig its font setup; neither is ours to free, so the
// sanitizer build leaves them out of its leak report. Full stacks let it
// see where they come from through Qt's libraries.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\nleak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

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
