// Reading settings from one ini file: cIniFile::GetString looks at the
// file's modification time on every read; FindKey answers from memory, as a
// cached read does; QSettings reads the same file for comparison. Each
// benchmark performs 100k reads over 200 keys.

#include "base/IniFile.h"

#include <QSettings>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const int kReads = 100000;
const int kSections = 10;
// Ten sections of twenty keys give 200 keys, each read 500 times over the 100,000 iterations.
const int kKeysPerSection = 20;

struct Key {
    // qtKey has the form "sectionN/keyM", which QSettings uses for a key inside an ini group.
    std::string section, key, qtKey;
};

// The ini file, written once per run into a temporary folder that is
// removed at exit.
class IniFixture {
public:
    IniFixture() {
        std::string folder = (std::filesystem::temp_directory_path() / "bench-ini-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, hence the writable std::string; without a
        // folder there is nothing to read, so it aborts.
        if (!mkdtemp(folder.data())) std::abort();
        m_folder = folder;
        m_path = folder + "/settings.ini";
        std::ofstream out(m_path, std::ios::binary);
        for (int s = 0; s < kSections; ++s) {
            // Lines end in CRLF, and a blank line follows each section.
            out << "[section" << s << "]\r\n";
            for (int k = 0; k < kKeysPerSection; ++k) {
                out << "key" << k << "=value " << s << "." << k << "\r\n";
                // Keys are stored in file order, so each benchmark reads in the order the file was
                // written.
                m_keys.push_back({"section" + std::to_string(s), "key" + std::to_string(k),
                                  "section" + std::to_string(s) + "/key" + std::to_string(k)});
            }
            out << "\r\n";
        }
    }
    ~IniFixture() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(m_folder, ec);
    }

    const std::string& path() const { return m_path; }
    const std::vector<Key>& keys() const { return m_keys; }

private:
    std::string m_folder;
    std::string m_path;
    std::vector<Key> m_keys;
};

const IniFixture& fixture() {
    // Static, so the file is written once per run and removed when the program exits.
    static const IniFixture instance;
    return instance;
}

void BM_IniFile_GetString_TimeChecked(benchmark::State& state) {
    // Built outside the loop, so only the reads are timed, not the file's load.
    cIniFile ini(fixture().path());
    const auto& keys = fixture().keys();
    std::size_t i = 0;
    for (auto _ : state) {
        const Key& k = keys[i++ % keys.size()];
        benchmark::DoNotOptimize(ini.GetString(k.section.c_str(), k.key.c_str(), ""));
    }
}
BENCHMARK(BM_IniFile_GetString_TimeChecked)->Iterations(kReads);

void BM_IniFile_FindKey_FromMemory(benchmark::State& state) {
    cIniFile ini(fixture().path());
    const auto& keys = fixture().keys();
    std::size_t i = 0;
    for (auto _ : state) {
        const Key& k = keys[i++ % keys.size()];
        const cIniFile::KeyMap::value_type* entry = ini.FindKey(k.section.c_str(), k.key.c_str());
        // A missing key gives a null entry, which is read as an empty string.
        benchmark::DoNotOptimize(entry ? entry->second : std::string());
    }
}
BENCHMARK(BM_IniFile_FindKey_FromMemory)->Iterations(kReads);

void BM_QSettings_value(benchmark::State& state) {
    QSettings settings(QString::fromStdString(fixture().path()), QSettings::IniFormat);
    std::vector<QString> keys;
    // The keys are converted to QString before the loop, so the conversion isn't timed.
    for (const Key& k : fixture().keys()) keys.push_back(QString::fromStdString(k.qtKey));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings.value(keys[i++ % keys.size()]).toString());
    }
}
BENCHMARK(BM_QSettings_value)->Iterations(kReads);

}  // namespace
