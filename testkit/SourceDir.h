#pragma once
// The source folder of the running test program's tests (absolute), for
// golden files and fixtures that lie beside the test sources.

#include <string>

extern "C" const char jvx_test_source_dir[];

namespace testkit {

inline std::string testSourceDir() { return jvx_test_source_dir; }

}  // namespace testkit
