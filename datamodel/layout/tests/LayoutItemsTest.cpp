// Layout items and pages: splitting text boxes, scaling, item texts, skip
// items, the page's lookups and its drawing order.

#include "datamodel/layout/HighLightItems.h"
#include "datamodel/layout/LayoutControlItems.h"
#include "datamodel/layout/LayoutManager.h"
#include "datamodel/layout/PageLayoutImpl.h"
#include "datamodel/layout/PrintItemLine.h"
#include "datamodel/layout/PrintableFontItems.h"
#include "testkit/model/FakeRenderingDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A text box of the fake device's default font size (100: characters 100
// wide, lines 400 high).
std::unique_ptr<PrintItemTextBox> textBox(const std::string& text, PI_Rect rect, int breakBehaviour = 1) {
    auto box = std::make_unique<PrintItemTextBox>(breakBehaviour);
    box->setFontSize(100);
    box->setItemText(text);
    box->setItemRect(rect);
    return box;
}

PrintItemTextBox* textAt(int left, int top, const std::string& text, std::int32_t background = -1) {
    PrintItemTextBox* box = textBox(text, PI_Rect{left, top, left + 500, top + 400}).release();
    box->setBackgroundColor(background);
    return box;
}

// The item texts of a page in drawing order.
std::vector<std::string> order(const PageLayoutImpl& page) {
    std::vector<std::string> texts;
    PageLayout::ItemIterator it = page.beginIteration();
    while (const LayoutItem* item = page.getNextItem(it))
        texts.push_back(static_cast<const PrintableItem*>(item)->getItemText());
    return texts;
}

struct SwitchGuard {
    ~SwitchGuard() { SortableItem::setBringItemsWithBgColorToFront(false); }
};

}  // namespace

TEST(LayoutItems, TextBoxSplitKeepsWhatFitsAndAnswersTheRest) {
    testkit::FakeRenderingDevice device;
    // Single-line boxes never split, forced or not.
    auto single = textBox("eins zwei drei", PI_Rect{0, 0, 500, 1200});
    single->itemStyle().flags |= PrintItemStyle::SINGLE_LINE;
    EXPECT_EQ(single->getBreakBehaviour(), 0);
    EXPECT_EQ(single->split(-2, &device, true), nullptr);

    // Boxes that may not break only split when forced.
    auto never = textBox("eins zwei drei", PI_Rect{0, 0, 500, 1200}, 0);
    EXPECT_EQ(never->split(800, &device, false), nullptr);

    // Three lines of 400 in 800: two stay, the third moves to the rest.
    auto three = textBox("eins zwei drei", PI_Rect{100, 1000, 600, 2200});
    std::unique_ptr<LayoutItem> rest(three->split(800, &device, false));
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(three->text(), "eins zwei");
    EXPECT_EQ(three->getItemRect(), (PI_Rect{100, 1000, 600, 1800}));
    auto& restBox = static_cast<PrintItemTextBox&>(*rest);
    EXPECT_EQ(restBox.text(), "drei");
    EXPECT_EQ(restBox.getItemRect(), (PI_Rect{100, 1800, 600, 2200}));
    EXPECT_EQ(restBox.getFontSize(), 100);

    // Less than a line of room: nothing moves.
    EXPECT_EQ(restBox.split(300, &device, false), nullptr);
    EXPECT_EQ(restBox.getItemRect(), (PI_Rect{100, 1800, 600, 2200}));

    // A text that fits on its line shrinks the box to the line and leaves
    // an empty rest over the old rectangle, which splits no further.
    auto fits = textBox("kurz", PI_Rect{0, 0, 1000, 1200});
    std::unique_ptr<LayoutItem> empty(fits->split(-1, &device, true));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(fits->text(), "kurz");
    EXPECT_EQ(fits->getItemRect(), (PI_Rect{0, 0, 1000, 400}));
    EXPECT_EQ(static_cast<PrintItemTextBox&>(*empty).text(), "");
    EXPECT_EQ(empty->getItemRect(), (PI_Rect{0, 400, 1000, 1200}));
    EXPECT_EQ(empty->split(-1, &device, true), nullptr);
}

TEST(LayoutItems, ScalingRoundsHalfAwayFromZero) {
    auto box = textBox("x", PI_Rect{3, -3, 5, 7});
    box->setAlignAmount(-3);
    box->scaleItemRect(0.5);
    EXPECT_EQ(box->getScaledItemRect(), (PI_Rect{2, -2, 3, 4}));
    EXPECT_EQ(box->getItemRect(), (PI_Rect{3, -3, 5, 7}));
    EXPECT_EQ(box->getAlignAmount(), -2);

    PrintItemLineImpl line(1, 15, 193, 192);
    line.setItemRect(0, 0, 1000, 400);
    line.scaleItemRect(0.5);
    EXPECT_EQ(line.getLineHeight(), 8);
    EXPECT_EQ(line.getYPadTop(), 97);
    EXPECT_EQ(line.getYPadBottom(), 96);

    // An unset rectangle stays out of range instead of wrapping.
    PrintableDummyItem dummy;
    dummy.scaleItemRect(2.0);
    EXPECT_EQ(dummy.getScaledItemRect().left, LayoutItem::kUnset);
}

TEST(LayoutItems, ItemTexts) {
    PrintItemMouseSensiImpl click;
    click.setPersonId(1);
    EXPECT_STREQ(click.getItemText(), "Dialog    Control    Person(1)  Record(0)");
    // The text is made once.
    click.setPersonId(2);
    EXPECT_STREQ(click.getItemText(), "Dialog    Control    Person(1)  Record(0)");
    click.setDialog("Allgemein", 4);
    std::unique_ptr<PrintItemMouseSensi> copy(click.clone());
    EXPECT_EQ(copy->getOldGotoInfo()->getPersonId(), 2);
    EXPECT_STREQ(copy->getOldGotoInfo()->getDialogName(), "Allgemein");
    EXPECT_EQ(copy->getItemRect().left, LayoutItem::kUnset);

    EXPECT_STREQ(PrintItemLineImpl(1, 15, 0, 0).getItemText(), "----- LINE -----");
    EXPECT_STREQ(PrintItemLineImpl(2, 15, 0, 0).getItemText(), "===== LINE =====");
    EXPECT_STREQ(PrintItemLineImpl(0, 15, 0, 0).getItemText(), "ERROR LINE ERROR");
    EXPECT_STREQ(PrintItemLineImpl(3, 15, 0, 0).getItemText(), "_____ LINE(3) ____");

    EXPECT_STREQ(EmbeddedFormLayoutControlItem().getItemTypeName(), "UNKNOWN");
    EXPECT_STREQ(VSkipLayoutControlItem(0, 10).getItemTypeName(), "Vskip");
    EXPECT_STREQ(PrintableDummyItem().getItemTypeName(), "NOT PRINTABLE");
    EXPECT_STREQ(PrintItemEditable::getColumnName(PrintItemEditable::COLUMN_VALUE), "Value");
    EXPECT_STREQ(PrintItemEditable::getColumnName(static_cast<PrintItemEditable::ColumnID>(2)), "");
}

TEST(LayoutItems, SkipItemsSplitOnlyWhenForcedAndTooHigh) {
    testkit::FakeRenderingDevice device;
    VSkipLayoutControlItem skip(1000, 300);
    EXPECT_EQ(skip.split(100, &device, false), nullptr);
    EXPECT_EQ(skip.split(300, &device, true), nullptr);
    std::unique_ptr<LayoutItem> rest(skip.split(100, &device, true));
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(skip.getItemRect(), (PI_Rect{0, 1000, 0, 1100}));
    EXPECT_EQ(rest->getItemRect(), (PI_Rect{0, 1100, 0, 1300}));
    EXPECT_EQ(rest->getItemType(), LayoutItem::CONTROL_VSKIP);
}

TEST(LayoutPages, ManagerAndPageLookups) {
    LayoutManager manager;
    manager.addPage(new PageLayoutImpl(PI::PORTRAIT));
    manager.addPage(new PageLayoutImpl(PI::LANDSCAPE));
    EXPECT_EQ(manager.getPage(-1), nullptr);
    EXPECT_EQ(manager.getPage(2), nullptr);
    manager.removePage(2);
    EXPECT_EQ(manager.getPageCount(), 2);
    manager.removePage(0);
    ASSERT_EQ(manager.getPageCount(), 1);
    EXPECT_EQ(manager.getPage(0)->getOrientation(), PI::LANDSCAPE);
    manager.addEmptyPage();
    EXPECT_TRUE(manager.getPage(1)->isExplicitlyEmpty());
    manager.setForm(true);
    manager.setHasImage();
    manager.clear();
    EXPECT_EQ(manager.getPageCount(), 0);
    EXPECT_FALSE(manager.isForm());
    EXPECT_FALSE(manager.hasImage());
}

TEST(LayoutPages, ControlItemsAreDeletedNotKept) {
    struct CountedSkip : VSkipLayoutControlItem {
        explicit CountedSkip(int* deleted) : VSkipLayoutControlItem(0, 10), m_deleted(deleted) {}
        ~CountedSkip() override { ++*m_deleted; }
        int* m_deleted;
    };
    int deleted = 0;
    PageLayoutImpl page(PI::PORTRAIT);
    page.addItem(new CountedSkip(&deleted));
    page.addItem(nullptr);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(page.getItemCount(), 0);
}

TEST(LayoutPages, ClickAreasAndTabOrder) {
    PageLayoutImpl page(PI::PORTRAIT);
    auto* click = new PrintItemMouseSensiImpl;
    click->setItemRect(1600, 2350, 1100, 2050);  // right to left, bottom to top
    page.addItem(click);
    for (int tab : {2, 5, 4, 0}) {
        auto* field = new PrintItemEditableImpl(false, "Feld" + std::to_string(tab), PI_Rect{}, 400, 0, tab);
        field->setItemRect(0, 0, 10, 10);
        page.addItem(field);
    }
    const PrintItemHighLight* hit = nullptr;
    EXPECT_TRUE(page.isMouseSensiField(PI_Point{1600, 2200}, hit));
    EXPECT_EQ(hit, click);
    EXPECT_FALSE(page.isMouseSensiField(PI_Point{1601, 2200}, hit));
    EXPECT_EQ(hit, nullptr);

    EXPECT_EQ(page.getNextEditableItem(3, true)->getTabID(), 4);
    EXPECT_EQ(page.getNextEditableItem(6, true)->getTabID(), 2);
    EXPECT_EQ(page.getNextEditableItem(2, false)->getTabID(), 5);
    EXPECT_EQ(page.getNextEditableItem(5, false)->getTabID(), 4);

    PageLayoutImpl two(PI::PORTRAIT);
    for (int tab : {2, 5}) two.addItem(new PrintItemEditableImpl(false, "", PI_Rect{}, 400, 0, tab));
    EXPECT_EQ(two.getNextEditableItem(3, true)->getTabID(), 2);
    EXPECT_EQ(PageLayoutImpl(PI::PORTRAIT).getNextEditableItem(0, true), nullptr);
}

TEST(LayoutPages, DrawingOrder) {
    SwitchGuard guard;
    PageLayoutImpl page(PI::PORTRAIT);
    auto* background = new PrintItemPicture;
    background->setItemText("formular.svg");
    background->itemStyle().flags = 1;
    background->setItemRect(0, 5000, 21000, 29700);
    page.addItem(textAt(900, 1000, "rechts"));
    page.addItem(textAt(100, 1000, "links"));
    page.addItem(textAt(100, 500, "farbig", 0xffffff));
    page.addItem(textAt(100, 2000, "unten"));
    page.addItem(background);

    page.sortAndScaleItems(1.0);
    EXPECT_EQ(order(page), (std::vector<std::string>{"formular.svg", "farbig", "links", "rechts", "unten"}));

    // On forms a text with a background goes after texts without one,
    // unless it asks for its background not to count.
    SortableItem::setBringItemsWithBgColorToFront(true);
    page.sortAndScaleItems(1.0);
    EXPECT_EQ(order(page), (std::vector<std::string>{"formular.svg", "links", "rechts", "unten", "farbig"}));
}

TEST(LayoutPages, AnOrderWithCyclesSortsAndKeepsFilingOrderAmongEquals) {
    SwitchGuard guard;
    SortableItem::setBringItemsWithBgColorToFront(true);
    PageLayoutImpl page(PI::PORTRAIT);
    // A picture with a background colour above a line above a text:
    // compared two by two where a text is involved, text < picture
    // (background), picture < line and line < text (position), a cycle.
    // Repeated, so that equal items must keep their order.
    for (int round = 0; round < 40; ++round) {
        const std::string n = std::to_string(round % 4);
        auto* picture = new PrintItemPicture;
        picture->setItemText("bild" + n);
        picture->setBackgroundColor(0x00ff00);
        picture->setItemRect(0, 1000, 100, 1100);
        page.addItem(picture);
        auto* line = new PrintItemLineImpl(1, 15, 0, 0);
        line->setItemRect(0, 1500, 100, 1515);
        page.addItem(line);
        page.addItem(textAt(0, 2000, "text" + n));
    }
    page.sortAndScaleItems(1.0);
    ASSERT_EQ(page.getItemCount(), 120);
    // The background colour counts for the picture as for a text.
    const std::vector<std::string> drawn = order(page);
    EXPECT_EQ(drawn.front(), "----- LINE -----");
    EXPECT_EQ(drawn[40], "text0");
    EXPECT_EQ(drawn.back(), "bild3");
    // Among the texts (all equal to each other) the filing order stays.
    std::vector<std::string> texts;
    for (const std::string& text : order(page))
        if (text.rfind("text", 0) == 0) texts.push_back(text);
    ASSERT_EQ(texts.size(), 40u);
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], "text" + std::to_string(i % 4));
}

TEST(LayoutPages, MultilineBoxesBecomeOneBoxPerLine) {
    testkit::FakeRenderingDevice device;
    PageLayoutImpl lonely(PI::PORTRAIT);
    auto single = textBox("eins zwei drei", PI_Rect{0, 0, 500, 1200});
    single->itemStyle().flags |= PrintItemStyle::SINGLE_LINE;
    lonely.addItem(single.release());
    EXPECT_EQ(lonely.convertMultilineBoxesInSingleLineBoxes(&device), 0);
    EXPECT_EQ(lonely.getItemCount(), 1);

    PageLayoutImpl page(PI::PORTRAIT);
    page.addItem(textBox("eins zwei drei", PI_Rect{0, 0, 500, 1600}).release());
    page.addItem(textBox("", PI_Rect{0, 2000, 500, 2400}).release());
    EXPECT_EQ(page.convertMultilineBoxesInSingleLineBoxes(&device), 2);
    // Three lines and the rest of the old rectangle, then the empty box.
    EXPECT_EQ(order(page), (std::vector<std::string>{"eins", "zwei", "drei", "", ""}));
    PageLayout::ItemIterator it = page.beginIteration();
    std::vector<int> tops;
    while (const LayoutItem* item = page.getNextItem(it)) tops.push_back(item->getItemRect().top);
    EXPECT_EQ(tops, (std::vector<int>{0, 400, 800, 1200, 2000}));
}
