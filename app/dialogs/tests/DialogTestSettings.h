#pragma once
// The tests' settings: the demo installation beside the test program in
// the normal mode, with the user's settings in a home of their own for the
// whole test program, so written settings never reach the real one.

#include "app/Core/Configuration.h"
#include "base/WzqWinIni.h"
#include "testkit/Environment.h"

#include <memory>

namespace dialogtest {

inline cConfiguration& settings() {
    static const auto home = std::make_unique<testkit::IsolatedHome>();
    static const bool once = [] {
        cWzqWinIni& ini = cWzqWinIni::theInstance();
        ini.setGlobalIniName(cszWzqWinIniName);
        ini.setModus("normal");
        return true;
    }();
    (void)once;
    return *cConfiguration::theInstance();
}

}  // namespace dialogtest
