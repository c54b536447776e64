#include "app/Core/MacSystemException.h"

#include <gtest/gtest.h>

#include <string>

TEST(MacSystemException, KeepsItsMessageAndTheStackOfItsMaking) {
    const MacSystemException fault("AccessViolation");
    EXPECT_EQ(fault.getMessage(), "AccessViolation");
    EXPECT_GE(fault.getCallStack().size(), 2u) << "at least the constructor and its caller";
    EXPECT_EQ(MacSystemException(nullptr).getMessage(), "oops");
}

TEST(MacSystemException, FramesShowDemangledSymbols) {
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/taxapp/bin/taxapp(_ZN12DialogSystem10showDialogEv+0x1a) [0x55d0]",
         "/opt/taxapp/bin/taxapp(DialogSystem::showDialog()+0x1a) [0x55d0]"},
        {"/lib/libc.so.6(__libc_start_main+0x85) [0x7f00]", "/lib/libc.so.6(__libc_start_main+0x85) [0x7f00]"},
        {"/opt/taxapp/bin/taxapp(+0x1234) [0x55d0]", "/opt/taxapp/bin/taxapp(+0x1234) [0x55d0]"},
        {"[0x55d0]", "[0x55d0]"},
    };
    for (const auto& [line, shown] : cases) EXPECT_EQ(MacSystemException::demangledFrame(line), shown) << line;
}
