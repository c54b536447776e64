// The print elements that steer the layout: cursor, offsets, margins,
// orientation, page layouts and the control items they file.

#include "datamodel/layout/tests/LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace pf = testkit::print;
using layouttest::InspectablePass;
using layouttest::PassFixture;
using layouttest::probe;
using layouttest::probes;
using testkit::ScriptElement;

namespace {

// Runs the first pass of the form; the pass, for looking into it.
InspectablePass& runFirstPass(PassFixture& fixture) {
    // Clearing the probe log first makes probes() hold only the probes this pass reaches, so the
    // size checks in each test count a single run.
    probes().clear();
    InspectablePass& pass = fixture.start();
    pass.execute();
    return pass;
}

// Walks every chapter's items in filing order and keeps the item type of control items only; boxes
// filed between them, such as the test box in the control item test, do not appear in the list.
std::vector<int> controlTypes(const InspectablePass& pass) {
    std::vector<int> types;
    for (const auto& chapter : pass.chapters())
        for (const auto& entry : chapter->items)
            if (entry.item()->isLayoutControlItem()) types.push_back(entry.item()->getItemType());
    return types;
}

}  // namespace

// One probe after each placement element records the cursor as that element leaves it, and the
// error log holds one line per reported element: the cursor moves even where its element is
// reported.
TEST(PlacementElements, PositionsAndMoves) {
    PassFixture fixture(pf::form({pf::pos(3000, 2000), probe(), pf::pos(pf::kAutomatic, pf::kUnchanged), probe(),
                                  pf::pos(pf::kUnchanged, 500), probe(), pf::move(100, -50), probe(),
                                  pf::pos(5000, pf::kAutomatic), probe()}));
    ASSERT_TRUE(fixture.loaded.loaded()) << fixture.errors();
    // A page 4000 wide puts the x of 5000 that the last POS asks for past the right margin.
    fixture.device.pageSize.x = 4000;
    runFirstPass(fixture);
    ASSERT_EQ(probes().size(), 5u);
    EXPECT_EQ(probes()[0].cursor, (PI_Point{3000, 2000}));
    // POS with automatic x and unchanged y leaves the cursor at (3000, 2000) and reports nothing.
    EXPECT_EQ(probes()[1].cursor, (PI_Point{3000, 2000}));
    // -32768 is no special x.
    EXPECT_EQ(probes()[2].cursor, (PI_Point{-32768, 500}));
    // MOVE adds its offsets to the cursor, -32768 + 100 = -32668 and 500 - 50 = 450, although the
    // MOVE is reported as failed as well.
    EXPECT_EQ(probes()[3].cursor, (PI_Point{-32668, 450}));
    // Beyond the right margin of a document that is no form: reported, and
    // the cursor stands there all the same.
    EXPECT_EQ(probes()[4].cursor, (PI_Point{5000, 450}));
    // The messages give coordinates in hundredths: 500 shows as 5.00 and 5000 as 50.00, an
    // unchanged x as "-" and an automatic y as "*".
    EXPECT_EQ(fixture.errors(), "POS (-,   5.00) ist fehlgeschlagen.\r\n"
                                "MOVE ist fehlgeschlagen\r\n"
                                "POS ( 50.00, *) ist fehlgeschlagen.\r\n");
}

// The second OFFSET's x expression is a text that cannot be computed, so the offset stays at (400,
// 300) and only a message is added; the click offset is set apart from it.
TEST(PlacementElements, OffsetsKeepTheirValueWhenTheirExpressionFails) {
    PassFixture fixture(pf::form({pf::offset(400, 300), pf::offset(pf::Units::expression("\"x\""), 0), probe(),
                                  pf::sensiOffset(100, 50), probe()}));
    InspectablePass& pass = runFirstPass(fixture);
    ASSERT_EQ(probes().size(), 2u);
    EXPECT_EQ(probes()[0].offset, (PI_Point{400, 300}));
    // The cursor stands at the kept offset too.
    EXPECT_EQ(probes()[0].cursor, (PI_Point{400, 300}));
    // The click offset (100, 50) is held on the pass separately from the print offset (400, 300).
    EXPECT_EQ(pass.getSensiOffset(), (PI_Point{100, 50}));
    EXPECT_EQ(fixture.errors(), " Konnte den Ausdruck (\"x\") nicht berechnen.\r\n");
}

// Each case refuses one element: refuseOffsets makes the pass refuse OFFSET, and refusedType names
// the control item type it refuses, with -1 naming none. execute returns whether the block goes
// on, and the probe after the element is reached only then: a refused OFFSET or SPLIT ends the
// block, while a refused NEED or VSKIP lets it go on.
TEST(PlacementElements, RefusalsEndTheBlockOnlyWhereTheyShould) {
    struct Case {
        const char* what;
        ScriptElement element;
        int refusedType;
        bool refuseOffsets;
        bool blockGoesOn;
        std::string message;
    } cases[] = {
        {"OFFSET refused", pf::offset(1, 1), -1, true, false, "OFFSET ist fehlgeschlagen\r\n"},
        {"SPLIT refused", pf::split(100), LayoutItem::CONTROL_SPLIT, false, false, "SPLIT ist fehlgeschlagen\r\n"},
        {"NEED refused", pf::need(100), LayoutItem::CONTROL_NEED, false, true, "NEED ist fehlgeschlagen\r\n"},
        {"VSKIP refused", pf::vskip(100), LayoutItem::CONTROL_VSKIP, false, true, "VSKIP ist fehlgeschlagen\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture per case keeps one case's refusal and messages out of the next.
        PassFixture fixture(pf::form({c.element, probe()}));
        probes().clear();
        InspectablePass& pass = fixture.start();
        // The refusal is set between start and execute, so it holds for this one pass.
        pass.refuseOffsets = c.refuseOffsets;
        pass.refusedType = c.refusedType;
        EXPECT_EQ(pass.execute(), c.blockGoesOn);
        EXPECT_EQ(probes().size(), c.blockGoesOn ? 1u : 0u);
        EXPECT_EQ(fixture.errors(), c.message);
    }
}

// Boxes and control items are filed in the order of their elements; controlTypes lists only the
// control items among them.
TEST(PlacementElements, ControlItemsStandWhereTheirElementPutsThem) {
    PassFixture fixture(pf::form({pf::pos(0, 1000), layouttest::testItem(1000, 400, "\"a\""), pf::split(250),
                                  pf::need(900), pf::vskip(0), probe(), pf::vskip(300), probe(), pf::orientation(1),
                                  pf::embeddedForm(), pf::useLayout("fehlt"), pf::orientation(0)}));
    InspectablePass& pass = runFirstPass(fixture);
    // The first ORIENTATION item comes before the POS element and is filed as the pass starts.
    // Index 1 is the test box, which controlTypes leaves out, so split, need and the two skips sit
    // at indexes 2 to 5 and the later items at 6 to 9.
    EXPECT_EQ(controlTypes(pass), (std::vector<int>{LayoutItem::CONTROL_ORIENTATION, LayoutItem::CONTROL_SPLIT,
                                                    LayoutItem::CONTROL_NEED, LayoutItem::CONTROL_VSKIP,
                                                    LayoutItem::CONTROL_VSKIP, LayoutItem::CONTROL_ORIENTATION,
                                                    LayoutItem::CONTROL_EMBEDDED_FORM, LayoutItem::CONTROL_PAGE_SETUP,
                                                    LayoutItem::CONTROL_ORIENTATION}));
    const auto& items = pass.chapters().front()->items;
    // Steps with std::advance, which needs only forward iteration over the items.
    auto at = [&items](std::size_t index) {
        auto it = items.begin();
        std::advance(it, static_cast<long>(index));
        return it->item();
    };
    // Split and need at the bottom of the box's line; a skip of 0 still
    // starts a line and files its item.
    EXPECT_EQ(static_cast<const SplitLayoutControlItem*>(at(2))->getSplitPos(), 1400);
    EXPECT_EQ(static_cast<const SplitLayoutControlItem*>(at(2))->getSplitHeight(), 250);
    EXPECT_EQ(static_cast<const NeedLayoutControlItem*>(at(3))->getNeedAmount(), 900);
    EXPECT_EQ(at(4)->getItemRect(), (PI_Rect{0, 1400, 0, 1400}));
    // The skip of 300 starts at 1400 and reaches 1400 + 300 = 1700, where the second probe finds
    // the cursor.
    EXPECT_EQ(at(5)->getItemRect(), (PI_Rect{0, 1400, 0, 1700}));
    EXPECT_EQ(probes()[0].cursor.y, 1400);
    EXPECT_EQ(probes()[1].cursor.y, 1700);
    // orientation(1) files LANDSCAPE and orientation(0) files PORTRAIT; the last one also leaves
    // the pass in PORTRAIT.
    EXPECT_EQ(static_cast<const OrientationLayoutControlItem*>(at(6))->getOrientation(), PI::LANDSCAPE);
    // The page setup item keeps the name it was given, although no layout of that name was
    // registered.
    EXPECT_EQ(static_cast<const PageSetupLayoutControlItem*>(at(8))->getPageSetupName(), "fehlt");
    EXPECT_EQ(static_cast<const OrientationLayoutControlItem*>(at(9))->getOrientation(), PI::PORTRAIT);
    EXPECT_EQ(pass.getOrientation(), PI::PORTRAIT);
    // An unknown page layout is reported, its item filed all the same.
    EXPECT_EQ(fixture.errors(), "USE_PAGESETUP ist fehlgeschlagen.\r\n");
}

// Loading registers the default layout's margin, the form flag, the click offset and a named page
// layout; starting a pass applies the default layout, and switching to the named one changes
// orientation and print area.
TEST(PlacementElements, MarginsArriveInTheirOrderAndPageLayoutsRegister) {
    PassFixture fixture(pf::form({pf::margin(100, 200, 300, 400), pf::orientation(0),
                                  pf::layout("quer", {pf::margin(1000, 1000, 1000, 1000), pf::orientation(1)}),
                                  pf::formFlag(), pf::sensiOffset(10, 20)}));
    ASSERT_TRUE(fixture.loaded.loaded()) << fixture.errors();
    // The file context holds what loading registered, before any pass has run.
    DMPrintFileContext& file = *fixture.loaded.context;
    EXPECT_NE(file.getForm(), nullptr);
    EXPECT_NE(file.getSensiOffset(), nullptr);
    // The elements after a page layout belong to the default layout again.
    EXPECT_TRUE(file.isDefaultLayout());
    ASSERT_NE(file.getMargin(), nullptr);

    InspectablePass& pass = fixture.start();
    // The default layout's margin and orientation ran when the pass began,
    // the form and click offset elements too.
    EXPECT_EQ(pass.getCursorPos(), (PI_Point{100, 200}));
    EXPECT_EQ(pass.getPrintAreaSize(), (PI_Point{21000 - 100 - 300, 29700 - 200 - 400}));
    EXPECT_TRUE(pass.isForm());
    EXPECT_EQ(pass.getSensiOffset(), (PI_Point{10, 20}));

    EXPECT_TRUE(pass.setActivePageSetup("quer", nullptr));
    EXPECT_EQ(pass.getOrientation(), PI::LANDSCAPE);
    // "quer" has a margin of 1000 on each side and orientation 1, so width and height swap: 29700
    // - 2000 = 27700 wide and 21000 - 2000 = 19000 high.
    EXPECT_EQ(pass.getPrintAreaSize(), (PI_Point{29700 - 2000, 21000 - 2000}));
    // A name that no layout registered is refused without adding a message, as the empty error log
    // shows.
    EXPECT_FALSE(pass.setActivePageSetup("unbekannt", nullptr));
    EXPECT_EQ(fixture.errors(), "");
}
