// Reads of the layered settings: dialogs, controls and views read their
// settings every time they are shown, so a cached read must stay a map
// lookup. The uncached read shows what the cache saves.

#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// An installation in a temporary folder with a global and a mode ini, the
// user's copies below it; removed at exit.
class Installation {
public:
    Installation() {
        std::string folder = (fs::temp_directory_path() / "jvxbench-XXXXXX").string();
        if (!mkdtemp(folder.data())) std::abort();
        m_folder = folder;
        std::string keys;
        for (int i = 0; i < 200; ++i) keys += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
        writeFile(m_folder / "JVXKonf.ini",
                  "[Settings]\nUserSettings=User\nHomeDataDir=Home/\n[Modus]\nest=est.ini\n[View]\n" + keys);
        writeFile(m_folder / "est.ini", "[View]\nkey7=70\n");
        writeFile(m_folder / "User" / "est.user.ini", "[View]\nkey8=80\n");
        cApplicationInfo::theInstance().setAppDir(m_folder.string());
        cWzqWinIni& settings = cWzqWinIni::theInstance();
        if (!settings.setGlobalIniName("JVXKonf.ini")) std::abort();
        settings.setModus("est");
    }
    ~Installation() {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

private:
    fs::path m_folder;
};

cWzqWinIni& settings() {
    static Installation installation;
    return cWzqWinIni::theInstance();
}

void BM_CachedGetString(benchmark::State& state) {
    cWzqWinIni& ini = settings();
    ini.enableCache(true);
    for (auto _ : state) benchmark::DoNotOptimize(ini.GetString("View", "key8", ""));
}
BENCHMARK(BM_CachedGetString)->Iterations(1000000);

void BM_CachedGetInt(benchmark::State& state) {
    cWzqWinIni& ini = settings();
    ini.enableCache(true);
    for (auto _ : state) benchmark::DoNotOptimize(ini.GetInt("View", "key150", 0));
}
BENCHMARK(BM_CachedGetInt)->Iterations(1000000);

void BM_CachedMissingKey(benchmark::State& state) {
    cWzqWinIni& ini = settings();
    ini.enableCache(true);
    for (auto _ : state) benchmark::DoNotOptimize(ini.GetString("View", "absent", "default"));
}
BENCHMARK(BM_CachedMissingKey)->Iterations(1000000);

void BM_UncachedGetString(benchmark::State& state) {
    cWzqWinIni& ini = settings();
    ini.enableCache(false);
    for (auto _ : state) benchmark::DoNotOptimize(ini.GetString("View", "key8", ""));
    ini.enableCache(true);
}
BENCHMARK(BM_UncachedGetString);

}  // namespace
