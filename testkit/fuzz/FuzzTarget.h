#pragma once
// Fuzz targets of the readers: one reader's entry (the bytes of one input
// in; whether the reader accepted them out) and the seeds it starts from,
// written with the test kit's writers: well-formed inputs the reader must
// accept. A target lives in tests/fuzz/<name>.cpp beside the tests of its
// reader and is declared there with
//
//   JVX_FUZZ_TARGET(schema, readSchema, schemaSeeds)
//
// In the ordinary test program the target only registers itself: the
// program replays its seeds and every input kept in tests/fuzz/<name>/
// (each one that ever crashed or hung the reader), so no fuzzer is needed
// for the replay. Built as a libFuzzer program (JVX_FUZZ_MAIN, see
// scripts/fuzz.sh) it is the fuzzer's entry; with JVX_FUZZ_SEEDS naming a
// folder it writes its seeds there and ends.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testkit::fuzz {

using Entry = bool (*)(const std::uint8_t* data, std::size_t size);
using Seeds = std::vector<std::string> (*)();

struct Target {
    std::string name;
    Entry entry;
    Seeds seeds;
};

// The targets of this program, in the order they registered.
const std::vector<Target>& targets();

struct Registration {
    Registration(const char* name, Entry entry, Seeds seeds);
};

// Runs the entry on one input held in a string; whether it was accepted.
bool run(const Target& target, const std::string& bytes);

// The files kept for the target below `folder` (the tests' source folder),
// sorted by name.
std::vector<std::string> keptInputs(const std::string& folder, const std::string& name);

// Writes the input into a scratch folder of the process under the name, for
// readers that open files by name; the file's path.
std::string scratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// For the fuzz programs: writes the seeds into the folder named by
// JVX_FUZZ_SEEDS, when it is set; true when it did (the program then ends).
bool writeSeedsIfAsked(const Target& target);

}  // namespace testkit::fuzz

#ifdef JVX_FUZZ_MAIN
#include <cstdlib>
#define JVX_FUZZ_TARGET(name, entry, seeds)                                                \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        entry(data, size);                                                              \
        return 0;                                                                       \
    }                                                                                   \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                \
        if (::testkit::fuzz::writeSeedsIfAsked({#name, entry, seeds})) std::exit(0);    \
        return 0;                                                                       \
    }
#else
#define JVX_FUZZ_TARGET(name, entry, seeds) \
    static const ::testkit::fuzz::Registration jvxFuzzTarget_##name(#name, entry, seeds);
#endif
