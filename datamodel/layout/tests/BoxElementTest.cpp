// BOX: values formatted into text boxes, decimal alignment, fitting by
// smaller fonts and alternative texts, inner margins, rotation, and the
// click targets of boxes and ONCLICK areas.

#include "datamodel/layout/tests/LayoutTestSupport.h"

#include "datamodel/layout/DMPrintElementBox.h"
#include "datamodel/layout/HighLightItems.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

namespace pf = testkit::print;
using layouttest::FormRun;
using layouttest::probe;
using testkit::ScriptElement;

namespace {

// Lays the statements out (with "End of document") over a tree with a
// value of every kind; the run's answer.
struct BoxRun : FormRun {
    // Fills the tree with one value of each kind the cases read: text passed through w1252,
    // currency, date, boolean and integer. A case that needs another value overwrites its entry
    // after construction, as the empty-date check does with the date.
    BoxRun() {
        tree.set("Person.Name", DataType(w1252("Erika Müller")));
        tree.set("Person.Einkommen", DataType(DMCurrency(1234567.891)));
        tree.set("Person.Geburtsdatum", DataType(DMDate(5, 3, 2012)));
        tree.set("Person.Verheiratet", DataType(true));
        tree.set("Person.Steuerklasse", DataType(3));
    }
    // Takes the statements by value, so appending the end-of-document element never changes the
    // caller's list. Tests treat a false result as meaning errors() holds a message.
    bool layOut(std::vector<ScriptElement> statements) {
        statements.push_back(pf::endOfDocument());
        return run(pf::form(statements));
    }
    // Returns null when page 0 does not exist or has no items, so callers must check before use;
    // box() builds on this.
    const PrintableItem* first() {
        PageLayout* page = pages().getPage(0);
        if (!page) return nullptr;
        PageLayout::ItemIterator it = page->beginIteration();
        const LayoutItem* item = page->getNextItem(it);
        return item ? item->asPrintable() : nullptr;
    }
    // The dynamic_cast gives null when the first item is not a text box, for instance a click area
    // laid out ahead of the box.
    const PrintItemTextBox* box() { return dynamic_cast<const PrintItemTextBox*>(first()); }
    // Collects every item of the given page in iteration order. A page that does not exist gives
    // an empty vector, so size assertions report the miss instead of crashing.
    std::vector<const LayoutItem*> items(int index = 0) {
        std::vector<const LayoutItem*> all;
        PageLayout* page = pages().getPage(index);
        if (!page) return all;
        PageLayout::ItemIterator it = page->beginIteration();
        while (const LayoutItem* item = page->getNextItem(it)) all.push_back(item);
        return all;
    }
};

}  // namespace

// Each case lays out a single box, optionally after form-level statements, and compares the
// formatted text and the messages. An unresolvable value still leaves a box behind, so the text is
// checked even when the run fails.
TEST(BoxElement, ValuesAreFormattedForPrinting) {
    struct Case {
        const char* what;
        std::vector<ScriptElement> before;
        pf::Box box;
        std::string text;
        std::string errors;
    };
    // The two-decimal case and the default case expect the same text, which shows that the default
    // precision also keeps two decimals.
    pf::Box twoDecimals = pf::Box::value("[Person.Einkommen]", 5000);
    twoDecimals.precision = 2;
    // 1234567.891 is printed with dots between thousands and a comma before the decimals. It
    // rounds to ,89 at two places and to ,9 at the one place set by defaultPrecision. A missing
    // path prints INVALID and fails the run. A literal prints its text unchanged, brackets
    // included.
    const Case cases[] = {
        {"amount with 2 decimals", {}, twoDecimals, "1.234.567,89", ""},
        {"amount with the default precision", {}, pf::Box::value("[Person.Einkommen]", 5000), "1.234.567,89", ""},
        {"amount with a form precision", {pf::defaultPrecision(1)}, pf::Box::value("[Person.Einkommen]", 5000),
         "1.234.567,9", ""},
        {"date", {}, pf::Box::value("[Person.Geburtsdatum]", 5000), "05.03.2012", ""},
        {"text", {}, pf::Box::value("[Person.Name]", 5000), w1252("Erika Müller"), ""},
        {"number", {}, pf::Box::value("[Person.Steuerklasse]", 5000), "3", ""},
        {"invalid", {}, pf::Box::value("[Person.Fehlt]", 5000), "INVALID",
         "BOX: Konnte den Ausdruck: ([Person.Fehlt]) nicht berechnen.\r\n"},
        {"literal", {}, pf::Box::literal("[Person.Name]", 5000), "[Person.Name]", ""},
    };
    // Each case gets a fresh BoxRun so that tree values and collected messages do not leak between
    // cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxRun run;
        std::vector<ScriptElement> statements = c.before;
        statements.push_back(pf::box(c.box));
        const bool ok = run.layOut(statements);
        EXPECT_EQ(ok, c.errors.empty());
        ASSERT_NE(run.box(), nullptr) << run.errors();
        EXPECT_EQ(run.box()->text(), c.text);
        // errors() ends with one extra "\r\n" after the last message, so a failing case is
        // compared against its message plus "\r\n".
        EXPECT_EQ(run.errors(), c.errors.empty() ? "" : c.errors + "\r\n");
    }

    // DMDate(0, 0, 0) replaces the birth date. The box is still placed and shows 00.00.0000, while
    // the run fails with its own message.
    BoxRun emptyDate;
    emptyDate.tree.set("Person.Geburtsdatum", DataType(DMDate(0u, 0u, 0u)));
    EXPECT_FALSE(emptyDate.layOut({pf::box(pf::Box::value("[Person.Geburtsdatum]", 5000))}));
    ASSERT_NE(emptyDate.box(), nullptr);
    EXPECT_EQ(emptyDate.box()->text(), "00.00.0000");
    EXPECT_EQ(emptyDate.errors(), "Uninitialisiertes Datum\r\n\r\n");

    // Box values switched off: an empty text in a box of the given size.
    BoxRun off;
    // The action is queued before layout and the probe comes ahead of the box, so box values are
    // switched off on the pass by the time the box is laid out.
    testkit::printtest::probeActions().push_back([](Pass1Context& pass) { pass.setShowBoxValue(false); });
    ASSERT_TRUE(off.layOut({probe(), pf::box(pf::Box::value("[Person.Name]", 3000, 800))}));
    ASSERT_NE(off.box(), nullptr);
    EXPECT_EQ(off.box()->text(), "");
    // Without a value the box keeps both its given width of 3000 and its given height of 800.
    EXPECT_EQ(off.box()->getItemRect(), (PI_Rect{0, 0, 3000, 800}));
}

// The alignment amount is the width of the text from the comma onward minus the decimal width. In
// the test font a character is 100 wide at size 100, so ",5" gives 200 - 300 = -100. "12" has no
// comma, which leaves 0 - 300 = -300.
TEST(BoxElement, DecimalAlignmentMeasuresFromTheComma) {
    for (const auto& [text, amount] : std::vector<std::pair<std::string, int>>{{"12,5", 200 - 300}, {"12", -300}}) {
        SCOPED_TRACE(text);
        BoxRun run;
        pf::Box box = pf::Box::literal(text, 2000);
        box.alignment = PI::ALIGN_DECIMAL;
        box.decimalWidth = 300;
        ASSERT_TRUE(run.layOut({pf::box(box)})) << run.errors();
        EXPECT_EQ(run.box()->getAlignAmount(), amount);
        EXPECT_EQ(run.box()->getDecimalWidth(), 300);
    }
}

// The box is 1000 wide and characters are as wide as the font size. Fifteen characters at the
// minimum size 80 need 1200, so the text does not fit. The eleven-character alternative needs 1100
// at size 100 but 990 at size 90, so it is shown at 90.
TEST(BoxElement, FittingShrinksTheFontThenTriesTheAlternative) {
    struct Case {
        const char* text;
        const char* alternative;
        std::string shown;
        short size;
    } cases[] = {
        // 12 characters fit 1000 at size 80 (960), the minimum.
        {"ABCDEFGHIJKL", "", "ABCDEFGHIJKL", 80},
        // 15 do not; the alternative of 11 fits at 90, trying 100 first.
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJK", "ABCDEFGHIJK", 90},
        // An alternative that is the text itself is not tried again.
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BoxRun run;
        pf::Box box = pf::Box::literal(c.text, 1000);
        box.minFontSize = 80;
        // The alternative is an expression, so a text alternative is passed in quotes. An empty
        // entry leaves the field unset.
        if (*c.alternative) box.alternative = "\"" + std::string(c.alternative) + "\"";
        ASSERT_TRUE(run.layOut({pf::box(box)})) << run.errors();
        EXPECT_EQ(run.box()->text(), c.shown);
        EXPECT_EQ(run.box()->getFontSize(), c.size);
    }

    // Clipping keeps the size and marks the box.
    BoxRun clipped;
    // Fifteen characters at the unchanged size 100 need 1500 of the 1000 available; the box is
    // marked CLIPPED instead of being shrunk.
    pf::Box box = pf::Box::literal("ABCDEFGHIJKLMNO", 1000);
    box.clip = true;
    ASSERT_TRUE(clipped.layOut({pf::box(box)}));
    EXPECT_TRUE(clipped.box()->getItemStyle().has(PrintItemStyle::CLIPPED));
    EXPECT_EQ(clipped.box()->getFontSize(), 100);
}

// Neither box has a usable size. The zero-width box cannot hold "Text", and the box that takes the
// previous height is first on its line. Both messages are reported, yet the second box is still
// placed at x 0, as 1000 wide with the text-line height of 400.
TEST(BoxElement, SizesInsetsAndBoxesThatCannotBePlaced) {
    BoxRun run;
    pf::Box zeroWidth = pf::Box::literal("Text", 0);
    pf::Box previous = pf::Box::literal("Text", 1000, pf::kPreviousBoxHeight);
    EXPECT_FALSE(run.layOut({pf::box(zeroWidth), pf::box(previous)}));
    EXPECT_EQ(run.errors(), "BOX: Konnte den String: (Text) nicht in die Box plazieren.\r\n"
                            " Es existiert keine vorhergehende BOX in dieser Zeile.\r\n\r\n");
    ASSERT_EQ(run.items().size(), 1u);
    EXPECT_EQ(run.box()->getItemRect(), (PI_Rect{0, 0, 1000, 400}));

    // The height of the previous box on the line; the text's own height;
    // an automatic width as wide as the text.
    BoxRun sizes;
    // The second box copies the 900 of the first. "c d" is 300 wide, so it wraps into two lines of
    // 400 inside 250, giving 800. "e" gets an automatic width of one character, 100, at the x of
    // 20000 set by pos.
    ASSERT_TRUE(sizes.layOut({pf::box(pf::Box::literal("a", 1000, 900)),
                              pf::box(pf::Box::literal("b", 1000, pf::kPreviousBoxHeight)),
                              pf::box(pf::Box::literal("c d", 250, pf::kAutomatic)), pf::pos(20000, pf::kUnchanged),
                              pf::box(pf::Box::literal("e", pf::kAutomatic))}))
        << sizes.errors();
    // Four items are expected, but only items 1 to 3 are checked here.
    const auto items = sizes.items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1]->getItemRect(), (PI_Rect{1000, 0, 2000, 900}));
    EXPECT_EQ(items[2]->getItemRect(), (PI_Rect{2000, 0, 2250, 800}));
    EXPECT_EQ(items[3]->getItemRect(), (PI_Rect{20000, 0, 20100, 400}));

    // A negative inset narrows a box of 650 by 200 and moves it 100 right;
    // its click area keeps the whole width. A centred box keeps its size.
    BoxRun inset;
    // An inset of -1 gives the box itself a width of 650 - 200 = 450, starting at 1100. The click
    // area is placed ahead of it and keeps the full 650 from 1000. The centred copy drops its
    // target, so no area is added for it, and its rectangle stays 650 wide at 5000.
    pf::Box narrowed = pf::Box::literal("x", 650);
    narrowed.inset = -1;
    narrowed.target = pf::Goto::oldForm("Allgemein", 4, "Name");
    pf::Box centred = narrowed;
    centred.alignment = PI::ALIGN_HCENTER;
    centred.target.reset();
    ASSERT_TRUE(inset.layOut({pf::pos(1000, 0), pf::box(narrowed), pf::pos(5000, 0), pf::box(centred)}))
        << inset.errors();
    const auto placed = inset.items();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0]->getItemType(), LayoutItem::ITEM_MOUSE_SENSI);
    EXPECT_EQ(placed[0]->getItemRect(), (PI_Rect{1000, 0, 1650, 400}));
    EXPECT_EQ(placed[1]->getItemRect(), (PI_Rect{1100, 0, 1550, 400}));
    EXPECT_EQ(placed[2]->getItemRect(), (PI_Rect{5000, 0, 5650, 400}));
}

// Each case places a fresh item at (1000, 2000) with the points (500, 300) and (400, 200) under
// one rotation and compares the stored rectangle.
TEST(BoxElement, RotationPlacesTheRectangle) {
    // The element is built from a null argument and is used only for setItemRect.
    DMPrintElementBox element(nullptr);
    struct Case {
        unsigned rotation;
        PI_Rect rect;
    } cases[] = {
        {0, {1000, 2000, 1500, 2300}},
        {360, {1000, 2000, 1500, 2300}},
        {400, {1000, 2000, 1500, 2300}},
        {90, {500, 2000, 1000, 2300}},
        {180, {1000, 2000, 500, 1700}},
        {270, {1000, 2000, 1500, 1700}},
        // x' - x = -sin 45 x 200 = -141.4, truncated as a whole.
        {45, {859, 2000, 1359, 2300}},
        // m = 400 cos 120 - 200 sin 120 = -373.2, n = 200 cos 120 = -100.
        {120, {1127, 1900, 627, 2200}},
        // l = 400 cos 210 = -346.4, y' = y + (200 cos 210 + 400 sin 210) = y - 373.2.
        {210, {1154, 1927, 654, 1627}},
        // y' = y + 400 sin 300 = y - 346.4.
        {300, {1000, 1954, 1500, 1654}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        PrintItemTextBox item;
        item.setRotation(static_cast<unsigned short>(c.rotation));
        element.setItemRect(&item, 1000, 2000, PI_Point{500, 300}, PI_Point{400, 200});
        EXPECT_EQ(item.getItemRect(), c.rect);
    }
}

// Two ONCLICK areas and two boxes whose targets give no click item. The person expression "eins"
// cannot be computed, and the path is empty. Only the first of these produces a message.
TEST(ClickTargets, AreasAndTheTargetsOfBoxes) {
    BoxRun run;
    pf::Box badPerson = pf::Box::literal("ohne Verweis", 3000);
    badPerson.target = pf::Goto::oldForm("Allgemein", 4, "Name", "\"eins\"");
    pf::Box emptyPath = pf::Box::literal("auch ohne", 3000);
    emptyPath.target = pf::Goto::path("");
    // The cursor move to (7000, 9000) does not affect the areas. Their rectangles are their own
    // coordinates shifted by the sensi offset (100, 50), so 1000, 2000 becomes 1100, 2050.
    EXPECT_FALSE(run.layOut({pf::sensiOffset(100, 50), pf::pos(7000, 9000),
                             pf::onClick(1000, 2000, 500, 300, pf::Goto::oldForm("", 7)),
                             pf::onClick(0, 0, 10, 10, pf::Goto::oldForm("Kinder", 3, "Vorname", "1", "2")),
                             pf::box(badPerson), pf::pos(0, pf::kAutomatic), pf::box(emptyPath)}));
    EXPECT_EQ(run.errors(),
              w1252("GOTO: Konnte den Ausdruck für PersonID: (\"eins\") nicht berechnen.\r\n\r\n"));
    const auto items = run.items();
    // The areas come back in the reverse order of their statements: items[0] is the one declared
    // second.
    ASSERT_EQ(items.size(), 4u);
    const auto* area = dynamic_cast<const PrintItemMouseSensi*>(items[0]);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getItemRect(), (PI_Rect{100, 50, 110, 60}));
    // The person and record expressions "1" and "2" are evaluated into the ids 1 and 2.
    EXPECT_EQ(area->getOldGotoInfo()->getPersonId(), 1);
    EXPECT_EQ(area->getOldGotoInfo()->getRecordId(), 2);
    EXPECT_STREQ(area->getOldGotoInfo()->getControlName(), "Vorname");
    const auto* offset = dynamic_cast<const PrintItemMouseSensi*>(items[1]);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->getItemRect(), (PI_Rect{1100, 2050, 1600, 2350}));
    // No dialog name: no dialog id either.
    EXPECT_EQ(offset->getOldGotoInfo()->getDialogId(), 0);
    EXPECT_FALSE(offset->isConnectedToBox());
    // Boxes whose target gives no click item are placed unlinked.
    EXPECT_FALSE(static_cast<const PrintItemTextBox*>(items[2])->isConnectedToSensi());
    EXPECT_FALSE(static_cast<const PrintItemTextBox*>(items[3])->isConnectedToSensi());
}

// A target written with braces is kept as it stands. The expression is evaluated against
// contextNodeName, giving "{Kinder}". A target that evaluates to 42 reports a message but still
// yields a linked area with an empty source string.
TEST(ClickTargets, PathTargetsAreExpandedWhenLaidOut) {
    BoxRun run;
    run.vars.contextNodeName = "Kinder";
    pf::Box asIs = pf::Box::literal("a", 1000);
    asIs.target = pf::Goto::path("{Allgemein}");
    pf::Box computed = pf::Box::literal("b", 1000);
    computed.target = pf::Goto::path("\"{\" + contextNodeName + \"}\"");
    pf::Box notText = pf::Box::literal("c", 1000);
    notText.target = pf::Goto::path("42");
    EXPECT_FALSE(run.layOut({pf::box(asIs), pf::box(computed), pf::box(notText)}));
    EXPECT_EQ(run.errors(), "GOTO Ziel:42 liefert kein String. Sondern:\r\n42\r\n\r\n");
    std::vector<std::string> targets;
    for (const LayoutItem* item : run.items())
        if (const auto* area = dynamic_cast<const PrintItemMouseSensi*>(item)) {
            ASSERT_NE(area->getNewGotoInfo(), nullptr);
            EXPECT_TRUE(area->isConnectedToBox());
            targets.push_back(area->getNewGotoInfo()->getSourceString());
        }
    // One area per box is expected, each linked, with the targets in box order.
    EXPECT_EQ(targets, (std::vector<std::string>{"{Allgemein}", "{Kinder}", ""}));
}

// The page height is 1000 and characters are 100 wide, so the 500-wide box wraps its four words
// into four lines of 400, which is 1600. With breakBehaviour 1 the box is split. Each page gets a
// box piece together with a linked copy of the click area over exactly that piece.
TEST(ClickTargets, ASplitBoxCarriesACopyOfItsAreaToTheNextPage) {
    BoxRun run;
    run.device.pageSize.y = 1000;
    pf::Box long_ = pf::Box::literal("eins zwei drei vier", 500, pf::kAutomatic);
    long_.breakBehaviour = 1;
    long_.target = pf::Goto::oldForm("Allgemein", 4, "Name");
    ASSERT_TRUE(run.layOut({pf::box(long_)})) << run.errors();
    ASSERT_EQ(run.pages().getPageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const auto items = run.items(page);
        ASSERT_EQ(items.size(), 2u);
        const auto* area = dynamic_cast<const PrintItemMouseSensi*>(items[0]);
        const auto* box = dynamic_cast<const PrintItemTextBox*>(items[1]);
        ASSERT_TRUE(area && box);
        EXPECT_TRUE(area->isConnectedToBox());
        EXPECT_TRUE(box->isConnectedToSensi());
        EXPECT_EQ(area->getItemRect(), box->getItemRect());
        EXPECT_STREQ(area->getOldGotoInfo()->getDialogName(), "Allgemein");
    }
    // The second page holds the last two lines: 2 x 400 = 800 from the top.
    EXPECT_EQ(run.items(1)[1]->getItemRect(), (PI_Rect{0, 0, 500, 800}));
}
