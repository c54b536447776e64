// The widgets of a dialog. Making 150 text and number fields through the
// factory with their value, style, place and tab order stays within 3
// times making and placing 150 plain line edits; one commit of a number
// field stays within 1.5 times its control's check and store alone. Each
// side counts the widgets it made or the values it stored; a count that
// differs from the other side's is reported as an error.

#include "app/Core/DataManagement.h"
#include "app/DialogSystem/UI/UI_Control.h"
#include "app/DialogSystem/UI/UI_ControlFactory.h"
#include "app/DialogSystem/UI/UI_EditLineControl.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/files/Adb_Loader.h"
#include "app/DialogSystem/stream/Rect.h"
#include "bench/support/BoundDialog.h"
#include "bench/support/DialogFolder.h"
#include "bench/support/FieldCase.h"
#include "bench/support/WidgetApplication.h"
#include "datamodel/model/NDX.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testkit::DialogControl;

constexpr int kFields = 150;

class Installation : public bench::DialogFolder {
public:
    Installation() {
        bench::loadFieldCase(*this, kFields, "widgets.ddb");

        DialogControl root = bench::dialogRoot("Felder");
        for (int i = 0; i < kFields; ++i) {
            DialogControl field;
            field.type = i % 2 ? "EN" : "ET";
            field.tabId = static_cast<std::uint16_t>(i + 1);
            field.name = "F" + std::to_string(i);
            field.dataSource = field.name;
            field.x = 10;
            field.y = static_cast<std::uint16_t>(i * 12);
            field.width = 80;
            field.height = 11;
            if (i % 2) field.style = ADL_Control::STYLE_CURRENCY;
            root.children.push_back(field);
        }
        writeDialog("felder", root);
        writeIndex({{{"Felder", 1}}});
    }
};

Installation& installation() {
    bench::widgetApplication();
    static Installation installed;
    return installed;
}


void BM_FieldsThroughFactory(benchmark::State& state) {
    installation();
    bench::BoundDialog dialog(installation().index(), 1);
    int made = 0;
    for (auto _ : state) {
        QWidget client;
        made = 0;
        UI_Control* previous = nullptr;
        for (ADL_Control* control : dialog.root.children()) {
            UI_Control* widget = UI_ControlFactory::theInstance()->createControl(control, nullptr);
            if (!widget) continue;
            widget->getWidget()->setParent(&client);
            widget->initValue();
            widget->initStyle(1, 1);
            widget->initGeometry(*control->getRect(), 1, 1);
            previous = widget->insertInTabOrderAfter(previous);
            ++made;
        }
    }
    if (made != kFields) state.SkipWithError("not every field was made");
    state.counters["made"] = made;
    state.SetItemsProcessed(state.iterations() * kFields);
}
BENCHMARK(BM_FieldsThroughFactory)->Unit(benchmark::kMillisecond);

void BM_PlainLineEdits(benchmark::State& state) {
    installation();
    int made = 0;
    for (auto _ : state) {
        QWidget client;
        made = 0;
        QWidget* previous = nullptr;
        for (int i = 0; i < kFields; ++i) {
            auto* edit = new QLineEdit(&client);
            edit->setText(i % 2 ? QStringLiteral("1.500,00") : QString());
            edit->setGeometry(10, i * 12, 80, 12);
            edit->setFocusPolicy(Qt::StrongFocus);
            if (previous) QWidget::setTabOrder(previous, edit);
            previous = edit;
            ++made;
        }
    }
    if (made != kFields) state.SkipWithError("not every line edit was made");
    state.counters["made"] = made;
    state.SetItemsProcessed(state.iterations() * kFields);
}
BENCHMARK(BM_PlainLineEdits)->Unit(benchmark::kMillisecond);

// Alternating texts, so every commit stores a changed amount, also across
// the runs of both sides, which store into the same field; the data model
// takes each change in, as after every event of the program.
const char* nextAmountText() {
    static int commits = 0;
    return ++commits % 2 ? "2000" : "2500";
}

void BM_NumberCommit(benchmark::State& state) {
    installation();
    bench::BoundDialog dialog(installation().index(), 1);
    ADL_Control* amount = dialog.root.children()[1];
    auto* widget = dynamic_cast<UI_EditLineControl*>(UI_ControlFactory::theInstance()->createControl(amount, nullptr));
    widget->initValue();
    int stored = 0;
    for (auto _ : state) {
        widget->setText(QString::fromLatin1(nextAmountText()));
        stored += widget->validateAndCommit(UI_Interface::VALIDATION_SILENT) == UI_Interface::CONTROL_CHANGED;
        cDataManagement::theInstance()->makeAllNodesClean();
    }
    if (stored != static_cast<int>(state.iterations())) state.SkipWithError("a commit stored nothing");
    state.counters["stored"] = stored;
    delete widget;
}
BENCHMARK(BM_NumberCommit)->Unit(benchmark::kMicrosecond);

void BM_NumberCheckAndStoreAlone(benchmark::State& state) {
    installation();
    bench::BoundDialog dialog(installation().index(), 1);
    ADL_Control* amount = dialog.root.children()[1];
    int stored = 0;
    for (auto _ : state) {
        stored += amount->doPreValidation(nextAmountText(), -1) &&
                  amount->doValidation(-1, static_cast<eValidationType>(15));
        cDataManagement::theInstance()->makeAllNodesClean();
    }
    if (stored != static_cast<int>(state.iterations())) state.SkipWithError("a value was refused");
    state.counters["stored"] = stored;
}
BENCHMARK(BM_NumberCheckAndStoreAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
