// The file commands run by name beside the data model alone: FileOpen and
// FileSave of generated cases of about 1 MB and 10 MB (the demo case with
// a receipt of random bytes kept in it), through the command registry, the
// application's case and its file operations, against
// DataManager::readDataFile and writeDataFile (goal: under 5 % added, a
// ratio below 1.05).
//
// The sides take turns within each iteration and each checks what it did:
// an open must bring the receipt back whole, a save must leave a file of
// the case's size. Each benchmark reports both sides' mean times and their
// ratio (command over data model).

#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DataManagement.h"
#include "app/Core/TaxCaseAccess.h"
#include "app/Main/ApplicationTaxCase.h"
#include "app/Main/JVX_Application.h"
#include "app/Main/QApplicationAccess.h"
#include "app/Main/TaxDocument.h"
#include "app/commands/CommandFileOpen.h"
#include "app/commands/CommandFileSave.h"
#include "bench/support/CaseInstallation.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/values/DataType.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

using benchsupport::CaseInstallation;
using benchsupport::SideBySide;

// The application object, its case access and the two commands, once.
void prepareApplication() {
    static bool done = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_file_commands";
        static char* argv[] = {name, nullptr};
        QApplicationAccess::createTheQApp(argc, argv);
        static ApplicationTaxCase taxCase;
        TaxCaseAccess::setInstance(&taxCase);
        CommandRegistry::theInstance()->addCommand(new CommandFileSave);
        return true;
    }();
    (void)done;
}

// One installation per case size, made on first use.
CaseInstallation* installationOf(unsigned megabytes) {
    prepareApplication();
    static std::map<unsigned, std::unique_ptr<CaseInstallation>> installations;
    std::unique_ptr<CaseInstallation>& installation = installations[megabytes];
    if (!installation) installation = std::make_unique<CaseInstallation>(megabytes * 1024u * 1024u);
    return installation->ok() ? installation.get() : nullptr;
}

// A FileOpen clone bound to the case, registered under its own name.
Command* openCommand(const std::string& name, const std::string& file) {
    CommandRegistry& registry = *CommandRegistry::theInstance();
    if (Command* registered = registry.getCommand(name)) return registered;
    CommandFileOpen base;
    DataType parameter(file);
    Command* clone = base.clone(name, &parameter);
    return clone && registry.addCommand(clone) ? clone : nullptr;
}

void BM_FileOpenBesideReadDataFile(benchmark::State& state) {
    const unsigned megabytes = static_cast<unsigned>(state.range(0));
    CaseInstallation* installation = installationOf(megabytes);
    if (!installation) return state.SkipWithError("the case was not written");
    JVX_Application& application = *QApplicationAccess::theQApp();
    application.setCurrentTaxDoc(std::make_unique<TaxDocument>(CaseInstallation::manager(), ""));
    Command* open = openCommand("Oeffne" + std::to_string(megabytes), installation->caseFile());
    if (!open) return state.SkipWithError("the command was not made");
    const DMFileName file(installation->caseFile());
    SideBySide sides;
    for (auto _ : state) {
        sides.round(
            [&] {
                const bool opened = sides.measure(sides.m_program, [&] { return open->execute(); });
                if (!opened || !installation->receiptLoaded()) state.SkipWithError("FileOpen did not open the case");
            },
            [&] {
                const bool read =
                    sides.measure(sides.m_dataModel, [&] { return CaseInstallation::manager().readDataFile(file); });
                if (!read || !installation->receiptLoaded()) state.SkipWithError("the data model did not read it");
            });
    }
    sides.report(state, "ratio");
    application.setCurrentTaxDoc(nullptr);
}
BENCHMARK(BM_FileOpenBesideReadDataFile)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_FileSaveBesideWriteDataFile(benchmark::State& state) {
    const unsigned megabytes = static_cast<unsigned>(state.range(0));
    CaseInstallation* installation = installationOf(megabytes);
    if (!installation) return state.SkipWithError("the case was not written");
    CaseInstallation::manager().readDataFile(DMFileName(installation->caseFile()));
    const std::string programTarget = installation->file("Befehl.stf");
    const std::string dataModelTarget = installation->file("Datenmodell.stf");
    JVX_Application& application = *QApplicationAccess::theQApp();
    application.setCurrentTaxDoc(std::make_unique<TaxDocument>(CaseInstallation::manager(), programTarget));
    Command& save = *CommandRegistry::theInstance()->getCommand("FileSave");
    SideBySide sides;
    int round = 0;
    for (auto _ : state) {
        sides.round(
            [&] {
                // FileSave runs only on a changed case; the data model's
                // save leaves it changed, the command's does not.
                cDataManagement::theInstance()->Set(NDX("/.Person.Name"), "Erika " + std::to_string(++round));
                const bool saved = sides.measure(sides.m_program, [&] { return save.execute(); });
                if (!saved || !installation->caseSized(programTarget)) state.SkipWithError("FileSave did not save");
            },
            [&] {
                const bool saved = sides.measure(sides.m_dataModel, [&] {
                    return CaseInstallation::manager().writeDataFile(DMFileName(dataModelTarget));
                });
                if (!saved || !installation->caseSized(dataModelTarget))
                    state.SkipWithError("the data model did not save");
            });
    }
    sides.report(state, "ratio");
    application.setCurrentTaxDoc(nullptr);
}
BENCHMARK(BM_FileSaveBesideWriteDataFile)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
