// Layouts, groups and static controls: where horizontal and vertical
// layouts and layout groups put their children and how large they become,
// and what the static kinds show and are found by.

#include "DialogTestSupport.h"

#include "app/DialogSystem/kinds/ADL_LayoutControls.h"
#include "app/DialogSystem/stream/Rect.h"

#include <optional>
#include <ostream>

namespace {

using namespace dlgtest;

// Plain value of a control's laid-out place and size; the equality and the stream operator below
// let EXPECT_EQ compare two boxes and print both when they differ.
struct Box {
    int left, top, width, height;
    bool operator==(const Box& other) const {
        return left == other.left && top == other.top && width == other.width && height == other.height;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "(" << box.left << ", " << box.top << ") " << box.width << " x " << box.height;
}

// Reads the layout accessors of the control's Rect, so the box is where laying out put the
// control, not the size its record declared.
Box layoutBox(const ADL_Control* control) {
    const Rect* rect = control->getRect();
    return {rect->layoutLeft(), rect->layoutTop(), rect->layoutWidth(), rect->layoutHeight()};
}

// Builds a record of the given kind on tab 0 with a declared size; layouts are declared 1 x 1, so
// any larger size a test expects comes from laying out or measuring.
C sized(const std::string& type, const std::string& name, std::uint16_t width, std::uint16_t height) {
    C record = control(type, 0, name);
    record.width = width;
    record.height = height;
    return record;
}

// Hidden in a dialog that shows a record not there yet.
C hidden(C record) {
    // Every test that uses this sets the current request to Virtual before loading.
    record.visible = "~T";
    return record;
}

// Vertical alignment (bits 11-12) and horizontal alignment (bits 13-14).
std::uint32_t vertical(std::uint32_t alignment) { return alignment << 11; }
// From the cases: vertically 1 is bottom, 0 centred and 2 as placed; horizontally 2 and 0 both
// keep the left margin, 1 is right and 3 centred.
std::uint32_t horizontal(std::uint32_t alignment) { return alignment << 13; }

class LayoutControls : public DialogTest {
protected:
    // Loads a dialog holding the layout alone and lays it out.
    ADL_Control* laidOut(const C& layout) {
        // Replacing m_root frees the previous dialog, so a control pointer from an earlier call,
        // such as one from the last loop pass, must not be used after this.
        m_root = load(dialog({layout}));
        // A failed load gives nullptr, which each caller's ASSERT_NE stops at.
        if (!m_root) return nullptr;
        ADL_Control* loaded = m_root->children()[0];
        // The layout is the dialog's only child; reOrderLayout's result is kept in m_result for
        // the test to check.
        m_result = loaded->reOrderLayout();
        return loaded;
    }

    std::unique_ptr<ADL_DialogControl> m_root;
    bool m_result = false;
};

TEST_F(LayoutControls, LinearLayoutsPlaceTheirChildrenBetweenMarginsAndAlignThem) {
    // By position: top 2, bottom 3, left 4, right 5, gap across 6, gap down 7, flags 0; every
    // expected box below follows from these.
    const testkit::LayoutPart margins{2, 3, 4, 5, 6, 7, 0};
    struct Case {
        const char* what;
        const char* type;
        std::uint32_t style;
        Box first, second, own;
    };
    // Side by side: A sits at left 4, B at 4 + 10 + 6 = 20, and the layout becomes 4 + 10 + 6 + 20
    // + 5 = 45 wide and 2 + 12 + 3 = 17 high; bottom puts A at 17 - 3 - 8 = 6, centring at 2 + (12
    // - 8) / 2 = 4. Stacked: B at 2 + 8 + 7 = 17, height 32, width 4 + 20 + 5 = 29, so A
    // right-aligned at 29 - 5 - 10 = 14 and centred at 4 + (20 - 10) / 2 = 9.
    const Case cases[] = {
        {"side by side, at the bottom", "HL", vertical(1), {4, 6, 10, 8}, {20, 2, 20, 12}, {0, 0, 45, 17}},
        {"side by side, centred", "HL", vertical(0), {4, 4, 10, 8}, {20, 2, 20, 12}, {0, 0, 45, 17}},
        {"side by side, as placed", "HL", vertical(2), {4, 2, 10, 8}, {20, 2, 20, 12}, {0, 0, 45, 17}},
        {"one below the other, as placed", "VL", horizontal(2), {4, 2, 10, 8}, {4, 17, 20, 12}, {0, 0, 29, 32}},
        {"one below the other, as placed by 0", "VL", horizontal(0), {4, 2, 10, 8}, {4, 17, 20, 12}, {0, 0, 29, 32}},
        {"one below the other, right", "VL", horizontal(1), {14, 2, 10, 8}, {4, 17, 20, 12}, {0, 0, 29, 32}},
        {"one below the other, centred", "VL", horizontal(3), {9, 2, 10, 8}, {4, 17, 20, 12}, {0, 0, 29, 32}},
    };
    // Each pass loads a fresh dialog, and SCOPED_TRACE names the case that fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        C layout = sized(c.type, "L", 1, 1);
        layout.style = c.style;
        layout.layout = margins;
        layout.children = {sized("ET", "A", 10, 8), sized("ET", "B", 20, 12)};
        ADL_Control* loaded = laidOut(layout);
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(m_result);
        EXPECT_EQ(layoutBox(loaded->children()[0]), c.first);
        EXPECT_EQ(layoutBox(loaded->children()[1]), c.second);
        EXPECT_EQ(layoutBox(loaded), c.own);
    }
}

TEST_F(LayoutControls, DistancesOfAChildWidenItsPlace) {
    C layout = sized("HL", "L", 1, 1);
    layout.style = vertical(2);
    // Margins of 1 on every side and a gap of 2 across.
    layout.layout = testkit::LayoutPart{1, 1, 1, 1, 2, 0, 0};
    C first = sized("ET", "A", 10, 8);
    // By position: 3 above, 4 below, 5 left, 6 right.
    first.distance = testkit::DistancePart{3, 4, 5, 6};
    layout.children = {first, sized("ET", "B", 10, 8)};
    ADL_Control* loaded = laidOut(layout);
    ASSERT_NE(loaded, nullptr);
    // A starts at 1 + 5 = 6 and 1 + 3 = 4; B at 6 + 10 + 6 + 2 = 24; the layout is 24 + 10 + 1 =
    // 35 wide and 1 + 3 + 8 + 4 + 1 = 17 high.
    EXPECT_EQ(layoutBox(loaded->children()[0]), (Box{6, 4, 10, 8}));
    EXPECT_EQ(layoutBox(loaded->children()[1]), (Box{24, 1, 10, 8})) << "after the right distance and the gap";
    EXPECT_EQ(layoutBox(loaded), (Box{0, 0, 35, 17})) << "the tallest counts its distances above and below";
}

TEST_F(LayoutControls, ALayoutOfInvisibleChildrenShrinksToItsMarginsAndStillAligns) {
    // With Virtual set, the child's "~T" visibility makes it invisible, so the layout has no
    // visible child.
    m_engine.getCurrentRequest().Virtual = true;
    struct Case {
        const char* what;
        testkit::LayoutPart margins;
        int width;
    };
    // The width is left plus right margin minus one gap: 4 + 5 - 6 = 3 in the first case; the
    // second would give 0 + 2 - 6 = -4 and is held at 0. The height is 0 in both.
    const Case cases[] = {
        {"the gap is taken back", {2, 3, 4, 5, 6, 0, 0}, 4 - 6 + 5},
        {"never below 0", {0, 0, 0, 2, 6, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        C layout = sized("HL", "L", 1, 1);
        layout.style = vertical(1);
        layout.layout = c.margins;
        C child = hidden(sized("ET", "A", 10, 8));
        // A top of 20 lets the bottom alignment move the child visibly.
        child.y = 20;
        layout.children = {child};
        ADL_Control* loaded = laidOut(layout);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(layoutBox(loaded), (Box{0, 0, c.width, 0}));
        // Bottom alignment against a height of 0: 20 + (0 - (2 + 3)) - 8 = 7 in the first case, 20
        // + 0 - 8 = 12 in the second.
        const Box moved = layoutBox(loaded->children()[0]);
        EXPECT_EQ(moved.left, 0) << "an invisible child keeps its place";
        EXPECT_EQ(moved.top, 20 + (0 - (c.margins.top + c.margins.bottom)) - 8) << "but the alignment moves it";
    }
    m_engine.getCurrentRequest().Virtual = false;
}

TEST_F(LayoutControls, LayoutGroupsStackOrLineUpAndSizeThemselvesOnlyWhenTold) {
    struct Case {
        const char* what;
        std::optional<testkit::LayoutPart> properties;
        bool result;
        Box first, second, own;
    };
    // Flag bits of the last LayoutPart field: 0x8 lines the children up side by side, otherwise
    // they are stacked; 0x1 and 0x2 let the group take its measured width or height.
    const std::uint16_t sideBySide = 0x8, ownWidth = 0x1, ownHeight = 0x2;
    // Without a layout part, reOrderLayout returns false and nothing moves: both children stay at
    // 0,0 and the group keeps its declared 50 x 50. With one, the children land as in the HL and
    // VL cases with as-placed alignment, and only a flagged dimension changes: height 32 stacked,
    // width 45 side by side.
    const Case cases[] = {
        {"without properties: untouched", std::nullopt, false, {0, 0, 10, 8}, {0, 0, 20, 12}, {0, 0, 50, 50}},
        {"one below the other", testkit::LayoutPart{2, 3, 4, 5, 6, 7, ownHeight}, true, {4, 2, 10, 8},
         {4, 17, 20, 12}, {0, 0, 50, 32}},
        {"one below the other keeps its height", testkit::LayoutPart{2, 3, 4, 5, 6, 7, 0}, true, {4, 2, 10, 8},
         {4, 17, 20, 12}, {0, 0, 50, 50}},
        {"side by side", testkit::LayoutPart{2, 3, 4, 5, 6, 7, std::uint16_t(sideBySide | ownWidth)}, true,
         {4, 2, 10, 8}, {20, 2, 20, 12}, {0, 0, 45, 50}},
        {"side by side keeps its width", testkit::LayoutPart{2, 3, 4, 5, 6, 7, sideBySide}, true, {4, 2, 10, 8},
         {20, 2, 20, 12}, {0, 0, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        C group = sized("LG", "G", 50, 50);
        // nullopt leaves the record without any layout part.
        group.layout = c.properties;
        group.children = {sized("ET", "A", 10, 8), sized("ET", "B", 20, 12)};
        ADL_Control* loaded = laidOut(group);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(m_result, c.result);
        EXPECT_EQ(layoutBox(loaded->children()[0]), c.first);
        EXPECT_EQ(layoutBox(loaded->children()[1]), c.second);
        EXPECT_EQ(layoutBox(loaded), c.own);
    }
}

TEST_F(LayoutControls, ALayoutGroupMeasuresItsVisibleChildrenAndGaps) {
    m_engine.getCurrentRequest().Virtual = true;
    // The inner group measures 1 + 10 + 2 + 10 + 1 = 24 wide and 1 + 4 + 2 + 6 + 1 = 14 high.
    C inner = sized("LG", "Innen", 1, 1);
    inner.layout = testkit::LayoutPart{1, 1, 1, 1, 2, 2, 0};
    inner.children = {sized("ET", "C", 10, 4), sized("ET", "D", 10, 6)};
    C outer = sized("LG", "Aussen", 1, 1);
    outer.layout = testkit::LayoutPart{2, 3, 4, 5, 6, 7, 0};
    // The hidden 99 x 99 child adds neither size nor gap.
    outer.children = {sized("ET", "A", 10, 8), hidden(sized("ET", "Weg", 99, 99)), inner};
    C empty = sized("LG", "Leer", 1, 1);
    empty.layout = testkit::LayoutPart{2, 3, 4, 5, 6, 7, 0};
    // Sizes are measured on load; no reOrderLayout call is made in this test.
    const std::unique_ptr<ADL_DialogControl> root = load(dialog({outer, empty}));
    ASSERT_NE(root, nullptr);
    ADL_Control* measured = root->children()[0];
    // Widths are summed with the gap across and heights with the gap down: 4 + 10 + 6 + 24 + 5 =
    // 49 and 2 + 8 + 7 + 14 + 3 = 34.
    EXPECT_EQ(measured->getWidth(), 4 + 10 + 6 + (1 + 10 + 2 + 10 + 1) + 5);
    EXPECT_EQ(measured->getHeight(), 2 + 8 + 7 + (1 + 4 + 2 + 6 + 1) + 3);
    // The empty group gets its left margin 4 and its top margin 2, without the right and bottom
    // ones.
    EXPECT_EQ(root->children()[1]->getWidth(), 4) << "without children only the leading margin";
    EXPECT_EQ(root->children()[1]->getHeight(), 2);
    m_engine.getCurrentRequest().Virtual = false;
}

TEST_F(LayoutControls, LayoutsKeepTheirChildrensOrder) {
    const std::unique_ptr<ADL_DialogControl> root =
        load(dialog({sized("HL", "H", 1, 1), sized("VL", "V", 1, 1), sized("LG", "G", 1, 1), sized("GR", "R", 1, 1)}));
    ASSERT_NE(root, nullptr);
    // reOrderChilds returns false for HL, VL and LG and true for GR; an HL without children also
    // returns false from reOrderLayout.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(root->children()[i]->reOrderChilds()) << i;
    EXPECT_TRUE(root->children()[3]->reOrderChilds()) << "a group is not a layout";
    EXPECT_FALSE(root->children()[0]->reOrderLayout()) << "nothing to lay out";
}

TEST_F(LayoutControls, StaticsShowTheirCaptionAndAPictureNothing) {
    m_engine.getCurrentRequest().Virtual = true;
    C picture = control("SB", 0, "Bild");
    // Captions are quoted literals; the shown text comes without the quotes.
    picture.caption = "\"Sonnenuhr\"";
    C text = control("ST", 0, "Text");
    text.caption = "\"Angaben zur Person\"";
    C gone = hidden(control("ST", 0, "Weg"));
    gone.caption = "\"Angaben zur Person\"";
    C group = control("GR", 0, "Gruppe");
    group.caption = "\"Kinder\"";
    const std::unique_ptr<ADL_DialogControl> root = bind({picture, text, gone, group});
    ASSERT_NE(root, nullptr);
    ADL_Control* bild = root->children()[0];
    // The picture shows an empty text yet its caption is still searched, and searching ignores
    // case, as "sonne" and "PERSON" show.
    EXPECT_EQ(bild->getDisplayValue(), "");
    EXPECT_TRUE(bild->searchText("sonne")) << "the caption is still searched";
    EXPECT_EQ(root->children()[1]->getDisplayValue(), "Angaben zur Person");
    EXPECT_TRUE(root->children()[1]->searchText("PERSON"));
    EXPECT_FALSE(root->children()[2]->searchText("Person")) << "an invisible text never matches";
    EXPECT_EQ(root->children()[3]->getDisplayValue(), "Kinder");
    m_engine.getCurrentRequest().Virtual = false;
}

}  // namespace
