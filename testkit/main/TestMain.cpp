// The main() of every test program without a GUI.

#include "testkit/TestProcess.h"
#include "testkit/main/FuzzReplay.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testkit::prepareTestProcess();
    testing::InitGoogleTest(&argc, argv);
    testkit::fuzz::registerReplays();
    return RUN_ALL_TESTS();
}
