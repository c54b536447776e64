/*
 * Keeps the program's fuzz targets and feeds them input. Each Registration, a static object,
 * appends to a vector built on first use, so registration works whatever order the files' statics
 * start in. run, keptInputs and scratchFile hand an input to a reader as a fresh buffer, a stored
 * file or a scratch file.
 */
#include "testkit/fuzz/FuzzTarget.h"

#include "testkit/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace testkit::fuzz {

namespace {
std::vector<Target>& registry() {
    static std::vector<Target> all;
    return all;
}
}  // namespace

const std::vector<Target>& targets() { return registry(); }

Registration::Registration(const char* name, Entry entry, Seeds seeds) {
    registry().push_back({name, entry, seeds});
}

bool run(const Target& target, const std::string& bytes) {
    // A copy of its own, so that a read past the end is one the sanitizers see.
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    return target.entry(data.data(), data.size());
}

std::vector<std::string> keptInputs(const std::string& folder, const std::string& name) {
    std::vector<std::string> files;
    std::error_code error;
    // With the error_code overload, a missing folder gives an empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(fs::path(folder) / "fuzz" / name, error))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string scratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    // One scratch folder for the whole process; writing the same name again truncates the earlier
    // file.
    static TempDir folder;
    const std::string path = folder.file(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path;
}

bool writeSeedsIfAsked(const Target& target) {
    const char* folder = std::getenv("JVX_FUZZ_SEEDS");
    if (!folder || !*folder) return false;
    fs::create_directories(folder);
    int number = 0;
    for (const std::string& seed : target.seeds()) {
        // Seeds are numbered from 1, for example "schema-seed-1".
        std::ofstream out(fs::path(folder) / (target.name + "-seed-" + std::to_string(++number)), std::ios::binary);
        out << seed;
    }
    return true;
}

}  // namespace testkit::fuzz
