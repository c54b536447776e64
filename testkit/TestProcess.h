#pragma once
// The process-wide environment every test program relies on, set before the
// first test runs, so a test program behaves the same under ctest and when
// run by hand.

namespace testkit {

// Time zone Europe/Berlin, the "C" locale, Qt's offscreen platform, and
// JVX_TEST_BIN_DIR naming the folder of the running program (helper
// programs and libraries are built beside the test programs).
void prepareTestProcess();

}  // namespace testkit
