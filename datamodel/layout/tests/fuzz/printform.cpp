// A compiled print form: header, string table, functions and the element
// tree with the records of the print elements, read and built (not laid
// out).

#include "datamodel/layout/tests/LayoutTestSupport.h"
#include "datamodel/values/DMException.h"
#include "testkit/fuzz/FuzzTarget.h"

namespace pf = testkit::print;

namespace {

bool readForm(const std::uint8_t* data, std::size_t size) {
    DMPrintFileContext context(testkit::fuzz::scratchFile("form.frb", data, size), PrintElementFactory::instance());
    try {
        if (!context.read()) return false;
        std::unique_ptr<DMScriptElement> root(context.create(nullptr));
        return root != nullptr;
    } catch (const DMException&) {
        return false;
    }
}

std::vector<std::string> forms() {
    pf::GridBoxRecord grid;
    grid.text1 = "Zeile 3";
    grid.format = "c2";
    testkit::ScriptAssembler designer = pf::form({pf::designerInfo("est1a.frb", {grid, grid})});
    testkit::ScriptAssembler debug = designer;
    debug.debugFlag = 1;
    return {designer.bytes(), debug.bytes(), pf::form().bytes()};
}

}  // namespace

JVX_FUZZ_TARGET(printform, readForm, forms)
