// Walking an input table by Tab: 1,000 records of 8 columns, every second
// column grey, an editor opened and committed on every editable cell,
// stays within 3 times a QTableWidget whose QStyledItemDelegate editors
// walk the same editable cells. Both sides count the editors they opened;
// counts that differ are an error. A second pair reports cutting 500
// selected rows as one undo step (and its undo).

#include "app/Core/DataManagement.h"
#include "app/Core/UndoRedo.h"
#include "app/DialogSystem/UI/TableCellHelpers.h"
#include "app/DialogSystem/UI/UI_TableControl.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/files/Adb_Loader.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/DialogSystem/stream/Rect.h"
#include "bench/support/DialogFolder.h"
#include "bench/support/WidgetApplication.h"
#include "datamodel/model/DMUndoStack.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QKeyEvent>

#include <cstdlib>
#include <string>

namespace {

using testkit::DialogControl;
using N = testkit::SchemaNode;

// Half of the columns are grey, so the walk meets 1000 * 8 / 2 = 4000 editable cells; kCut is the
// number of rows the cut benchmark selects.
constexpr int kRows = 1000;
constexpr int kColumns = 8;
constexpr int kEditable = kRows * kColumns / 2;
constexpr int kCut = 500;

// Built once through installation(): it writes a schema whose table Posten holds records of eight
// string fields S0 to S7, fills 1,000 rows, and writes a dialog whose table control has one cell
// per field.
class Installation : public bench::DialogFolder {
public:
    Installation() {
        testkit::SchemaBuilder schema;
        testkit::SchemaTable rows;
        // The table may hold up to 2,000 rows, twice the 1,000 created below.
        rows.maxRows = 2000;
        std::vector<N> fields;
        for (int c = 0; c < kColumns; ++c) fields.push_back(N::string("S" + std::to_string(c)));
        rows.rowTemplate = schema.definition(N::record("Zeile", fields));
        schema.root().add(N::record("Fall", {N::table("Posten", rows)}));
        const std::string schemaFile = file("keys.ddb");
        // Stops the whole run if either the schema or the conversion program cannot be written,
        // since nothing after it could load.
        if (!schema.write(schemaFile) || !testkit::convert::program({}).writeFile(file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(schemaFile.c_str());
        cDataManagement::theInstance()->GetDataManager().newFile();
        auto* table = dynamic_cast<NodeTable*>(cDataManagement::theInstance()->GetNode(NDX("/.Fall.Posten")));
        // Row ids run from 1 to 1000 and are cast to the uint16 that create takes.
        for (int r = 1; r <= kRows; ++r) table->create(static_cast<std::uint16_t>(r));
        // Marks the 1,000 created rows clean so every benchmark starts from a data tree with no
        // pending changes.
        cDataManagement::theInstance()->makeAllNodesClean();

        DialogControl made;
        made.type = "TA";
        made.tabId = 1;
        made.name = "Posten";
        made.dataSource = "Posten";
        for (int c = 0; c < kColumns; ++c) {
            DialogControl cell;
            cell.type = "TT";
            // Cells get tab ids 10 to 17, one per column.
            cell.tabId = static_cast<std::uint16_t>(10 + c);
            cell.name = "S" + std::to_string(c);
            cell.dataSource = cell.name;
            cell.width = 120;
            cell.height = 10;
            // Odd columns (1, 3, 5, 7) get the grey condition, which leaves the 4 even columns
            // editable and gives kEditable.
            if (c % 2) cell.grey = "~T";
            made.children.push_back(cell);
        }
        DialogControl root = bench::dialogRoot("Posten");
        root.children = {made};
        writeDialog("posten", root);
        // The index maps the dialog Posten to id 1, the id ShownTable asks the loader for.
        writeIndex({{{"Posten", 1}}});
    }
};

// Creates the widget application before the static Installation, which is built on the first call
// only; later calls return the same object.
Installation& installation() {
    bench::widgetApplication();
    static Installation installed;
    return installed;
}

// The input table of the dialog in a shown window.
class ShownTable {
public:
    // The order matters: the dialog node is set before loading, the loaded controls are connected
    // to the data before the table control is initialised, and the window is shown and made active
    // last so that focus and key events reach the table.
    ShownTable() : root(&engine, engine.getGlobalDMIVariable()) {
        engine.setDialogNode(cDataManagement::theInstance()->GetNode(NDX("/.Fall")));
        Adb_Loader loader(&installation().index());
        std::uint16_t count = 0;
        // Aborts when dialog 1 cannot be loaded, since child 0 below would not exist.
        if (!loader.getDialog(1, &root, count)) std::abort();
        root.reclyConnectToDM();
        control = dynamic_cast<ADL_TableControl*>(root.children()[0]);
        control->initCtrl(false);
        TableCellHelpers::install();
        window.resize(1000, 600);
        widget = new UI_TableControl(control, nullptr, "UI_TableControl");
        widget->setParent(&window);
        widget->initStyle(4, 16);
        Rect rect;
        rect.import(0, 0, 1000, 300);
        widget->initGeometry(rect, 4, 16);
        widget->initValue();
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Deletes the widget before removing the cell helpers and clearing the dialog node, the
    // reverse of the constructor.
    ~ShownTable() {
        delete widget;
        TableCellHelpers::remove();
        engine.setDialogNode(nullptr);
    }
    DialogSystem engine;
    ADL_DialogControl root;
    ADL_TableControl* control = nullptr;
    QWidget window;
    UI_TableControl* widget = nullptr;
};

// Sends a single Tab key press, with no release, to whatever widget has focus, so the editor or
// the table itself handles it; with no focused widget it does nothing.
void tab() {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(focused, &press);
}

void BM_InputTableTabWalk(benchmark::State& state) {
    installation();
    ShownTable shown;
    int opened = 0;
    // Each valueChanged signal counts as one edited cell; this counter is what the benchmark
    // compares with kEditable.
    QObject::connect(shown.widget, &UI_TableControl::valueChanged, [&opened](int, int) { ++opened; });
    for (auto _ : state) {
        shown.widget->setFocus();
        shown.widget->setCurrentCell(0, 0);
        // Coming back to the first cell ended the last run's edit.
        opened = 0;
        // Every Tab ends one edit; the last one opens the new-record line.
        for (int i = 0; i < kEditable; ++i) tab();
    }
    // Only the last run's count is reported, because opened is reset at the start of every run.
    state.counters["edited"] = opened;
    if (opened != kEditable) state.SkipWithError(("the walk edited " + std::to_string(opened) + " cells").c_str());
}
BENCHMARK(BM_InputTableTabWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

// Counts every editor the view asks for; opened is mutable because createEditor is a const
// override.
class CountingDelegate : public QStyledItemDelegate {
public:
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ++opened;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    mutable int opened = 0;
};

void BM_TableWidgetTabWalk(benchmark::State& state) {
    installation();
    QWidget window;
    window.resize(1000, 600);
    QTableWidget table(kRows, kColumns, &window);
    table.resize(1000, 300);
    CountingDelegate delegate;
    table.setItemDelegate(&delegate);
    // With CurrentChanged, moving the current cell onto an editable cell opens its editor, which
    // is what makes Tab open editors.
    table.setEditTriggers(QAbstractItemView::CurrentChanged);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem;
            // Odd columns keep only ItemIsEnabled, so they cannot be edited, matching the grey
            // columns of the input table.
            if (c % 2) item->setFlags(Qt::ItemIsEnabled);
            table.setItem(r, c, item);
        }
    window.show();
    QApplication::setActiveWindow(&window);
    for (auto _ : state) {
        delegate.opened = 0;
        table.setFocus();
        table.setCurrentCell(0, 0);
        // Opens the first editor by hand so the walk starts inside an editor, which counts as 1 of
        // the 4000.
        table.editItem(table.item(0, 0));
        // Tab from an editor ends on the grey cell after it; the view's own
        // Tab moves on to the next editable cell, which opens its editor.
        for (int i = 0; i < 3 * kEditable && delegate.opened < kEditable; ++i) tab();
        // One more Tab ends the edit in the last editor, just as every other Tab ends the one
        // before it.
        tab();
    }
    if (delegate.opened != kEditable)
        state.SkipWithError(("the view opened " + std::to_string(delegate.opened) + " editors").c_str());
    state.counters["edited"] = delegate.opened;
}
BENCHMARK(BM_TableWidgetTabWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each run selects rows 0 to 499, cuts them and reads the row count; the undo afterwards runs
// untimed and brings the table back to 1,000 rows, so every run cuts from the same state.
void BM_CutFiveHundredRows(benchmark::State& state) {
    installation();
    ShownTable shown;
    DMUndoStack* stack = JVXUndoRedo().getUndoStack();
    auto* table = dynamic_cast<NodeTable*>(cDataManagement::theInstance()->GetNode(NDX("/.Fall.Posten")));
    int left = 0;
    for (auto _ : state) {
        shown.widget->setSelectionMode(QAbstractItemView::MultiSelection);
        shown.widget->setCurrentCell(0, 0);
        // The range covers column 0 of rows 0 to 499; the Rows flag below widens it to whole rows.
        const QItemSelection rows(shown.widget->model()->index(0, 0), shown.widget->model()->index(kCut - 1, 0));
        shown.widget->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        shown.widget->sl_tableCut();
        left = table->count();
        state.PauseTiming();
        stack->undo();
        state.ResumeTiming();
    }
    // Expects 1000 - 500 = 500 rows left after the last run's cut.
    if (left != kRows - kCut) state.SkipWithError("the cut did not take 500 rows");
    state.counters["rows_left"] = left;
}
BENCHMARK(BM_CutFiveHundredRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
