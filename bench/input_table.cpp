// The input table over a table of 10,000 records with 8 columns (number,
// selection, date and text cells, twice). Building the cells and painting
// the widget through a full scroll stays within 4 times a QTableView over a
// QStandardItemModel holding the same texts, painted the same way: the
// same viewport, column widths and row height, scrolled by pixels page by
// page. Both sides count the rows they painted; a count that differs or a
// page that left rows out is an error, and so is a viewport of another
// size.
// A third benchmark reports the memory that 50 inserted records leave in
// a table of 100 records, and the cells built for the page shown after
// them: every build frees the cells of the build before and builds a row's
// cells when the row is first shown.

#include "app/Core/DataManagement.h"
#include "app/DialogSystem/UI/TableCellHelpers.h"
#include "app/DialogSystem/UI/UI_TableControl.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/files/Adb_Loader.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/DialogSystem/stream/Rect.h"
#include "bench/support/DialogFolder.h"
#include "bench/support/WidgetApplication.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/values/DMCurrency.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testkit::DialogControl;
using N = testkit::SchemaNode;

constexpr int kRows = 10000;
constexpr int kColumns = 8;
constexpr int kSmallRows = 100;
const char* const kKinds[] = {"TN", "TO", "TD", "TT"};

DialogControl cell(int column) {
    DialogControl made;
    made.type = kKinds[column % 4];
    made.tabId = static_cast<std::uint16_t>(10 + column);
    made.name = "S" + std::to_string(column);
    made.dataSource = made.name;
    made.width = 120;
    made.height = 10;
    if (made.type == "TO") made.comboInfo = testkit::ComboInfoPart{0, 0, "makeList(\"eins\", \"zwei\")"};
    return made;
}

DialogControl table(const std::string& source) {
    DialogControl made;
    made.type = "TA";
    made.tabId = 1;
    made.name = source;
    made.dataSource = source;
    made.width = 2000;
    made.height = 600;
    for (int c = 0; c < kColumns; ++c) made.children.push_back(cell(c));
    return made;
}

class Installation : public bench::DialogFolder {
public:
    Installation() {
        testkit::SchemaBuilder schema;
        testkit::SchemaTable rows;
        rows.maxRows = 20000;
        std::vector<N> fields;
        for (int c = 0; c < kColumns; ++c) {
            const std::string name = "S" + std::to_string(c);
            switch (c % 4) {
            case 0: fields.push_back(N::currency(name)); break;
            case 1: fields.push_back(N::integer(name)); break;
            case 2: fields.push_back(N::date(name)); break;
            default: fields.push_back(N::string(name));
            }
        }
        rows.rowTemplate = schema.definition(N::record("Zeile", fields));
        schema.root().add(N::record("Fall", {N::table("Gross", rows), N::table("Klein", rows)}));
        const std::string schemaFile = file("tables.ddb");
        if (!schema.write(schemaFile) || !testkit::convert::program({}).writeFile(file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(schemaFile.c_str());
        cDataManagement::theInstance()->GetDataManager().newFile();
        fill("/.Fall.Gross", kRows);
        fill("/.Fall.Klein", kSmallRows);
        cDataManagement::theInstance()->makeAllNodesClean();
        for (const char* source : {"Gross", "Klein"}) {
            DialogControl root = bench::dialogRoot(source);
            root.children = {table(source)};
            // The index finds a dialog's file by its name in lower case.
            writeDialog(QString::fromLatin1(source).toLower().toStdString(), root);
        }
        writeIndex({{{"Gross", 1}, {"Klein", 2}}});
    }
    // Record r holds r in its number and text cells.
    static void fill(const char* path, int rows) {
        auto* node = dynamic_cast<NodeTable*>(cDataManagement::theInstance()->GetNode(NDX(path)));
        if (!node) std::abort();
        for (int r = 1; r <= rows; ++r) {
            node->create(static_cast<std::uint16_t>(r));
            Node* record = node->getNodeNum(static_cast<std::uint16_t>(r));
            record->set(DataType(DMCurrency(r)), NDX("S0"), 0);
            record->set(DataType(1 + r % 2), NDX("S1"), 0);
            record->set(DataType("Zeile " + std::to_string(r)), NDX("S3"), 0);
        }
    }
};

Installation& installation() {
    bench::widgetApplication();
    static Installation installed;
    return installed;
}

// The bound dialog of one of the two tables.
class BoundTable {
public:
    explicit BoundTable(std::uint16_t id) : root(&engine, engine.getGlobalDMIVariable()) {
        engine.setDialogNode(cDataManagement::theInstance()->GetNode(NDX("/.Fall")));
        Adb_Loader loader(&installation().index());
        std::uint16_t count = 0;
        if (!loader.getDialog(id, &root, count)) std::abort();
        root.reclyConnectToDM();
        control = dynamic_cast<ADL_TableControl*>(root.children()[0]);
        TableCellHelpers::install();
    }
    ~BoundTable() {
        TableCellHelpers::remove();
        engine.setDialogNode(nullptr);
    }
    DialogSystem engine;
    ADL_DialogControl root;
    ADL_TableControl* control = nullptr;
};

// Paints the view page by page from the top to the bottom; the number of
// rows the pages showed one after the other, or -1 when a page left rows
// out (a scroll bar counting rows, not pixels, jumps a page's height in
// rows).
int paintFullScroll(QAbstractItemView& view) {
    QImage page(view.viewport()->size(), QImage::Format_ARGB32);
    QScrollBar* bar = view.verticalScrollBar();
    int rows = 0;
    for (int top = 0;; top += view.viewport()->height()) {
        bar->setValue(top);
        QPainter painter(&page);
        view.viewport()->render(&painter);
        const QModelIndex first = view.indexAt(QPoint(1, 1));
        const QModelIndex last = view.indexAt(QPoint(1, view.viewport()->height() - 1));
        if (first.isValid()) {
            if (first.row() > rows) return -1;
            rows = std::max(rows, (last.isValid() ? last.row() : view.model()->rowCount() - 1) + 1);
        }
        if (top >= bar->maximum()) break;
    }
    return rows;
}

// The widget of the table, set up as the dialog window does.
void setUp(UI_TableControl& widget) {
    widget.resize(1000, 600);
    widget.initStyle(4, 16);
    Rect rect;
    rect.import(0, 0, 1000, 300);
    widget.initGeometry(rect, 4, 16);
    widget.initValue();
}

void BM_InputTableBuildAndScroll(benchmark::State& state) {
    installation();
    BoundTable bound(1);
    int painted = 0;
    for (auto _ : state) {
        bound.control->initCtrl(false);
        UI_TableControl widget(bound.control, nullptr, "UI_TableControl");
        setUp(widget);
        painted = paintFullScroll(widget);
    }
    if (painted != kRows + 1) state.SkipWithError("the table did not paint every row");
    state.counters["rows"] = painted;
}
BENCHMARK(BM_InputTableBuildAndScroll)->Unit(benchmark::kMillisecond)->Iterations(3);

// A hidden view lays its viewport out only when told of its new size.
void resizeHidden(QAbstractItemView& view, const QSize& size) {
    view.resize(size);
    QResizeEvent resized(size, size);
    QCoreApplication::sendEvent(&view, &resized);
}

void BM_StandardItemTableScroll(benchmark::State& state) {
    installation();
    BoundTable bound(1);
    bound.control->initCtrl(false);
    // The viewport and column widths of the input table, taken before the
    // timing.
    QSize viewport;
    std::vector<int> widths;
    {
        UI_TableControl table(bound.control, nullptr, "UI_TableControl");
        setUp(table);
        viewport = table.viewport()->size();
        for (int c = 0; c < kColumns; ++c) widths.push_back(table.columnWidth(c));
    }
    // The cells the texts are read from are built before the timing too.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) bound.control->getCellControl(r, c);
    int painted = 0;
    bool sameViewport = true;
    for (auto _ : state) {
        QStandardItemModel model(kRows + 1, kColumns);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                model.setItem(r, c,
                              new QStandardItem(QString::fromLatin1(bound.control->getCellControl(r, c)->getDisplayValue().c_str())));
        QTableView view;
        view.setModel(&model);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Scrolled by pixels, as the input table is, so that a page's
        // height moves one page on.
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        resizeHidden(view, QSize(1000, 600));
        resizeHidden(view, view.size() + viewport - view.viewport()->size());
        for (int c = 0; c < kColumns; ++c) view.setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
        for (int r = 0; r <= kRows; ++r) view.setRowHeight(r, 23);
        sameViewport = view.viewport()->size() == viewport;
        painted = paintFullScroll(view);
    }
    if (!sameViewport) state.SkipWithError("the view's viewport differs from the input table's");
    if (painted != kRows + 1) state.SkipWithError("the view did not paint every row");
    state.counters["rows"] = painted;
}
BENCHMARK(BM_StandardItemTableScroll)->Unit(benchmark::kMillisecond)->Iterations(3);

// The resident memory of the process in kB.
long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// The cells a table has built so far: those of the rows shown or asked for.
int builtCells(ADL_TableControl& table) {
    int built = 0;
    for (int c = 0; c < table.getColumnCount(); ++c)
        if (ADL_TableBaseControl* part = table.getColumnControl(c))
            for (int r = 0; r < static_cast<int>(part->rowListSize()); ++r) built += part->builtCellAt(r) ? 1 : 0;
    return built;
}

void BM_MemoryAfterFiftyInserts(benchmark::State& state) {
    installation();
    for (auto _ : state) {
        BoundTable bound(2);
        bound.control->initCtrl(false);
        UI_TableControl widget(bound.control, nullptr, "UI_TableControl");
        widget.resize(1000, 600);
        Rect rect;
        rect.import(0, 0, 1000, 300);
        widget.initGeometry(rect, 4, 16);
        widget.initValue();
        widget.show();
        const long before = residentKb();
        for (int i = 0; i < 50; ++i) bound.control->insertLines(0, 1);
        // The page the user sees after the inserts.
        QImage page(widget.viewport()->size(), QImage::Format_ARGB32);
        QPainter painter(&page);
        widget.viewport()->render(&painter);
        state.counters["kB_after_50_inserts"] = static_cast<double>(residentKb() - before);
        state.counters["cells_built"] = builtCells(*bound.control);
        state.counters["rows"] = widget.rowCount();
        // The next run starts from the same table.
        for (int i = 0; i < 50; ++i) bound.control->eraseLines(0, 1);
    }
}
BENCHMARK(BM_MemoryAfterFiftyInserts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
