// The main() of every test program. It fixes the environment the tests rely
// on, so a test program behaves the same under ctest and when run by hand.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>

int main(int argc, char** argv) {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    setenv("LC_ALL", "C", 1);
    std::setlocale(LC_ALL, "C");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Helper programs are built beside the test programs.
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) setenv("JVX_TEST_BIN_DIR", self.parent_path().c_str(), 0);

    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
