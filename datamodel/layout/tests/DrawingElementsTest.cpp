// Fonts, lines, pictures and the selected node: what the elements of a
// form place and report.

#include "datamodel/layout/tests/LayoutTestSupport.h"

#include "datamodel/layout/PrintItemLine.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

namespace pf = testkit::print;
using layouttest::FormRun;
using layouttest::probe;
using layouttest::probes;
using layouttest::testItem;
using testkit::ScriptElement;

namespace {

// The same harness as BoxRun, minus the preset tree values; items() reads only page 0.
struct ElementRun : FormRun {
    bool layOut(std::vector<ScriptElement> statements) {
        statements.push_back(pf::endOfDocument());
        return run(pf::form(statements));
    }
    std::vector<const LayoutItem*> items() {
        std::vector<const LayoutItem*> all;
        PageLayout* page = pages().getPage(0);
        if (!page) return all;
        PageLayout::ItemIterator it = page->beginIteration();
        while (const LayoutItem* item = page->getNextItem(it)) all.push_back(item);
        return all;
    }
};

}  // namespace

// A line item's height is its top padding plus its thickness plus its bottom padding. For the half
// line that is 96 + 15 + 96 = 207. For the full line it is 192 + 15 + 193 = 400, one test-font
// line. The full line starts at 207, directly below the half line.
TEST(DrawingElements, LinesTakeTheHeightOfTheirFontsLine) {
    ElementRun run;
    // Half of a line of 400 (the test font), a full one, a double one.
    ASSERT_TRUE(run.layOut({pf::line(3000, 50), pf::pos(0, pf::kAutomatic), pf::line(3000), pf::pos(0, pf::kAutomatic),
                            pf::line(3000, 100, 1)}));
    EXPECT_EQ(run.errors(), "");
    const auto items = run.items();
    ASSERT_EQ(items.size(), 3u);
    const auto& half = static_cast<const PrintItemLine&>(*items[0]);
    EXPECT_EQ(half.getLinesCount(), 1);
    EXPECT_EQ(half.getLineHeight(), 15);
    EXPECT_EQ(half.getYPadTop(), 96);
    EXPECT_EQ(half.getYPadBottom(), 96);
    EXPECT_EQ(half.getItemRect(), (PI_Rect{0, 0, 3000, 207}));
    EXPECT_EQ(half.getFontItem()->getFontSize(), 100);
    const auto& full = static_cast<const PrintItemLine&>(*items[1]);
    EXPECT_EQ(full.getYPadTop(), 192);
    EXPECT_EQ(full.getYPadBottom(), 193);
    EXPECT_EQ(full.getItemRect(), (PI_Rect{0, 207, 3000, 607}));
    const auto& twin = static_cast<const PrintItemLine&>(*items[2]);
    EXPECT_EQ(twin.getLinesCount(), 2);
    EXPECT_EQ(twin.getYPadTop(), (400 - 60) / 2);

    // A length that cannot be evaluated places nothing.
    ElementRun failed;
    // The length "lang" is a string, so the line fails and places nothing. The item after it is
    // still laid out, which leaves one item.
    EXPECT_FALSE(failed.layOut({pf::line(pf::Units::expression("\"lang\"")), testItem(100, 100, "\"x\"")}));
    EXPECT_EQ(failed.errors(), " Konnte den Ausdruck (\"lang\") nicht berechnen.\r\n\r\n");
    EXPECT_EQ(failed.items().size(), 1u);

    // A device with coarse dots makes lines thicker.
    ElementRun coarse;
    // With a minimum pixel height set on the device, the thickness rises from 15 to 25.
    coarse.device.hasMinPixelSize = true;
    coarse.device.minPixelHeight = 25.4;
    ASSERT_TRUE(coarse.layOut({pf::line(3000)}));
    EXPECT_EQ(static_cast<const PrintItemLine&>(*coarse.items()[0]).getLineHeight(), 25);
}

// Negative sizes take the picture's size from the device: logo.png becomes 1800 by 900. Explicit
// sizes are kept. The vector picture from formPicBox comes first with style flags 1, although it
// is the last statement.
TEST(DrawingElements, PicturesTakeTheirSizeFromTheRecordOrTheDevice) {
    ElementRun run;
    run.device.pictureSizes["logo.png"] = PI_Point{1800, 900};
    run.device.pictureSizes["kopf.svg"] = PI_Point{-1, -1};
    EXPECT_FALSE(run.layOut({pf::picBox(-2000, -1000, "\"logo.png\""), pf::pos(0, 2000),
                             pf::picBox(3000, 1500, "\"logo.png\""), pf::pos(0, 4000),
                             pf::picBox(2000, 0, "\"fehlt.png\""), pf::picBox(-100, -100, "\"fehlt.png\""),
                             pf::picBox(100, 100, "[Person.Steuerklasse]"), pf::pos(0, 6000),
                             pf::formPicBox("\"kopf.svg\"")}));
    // Only one message is expected about fehlt.png, plus one about the integer name. Five items
    // remain.
    EXPECT_EQ(run.errors(), w1252("PICBOX ist fehlgeschlagen\r\n\"fehlt.png\"Ist keine gültige Bild-Datei.\r\n"
                                  "PICBOX ist fehlgeschlagen. Bildname ist kein STRING.\r\n\r\n"));
    EXPECT_TRUE(run.pages().hasImage());
    const auto items = run.items();
    ASSERT_EQ(items.size(), 5u);
    // The vector picture first, as a background.
    EXPECT_STREQ(items[0]->asPrintable()->getItemText(), "kopf.svg");
    EXPECT_EQ(items[0]->asPrintable()->getItemStyle().flags, 1);
    EXPECT_EQ(items[1]->getItemRect(), (PI_Rect{0, 0, 1800, 900}));
    EXPECT_EQ(items[2]->getItemRect(), (PI_Rect{0, 2000, 3000, 3500}));
    // items[3] is a picture item of zero size at the cursor (0, 4000), with no style flags.
    EXPECT_EQ(items[3]->getItemRect(), (PI_Rect{0, 4000, 0, 4000}));
    EXPECT_EQ(items[3]->asPrintable()->getItemStyle().flags, 0);
}

// The font applies only to its sub-element. The probe inside sees 120, even though the pos after
// it fails on a string expression, and the probe after the block is back at 100.
TEST(DrawingElements, FontsLastForTheirSubElement) {
    ElementRun run;
    pf::Font bold;
    bold.flags = 0x01;
    bold.size = 120;
    ASSERT_FALSE(run.layOut({pf::font(bold, {probe(), pf::pos(pf::Units::expression("\"x\""), 0)}), probe(),
                             pf::globalFont(bold), probe()}));
    ASSERT_EQ(probes().size(), 3u);
    EXPECT_EQ(probes()[0].fontSize, 120);
    // A failing sub-element still gives its font back.
    EXPECT_EQ(probes()[1].fontSize, 100);
    // The global font changes the current font in place.
    EXPECT_EQ(probes()[2].fontSize, 120);

    // The unknownFace form holds a FONT record assembled field by field with an empty child block.
    // Loading such a form must fail.
    testkit::ScriptAssembler unknownFace = pf::form();
    unknownFace.root = testkit::script::block({ScriptElement(pf::FONT).u8(9).u8(0).u16(77).u16(100).u32(0).child(
        testkit::script::block())});
    EXPECT_FALSE(layouttest::LoadedForm(unknownFace).loaded());
}

// GLOBAL_SELECT makes [Name] resolve under Person. A second unselect does no harm, and an absolute
// path resolves either way. Selecting the missing node reports a message but layout goes on. Index
// "2" under Kinder picks the second row, Paul, so the index counts from 1.
TEST(DrawingElements, TheSelectedNode) {
    ElementRun run;
    run.tree.set("Person.Name", DataType("Erika"));
    ASSERT_TRUE(run.tree.addRow("Kinder", {{"Vorname", DataType("Lena")}}));
    ASSERT_TRUE(run.tree.addRow("Kinder", {{"Vorname", DataType("Paul")}}));
    EXPECT_FALSE(run.layOut({pf::globalSelect("Person"), testItem(1000, 400, "[Name]"), pf::globalUnselect(),
                             pf::globalUnselect(), testItem(1000, 400, "[Person.Name]"), pf::globalSelect("Fehlt"),
                             pf::globalSelect("Kinder"), pf::globalSelectNum("2"), testItem(1000, 400, "[Vorname]"),
                             pf::globalUnselectNum(), pf::globalUnselectNum()}));
    EXPECT_EQ(run.errors(), "GLOBAL_SELECT: Der Knoten (Fehlt) konnte nicht selektiert werden.\r\n\r\n");
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 0), (std::vector<std::string>{"Erika", "Erika", "Paul"}));

    // An index that is no INT ends the block, and the blocks around it,
    // without a message of its own.
    ElementRun real;
    // No probe runs, because the bad index ends both the inner block and the enclosing one. The
    // only text is the closing "\r\n".
    EXPECT_FALSE(real.layOut({pf::globalSelect("Kinder"), testkit::script::block({pf::globalSelectNum("1.5"), probe()}),
                              probe()}));
    EXPECT_TRUE(probes().empty());
    EXPECT_EQ(real.errors(), "\r\n");
}

// The same run object is reused; each layOut yields fresh pages, as the single "x" of the last
// check shows.
TEST(DrawingElements, ContextsComeFromThePrintRunOrTheRecord) {
    ElementRun run;
    ASSERT_TRUE(run.tree.addRow("Kinder", {{"Vorname", DataType("Lena")}}));
    run.tree.set("Person.Name", DataType("Erika"));
    const ScriptElement inContext = pf::selectContext("Person", {testItem(1000, 400, "[Name]")});
    ASSERT_TRUE(run.layOut({inContext})) << run.errors();
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 0), (std::vector<std::string>{"Erika"}));

    // The print run's context wins over the record's.
    run.vars.contextNodeName = "Kinder.1";
    // With contextNodeName "Kinder.1", [Vorname] resolves in the only row, Lena, even though the
    // element names Person.
    ASSERT_TRUE(run.layOut({pf::selectContext("Person", {testItem(1000, 400, "[Vorname]")})}));
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 0), (std::vector<std::string>{"Lena"}));

    run.vars.contextNodeName.clear();
    // An empty context reports two messages and skips the items inside. The item after
    // SELECT_CONTEXT is still placed.
    EXPECT_FALSE(run.layOut({pf::selectContext("", {testItem(1000, 400, "\"nie\"")}), testItem(100, 100, "\"x\"")}));
    EXPECT_EQ(run.errors(), w1252("Fehler: Es wurde kein gueltiger Kontext für den Befehl SELECT_CONTEXT festgelegt.\r\n"
                                  "Kein Kontext angegeben.\r\n\r\n"));
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 0), (std::vector<std::string>{"x"}));

    // Dummies and debug texts do nothing.
    EXPECT_TRUE(run.layOut({pf::dummy(), pf::debugPrint("Hallo"), testItem(100, 100, "\"x\"")}));
}
