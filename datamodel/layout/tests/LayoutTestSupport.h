#pragma once
// Print forms in the layout tests: loading them, a small tax tree to lay
// them out over, and a run harness with the fake rendering device and the
// test elements of the print layout.

#include "datamodel/interpreter/script/DMScriptElement.h"
#include "datamodel/layout/DMPrintElement.h"
#include "datamodel/layout/DMPrintFileContext.h"
#include "datamodel/layout/DMPrintManager.h"
#include "datamodel/layout/LayoutManager.h"
#include "datamodel/layout/Pass2Context.h"
#include "datamodel/layout/PrintElementFactory.h"
#include "datamodel/layout/PrintableFontItems.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/values/DMCurrency.h"
#include "services/DMDate.h"
#include "testkit/PrintFormWriter.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"
#include "testkit/model/FakeRenderingDevice.h"
#include "testkit/model/PrintTestElements.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace layouttest {

using testkit::printtest::PROBE;
using testkit::printtest::TESTITEM;
using testkit::printtest::TestFactory;
using testkit::printtest::probe;
using testkit::printtest::probeActions;
using testkit::printtest::probes;
using testkit::printtest::quoted;
using testkit::printtest::testItem;

// One loaded form: the file context and, when it reads, the root element.
struct LoadedForm {
    explicit LoadedForm(const std::string& bytes, const std::string& name = "form.frb",
                        const DMScriptFactoryBase& factory = PrintElementFactory::instance()) {
        path = dir.write(name, bytes);
        context = std::make_unique<DMPrintFileContext>(path, factory);
        headerRead = context->read();
        if (headerRead) root.reset(context->create(nullptr));
    }
    explicit LoadedForm(const testkit::ScriptAssembler& form) : LoadedForm(form.bytes()) {}

    bool loaded() const { return root != nullptr; }
    const std::string& errors() const { return context->errorMsg(); }

    testkit::TempDir dir;
    std::string path;
    std::unique_ptr<DMPrintFileContext> context;
    std::unique_ptr<DMScriptElement> root;
    bool headerRead = false;
};

// The tax data the forms read:
//   Person: Name, Einkommen (CURRENCY), Geburtsdatum (DATE), Verheiratet
//   (BOOL), Steuerklasse (INT); Kinder (table: Vorname, Kindergeld);
//   Felder (table: Text, Zahl, Key, Value; Key is the number when it is
//   not 0, else the text).
struct TaxTree {
    TaxTree() {
        using N = testkit::SchemaNode;
        testkit::SchemaBuilder schema;
        testkit::SchemaTable kinder;
        kinder.rowTemplate = schema.definition(N::record("Kind", {N::string("Vorname"), N::currency("Kindergeld")}));
        testkit::SchemaTable felder;
        felder.rowTemplate = schema.definition(
            N::record("Feld", {N::string("Text"), N::integer("Zahl"),
                               N::expression("Key", "if([Zahl] > 0, [Zahl], [Text])"), N::string("Value")}));
        schema.root()
            .add(N::record("Person", {N::string("Name"), N::currency("Einkommen"), N::date("Geburtsdatum"),
                                      N::boolean("Verheiratet"), N::integer("Steuerklasse")}))
            .add(N::table("Kinder", kinder))
            .add(N::table("Felder", felder));
        std::istringstream in(schema.bytes());
        DMTreeLoader loader(context);
        root.reset(loader.loadFromStream(in));
        context.m_root = root.get();
        context.getDataFile().m_newFile = false;
    }
    ~TaxTree() { context.m_root = nullptr; }

    Node* node(const std::string& path) const { return root ? root->getNode(NDX(path)) : nullptr; }
    bool set(const std::string& path, const DataType& value) {
        Node* found = node(path);
        return found && found->set(value, NDX(), 0);
    }
    NodeTable* table(const std::string& path) const { return dynamic_cast<NodeTable*>(node(path)); }
    // Appends a row and sets its fields (path relative to the row, value).
    bool addRow(const std::string& tablePath, const std::vector<std::pair<std::string, DataType>>& fields) {
        NodeTable* rows = table(tablePath);
        if (!rows) return false;
        const std::uint16_t number = rows->create(static_cast<std::uint16_t>(rows->count() + 1));
        Node* row = number ? rows->getNodeNum(number) : nullptr;
        if (!row) return false;
        for (const auto& field : fields) {
            Node* cell = row->getNode(NDX(field.first));
            if (!cell || !cell->set(field.second, NDX(), 0)) return false;
        }
        return true;
    }

    DMSchemaContext context;
    std::unique_ptr<Node> root;
};

// The text of a page's printable items in drawing order.
inline std::vector<std::string> pageTexts(LayoutedPages& pages, int index) {
    std::vector<std::string> texts;
    PageLayout* page = pages.getPage(index);
    if (!page) return texts;
    PageLayout::ItemIterator it = page->beginIteration();
    while (const LayoutItem* item = page->getNextItem(it))
        if (const PrintableItem* printable = item->asPrintable()) texts.push_back(printable->getItemText());
    return texts;
}

// The first item of a page with that text; null when there is none.
inline const PrintableItem* itemWithText(LayoutedPages& pages, int index, const std::string& text) {
    PageLayout* page = pages.getPage(index);
    if (!page) return nullptr;
    PageLayout::ItemIterator it = page->beginIteration();
    while (const LayoutItem* item = page->getNextItem(it)) {
        const PrintableItem* printable = item->asPrintable();
        if (printable && text == printable->getItemText()) return printable;
    }
    return nullptr;
}

// A pass whose chapters the tests can look into, and which refuses what a
// test asks it to.
class InspectablePass : public Pass2Context {
public:
    using Pass2Context::Pass2Context;
    const std::list<std::unique_ptr<Chapter>>& chapters() const { return m_chapters; }
    Chapter& headerChapter() { return m_headerChapter; }
    bool noBounds() const { return m_noBounds; }
    bool setOffset(int x, int y) override { return !refuseOffsets && Pass2Context::setOffset(x, y); }
    bool addItem(const LayoutItem* item, bool advance) override {
        if (item && item->getItemType() == refusedType) {
            delete item;
            return false;
        }
        return Pass2Context::addItem(item, advance);
    }

    bool refuseOffsets = false;
    int refusedType = -1;
};

// A pass over a form loaded with the test factory; the pass is made when
// the test has set up the device.
struct PassFixture {
    explicit PassFixture(const testkit::ScriptAssembler& form) : loaded(form.bytes(), "form.frb", factory) {}
    InspectablePass& start() {
        pass = std::make_unique<InspectablePass>(in, out, tree.context, loaded.context.get(), &pages, &device,
                                                 loaded.root.get());
        return *pass;
    }
    std::string errors() const { return loaded.errors(); }

    TestFactory factory;
    LoadedForm loaded;
    TaxTree tree;
    testkit::FakeRenderingDevice device;
    LayoutManager pages;
    std::istringstream in;
    std::ostringstream out;
    std::unique_ptr<InspectablePass> pass;
};

// Forms laid out by a print manager over the tax tree on the fake device.
struct FormRun {
    FormRun() { probes().clear(); }
    ~FormRun() {
        probes().clear();
        probeActions().clear();
    }

    // Writes the form under the name; the path.
    std::string write(const testkit::ScriptAssembler& form, const std::string& name = "form.frb") {
        return dir.write(name, form.bytes());
    }
    // Reads and runs the form, appending its pages unless discard is set.
    bool run(const testkit::ScriptAssembler& form, bool discard = true, int first = 1,
             int last = PrintInterface::LAST_PAGE) {
        if (!manager.read(write(form), discard)) return false;
        return manager.execute(false, tree.context, &device, &vars, discard, first, last);
    }
    LayoutedPages& pages() { return manager.layoutManager(); }
    const std::string& errors() const { return manager.errorText(); }

    testkit::TempDir dir;
    TaxTree tree;
    testkit::FakeRenderingDevice device;
    PrintInterface::RunTimeVars vars;
    TestFactory factory;
    DMPrintManager manager{&factory};
};

}  // namespace layouttest
