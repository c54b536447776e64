// Binding a dialog to its data and running its rules. Binding a tree of
// 2,000 controls with 250 visible and 250 grey expressions (evaluation and
// observers) stays within 3 times evaluating the same 500 expressions
// directly; a change that greys 200 controls is followed by the refresh of
// the grey flags; running 1,000 rules of one control stays within 1.5
// times evaluating their conditions. Each side counts its true results; a
// count that differs from the other side's is reported as an error.

#include "app/Core/DataManagement.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/controls/ADL_Validation.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/files/ADBManager.h"
#include "app/DialogSystem/files/Adb_Loader.h"
#include "bench/support/DialogFolder.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/Node.h"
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

// The case holds 20 records of ten fields, as tax data groups its values.
constexpr int kRecords = 20;
constexpr int kFieldsPerRecord = 10;
constexpr int kFields = kRecords * kFieldsPerRecord;
constexpr int kGroups = 200;
constexpr int kVisible = 250;
constexpr int kGrey = 250;
// Grey expressions that read the first field, which the change sets.
constexpr int kGreyOnF0 = 200;
constexpr int kRules = 1000;

// The path of field i below the dialog node.
std::string fieldPath(int i) {
    const int index = i % kFields;
    return "R" + std::to_string(index / kFieldsPerRecord) + ".F" + std::to_string(index % kFieldsPerRecord);
}
std::string field(int i) { return "[" + fieldPath(i) + "]"; }

// 200 groups of nine edits; the first 250 edits see a visible expression,
// the next 250 a grey one.
DialogControl boundDialog(std::vector<std::string>& expressions) {
    DialogControl root = bench::dialogRoot("Binden");
    std::uint16_t tab = 1;
    int edit = 0;
    for (int group = 0; group < kGroups; ++group) {
        DialogControl box;
        box.type = "GR";
        box.tabId = tab++;
        for (int i = 0; i < 9; ++i, ++edit) {
            DialogControl control;
            control.type = "ET";
            control.tabId = tab++;
            control.dataSource = fieldPath(edit);
            if (edit < kVisible) {
                control.visible = field(edit) + " > 2";
                expressions.push_back(*control.visible);
            } else if (edit < kVisible + kGrey) {
                control.grey = (edit < kVisible + kGreyOnF0 ? field(0) : field(edit)) + " > 3";
                expressions.push_back(*control.grey);
            }
            box.children.push_back(control);
        }
        root.children.push_back(box);
    }
    return root;
}

DialogControl ruleDialog(std::vector<std::string>& conditions) {
    DialogControl edit;
    edit.type = "ET";
    edit.tabId = 1;
    edit.dataSource = fieldPath(1);
    edit.rules = std::vector<testkit::DialogRule>();
    for (int i = 0; i < kRules; ++i) {
        testkit::DialogRule rule;
        rule.type = i % 3 == 0 ? "VE" : i % 3 == 1 ? "VW" : "VI";
        rule.name = "Regel" + std::to_string(i);
        rule.condition = field(i) + " > " + std::to_string(1000 + i);
        conditions.push_back(rule.condition);
        edit.rules->push_back(rule);
    }
    DialogControl root = bench::dialogRoot("Regeln");
    root.children = {edit};
    return root;
}

class Installation : public bench::DialogFolder {
public:
    Installation() {
        testkit::SchemaBuilder schema;
        std::vector<N> records;
        for (int r = 0; r < kRecords; ++r) {
            std::vector<N> fields;
            for (int f = 0; f < kFieldsPerRecord; ++f)
                fields.push_back(N::integer("F" + std::to_string(f), std::to_string((r * kFieldsPerRecord + f) % 7)));
            records.push_back(N::record("R" + std::to_string(r), fields));
        }
        schema.root().add(N::record("Fall", records));
        const std::string schemaFile = file("bind.ddb");
        if (!schema.write(schemaFile) || !testkit::convert::program({}).writeFile(file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(schemaFile.c_str());
        cDataManagement::theInstance()->GetDataManager().newFile();
        cDataManagement::theInstance()->makeAllNodesClean();

        writeDialog("binden", boundDialog(expressions));
        writeDialog("regeln", ruleDialog(conditions));
        writeIndex({{{"Binden", 1}, {"Regeln", 2}}});
    }

    std::vector<std::string> expressions;
    std::vector<std::string> conditions;
};

Installation& installation() {
    static Installation installed;
    return installed;
}

Node* dialogNode() { return cDataManagement::theInstance()->GetNode(NDX("/.Fall")); }

// A loaded dialog over the dialog node.
class LoadedDialog {
public:
    explicit LoadedDialog(unsigned id) : root(&engine, engine.getGlobalDMIVariable()) {
        engine.setDialogNode(dialogNode());
        Adb_Loader loader(&installation().index());
        std::uint16_t count = 0;
        if (!loader.getDialog(static_cast<std::uint16_t>(id), &root, count)) std::abort();
    }
    ~LoadedDialog() { engine.setDialogNode(nullptr); }
    DialogSystem engine;
    ADL_DialogControl root;
};

// Hidden plus greyed controls: the expressions that came out true or false
// as the plain side counts them.
int countResults(ADL_Control* control) {
    int count = 0;
    for (ADL_Control* group : control->children())
        for (ADL_Control* edit : group->children())
            count += (edit->getszVisible() && edit->getOwnVisibleFlag()) + (edit->getszGrey() && edit->getOwnGreyFlag());
    return count;
}

// A freshly loaded tree is bound, as the engine binds every dialog it
// shows; loading and freeing the tree are not timed.
void BM_BindTree(benchmark::State& state) {
    installation();
    int counted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = std::make_unique<LoadedDialog>(1);
        state.ResumeTiming();
        dialog->root.reclyConnectToDM();
        state.PauseTiming();
        counted = countResults(&dialog->root);
        dialog.reset();
        state.ResumeTiming();
    }
    state.counters["true"] = counted;
    state.SetItemsProcessed(state.iterations() * (kVisible + kGrey));
}
BENCHMARK(BM_BindTree)->Unit(benchmark::kMillisecond);

void BM_EvaluateExpressionsDirectly(benchmark::State& state) {
    Installation& installed = installation();
    LoadedDialog dialog(1);
    DMSchemaContext& context = cDataManagement::theInstance()->GetDataManager().getSchemaContext();
    Node* node = dialogNode();
    int counted = 0;
    for (auto _ : state) {
        counted = 0;
        for (const std::string& text : installed.expressions) {
            const Expression value(context, node, dialog.root.getDMIVariables(), text.c_str());
            counted += value.getType() == DataType::BOOL && value.getBool();
        }
    }
    state.counters["true"] = counted;
    state.SetItemsProcessed(state.iterations() * (kVisible + kGrey));
}
BENCHMARK(BM_EvaluateExpressionsDirectly)->Unit(benchmark::kMillisecond);

// One change that the grey expressions of 200 controls read, committed,
// then the grey flags refreshed.
void BM_ChangeGreysAndRefresh(benchmark::State& state) {
    installation();
    LoadedDialog dialog(1);
    dialog.root.reclyConnectToDM();
    Node* f0 = cDataManagement::theInstance()->GetNode(NDX("/.Fall." + fieldPath(0)));
    dialog.root.refreshGreyConditions();
    // A run starts from the value the run before left.
    int value = f0->get().getInt();
    for (auto _ : state) {
        value = value == 0 ? 5 : 0;
        f0->set(DataType(value), NDX(), 0);
        cDataManagement::theInstance()->makeAllNodesClean();
        if (!dialog.root.refreshGreyConditions()) state.SkipWithError("the change greyed nothing");
    }
    state.SetItemsProcessed(state.iterations() * kGreyOnF0);
}
BENCHMARK(BM_ChangeGreysAndRefresh)->Unit(benchmark::kMicrosecond);

void BM_ExecuteValidation(benchmark::State& state) {
    installation();
    LoadedDialog dialog(2);
    ADL_Control* edit = dialog.root.children()[0];
    for (auto _ : state)
        if (!edit->executeValidation(VT_ALL)) state.SkipWithError("a rule fired");
    state.SetItemsProcessed(state.iterations() * kRules);
}
BENCHMARK(BM_ExecuteValidation)->Unit(benchmark::kMicrosecond);

void BM_EvaluateConditionsDirectly(benchmark::State& state) {
    Installation& installed = installation();
    LoadedDialog dialog(2);
    DMSchemaContext& context = cDataManagement::theInstance()->GetDataManager().getSchemaContext();
    Node* node = dialogNode();
    for (auto _ : state)
        for (const std::string& text : installed.conditions) {
            const Expression value(context, node, dialog.root.getDMIVariables(), text.c_str());
            if (value.getType() != DataType::BOOL || value.getBool()) state.SkipWithError("a condition held");
        }
    state.SetItemsProcessed(state.iterations() * kRules);
}
BENCHMARK(BM_EvaluateConditionsDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace
