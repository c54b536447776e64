// The dialog engine. Showing a dialog of 300 bound controls without window
// (closing the one before, loading, the control table and tab ring, the
// binding) stays within 2 times loading the same dialog alone; collecting
// the open rules of 100 navigation nodes stays within 1.5 times loading
// their dialogs alone. Each side counts what it loaded (controls, dialogs);
// a count that differs from the other side's is reported as an error.

#include "app/Core/DataManagement.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/files/Adb_Loader.h"
#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"
#include "bench/support/DialogFolder.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/DialogRecordWriter.h"
#include "testkit/SchemaBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testkit::DialogControl;
using N = testkit::SchemaNode;

// 30 records of 10 fields give 300 edits. A loaded large dialog also holds 30 group boxes and the
// root: 331 controls, the count the show and load benchmarks check.
constexpr int kRecords = 30;
constexpr int kFieldsPerRecord = 10;
constexpr int kControls = kRecords * kFieldsPerRecord;
// Each of the 100 navigation nodes opens its own searched dialog of 20 edits.
constexpr int kNodes = 100;
constexpr int kSearchedControls = 20;
// The dialog's own rules: two hold, one does not.
constexpr int kOpenRulesPerDialog = 2;
// The large dialog's index id; the searched dialogs use 100 to 199, so the ids never collide.
constexpr std::uint16_t kLargeDialog = 1;

// Maps a flat field number to its record and field, e.g. 37 → "R3.F7".
std::string fieldPath(int i) {
    return "R" + std::to_string(i / kFieldsPerRecord) + ".F" + std::to_string(i % kFieldsPerRecord);
}

// The name is derived from the tab id, so names are unique within one dialog.
DialogControl edit(std::uint16_t tabId, int field) {
    DialogControl control;
    control.type = "ET";
    control.tabId = tabId;
    control.name = "E" + std::to_string(tabId);
    control.dataSource = fieldPath(field);
    return control;
}

// 300 edits in 30 groups of ten, every edit in the tab ring.
DialogControl largeDialog() {
    // Each group box takes one tab id before its ten edits: box 1 with edits 2–11, box 12 with
    // edits 13–22, and so on up to tab 330. Only the 300 edit tabs enter the tab order.
    DialogControl root = bench::dialogRoot("Gross");
    testkit::DialogPropertiesPart properties;
    std::uint16_t tab = 1;
    for (int group = 0; group < kRecords; ++group) {
        DialogControl box;
        box.type = "GR";
        box.tabId = tab++;
        for (int i = 0; i < kFieldsPerRecord; ++i) {
            properties.tabOrder.push_back(tab);
            box.children.push_back(edit(tab++, group * kFieldsPerRecord + i));
        }
        root.children.push_back(box);
    }
    root.dialog = properties;
    return root;
}

// The message is the rule's name wrapped in quotes.
testkit::DialogRule rule(const std::string& type, const std::string& name, const std::string& condition) {
    testkit::DialogRule made;
    made.type = type;
    made.name = name;
    made.condition = condition;
    made.message = "\"" + name + "\"";
    return made;
}

// A dialog of 20 edits with three rules of its own.
DialogControl searchedDialog(int number) {
    DialogControl root = bench::dialogRoot("Suche" + std::to_string(number));
    // Every field defaults to 7 (see the schema), so 7 < 100 holds twice and 7 > 100 fails; this
    // gives the two open rules per dialog.
    root.rules = std::vector<testkit::DialogRule>{rule("VE", "Fehler", "[R0.F1] < 100"),
                                                  rule("VW", "Warnung", "[R0.F2] < 100"),
                                                  rule("VI", "Hinweis", "[R0.F3] > 100")};
    // Dialog n binds fields n to n + 19. Dialog 5, for example, covers R0.F5 to R2.F4; with at
    // most 99 + 19 = 118 the modulo never wraps.
    for (int i = 0; i < kSearchedControls; ++i)
        root.children.push_back(edit(static_cast<std::uint16_t>(i + 1), (number + i) % kControls));
    return root;
}

class Installation : public bench::DialogFolder {
public:
    // Builds the Fall record of 30 records × 10 integer fields and a
    // System.Program.Inspector.Validations table whose rows carry a nested LinkList. It then
    // starts data management on the schema and writes the large dialog and the 100 searched
    // dialogs into one index.
    Installation() {
        testkit::SchemaBuilder schema;
        std::vector<N> records;
        for (int r = 0; r < kRecords; ++r) {
            std::vector<N> fields;
            for (int f = 0; f < kFieldsPerRecord; ++f) fields.push_back(N::integer("F" + std::to_string(f), "7"));
            records.push_back(N::record("R" + std::to_string(r), fields));
        }
        schema.root().add(N::record("Fall", records));
        testkit::SchemaTable links;
        links.maxRows = 10;
        links.rowTemplate = schema.definition(N::record("Link", {N::string("Caption"), N::string("GotoRep")}));
        testkit::SchemaTable validations;
        // Room for 1,000 rows, well above the 100 × 2 = 200 rows one search round adds.
        validations.maxRows = 1000;
        validations.rowTemplate = schema.definition(N::record(
            "Validation", {N::string("DialogName"), N::string("DialogCaption"), N::string("TDLCaption"),
                           N::string("TDLPath"), N::string("GotoRep"), N::integer("ValidationType"),
                           N::string("ValidationTitle"), N::string("ValidationText"), N::string("NodeAsText"),
                           N::integer("Person"), N::boolean("Noticed"), N::table("LinkList", links)}));
        schema.root().add(N::record(
            "System", {N::record("Program", {N::record("Inspector", {N::table("Validations", validations)})})}));
        const std::string schemaFile = file("engine.ddb");
        if (!schema.write(schemaFile) || !testkit::convert::program({}).writeFile(file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(schemaFile.c_str());
        cDataManagement::theInstance()->GetDataManager().newFile();
        cDataManagement::theInstance()->makeAllNodesClean();

        testkit::DialogIndexWriter entries;
        writeDialog("gross", largeDialog());
        entries.entries.push_back({"Gross", kLargeDialog});
        for (int i = 0; i < kNodes; ++i) {
            const std::string name = "Suche" + std::to_string(i);
            writeDialog("suche" + std::to_string(i), searchedDialog(i));
            entries.entries.push_back({name, static_cast<std::uint32_t>(searchedId(i))});
        }
        writeIndex(entries);
    }
    static std::uint16_t searchedId(int i) { return static_cast<std::uint16_t>(100 + i); }
};

// No widget application is requested here: these benchmarks show dialogs without a window.
Installation& installation() {
    static Installation installed;
    return installed;
}

// The case record that every dialog here binds to, both for showing and for the searched nodes.
Node* dialogNode() { return cDataManagement::theInstance()->GetNode(NDX("/.Fall")); }

NodeTable* inspectorTable() {
    return dynamic_cast<NodeTable*>(cDataManagement::theInstance()->GetNode(NDX(DialogSystem::kInspectorTablePath)));
}

// A navigation node of one of the searched dialogs over the case.
class SearchedNode : public cTDLNode {
public:
    // The dialog id passed into the node data is searchedId(number), so node n leads to dialog 100
    // + n; its name is "K" plus the number.
    SearchedNode(int number, cTDLTree* tree)
        : cTDLNode(cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", "Knoten", "", "", "", 0, 0,
                                Installation::searchedId(number), "", "", 0, false, "K" + std::to_string(number), "",
                                ""),
                   tree) {}
    // Overridden so the validation search evaluates each dialog's rules over /.Fall.
    Node* GetDMSelectNode() const override { return dialogNode(); }
};

void BM_ShowDialog(benchmark::State& state) {
    installation();
    DialogSystem engine;
    engine.setDialogIndex(&installation().index());
    engine.setDialogNode(dialogNode());
    for (auto _ : state) {
        // A fresh request per round; by the header, each show first closes the dialog shown before
        // it.
        cDlgParam request(kLargeDialog, 0, std::string(), SXT_HUSBAND);
        if (!engine.showDialog(request, true)) state.SkipWithError("the dialog was not shown");
    }
    state.counters["controls"] = engine.getControlCount();
    // Read after the loop, so it checks the dialog left open by the last round against 300 + 30 +
    // 1.
    if (engine.getControlCount() != kControls + kRecords + 1) state.SkipWithError("not every control was loaded");
    // Closes the active dialog before detaching the data node, so the engine is destroyed with no
    // dialog bound.
    engine.shutDownActiveDlg();
    engine.setDialogNode(nullptr);
}
BENCHMARK(BM_ShowDialog)->Unit(benchmark::kMillisecond);

void BM_LoadDialogAlone(benchmark::State& state) {
    installation();
    DialogSystem engine;
    Adb_Loader loader(&installation().index());
    std::uint16_t count = 0;
    for (auto _ : state) {
        // A fresh root per round, destroyed at the end of the round, so each round loads into an
        // empty tree; count keeps the last round's value.
        ADL_DialogControl root(&engine, engine.getGlobalDMIVariable());
        if (!loader.getDialog(kLargeDialog, &root, count)) state.SkipWithError("the dialog was not loaded");
    }
    state.counters["controls"] = count;
    if (count != kControls + kRecords + 1) state.SkipWithError("not every control was loaded");
}
BENCHMARK(BM_LoadDialogAlone)->Unit(benchmark::kMillisecond);

void BM_SearchValidations(benchmark::State& state) {
    installation();
    DialogSystem engine;
    engine.setDialogIndex(&installation().index());
    cRef<cTDLTree> tree(new cTDLTree);
    std::vector<cTDLNode*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        // The tree owns the nodes through cRef; the raw pointers stay valid because the tree
        // outlives the loop.
        auto* node = new SearchedNode(i, tree.GetPtr());
        tree->GetRootNode()->AddChild(cRef<cTDLNode>(node));
        nodes.push_back(node);
    }
    int rows = 0;
    for (auto _ : state) {
        // The inspector table and the engine's searched-dialog list are reset untimed, so every
        // round starts from the same empty state and adds its own 200 rows.
        state.PauseTiming();
        inspectorTable()->setDefault();
        engine.getSearchedDialogs().clear();
        state.ResumeTiming();
        for (cTDLNode* node : nodes) engine.searchValidations(node);
        rows = inspectorTable()->count();
    }
    // 200 rows divided by 2 rules per dialog reports 100 dialogs.
    state.counters["dialogs"] = rows / kOpenRulesPerDialog;
    if (rows != kNodes * kOpenRulesPerDialog) state.SkipWithError("not every dialog listed its open rules");
}
BENCHMARK(BM_SearchValidations)->Unit(benchmark::kMillisecond);

void BM_LoadTheirDialogsAlone(benchmark::State& state) {
    installation();
    DialogSystem engine;
    Adb_Loader loader(&installation().index());
    int loaded = 0;
    for (auto _ : state) {
        loaded = 0;
        for (int i = 0; i < kNodes; ++i) {
            ADL_DialogControl root(&engine, engine.getGlobalDMIVariable());
            std::uint16_t count = 0;
            // Adds 1 per dialog whose load returned a non-null result; a complete round gives 100.
            loaded += loader.getDialog(Installation::searchedId(i), &root, count) != nullptr;
        }
    }
    state.counters["dialogs"] = loaded;
    if (loaded != kNodes) state.SkipWithError("not every dialog was loaded");
}
BENCHMARK(BM_LoadTheirDialogsAlone)->Unit(benchmark::kMillisecond);

}  // namespace
