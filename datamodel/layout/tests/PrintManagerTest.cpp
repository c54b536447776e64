// Print forms loaded and run by the print manager and the layout
// interface: load errors, empty forms, page ranges and appended runs, the
// run-time variables, one run at a time, failing runs, and the pages'
// final order and scale.

#include "datamodel/layout/tests/LayoutTestSupport.h"

#include "datamodel/layout/PageLayoutImpl.h"
#include "datamodel/layout/PrintInterface.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

namespace pf = testkit::print;
using layouttest::FormRun;
using layouttest::probe;
using layouttest::probes;
using layouttest::quoted;
using layouttest::testItem;
using testkit::ScriptElement;

namespace {

// n chapters of one box each, named prefix1 ... prefixN.
testkit::ScriptAssembler pagesForm(int n, const std::string& prefix) {
    // Chapters after the first begin with a new page element and an end of document closes the
    // list, so n chapters give n pages with one text each.
    std::vector<ScriptElement> elements;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) elements.push_back(pf::newPage());
        elements.push_back(testItem(1000, 400, quoted(prefix + std::to_string(i))));
    }
    elements.push_back(pf::endOfDocument());
    return pf::form(elements);
}

// The first text of each page in page order, or an empty string for a page without text.
std::vector<std::string> firstTexts(LayoutedPages& pages) {
    std::vector<std::string> texts;
    for (int i = 0; i < pages.getPageCount(); ++i) {
        const std::vector<std::string> page = layouttest::pageTexts(pages, i);
        texts.push_back(page.empty() ? "" : page.front());
    }
    return texts;
}

}  // namespace

// read takes the name of the file that run.write produced; the header failure ends the load and
// the log shows the version found.
TEST(PrintManager, LoadErrorsAreReported) {
    FormRun run;
    testkit::ScriptAssembler version301 = pagesForm(1, "a");
    version301.version = 301;
    EXPECT_FALSE(run.manager.read(run.write(version301), true));
    EXPECT_EQ(run.errors(), "Fehler: Der Datei-Header konnte nicht gelesen werden.\r\n"
                            "Fehler: Falsche FRBHeader-Version.\r\nErwartete Version:3.00  aktuelle Version:3.01\r\n"
                            "\r\n");

    testkit::ScriptAssembler notABlock = pf::form();
    // A POS element in place of a root block yields the message about the base object's type.
    notABlock.root = pf::pos(0, 0);
    EXPECT_FALSE(run.manager.read(run.write(notABlock), true));
    EXPECT_EQ(run.errors(),
              "Fehler beim Lesen der DMScript-Objektbeschreibungen: Basisobjekt hat falschen Typ.\r\n");

    // A POS element whose data is only the byte 5 fails while the element tree is read; only part
    // of the log is compared.
    testkit::ScriptElement damaged(pf::POS);
    damaged.u8(5);
    EXPECT_FALSE(run.manager.read(run.write(pf::form({damaged})), true));
    EXPECT_NE(run.errors().find("Fehler beim Lesen der DMScript-Objektbeschreibungen.\r\n"), std::string::npos)
        << run.errors();
    // After the failed reads no form counts as loaded.
    EXPECT_FALSE(run.manager.isLoaded());

    // A name with no file behind it gets the not-readable message.
    EXPECT_FALSE(run.manager.read(run.dir.file("fehlt.frb"), true));
    EXPECT_NE(run.errors().find("ist nicht lesbar."), std::string::npos);
}

// An empty name is no error: read succeeds and loads no form. A run that starts anew then yields
// one page marked explicitly empty, while a run with the first argument false fails and reports
// that no print object descriptions are available.
TEST(PrintManager, AnEmptyNameLoadsNothing) {
    FormRun run;
    EXPECT_TRUE(run.manager.read("", true));
    EXPECT_TRUE(run.manager.execute(true, run.tree.context, &run.device, &run.vars, true, 1, -1));
    ASSERT_EQ(run.pages().getPageCount(), 1);
    EXPECT_TRUE(run.pages().getPage(0)->isExplicitlyEmpty());
    EXPECT_FALSE(run.manager.execute(false, run.tree.context, &run.device, &run.vars, true, 1, -1));
    // The expected text holds an umlaut, so it passes through w1252 before being compared with the
    // log.
    EXPECT_EQ(run.errors(), w1252("Fehler: Keine Print-Objektbeschreibungen verfügbar.\r\n"));
}

// Each case first runs a one-page form, then appends a run of c.pages pages limited to
// first..last. The earlier page always stays, and of the appended run only pages inside the range
// stay: 2 to 3 of 5 keeps b2 and b3, and 5 to 6 of 3 keeps none.
TEST(PrintManager, PageRangesKeepThePagesOfTheirRunOnly) {
    struct Case {
        int pages;
        int first;
        int last;
        std::vector<std::string> kept;
    } cases[] = {
        {5, 2, 3, {"earlier1", "b2", "b3"}},
        {3, 1, 1, {"earlier1", "b1"}},
        {3, 5, 6, {"earlier1"}},
        // The last page of the run, whatever the first page is.
        {3, 2, PrintInterface::LAST_PAGE, {"earlier1", "b2", "b3"}},
        {3, 1, PrintInterface::LAST_PAGE, {"earlier1", "b1", "b2", "b3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last) + " of " + std::to_string(c.pages));
        FormRun run;
        ASSERT_TRUE(run.run(pagesForm(1, "earlier")));
        // false makes this run append to the earlier run's pages.
        EXPECT_TRUE(run.run(pagesForm(c.pages, "b"), false, c.first, c.last));
        EXPECT_EQ(firstTexts(run.pages()), c.kept);
    }
}

// Each run-time variable is printed by a box of its own, so page 0 lists the values in the order
// of the names.
TEST(PrintManager, RunTimeVariablesAndTheCurrencyPosition) {
    FormRun run;
    run.vars.person = 1;
    run.vars.formNum = 3;
    run.vars.wmfPrint = 1;
    run.vars.boldFontInForm = true;
    run.vars.rasterPrint = false;
    run.vars.contextNodeName = "Kinder";
    std::vector<ScriptElement> shown;
    for (const char* name : {"person", "formnum", "wmfprint", "page", "boldFontInForm", "Mann", "Frau", "rasterDruck",
                             "contextNodeName"}) {
        shown.push_back(testItem(1000, 400, name));
        shown.push_back(pf::pos(0, pf::kAutomatic));
    }
    shown.push_back(probe());
    shown.push_back(pf::endOfDocument());
    // The currency symbol position is global; the old value is kept so it can be restored at the
    // end for the tests that follow.
    const DMCurrency::curr_sym_pos before = DMCurrency::setCurrencySymPos(DMCurrency::SYM_AFTER);
    ASSERT_TRUE(run.run(pf::form(shown))) << run.errors();
    // With person 1, Mann reads 0 and Frau 1; page is 1 on the first page, and the booleans print
    // as TRUE and FALSE.
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 0),
              (std::vector<std::string>{"1", "3", "1", "1", "TRUE", "0", "1", "FALSE", "Kinder"}));
    ASSERT_EQ(probes().size(), 1u);
    // During the run the probe sees SYM_NONE, yet the global SYM_AFTER is back once the run has
    // ended.
    EXPECT_EQ(probes()[0].currencyPosition, DMCurrency::SYM_NONE);
    EXPECT_EQ(DMCurrency::sm_currencySymPos, DMCurrency::SYM_AFTER);

    // Also after a run that fails.
    EXPECT_FALSE(run.run(pf::form({pf::pos(pf::Units::expression("\"x\""), 0), pf::endOfDocument()})));
    // The POS expression fails and the run returns false, and the global position is restored all
    // the same.
    EXPECT_EQ(DMCurrency::sm_currencySymPos, DMCurrency::SYM_AFTER);
    DMCurrency::setCurrencySymPos(before);
}

// A probe action, registered before the run, runs inside the first pass of run and tries to load
// and run another manager's form there. That nested run fails with the already-running message and
// makes no pages, while the outer run finishes its one page.
TEST(PrintManager, OneRunAtATime) {
    FormRun run;
    FormRun other;
    const std::string otherForm = other.write(pagesForm(1, "x"));
    bool nested = true;
    std::string nestedError;
    layouttest::probeActions().push_back([&](Pass1Context&) {
        other.manager.read(otherForm, true);
        nested = other.manager.execute(false, other.tree.context, &other.device, &other.vars, true, 1, -1);
        nestedError = other.errors();
    });
    ASSERT_TRUE(run.run(pf::form({testItem(1000, 400, quoted("a")), probe(), pf::endOfDocument()})));
    EXPECT_FALSE(nested);
    EXPECT_EQ(nestedError, w1252("Fehler: Es läuft bereits ein Drucklayout.\r\n"));
    EXPECT_EQ(other.pages().getPageCount(), 0);
    EXPECT_EQ(run.pages().getPageCount(), 1);
}

// The box is filed before the failing OFFSET, and its page survives the failed run; the log ends
// with an empty line after the expression message.
TEST(PrintManager, AScriptErrorKeepsThePagesMade) {
    FormRun run;
    EXPECT_FALSE(run.run(pf::form({testItem(1000, 400, quoted("a")), pf::offset(pf::Units::expression("\"x\""), 0),
                                   pf::endOfDocument()})));
    EXPECT_EQ(run.pages().getPageCount(), 1);
    EXPECT_EQ(run.errors(), " Konnte den Ausdruck (\"x\") nicht berechnen.\r\n\r\n");
    // The form has no designer element, so no root file name is set.
    EXPECT_EQ(run.manager.getDesignerMetaData().rootFileName, "");
    EXPECT_FALSE(run.manager.getDesignerMetaData().hasRootFileName);
}

// Without a root node a display fails and leaves no pages. A null schema context is refused, and
// reDisplay before any form is loaded fails with the no-descriptions message.
TEST(PrintInterface, RootNodeAndDeviceComeFirst) {
    layouttest::TaxTree tree;
    testkit::FakeRenderingDevice device;
    FormRun files;
    const std::string form = files.write(pf::form({testItem(1000, 400, quoted("a")), pf::endOfDocument()}));
    PrintInterface print(nullptr, &files.factory);
    EXPECT_FALSE(print.displayPrintPage(form.c_str(), &device, nullptr, true, 1, PrintInterface::LAST_PAGE));
    EXPECT_EQ(print.getLayoutResult()->getPageCount(), 0);

    EXPECT_FALSE(print.setSchemaContext(nullptr));
    EXPECT_TRUE(print.setRootNode(tree.root.get()));
    EXPECT_FALSE(print.reDisplay(&device, nullptr));
    EXPECT_EQ(print.getLastError(), w1252("Fehler: Keine Print-Objektbeschreibungen verfügbar.\r\n"));

    // An empty file name then gives one explicitly empty page.
    EXPECT_TRUE(print.displayPrintPage("", &device, nullptr, true, 1, PrintInterface::LAST_PAGE));
    ASSERT_EQ(print.getLayoutResult()->getPageCount(), 1);
    EXPECT_TRUE(print.getLayoutResult()->getPage(0)->isExplicitlyEmpty());

    // Two runs, the second appending, in call order; the root stays after
    // a refused schema context.
    EXPECT_TRUE(print.displayPrintPage(form.c_str(), &device, nullptr, true, 1, PrintInterface::LAST_PAGE));
    EXPECT_FALSE(print.setSchemaContext(nullptr));
    // The second display passes false and appends its page to the first run's, giving 2; after
    // reDisplay the result holds a single page.
    EXPECT_TRUE(print.displayPrintPage(form.c_str(), &device, nullptr, false, 1, PrintInterface::LAST_PAGE));
    EXPECT_EQ(print.getLayoutResult()->getPageCount(), 2);
    EXPECT_TRUE(print.reDisplay(&device, nullptr));
    EXPECT_EQ(print.getLayoutResult()->getPageCount(), 1);
    // A null device makes the display fail.
    EXPECT_FALSE(print.displayPrintPage(form.c_str(), nullptr, nullptr, true, 1, PrintInterface::LAST_PAGE));
}

// The box at y 4000 is filed before "oben" at y 0, yet page 0 lists "oben" first. The device
// factor 2.0 halves the scaled rectangle, so 2000 by 400 becomes 1000 by 200, while the device's
// own scale reads 1.0 after rendering.
TEST(PrintInterface, PagesAreSortedScaledAndCutIntoSingleLines) {
    layouttest::TaxTree tree;
    testkit::FakeRenderingDevice device;
    device.factor = 2.0;
    FormRun files;
    // Filed bottom first; drawn top first.
    const std::string form = files.write(pf::form({pf::pos(0, 4000), testItem(500, 1600, quoted("eins zwei drei"), 1),
                                                   pf::pos(0, 0), testItem(2000, 400, quoted("oben")),
                                                   pf::endOfDocument()}));
    PrintInterface print(nullptr, &files.factory);
    ASSERT_TRUE(print.setRootNode(tree.root.get()));
    PrintInterface::RenderFileInfo info;
    info.fileName = form.c_str();
    info.device = &device;
    // The render mode reaches the device unchanged, as renderingMode shows.
    info.mode = 1;
    ASSERT_TRUE(print.renderFile(info)) << print.getLastError();
    EXPECT_EQ(device.renderingMode, 1);
    EXPECT_EQ(device.scale, 1.0);
    LayoutedPages& pages = *print.getLayoutResult();
    EXPECT_EQ(layouttest::pageTexts(pages, 0), (std::vector<std::string>{"oben", "eins zwei drei"}));
    EXPECT_EQ(layouttest::itemWithText(pages, 0, "oben")->getScaledItemRect(), (PI_Rect{0, 0, 1000, 200}));

    // Every box that is not single-line is cut into its lines and the rest
    // of its rectangle.
    info.singleLineBoxes = true;
    // The same file renders again with single-line boxes; the box of three words becomes an empty
    // piece, its three lines and an empty rest.
    ASSERT_TRUE(print.renderFile(info)) << print.getLastError();
    EXPECT_EQ(layouttest::pageTexts(pages, 0), (std::vector<std::string>{"oben", "", "eins", "zwei", "drei", ""}));
    PageLayout::ItemIterator it = pages.getPage(0)->beginIteration();
    // Walks page 0 to its last item, the rest of the cut box.
    const LayoutItem* last = nullptr;
    while (const LayoutItem* item = pages.getPage(0)->getNextItem(it)) last = item;
    // The box runs from 4000 to 4000 + 1600 = 5600, and its last piece is the bottom 400 of it,
    // from 5200 to 5600, at the box's width of 500.
    EXPECT_EQ(last->getItemRect(), (PI_Rect{0, 5200, 500, 5600}));
}
