// A compiled print form: header, string table, functions and the element
// tree with the records of the print elements, read and built (not laid
// out).

#include "datamodel/layout/tests/LayoutTestSupport.h"
#include "datamodel/values/DMException.h"
#include "testkit/fuzz/FuzzTarget.h"

namespace pf = testkit::print;

namespace {

// Stores the input as a scratch form file, reads it and builds its element tree. A DMException or
// a failed read counts as refused. The result is whether a root element was built; the tree is
// freed at once.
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

// Seed inputs: each assembled form is returned as its bytes.
std::vector<std::string> forms() {
    pf::GridBoxRecord grid;
    grid.text1 = "Zeile 3";
    grid.format = "c2";
    testkit::ScriptAssembler designer = pf::form({pf::designerInfo("est1a.frb", {grid, grid})});
    // The same designer form again, with the debug flag set.
    testkit::ScriptAssembler debug = designer;
    debug.debugFlag = 1;
    // One seed covering the page-placement and control elements, from margins and layouts to
    // splits, need, embedded form and end.
    testkit::ScriptAssembler placement = pf::form(
        {pf::formFlag(), pf::margin(1000, 1500, 1000, 2000), pf::orientation(0),
         pf::layout("quer", {pf::orientation(1), pf::header({pf::pos(0, 0)})}), pf::header({pf::vskip(400)}),
         pf::sensiOffset(100, 50), pf::pos(pf::Units::expression("12.5"), pf::kAutomatic), pf::offset(0, 200),
         pf::move(100, -50), pf::splitArea(40), pf::split(300), pf::need(800), pf::useLayout("quer"),
         pf::embeddedForm(), pf::newPage(), pf::endOfDocument()});
    testkit::ScriptAssembler placementDebug = placement;
    placementDebug.debugFlag = 1;
    // A box with its optional fields set, so the seed carries the fuller record layout.
    pf::Box full = pf::Box::value("[Person.Name]", 5000, pf::kAutomatic);
    full.target = pf::Goto::oldForm("Allgemein", 3, "Name", "person", "1");
    full.font.flags = 0x21;
    full.font.face = "Arial";
    full.rotation = 90;
    full.breakBehaviour = 2;
    full.clip = true;
    full.backgroundColor = 0xeeeeee;
    full.minFontSize = 80;
    full.alternative = "\"kurz\"";
    full.decimalWidth = 300;
    full.inset = -1;
    pf::Box path = pf::Box::literal("<B>fett</B> &amp; mehr", 4000, pf::kAutomatic);
    path.target = pf::Goto::path("{Allgemein}");
    // Covers drawing, font, picture, click, selection and debug elements in one form.
    testkit::ScriptAssembler drawing = pf::form(
        {pf::box(full), pf::htmlBox(path), pf::font(pf::Font{1, "Courier", 120, 0xff}, {pf::line(3000, 50, 1)}),
         pf::globalFont(pf::Font{}), pf::picBox(-2000, -1000, "\"logo.png\""), pf::formPicBox("\"kopf.svg\""),
         pf::onClick(0, 0, 100, 100, pf::Goto::path("Kinder")), pf::defaultPrecision(1), pf::globalSelect("Person"),
         pf::globalSelectNum("1"), pf::globalUnselect(), pf::globalUnselectNum(),
         pf::selectContext("Person", {pf::dummy()}), pf::debugPrint("x"), pf::endOfDocument()});
    // Six seeds, including the empty form from pf::form().
    return {designer.bytes(),  debug.bytes(), pf::form().bytes(), placement.bytes(), placementDebug.bytes(),
            drawing.bytes()};
}

}  // namespace

// Ties the target name printform to readForm and the seed list from forms.
JVX_FUZZ_TARGET(printform, readForm, forms)
