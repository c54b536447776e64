// The first layout pass as the print elements see it: the cursor and its
// lines, chapters, bounds and margins, fonts, headers and the values of the
// page's editable fields.

#include "datamodel/layout/tests/LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace pf = testkit::print;
using layouttest::InspectablePass;
using layouttest::PassFixture;

namespace {

PrintItemTextBox* boxOf(const PI_Point& at, int width, int height) {
    auto* box = new PrintItemTextBox;
    box->setItemRect(at.x, at.y, at.x + width, at.y + height);
    return box;
}

}  // namespace

TEST(FirstPass, LinesTakeTheirTallestItemAndChaptersStartAtTheOrigin) {
    PassFixture fixture(pf::form());
    InspectablePass& pass = fixture.start();
    ASSERT_TRUE(pass.moveCursor(1000, 2000, false));

    // An item before any NEWPAGE opens the first chapter where it stands.
    pass.addItem(boxOf(pass.getCursorPos(), 700, 300), true);
    ASSERT_EQ(pass.chapters().size(), 1u);
    EXPECT_EQ(pass.getCursorPos().x, 1700);
    pass.addItem(boxOf(pass.getCursorPos(), 100, 500), true);
    EXPECT_EQ(pass.getLineHeight(), 500);
    EXPECT_EQ(pass.getElementHeight(), 500);
    EXPECT_EQ(pass.chapters().front()->count, 2);
    EXPECT_EQ(pass.chapters().front()->bottom, 2500);

    pass.moveRelative(0, -200);
    EXPECT_EQ(pass.getLineHeight(), 700);
    EXPECT_EQ(pass.getCursorPos().y, 1800);
    pass.moveCursor(0, -32767, true);
    EXPECT_EQ(pass.getCursorPos().y, 2500);
    EXPECT_EQ(pass.getLineHeight(), 0);

    // -32768 keeps y; an absolute y starts a new line.
    pass.addItem(boxOf(pass.getCursorPos(), 100, 400), true);
    pass.moveCursor(-32767, -32768, false);
    EXPECT_EQ(pass.getLineHeight(), 400);
    pass.moveCursor(0, 3000, false);
    EXPECT_EQ(pass.getLineHeight(), 0);

    pass.newPage();
    EXPECT_EQ(pass.chapters().size(), 2u);
    EXPECT_EQ(pass.getCursorPos(), (PI_Point{0, 0}));
}

TEST(FirstPass, BoundsMarginsAndFonts) {
    PassFixture fixture(pf::form());
    InspectablePass& pass = fixture.start();
    const PI_Point area = pass.getPrintAreaSize();
    EXPECT_EQ(area, (PI_Point{21000, 29700}));
    pass.setMargins(1000, 500, 700, 2000);
    // The print area follows at the next orientation.
    EXPECT_EQ(pass.getPrintAreaSize(), area);
    pass.setOrientation(PI::LANDSCAPE);
    EXPECT_EQ(pass.getPrintAreaSize(), (PI_Point{29700 - 500 - 700, 21000 - 1000 - 2000}));
    EXPECT_EQ(pass.getMaxAllowedBottomPos(), 21000 - 2000);
    EXPECT_EQ(fixture.device.orientations.back(), PI::LANDSCAPE);

    EXPECT_FALSE(pass.isValidXCursorPosition(499));
    EXPECT_TRUE(pass.isValidXCursorPosition(500));
    EXPECT_TRUE(pass.isValidXCursorPosition(500 + 28500));
    EXPECT_FALSE(pass.isValidXCursorPosition(500 + 28501));
    pass.setForm();
    EXPECT_TRUE(pass.isValidXCursorPosition(-100));
    EXPECT_TRUE(fixture.pages.isForm());

    // An empty font stack answers the device's default font, size x 10.
    PrintableFontItemImpl* font = pass.popFont();
    EXPECT_EQ(font, pass.getDefaultFont());
    EXPECT_STREQ(font->getFontFace(), "Fake Sans");
    EXPECT_EQ(font->getFontSize(), 100);
    PrintableFontItemImpl pushed;
    pass.pushFont(&pushed);
    EXPECT_EQ(pass.getFont(), &pushed);
    EXPECT_EQ(pass.popFont(), pass.getDefaultFont());
}

TEST(FirstPass, AHeaderRunsIntoItsOwnChapterWithoutSplits) {
    PassFixture fixture(pf::form({pf::header({pf::pos(200, 300), layouttest::testItem(1000, 500, "\"Kopf\""),
                                              pf::split(100)})}));
    ASSERT_TRUE(fixture.loaded.loaded()) << fixture.errors();
    InspectablePass& pass = fixture.start();
    pass.setOffset(0, 100);
    int headerTop = -1;
    // The header was recorded when the default layout took effect, with
    // the offset then.
    EXPECT_EQ(pass.pass1_processHeader(headerTop), 300 + 500 - 100);
    EXPECT_EQ(headerTop, 100);
    ASSERT_EQ(pass.headerChapter().items.size(), 1u);
    EXPECT_EQ(pass.headerChapter().items.front().item()->getItemRect().top, 300);
    EXPECT_TRUE(pass.headerChapter().splits.empty());
    // The header's offset stays in force.
    EXPECT_EQ(pass.getOffset(), (PI_Point{0, 0}));
}

TEST(FirstPass, EditValuesAreReadUntilARowIsNotText) {
    PassFixture fixture(pf::form());
    layouttest::TaxTree& tree = fixture.tree;
    ASSERT_TRUE(tree.addRow("Felder", {{"Text", DataType("Name")}, {"Value", DataType("Erika")}}));
    ASSERT_TRUE(tree.addRow("Felder", {{"Text", DataType("Ort")}, {"Value", DataType("Bonn")}}));
    ASSERT_TRUE(tree.addRow("Felder", {{"Zahl", DataType(3)}, {"Value", DataType("drei")}}));
    ASSERT_TRUE(tree.addRow("Felder", {{"Text", DataType("Vier")}, {"Value", DataType("vier")}}));
    InspectablePass& pass = fixture.start();
    EXPECT_FALSE(pass.setPageEditDataSource(tree.node("Felder")));
    EXPECT_EQ(pass.getEditBoxValue("Name"), "Erika");
    EXPECT_EQ(pass.getEditBoxValue("Ort"), "Bonn");
    EXPECT_EQ(pass.getEditBoxValue("Vier"), "");
    EXPECT_TRUE(pass.getPageEditDataSource() == tree.node("Felder")->getVQName());

    // A node that is no table answers false, and its path is kept.
    EXPECT_FALSE(pass.setPageEditDataSource(tree.node("Person")));
    EXPECT_TRUE(pass.getPageEditDataSource() == tree.node("Person")->getVQName());
    EXPECT_EQ(pass.getEditBoxValue("Name"), "Erika");
}
