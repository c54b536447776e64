#pragma once
// What the benchmarks of the tax case's file work share: an installation on
// the demo content with a large saved case, and the side-by-side timing of
// the program's way against the data model's alone.

#include "app/Core/DataManagement.h"
#include "base/ApplicationInfo.h"
#include "base/IniFile.h"
#include "base/WzqWinIni.h"
#include "datamodel/model/DMCryptedObjectContainer.h"
#include "datamodel/model/DataManager.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "testkit/TempDir.h"
#include "testkit/democontent/DemoContent.h"
#include "testkit/democontent/DemoContentNames.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

namespace benchsupport {

// An installation on the demo content in a temporary folder, bound to the
// program's settings and gateway, with a saved case that carries a receipt
// of random bytes of the given size. The caller makes the application
// object first.
class CaseInstallation {
public:
    static constexpr const char* kReceipt = "Belege/Quittung.pdf";

    explicit CaseInstallation(unsigned receiptBytes) : m_receiptBytes(receiptBytes) {

        // The format settings lie beside the programs, which a benchmark is not.
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
        if (!DataManager::applyFormatSettings((self.parent_path().parent_path() / "bin" / "Dateiformat.ini").string()))
            return;
        const std::string folder = m_dir.path();
        std::string error;
        if (!democontent::writeDemoContent(folder + "/ddf", error)) return;
        {
            cIniFile global(folder + "/JVXKonf.ini", true, false);
            global.WriteString("Settings", "UserSettings", "User");
            global.WriteString("Settings", "HomeDataDir", "Home/");
            global.WriteString("Modus", "normal", "normal.ini");
            global.WriteString("AutoSave", "SaveOn", "0");
            cIniFile mode(folder + "/normal.ini", true, false);
            mode.WriteString("ModusEinstellungen", "Schema", (std::string("ddf/") + democontent::kSchemaFile).c_str());
        }
        cApplicationInfo::theInstance().setAppDir(folder);
        DMFileName::getGlobalFileEnvironment().setBaseDir(folder);
        if (!cWzqWinIni::theInstance().setGlobalIniName(cszWzqWinIniName)) return;
        cWzqWinIni::theInstance().setModus("normal");
        cDataManagement::theInstance()->InitForMode();

        DataManager& data = manager();
        if (!data.readDataFile(DMFileName(folder + "/ddf/" + democontent::kCurrentYearCase))) return;
        std::string receipt(m_receiptBytes, '\0');
        std::mt19937 random(2026);
        for (char& byte : receipt) byte = static_cast<char>(random());
        data.getDataFile()->m_container.getCryptedObject(kReceipt)->setBuffer(receipt.data(), m_receiptBytes);
        m_case = folder + "/Gross.stf";
        m_ok = data.writeDataFile(DMFileName(m_case));
        m_caseSize = fileSize(m_case);
    }

    bool ok() const { return m_ok; }
    const std::string& caseFile() const { return m_case; }
    std::string file(const std::string& name) const { return m_dir.file(name); }
    std::uintmax_t caseSize() const { return m_caseSize; }
    static DataManager& manager() { return cDataManagement::theInstance()->GetDataManager(); }

    static std::uintmax_t fileSize(const std::string& path) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        return error ? 0 : size;
    }
    // The receipt came back whole.
    bool receiptLoaded() const {
        const DMCryptedObject* receipt = manager().getDataFile()->m_container.find(kReceipt);
        return receipt && receipt->getSize() == m_receiptBytes;
    }
    // A written case is as large as the saved one, give or take its header.
    bool caseSized(const std::string& path) const {
        const std::uintmax_t size = fileSize(path);
        return size + 4096 > m_caseSize && size < m_caseSize + 4096;
    }

private:
    unsigned m_receiptBytes;
    testkit::TempDir m_dir;
    std::string m_case;
    std::uintmax_t m_caseSize = 0;
    bool m_ok = false;
};

using Clock = std::chrono::steady_clock;

// The two sides of a comparison take turns within each iteration, the one
// or the other first, so a machine whose load changes meanwhile and the
// caches weigh on both alike.
class SideBySide {
public:
    template <class Program, class DataModel>
    void round(Program program, DataModel dataModel) {
        if (m_rounds++ % 2 == 0) {
            program();
            dataModel();
        } else {
            dataModel();
            program();
        }
    }
    template <class Work>
    bool measure(Clock::duration& total, Work work) {
        const auto start = Clock::now();
        const bool done = work();
        total += Clock::now() - start;
        return done;
    }
    void report(benchmark::State& state, const char* ratioName) const {
        if (state.iterations() == 0) return;
        const double n = static_cast<double>(state.iterations());
        const double program = std::chrono::duration<double, std::milli>(m_program).count() / n;
        const double dataModel = std::chrono::duration<double, std::milli>(m_dataModel).count() / n;
        state.counters["program_ms"] = program;
        state.counters["datamodel_ms"] = dataModel;
        if (dataModel > 0) state.counters[ratioName] = program / dataModel;
    }
    Clock::duration m_program{};
    Clock::duration m_dataModel{};

private:
    unsigned m_rounds = 0;
};

}  // namespace benchsupport
