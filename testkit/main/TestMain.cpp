// The main() of every test program without a GUI.

#include "testkit/TestProcess.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testkit::prepareTestProcess();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
