#include "testkit/main/FuzzReplay.h"

#include "testkit/ChildProcess.h"
#include "testkit/SourceDir.h"
#include "testkit/TempDir.h"
#include "testkit/fuzz/FuzzTarget.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

namespace testkit::fuzz {

namespace {

// An input that takes longer has hung the reader (the sanitizer build
// included): the alarm ends the replay, after the input's name was said.
constexpr unsigned kSecondsPerInput = 120;

// What a replay child reports by its exit code.
enum Outcome { AllRead = 0, SeedRefused = 1, NoSeeds = 2 };

class Replay : public ::testing::Test {
public:
    explicit Replay(const Target& target) : m_target(target) {}

    // In a child process of its own: a crash or a hang is seen from
    // outside, and what one target leaves behind in process-wide tables
    // (a loaded schema) stays there.
    void TestBody() override {
        const ChildEnd end = runInChild([this] { return replay(); });
        EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
        EXPECT_EQ(end.exitCode, AllRead) << (end.exitCode == NoSeeds ? "no seeds" : "a seed was refused");
    }

private:
    int replay() const {
        const std::vector<std::string> seeds = m_target.seeds();
        if (seeds.empty()) return NoSeeds;
        int outcome = AllRead;
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            if (run(m_target, seeds[i])) continue;
            std::fprintf(stderr, "seed %zu of %s refused\n", i + 1, m_target.name.c_str());
            outcome = SeedRefused;
        }
        for (const std::string& file : keptInputs(testSourceDir(), m_target.name)) {
            std::fprintf(stderr, "replaying %s\n", file.c_str());
            ::alarm(kSecondsPerInput);
            run(m_target, readFile(file));
            ::alarm(0);
        }
        return outcome;
    }

    const Target& m_target;
};

}  // namespace

void registerReplays() {
    for (const Target& target : targets()) {
        ::testing::RegisterTest("FuzzReplay", target.name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                [&target]() -> ::testing::Test* { return new Replay(target); });
    }
}

}  // namespace testkit::fuzz
