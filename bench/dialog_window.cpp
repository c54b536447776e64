// The dialog window. Showing a dialog of 200 fields (load, bind, widgets,
// repaint until stable) stays within 3 times making a bare form of the
// same widget classes at the same places with their texts; each side
// counts the widgets it made, and a count that differs from the other
// side's is reported as an error. Also: one commit's grey refresh and
// repaint over the same dialog (its median is the figure to watch).

#include "app/Core/DataManagement.h"
#include "app/DialogSystem/UI/UI_Control.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/window/DialogWindow.h"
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

constexpr int kFields = 200;

class Installation : public bench::DialogFolder {
public:
    Installation() {
        bench::loadFieldCase(*this, kFields, "window.ddb");

        DialogControl root = bench::dialogRoot("Fenster");
        testkit::DialogPropertiesPart properties;
        // Two columns of fields.
        for (int i = 0; i < kFields; ++i) {
            DialogControl field;
            field.type = i % 2 ? "EN" : "ET";
            field.tabId = static_cast<std::uint16_t>(i + 1);
            field.name = "F" + std::to_string(i);
            field.dataSource = field.name;
            field.x = static_cast<std::uint16_t>(i % 2 ? 200 : 10);
            field.y = static_cast<std::uint16_t>((i / 2) * 12);
            field.width = 160;
            field.height = 11;
            if (i % 2) field.style = ADL_Control::STYLE_CURRENCY;
            root.children.push_back(field);
            properties.tabOrder.push_back(field.tabId);
        }
        root.dialog = properties;
        writeDialog("fenster", root);
        writeIndex({{{"Fenster", 1}}});
    }
};

Installation& installation() {
    bench::widgetApplication();
    static Installation installed;
    return installed;
}

// The engine with its window over "/.Fall".
class ShownDialog {
public:
    ShownDialog() {
        engine.setDialogIndex(&installation().index());
        engine.setDialogNode(cDataManagement::theInstance()->GetNode(NDX("/.Fall")));
        engine.createClientWindow();
    }
    ~ShownDialog() {
        engine.shutDownActiveDlg();
        engine.setDialogNode(nullptr);
    }
    bool show() {
        cDlgParam request(1, 0, std::string(), SXT_HUSBAND);
        return engine.showDialog(request, true);
    }
    int widgets() const { return static_cast<int>(engine.getDialogWindow()->getWidgets().size()); }

    DialogSystem engine;
};

void BM_ShowDialog(benchmark::State& state) {
    installation();
    ShownDialog dialog;
    int made = 0;
    for (auto _ : state) {
        if (!dialog.show()) state.SkipWithError("the dialog was not shown");
        made = dialog.widgets();
    }
    if (made != kFields) state.SkipWithError("not every field got its widget");
    state.counters["made"] = made;
    state.SetItemsProcessed(state.iterations() * kFields);
}
BENCHMARK(BM_ShowDialog)->Unit(benchmark::kMillisecond);

// The places and texts of the shown dialog's widgets, taken once.
struct FormShape {
    std::vector<QRect> places;
    std::vector<QString> texts;
};

const FormShape& formShape() {
    static const FormShape shape = [] {
        ShownDialog dialog;
        if (!dialog.show()) std::abort();
        FormShape taken;
        for (UI_Control* widget : dialog.engine.getDialogWindow()->getWidgets()) {
            auto* edit = qobject_cast<QLineEdit*>(widget->getWidget());
            if (!edit) std::abort();
            taken.places.push_back(edit->geometry());
            taken.texts.push_back(edit->text());
        }
        return taken;
    }();
    return shape;
}

void BM_BareForm(benchmark::State& state) {
    installation();
    const FormShape& shape = formShape();
    int made = 0;
    for (auto _ : state) {
        QWidget form;
        made = 0;
        QWidget* previous = nullptr;
        for (std::size_t i = 0; i < shape.places.size(); ++i) {
            auto* edit = new QLineEdit(&form);
            edit->setText(shape.texts[i]);
            edit->setGeometry(shape.places[i]);
            edit->setFocusPolicy(Qt::StrongFocus);
            if (previous) QWidget::setTabOrder(previous, edit);
            previous = edit;
            edit->show();
            ++made;
        }
        form.resize(form.childrenRect().size());
    }
    if (made != kFields) state.SkipWithError("not every line edit was made");
    state.counters["made"] = made;
    state.SetItemsProcessed(state.iterations() * kFields);
}
BENCHMARK(BM_BareForm)->Unit(benchmark::kMillisecond);

// A committed value whose change greys another field: the engine refreshes
// the grey conditions and, the dialog's visibility being dirty, arranges
// and repaints it.
void BM_CommitGreyRefreshAndRepaint(benchmark::State& state) {
    installation();
    ShownDialog dialog;
    if (!dialog.show()) state.SkipWithError("the dialog was not shown");
    ADL_Control* root = dialog.engine.getLoadedRoot();
    ADL_Control* dependent = root->children()[kFields - 1];
    for (auto _ : state) {
        dependent->setGreyConditionDirty();
        dependent->setVisibleConditionDirty();
        dialog.engine.setControlState(nullptr, UI_Interface::CS_CHANGED);
    }
    state.counters["passes"] = dialog.engine.getDialogWindow()->getLastRepaintPasses();
    if (dialog.widgets() != kFields) state.SkipWithError("widgets went missing");
}
BENCHMARK(BM_CommitGreyRefreshAndRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
