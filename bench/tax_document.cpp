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
#include "bench/support/CaseInstallation.h"
#include "datamodel/model/DataManager.h"
#include "services/DMFileName.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr unsigned kReceiptBytes = 10u * 1024u * 1024u;

using benchsupport::SideBySide;
using Installation = benchsupport::CaseInstallation;

Installation& installation() {
    static int argc = 1;
    static char name[] = "bench_tax_document";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    static Installation instance(kReceiptBytes);
    return instance;
}

bool ready(benchmark::State& state) {
    if (installation().ok()) return true;
    state.SkipWithError("the 10 MB case was not written");
    return false;
}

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
                if (!opened || !installation().receiptLoaded())
                    state.SkipWithError("the operations did not open the case whole");
            },
            [&] {
                const bool read =
                    sides.measure(sides.m_dataModel, [&] { return Installation::manager().readDataFile(file); });
                if (!read || !installation().receiptLoaded())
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
