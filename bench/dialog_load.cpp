// Dialog files into control trees. The index of 500 dialogs is read once
// per run of the program; a dialog of 2,000 controls and a set of 500
// dialogs with 20,000 controls in all are loaded beside reading the same
// files up to their raw control streams (goal: the tree within 15 times
// that read); a control with 250 and with 500 rules shows that reading
// rules stays linear. Each side counts the controls it met; a count that
// differs from the files' is reported as an error.

#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/files/ADBManager.h"
#include "app/DialogSystem/files/Adb_Loader.h"
#include "app/DialogSystem/files/JvxAdbFile.h"
#include "bench/support/DialogFolder.h"
#include "datamodel/model/AdbFileHeader.h"
#include "datamodel/model/DMStringRes.h"
#include "testkit/DialogRecordWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using testkit::DialogControl;

constexpr int kIndexLines = 500;
constexpr int kBigDialog = 1;
constexpr int kSetFirst = 100;
constexpr int kSetDialogs = 500;
constexpr std::uint32_t kBigControls = 2000;
constexpr std::uint32_t kSetControls = 40;
constexpr int kRulesFirst = 10;

DialogControl leaf(const char* type, std::uint16_t tabId, int variant) {
    DialogControl control;
    control.type = type;
    control.tabId = tabId;
    control.name = "Feld" + std::to_string(tabId);
    control.dataSource = "Person.Feld" + std::to_string(variant % 40);
    control.width = 60;
    control.height = 12;
    control.caption = "\"Beschriftung " + std::to_string(variant % 50) + "\"";
    if (variant % 10 == 0) control.visible = "[Person.Feld" + std::to_string(variant % 40) + "] > 0";
    if (variant % 25 == 0) control.font = 0x8C;
    if (variant % 5 == 0) {
        testkit::DialogRule rule;
        rule.type = "VW";
        rule.name = "Regel" + std::to_string(variant % 30);
        rule.condition = "[Person.Feld" + std::to_string(variant % 40) + "] > 1000";
        rule.message = "\"Bitte pruefen.\"";
        control.rules = std::vector<testkit::DialogRule>{rule};
    }
    return control;
}

// The root and groups of nine fields each: `controls` in all, for a count
// of one more than a multiple of ten.
DialogControl dialogOf(std::uint32_t controls) {
    static const char* const kinds[] = {"ET", "EN", "ED", "BC", "CO", "ST", "ET", "EN", "ST"};
    DialogControl root = bench::dialogRoot("Dialog");
    std::uint16_t tab = 1;
    for (std::uint32_t group = 0; group < (controls - 1) / 10; ++group) {
        DialogControl box;
        box.type = "GR";
        box.tabId = tab++;
        box.caption = "\"Gruppe\"";
        for (int i = 0; i < 9; ++i, ++tab) box.children.push_back(leaf(kinds[i], tab, tab));
        root.children.push_back(box);
    }
    return root;
}

DialogControl withRules(int rules) {
    DialogControl field = leaf("ET", 1, 1);
    field.rules = std::vector<testkit::DialogRule>();
    for (int i = 0; i < rules; ++i) {
        testkit::DialogRule rule;
        rule.type = i % 3 == 0 ? "VE" : i % 3 == 1 ? "VW" : "VI";
        rule.name = "Regel" + std::to_string(i);
        rule.condition = "[Feld] == " + std::to_string(i);
        rule.jumps = {{"\"Hin\"", "/.Person->Feld"}};
        field.rules->push_back(rule);
    }
    DialogControl root = bench::dialogRoot("Regeln");
    root.children = {field};
    return root;
}

// The application folder with the index and every dialog of the runs.
class Installation : public bench::DialogFolder {
public:
    Installation() {
        testkit::DialogIndexWriter index;
        for (int i = 0; i < kIndexLines; ++i) index.entries.push_back({"Dialog" + std::to_string(i), 100u + i});
        index.entries.push_back({"Gross", kBigDialog});
        index.entries.push_back({"Regeln250", kRulesFirst});
        index.entries.push_back({"Regeln500", kRulesFirst + 1});
        writeIndex(index);
        writeDialog("gross", dialogOf(kBigControls + 1));
        for (int i = 0; i < kSetDialogs; ++i) writeDialog("dialog" + std::to_string(i), dialogOf(kSetControls + 1));
        writeDialog("regeln250", withRules(250));
        writeDialog("regeln500", withRules(500));
    }
};

Installation& installation() {
    static Installation installed;
    return installed;
}

// The controls of a loaded tree.
std::uint32_t countTree(const ADL_Control* control) {
    std::uint32_t count = 1;
    for (ADL_Control* child : control->children()) count += countTree(child);
    return count;
}

// Loads the dialog into a tree and frees it; its control count.
std::uint32_t loadTree(DialogSystem& engine, Adb_Loader& loader, unsigned id) {
    ADL_DialogControl root(&engine, engine.getGlobalDMIVariable());
    std::uint16_t count = 0;
    if (!loader.getDialog(static_cast<std::uint16_t>(id), &root, count)) return 0;
    return countTree(&root);
}

// Reads the file of the dialog up to its raw control stream; the count
// the file gives.
std::uint32_t readBytes(ADBManager& index, unsigned id) {
    DMStringRes strings;
    AdbService::AdbFileHeader header;
    JvxAdbFile file(strings, header);
    if (!file.read(index.getFileName(id))) return 0;
    benchmark::DoNotOptimize(file.getRawData());
    return file.getControlCount();
}

void checkCount(benchmark::State& state, std::uint64_t counted, std::uint64_t perRound) {
    if (counted != perRound * state.iterations()) state.SkipWithError("the controls met are not the files'");
    state.SetItemsProcessed(static_cast<std::int64_t>(counted));
}

void BM_IndexOf500Dialogs(benchmark::State& state) {
    const bench::DialogFolder::AsApplicationFolder here(installation());
    for (auto _ : state) {
        ADBManager index;
        if (index.getDialogID("Dialog499") != 599) state.SkipWithError("the index lost a line");
    }
    state.SetItemsProcessed(state.iterations() * (kIndexLines + 3));
}
BENCHMARK(BM_IndexOf500Dialogs)->Unit(benchmark::kMillisecond);

void BM_Load2000Controls(benchmark::State& state) {
    Installation& installed = installation();
    DialogSystem engine;
    Adb_Loader loader(&installed.index());
    std::uint64_t counted = 0;
    for (auto _ : state) counted += loadTree(engine, loader, kBigDialog);
    checkCount(state, counted, kBigControls + 1);
}
BENCHMARK(BM_Load2000Controls)->Unit(benchmark::kMillisecond);

void BM_Read2000ControlsFile(benchmark::State& state) {
    Installation& installed = installation();
    std::uint64_t counted = 0;
    for (auto _ : state) counted += readBytes(installed.index(), kBigDialog);
    checkCount(state, counted, kBigControls + 1);
}
BENCHMARK(BM_Read2000ControlsFile)->Unit(benchmark::kMillisecond);

void BM_Load500Dialogs(benchmark::State& state) {
    Installation& installed = installation();
    DialogSystem engine;
    Adb_Loader loader(&installed.index());
    std::uint64_t counted = 0;
    for (auto _ : state)
        for (int i = 0; i < kSetDialogs; ++i) counted += loadTree(engine, loader, kSetFirst + i);
    checkCount(state, counted, kSetDialogs * (kSetControls + 1));
}
BENCHMARK(BM_Load500Dialogs)->Unit(benchmark::kMillisecond);

void BM_Read500DialogFiles(benchmark::State& state) {
    Installation& installed = installation();
    std::uint64_t counted = 0;
    for (auto _ : state)
        for (int i = 0; i < kSetDialogs; ++i) counted += readBytes(installed.index(), kSetFirst + i);
    checkCount(state, counted, kSetDialogs * (kSetControls + 1));
}
BENCHMARK(BM_Read500DialogFiles)->Unit(benchmark::kMillisecond);

// Reading n rules: each opens one stream view for its jump target.
void BM_LoadRules(benchmark::State& state) {
    Installation& installed = installation();
    DialogSystem engine;
    Adb_Loader loader(&installed.index());
    const unsigned id = state.range(0) == 250 ? kRulesFirst : kRulesFirst + 1;
    std::uint64_t counted = 0;
    for (auto _ : state) counted += loadTree(engine, loader, id);
    checkCount(state, counted, 2);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadRules)->Arg(250)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace
