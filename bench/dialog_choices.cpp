// The selection lists and check boxes of a dialog, offscreen. Filling 10
// selection lists of 500 entries each through their list expression stays
// within 3 times QComboBox::addItems of the same texts; 1,000 check-box
// toggles through the widget's commit stay within 1.5 times the control's
// check and store alone. Each side reports the entries it filled or the
// values it stored; a side that did less than asked is an error.

#include "app/Core/DataManagement.h"
#include "app/DialogSystem/UI/UI_CheckBoxControl.h"
#include "app/DialogSystem/UI/UI_ComboBoxControl.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/files/Adb_Loader.h"
#include "bench/support/BoundDialog.h"
#include "bench/support/DialogFolder.h"
#include "bench/support/WidgetApplication.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QStringList>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using testkit::DialogControl;
using N = testkit::SchemaNode;

// Ten lists of 500 entries each, so a complete round holds 10 × 500 = 5,000 entries, the count
// both list benchmarks check.
constexpr int kLists = 10;
constexpr int kEntries = 500;
constexpr int kToggles = 1000;

// Both list benchmarks build their texts from this, so both sides fill identical strings; for
// example, entryText(249) is "Eintrag 249", the entry both sides end on.
std::string entryText(int i) { return "Eintrag " + std::to_string(i); }

// Dialog 1: ten lists over "/.Fall.Wahl" whose expression yields 500
// texts; dialog 2: one check box over "/.Fall.Ja".
class Installation : public bench::DialogFolder {
public:
    // Writes the schema and an empty convert program, starts data management on that schema with a
    // new file, then writes both dialogs and an index mapping their names to ids 1 and 2.
    Installation() {
        testkit::SchemaBuilder schema;
        schema.root().add(N::record("Fall", {N::integer("Wahl", "250"), N::boolean("Ja")}));
        const std::string schemaFile = file("choices.ddb");
        // Aborts the whole run if either file cannot be written, because every benchmark here
        // needs the data model started on this schema.
        if (!schema.write(schemaFile) || !testkit::convert::program({}).writeFile(file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(schemaFile.c_str());
        cDataManagement::theInstance()->GetDataManager().newFile();
        // Every node starts clean; the toggle loops clean the nodes again after each store, so
        // each toggle meets this same state.
        cDataManagement::theInstance()->makeAllNodesClean();

        // Builds makeList("Eintrag 0", …, "Eintrag 499"). Entry 0 gets only its opening quote and
        // every later entry is prefixed with ", ", so the list has no stray comma.
        std::string items = "makeList(";
        for (int i = 0; i < kEntries; ++i) items += (i ? ", \"" : "\"") + entryText(i) + "\"";
        items += ")";
        DialogControl lists = bench::dialogRoot("Listen");
        for (int i = 0; i < kLists; ++i) {
            // All ten lists bind the same field and carry the same expression, so each one must
            // fill 500 entries.
            DialogControl list = control("CO", i, "Wahl");
            list.comboInfo = testkit::ComboInfoPart{0, 0, items};
            lists.children.push_back(list);
        }
        DialogControl boxes = bench::dialogRoot("Kreuze");
        boxes.children.push_back(control("BC", 0, "Ja"));
        writeDialog("listen", lists);
        writeDialog("kreuze", boxes);
        writeIndex({{{"Listen", 1}, {"Kreuze", 2}}});
    }

private:
    // tabId is i + 1, so ids start at 1. With y = i × 14 and height 12 the controls never overlap;
    // control 3 spans y 42 to 54.
    static DialogControl control(const std::string& type, int i, const std::string& source) {
        DialogControl made;
        made.type = type;
        made.tabId = static_cast<std::uint16_t>(i + 1);
        made.name = "C" + std::to_string(i);
        made.dataSource = source;
        made.y = static_cast<std::uint16_t>(i * 14);
        made.width = 120;
        made.height = 12;
        return made;
    }
};

// The static folder is built only on the first call and then shared; the widget application is
// requested first so it exists before any widget is made.
Installation& installation() {
    bench::widgetApplication();
    static Installation installed;
    return installed;
}


void BM_ListsThroughUpdateUI(benchmark::State& state) {
    installation();
    bench::BoundDialog dialog(installation().index(), 1);
    // The widgets are made once, outside the timed loop, so only the refill is measured.
    std::vector<std::unique_ptr<UI_ComboBoxControl>> lists;
    for (ADL_Control* control : dialog.root.children())
        lists.emplace_back(new UI_ComboBoxControl(control, nullptr, "UI_TableComboBoxControl"));
    int filled = 0;
    for (auto _ : state) {
        filled = 0;
        for (auto& list : lists) {
            list->notifyValueChanged();
            filled += list->count();
        }
    }
    // Checks only the last round: 5,000 entries and the first list on "Eintrag 249", matching
    // setCurrentIndex(249) on the plain side.
    if (filled != kLists * kEntries || lists.front()->currentText() != "Eintrag 249")
        state.SkipWithError("a list was not filled or shows the wrong entry");
    state.counters["entries"] = filled;
}
BENCHMARK(BM_ListsThroughUpdateUI)->Unit(benchmark::kMillisecond);

void BM_AddItemsOfTheSameTexts(benchmark::State& state) {
    // This benchmark reads nothing from the folder and calls this only for the widget application
    // that QComboBox needs.
    installation();
    QStringList texts;
    for (int i = 0; i < kEntries; ++i) texts << QString::fromStdString(entryText(i));
    std::vector<std::unique_ptr<QComboBox>> lists;
    for (int i = 0; i < kLists; ++i) lists.emplace_back(new QComboBox);
    int filled = 0;
    for (auto _ : state) {
        filled = 0;
        for (auto& list : lists) {
            // Clearing first makes each round refill 500 entries instead of appending to the last
            // round's.
            list->clear();
            list->addItems(texts);
            list->setCurrentIndex(249);
            filled += list->count();
        }
    }
    if (filled != kLists * kEntries) state.SkipWithError("a list was not filled");
    state.counters["entries"] = filled;
}
BENCHMARK(BM_AddItemsOfTheSameTexts)->Unit(benchmark::kMillisecond);

void BM_CheckBoxToggles(benchmark::State& state) {
    installation();
    bench::BoundDialog dialog(installation().index(), 2);
    UI_CheckBoxControl box(dialog.root.children()[0], nullptr, "UI_TableCheckBoxControl");
    box.initStyle(4, 8);
    int stored = 0;
    for (auto _ : state) {
        stored = 0;
        for (int i = 0; i < kToggles; ++i) {
            box.toggle();
            // A toggle counts as stored when the control reports CONTROL_CHANGED; the comparison
            // adds 1 or 0.
            stored += box.getControlState() == UI_Interface::CONTROL_CHANGED;
            cDataManagement::theInstance()->makeAllNodesClean();
        }
    }
    if (stored != kToggles) state.SkipWithError("a toggle stored nothing");
    state.counters["stored"] = stored;
}
BENCHMARK(BM_CheckBoxToggles)->Unit(benchmark::kMillisecond);

// Stores through the bound control with no widget. The && skips doValidation when doPreValidation
// refuses, so only a value accepted by both adds 1.
void BM_CheckAndStoreAlone(benchmark::State& state) {
    installation();
    bench::BoundDialog dialog(installation().index(), 2);
    ADL_Control* control = dialog.root.children()[0];
    bool checked = false;
    int stored = 0;
    for (auto _ : state) {
        stored = 0;
        for (int i = 0; i < kToggles; ++i) {
            // Alternates so each store differs from the value before it; the first store is "1".
            checked = !checked;
            stored += control->doPreValidation(checked ? "1" : "0", -1) && control->doValidation(-1, VT_ALL);
            cDataManagement::theInstance()->makeAllNodesClean();
        }
    }
    if (stored != kToggles) state.SkipWithError("a value was refused");
    state.counters["stored"] = stored;
}
BENCHMARK(BM_CheckAndStoreAlone)->Unit(benchmark::kMillisecond);

}  // namespace
