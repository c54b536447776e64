/*
 * Sets the process environment that tests depend on: a fixed time zone, the "C" locale, Qt's
 * offscreen platform, and the folder of the running executable.
 */
#include "testkit/TestProcess.h"

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace testkit {

void prepareTestProcess() {
    setenv("TZ", "Europe/Berlin", 1);
    // tzset makes the new TZ take effect for later time conversions in this process.
    tzset();
    setenv("LC_ALL", "C", 1);
    std::setlocale(LC_ALL, "C");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The overwrite flag 0 keeps a JVX_TEST_BIN_DIR that the caller already set.
    if (!ec) setenv("JVX_TEST_BIN_DIR", self.parent_path().c_str(), 0);
}

}  // namespace testkit
