// The tax case's file operations beside the data model they drive: opening
// and saving a case of about 10 MB (the demo case with a scanned receipt
// kept in it) through TaxDocOperations, with its marker, events and
// document, against DataManager::readDataFile and writeDataFile (goal: at
// most 1.05 times each), and one autosave of the changed case against
// writeDataFile of the same case (goal: at most 1.1 times).
//
// The sides take turns within each iteration and each checks what it did:
// an open must bring the receipt back whole, a save or an autosave must
// leave a file of the case's size. Each benchmark reports both sides' mean
// times and their ratio (program over data model).

#include "app/Core/DataManagement.h"
#include "app/Main/AutoSave.h"
#include "app/Main/TaxDocOperations.h"
#include "app/Main/TaxDocument.h"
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

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr unsigned kReceiptBytes = 10u * 1024u * 1024u;
const char* const kReceipt = "Belege/Quittung.pdf";

// An installation on the demo content in a temporary folder, bound to the
// program's settings and gateway, with a saved case of about 10 MB.
class Installation {
public:
    Installation() {
        static int argc = 1;
        static char name[] = "bench_tax_document";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);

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
        std::string receipt(kReceiptBytes, '\0');
        std::mt19937 random(2026);
        for (char& byte : receipt) byte = static_cast<char>(random());
        data.getDataFile()->m_container.getCryptedObject(kReceipt)->setBuffer(receipt.data(), kReceiptBytes);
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
    static bool receiptLoaded() {
        const DMCryptedObject* receipt = manager().getDataFile()->m_container.find(kReceipt);
        return receipt && receipt->getSize() == kReceiptBytes;
    }
    // A written case is as large as the saved one, give or take its header.
    bool caseSized(const std::string& path) const {
        const std::uintmax_t size = fileSize(path);
        return size + 4096 > m_caseSize && size < m_caseSize + 4096;
    }

private:
    testkit::TempDir m_dir;
    std::string m_case;
    std::uintmax_t m_caseSize = 0;
    bool m_ok = false;
};

Installation& installation() {
    static Installation instance;
    return instance;
}

using Clock = std::chrono::steady_clock;

bool ready(benchmark::State& state) {
    if (installation().ok()) return true;
    state.SkipWithError("the 10 MB case was not written");
    return false;
}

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

// The data model's side of both save comparisons.
void writeBeside(benchmark::State& state, SideBySide& sides, const std::string& target) {
    const bool saved =
        sides.measure(sides.m_dataModel, [&] { return Installation::manager().writeDataFile(DMFileName(target)); });
    if (!saved || !installation().caseSized(target)) state.SkipWithError("the data model did not save");
}

void BM_OpenOperationsBesideReadDataFile(benchmark::State& state) {
    if (!ready(state)) return;
    TaxDocument current(Installation::manager(), "");
    const DMFileName file(installation().caseFile());
    SideBySide sides;
    for (auto _ : state) {
        sides.round(
            [&] {
                const bool opened = sides.measure(sides.m_program, [&] {
                    return TaxDocOperations(&current, nullptr).taxDocOpen(installation().caseFile(), false) != nullptr;
                });
                if (!opened || !Installation::receiptLoaded())
                    state.SkipWithError("the operations did not open the case whole");
            },
            [&] {
                const bool read =
                    sides.measure(sides.m_dataModel, [&] { return Installation::manager().readDataFile(file); });
                if (!read || !Installation::receiptLoaded())
                    state.SkipWithError("the data model did not read the case whole");
            });
    }
    sides.report(state, "ratio");
    state.SetBytesProcessed(static_cast<std::int64_t>(2 * state.iterations() * installation().caseSize()));
}
BENCHMARK(BM_OpenOperationsBesideReadDataFile)->Unit(benchmark::kMillisecond);

void BM_SaveOperationsBesideWriteDataFile(benchmark::State& state) {
    if (!ready(state)) return;
    Installation::manager().readDataFile(DMFileName(installation().caseFile()));
    const std::string programTarget = installation().file("Operationen.stf");
    const std::string dataModelTarget = installation().file("Datenmodell.stf");
    TaxDocument document(Installation::manager(), programTarget);
    SideBySide sides;
    for (auto _ : state) {
        sides.round(
            [&] {
                const bool saved =
                    sides.measure(sides.m_program, [&] { return TaxDocOperations(&document, nullptr).taxDocSave(); });
                if (!saved || !installation().caseSized(programTarget)) state.SkipWithError("the operations did not save");
            },
            [&] { writeBeside(state, sides, dataModelTarget); });
    }
    sides.report(state, "ratio");
}
BENCHMARK(BM_SaveOperationsBesideWriteDataFile)->Unit(benchmark::kMillisecond);

void BM_AutoSaveBesideWriteDataFile(benchmark::State& state) {
    if (!ready(state)) return;
    Installation::manager().readDataFile(DMFileName(installation().caseFile()));
    TaxDocument document(Installation::manager(), installation().caseFile());
    const std::string dataModelTarget = installation().file("Datenmodell.stf");
    AutoSave autosave(&document, 3600);
    const std::string programTarget = autosave.getFilename().asString();
    SideBySide sides;
    int round = 0;
    for (auto _ : state) {
        sides.round(
            [&] {
                // Only a changed case is written; the data model's save
                // leaves it unchanged, the autosave does not.
                cDataManagement::theInstance()->Set(NDX("/.Person.Name"), "Erika " + std::to_string(++round));
                if (!document.isModified()) state.SkipWithError("the case is unchanged: the autosave would not write");
                const bool saved = sides.measure(sides.m_program, [&] { return autosave.save(); });
                if (!saved || !installation().caseSized(programTarget))
                    state.SkipWithError("the autosave copy is not whole");
            },
            [&] { writeBeside(state, sides, dataModelTarget); });
    }
    sides.report(state, "ratio");
}
BENCHMARK(BM_AutoSaveBesideWriteDataFile)->Unit(benchmark::kMillisecond);

}  // namespace
