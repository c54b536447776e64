#include "app/Main/CrashSignals.h"

#include "app/Core/MacSystemException.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cfenv>
#include <csignal>
#include <cstdlib>
#include <string>

// The faults below are the point of these tests: the undefined-behaviour
// sanitizer must let them reach the signal handlers rather than stop at them.
#define DELIBERATE_FAULT __attribute__((noinline, no_sanitize("undefined")))

// Outside any namespace and not inlined, so each call is a frame of its own
// that the call stack names.
DELIBERATE_FAULT int crashTestDescend(int depth, volatile int* target);

// Called through a pointer the compiler cannot see through, so the
// recursion stays a chain of real calls.
int (*volatile crashTestNext)(int, volatile int*) = crashTestDescend;

int crashTestDescend(int depth, volatile int* target) {
    if (depth <= 1) {
        *target = 1;
        return 0;
    }
    const int below = crashTestNext(depth - 1, target);
    return below + depth;
}

namespace {

class CrashSignalsTest : public testing::Test {
protected:
    CrashSignalsTest() { installCrashSignalHandlers(); }
    ~CrashSignalsTest() override {
        std::signal(SIGSEGV, SIG_DFL);
        std::signal(SIGBUS, SIG_DFL);
        std::signal(SIGFPE, SIG_DFL);
    }
};

// The fault's message, or "none" when nothing was thrown.
template <class Fault>
std::string messageOf(Fault fault) {
    try {
        fault();
    } catch (const MacSystemException& e) {
        return e.getMessage();
    }
    return "none";
}

volatile int zero = 0;
volatile double zeroPoint = 0.0;
volatile double huge = 1e308;
volatile int* volatile nowhere = nullptr;

DELIBERATE_FAULT void storeThroughNull(int value) { *nowhere = value; }
DELIBERATE_FAULT void divideByZero() { zero = 7 / zero; }

// Floating-point errors trap only while their traps are on.
class FloatingPointTraps {
public:
    explicit FloatingPointTraps(int traps) : m_traps(traps) { feenableexcept(traps); }
    ~FloatingPointTraps() {
        fedisableexcept(m_traps);
        feclearexcept(FE_ALL_EXCEPT);
    }

private:
    int m_traps;
};

// A page of a mapped file that has no bytes behind it.
class PastTheEndOfAFile {
public:
    PastTheEndOfAFile() {
        char name[] = "/tmp/crashsignals-XXXXXX";
        m_file = mkstemp(name);
        unlink(name);
        m_page = mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_SHARED, m_file, 0);
    }
    ~PastTheEndOfAFile() {
        if (m_page != MAP_FAILED) munmap(m_page, kPage);
        close(m_file);
    }
    volatile char* page() const { return m_page == MAP_FAILED ? nullptr : static_cast<volatile char*>(m_page); }

private:
    static constexpr std::size_t kPage = 4096;
    int m_file;
    void* m_page;
};

TEST_F(CrashSignalsTest, FaultsBecomeExceptionsNamedByTheirCause) {
    EXPECT_EQ(messageOf([] { storeThroughNull(1); }), "AccessViolation");
    EXPECT_EQ(messageOf([] { divideByZero(); }), "Divide by 0 exception");
    EXPECT_EQ(messageOf([] {
                  FloatingPointTraps traps(FE_DIVBYZERO);
                  zeroPoint = 1.0 / zeroPoint;
              }),
              "Divide by 0 exception");
    EXPECT_EQ(messageOf([] {
                  FloatingPointTraps traps(FE_OVERFLOW);
                  huge = huge * huge;
              }),
              "FloatingPoint Exception");
    PastTheEndOfAFile mapping;
    ASSERT_NE(mapping.page(), nullptr);
    EXPECT_EQ(messageOf([&] { mapping.page()[0] = 1; }), "AccessViolation") << "a bus error";
    // The handler left by throwing: the signal must still be deliverable.
    EXPECT_EQ(messageOf([] { storeThroughNull(2); }), "AccessViolation") << "a second fault is caught as well";
}

TEST_F(CrashSignalsTest, TheCallStackNamesEveryFrameDemangled) {
    try {
        crashTestDescend(30, nowhere);
        FAIL() << "no fault";
    } catch (const MacSystemException& fault) {
        const auto& stack = fault.getCallStack();
        const auto frames = std::count_if(stack.begin(), stack.end(), [](const std::string& line) {
            return line.find("crashTestDescend(int, int volatile*)") != std::string::npos;
        });
        EXPECT_EQ(frames, 30);
        EXPECT_NE(crashReport(fault).find("AccessViolation\n    "), std::string::npos);
    }
}

// A fault inside a function that must not throw cannot unwind: the process
// ends with the crash report instead of an abort.
DELIBERATE_FAULT void faultWhereNothingMayThrow() noexcept { *nowhere = 3; }

TEST(CrashSignalsDeathTest, AFaultThatCannotUnwindEndsWithTheReport) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            installCrashSignalHandlers();
            faultWhereNothingMayThrow();
        },
        testing::ExitedWithCode(1),
        "Es ist ein kritischer Fehler aufgetreten.\nDas Programm muss beendet werden.\nBitte wenden sie sich an die "
        "Zyvenhaus.\nAccessViolation\n    ");
}

}  // namespace
