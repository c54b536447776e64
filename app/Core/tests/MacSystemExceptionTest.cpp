/*
 * Checks the exception that keeps a message and the call stack captured when it is built. A null
 * message becomes "oops". Raw backtrace lines get a demangled symbol where a mangled name sits in
 * the parentheses. describe() gives the message line, then the first kReportedFrames frames, each
 * indented by four spaces.
 */
#include "app/Core/MacSystemException.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

TEST(MacSystemException, KeepsItsMessageAndTheStackOfItsMaking) {
    const MacSystemException fault("AccessViolation");
    EXPECT_EQ(fault.getMessage(), "AccessViolation");
    EXPECT_GE(fault.getCallStack().size(), 2u) << "at least the constructor and its caller";
    // A null message does not fail; the object uses the fixed text "oops" in its place.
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
    // Only a mangled symbol inside the parentheses is rewritten. A plain C name, an offset with no
    // symbol and a bare address all come back unchanged.
    for (const auto& [line, shown] : cases) EXPECT_EQ(MacSystemException::demangledFrame(line), shown) << line;
}

// Reports show the message and at most seven frames, so a deep stack (a
// test's is) stays readable.
TEST(MacSystemException, DescribesItsMessageAndTheFirstSevenFrames) {
    const MacSystemException fault("Divide by 0 exception");
    // Without this assert, a stack shorter than kReportedFrames would end the report early for
    // another reason, and the final check would pass for the wrong cause.
    ASSERT_GT(fault.getCallStack().size(), MacSystemException::kReportedFrames);
    std::istringstream report(fault.describe());
    std::string line;
    std::getline(report, line);
    EXPECT_EQ(line, "Divide by 0 exception");
    for (std::size_t i = 0; i < MacSystemException::kReportedFrames; ++i) {
        ASSERT_TRUE(std::getline(report, line));
        EXPECT_EQ(line, "    " + fault.getCallStack()[i]);
    }
    EXPECT_FALSE(std::getline(report, line)) << "nothing after the seventh frame";
}
