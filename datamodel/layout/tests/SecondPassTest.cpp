// The second layout pass: chapters onto pages, with headers, splits at the
// page end, carried items, keep-together and split points, skips, embedded
// forms, and items that fit on no page.

#include "datamodel/layout/tests/LayoutTestSupport.h"

#include "datamodel/layout/PageLayoutImpl.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

namespace pf = testkit::print;
using layouttest::FormRun;
using layouttest::InspectablePass;
using layouttest::quoted;
using layouttest::testItem;
using testkit::ScriptElement;

namespace {

// n lines of boxes 400 high named prefix1 ... prefixN, each on its own
// line at the left edge.
std::vector<ScriptElement> lines(int n, const std::string& prefix, int breakBehaviour = 0) {
    // Boxes are 1000 wide and 400 high. Their text is the quoted name, so layout shows it
    // literally.
    std::vector<ScriptElement> elements;
    for (int i = 1; i <= n; ++i) {
        elements.push_back(testItem(1000, 400, quoted(prefix + std::to_string(i)), breakBehaviour));
        // Places the next box at x 0 on an automatic y, which puts each box on a line of its own.
        elements.push_back(pf::pos(0, pf::kAutomatic));
    }
    return elements;
}

// The left list is taken by value and appended to, so tests can chain element lists with + without
// changing their operands.
std::vector<ScriptElement> operator+(std::vector<ScriptElement> a, const std::vector<ScriptElement>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Answers -1 when the page has no item with that text, so a missing item fails the comparison
// instead of crashing.
int topOf(LayoutedPages& pages, int page, const std::string& text) {
    const PrintableItem* item = layouttest::itemWithText(pages, page, text);
    return item ? item->getItemRect().top : -1;
}

}  // namespace

TEST(SecondPass, NeedItemsBreakWhenTheirAmountPassesTheLowestPosition) {
    // A fresh fixture per height keeps the two cases apart. The answer must be true only on the
    // 6999 page; reaching exactly 7000 does not count as passing the lowest position.
    for (int pageHeight : {6999, 7000}) {
        layouttest::PassFixture fixture(pf::form());
        fixture.device.pageSize.y = pageHeight;
        InspectablePass& pass = fixture.start();
        EXPECT_EQ(pass.pass2_processLayoutControlItem(new NeedLayoutControlItem(5000, 2000), 0, nullptr),
                  pageHeight == 6999);
    }
}

TEST(SecondPass, ABoxAcrossThePageEndIsSplitAndGoesOnBelowTheNextHeader) {
    FormRun run;
    run.device.pageSize.y = 3000;
    // Break behaviour 1 lets this box be split between its words.
    ScriptElement wrapping = testItem(500, 1200, quoted("eins zwei drei"), 1);
    ASSERT_TRUE(run.run(pf::form(std::vector<ScriptElement>{pf::header({testItem(2000, 500, quoted("Kopf"))})} +
                                 lines(5, "Zeile") + std::vector<ScriptElement>{wrapping, pf::endOfDocument()})))
        << run.errors();
    ASSERT_EQ(run.pages().getPageCount(), 2);
    // Five lines of 400 below a header of 500 leave 500: one line of the box.
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 0),
              (std::vector<std::string>{"Kopf", "Zeile1", "Zeile2", "Zeile3", "Zeile4", "Zeile5", "eins"}));
    // 500 of header plus five lines of 400 give 2500.
    EXPECT_EQ(topOf(run.pages(), 0, "eins"), 2500);
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 1), (std::vector<std::string>{"Kopf", "zwei drei"}));
    // The rest starts on page 1 right below the repeated 500-high header.
    EXPECT_EQ(topOf(run.pages(), 1, "zwei drei"), 500);
}

TEST(SecondPass, UnsplittableItemsAreCarriedAndTallOnesSplitByForce) {
    FormRun run;
    run.device.pageSize.y = 3000;
    // A box that may not break, crossing the page end, goes whole to the
    // next page's top.
    ASSERT_TRUE(run.run(pf::form(lines(6, "Zeile") + std::vector<ScriptElement>{
                                     testItem(500, 1200, quoted("eins zwei drei")), pf::endOfDocument()})));
    ASSERT_EQ(run.pages().getPageCount(), 2);
    // Six lines reach 2400, and the box would end at 3600. With break behaviour 0 it moves whole
    // to page 1 and, with no header in this form, starts at 0.
    EXPECT_EQ(topOf(run.pages(), 1, "eins zwei drei"), 0);

    // One that would leave more than 90 percent of the page empty is split.
    ASSERT_TRUE(run.run(pf::form({testItem(100, 4000, quoted("a b c d e f g h i j")), pf::endOfDocument()})));
    ASSERT_EQ(run.pages().getPageCount(), 2);
    // The 4000-high box on a 3000 page is cut between its words: seven words stay on page 0 and
    // the last three go on.
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 0), (std::vector<std::string>{"a b c d e f g"}));
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 1), (std::vector<std::string>{"h i j"}));
}

TEST(SecondPass, AnItemTallerThanAPageIsCutOnceAndTheRunGoesOn) {
    FormRun run;
    run.device.pageSize.y = 3000;
    // The run answers false because of the cut, yet it still produces all its pages.
    ASSERT_FALSE(run.run(pf::form(lines(1, "vorher") +
                                  std::vector<ScriptElement>{testItem(500, 5000, quoted("Bild"), 0,
                                                                      PrintItemStyle::SINGLE_LINE),
                                                             pf::pos(0, pf::kAutomatic)} +
                                  lines(1, "danach") + std::vector<ScriptElement>{pf::endOfDocument()})));
    // The expected text goes through w1252 so that its umlaut matches the stored bytes.
    EXPECT_EQ(run.errors(), w1252("Ein Druckelement ist höher als eine Seite und wurde abgeschnitten.\r\n\r\n"));
    ASSERT_EQ(run.pages().getPageCount(), 3);
    const PrintableItem* cut = layouttest::itemWithText(run.pages(), 1, "Bild");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getItemRect().top, 0);
    // The cut piece fills page 1 from 0 to the page height of 3000. The part of the 5000-high
    // picture below that is dropped, not continued.
    EXPECT_EQ(cut->getItemRect().bottom, 3000);
    // The next line starts a fresh page after the cut picture.
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 2), (std::vector<std::string>{"danach1"}));
}

TEST(SecondPass, SplitPointsBreakOnlyLowOnThePageAndOnlyAtTheLastOne) {
    FormRun run;
    run.device.pageSize.y = 10000;
    // Splits below lines 10 (y 4000, above the split area), 18 and 21
    // (y 7200 and 8400, inside it); the chapter runs to y 12000.
    std::vector<ScriptElement> body = lines(10, "a") + std::vector<ScriptElement>{pf::split(0)} + lines(8, "b") +
                                      std::vector<ScriptElement>{pf::split(0)} + lines(3, "c") +
                                      std::vector<ScriptElement>{pf::split(0)} + lines(9, "d") +
                                      std::vector<ScriptElement>{pf::endOfDocument()};
    ASSERT_TRUE(run.run(pf::form(body))) << run.errors();
    ASSERT_EQ(run.pages().getPageCount(), 2);
    // Page 0 ends at the last split inside the area, below c3 at y 8400, not at the earlier one at
    // 7200.
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 0).back(), "c3");
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 1).front(), "d1");
    // The rest of the chapter, 3600 high, starts at the top of page 1.
    EXPECT_EQ(topOf(run.pages(), 1, "d1"), 0);

    // A split at 4000 alone is above the split area and changes nothing;
    // with a split area of 70 percent the page breaks there.
    const std::vector<ScriptElement> oneSplit = lines(10, "a") + std::vector<ScriptElement>{pf::split(0)} +
                                                lines(20, "b") + std::vector<ScriptElement>{pf::endOfDocument()};
    ASSERT_TRUE(run.run(pf::form(oneSplit)));
    ASSERT_EQ(run.pages().getPageCount(), 2);
    // With the split ignored, 25 lines of 400 fill the 10000 page exactly, so b15 is the last line
    // on page 0.
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 0).back(), "b15");
    ASSERT_TRUE(run.run(pf::form(std::vector<ScriptElement>{pf::splitArea(70)} + oneSplit)));
    ASSERT_EQ(run.pages().getPageCount(), 2);
    // With a split area of 70 percent, the split at y 4000 is taken and page 0 ends at a10.
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 0).back(), "a10");
}

TEST(SecondPass, SkipsVanishAtAPageStart) {
    FormRun run;
    run.device.pageSize.y = 2000;
    ASSERT_TRUE(run.run(pf::form(lines(5, "a") + std::vector<ScriptElement>{pf::vskip(1000)} + lines(1, "b") +
                                 std::vector<ScriptElement>{pf::endOfDocument()})));
    ASSERT_EQ(run.pages().getPageCount(), 2);
    // Five lines fill the 2000 page, and the 1000 skip would open page 1. Because b1 sits at 0,
    // the skip was dropped there.
    EXPECT_EQ(topOf(run.pages(), 1, "b1"), 0);
}

TEST(SecondPass, ChaptersWithoutPrintOrWithoutEndMakeNoPages) {
    FormRun run;
    // Without endOfDocument the run succeeds but lays out no page.
    ASSERT_TRUE(run.run(pf::form(lines(2, "a"))));
    EXPECT_EQ(run.pages().getPageCount(), 0);

    // A chapter of control items only makes no page; nor do items after
    // the end.
    ASSERT_TRUE(run.run(pf::form(lines(1, "a") + std::vector<ScriptElement>{pf::newPage(), pf::need(100),
                                                                             pf::vskip(300), pf::newPage()} +
                                 lines(1, "b") + std::vector<ScriptElement>{pf::endOfDocument()} + lines(1, "c"))));
    // The chapter between the two newPage elements holds only control items and makes no page. c1
    // follows the end, so there are two pages, not four.
    ASSERT_EQ(run.pages().getPageCount(), 2);
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 1), (std::vector<std::string>{"b1"}));
}

TEST(SecondPass, AnEmbeddedFormBeforeAnyPageMarksTheNextPage) {
    FormRun run;
    run.device.pageSize.y = 1000;
    // Four lines of 400 are 1600, more than the 1000 page.
    ASSERT_TRUE(run.run(pf::form(std::vector<ScriptElement>{pf::embeddedForm()} + lines(4, "a") +
                                 std::vector<ScriptElement>{pf::newPage()} + lines(1, "b") +
                                 std::vector<ScriptElement>{pf::endOfDocument()})));
    // Every item of the embedded form fits, up to the next chapter.
    ASSERT_EQ(run.pages().getPageCount(), 2);
    EXPECT_TRUE(run.pages().getPage(0)->getSpecialPageBehaviour()->containsEmbeddedForm());
    // All four lines stay on page 0 although they overrun it.
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 0).size(), 4u);
    // The page after newPage no longer carries the embedded-form mark.
    EXPECT_FALSE(run.pages().getPage(1)->getSpecialPageBehaviour()->containsEmbeddedForm());
}

TEST(SecondPass, HeadersCountPagesAcrossRuns) {
    FormRun run;
    run.device.pageSize.y = 1000;
    // The header text is not quoted, unlike the others, and comes out as the page number.
    const ScriptElement pageNumber = pf::header({testItem(1000, 400, "page")});
    ASSERT_TRUE(run.run(pf::form(std::vector<ScriptElement>{pageNumber} + lines(5, "a") +
                                 std::vector<ScriptElement>{pf::endOfDocument()})));
    // A 400 header and two 400 lines would need 1200 of the 1000 page, so each page holds one
    // line: five pages.
    ASSERT_EQ(run.pages().getPageCount(), 5);
    ASSERT_TRUE(run.run(pf::form(std::vector<ScriptElement>{pageNumber} + lines(3, "b") +
                                 std::vector<ScriptElement>{pf::endOfDocument()}),
                        false));
    ASSERT_EQ(run.pages().getPageCount(), 8);
    // The header numbers go on across the runs, so the last page shows 8.
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 7), (std::vector<std::string>{"8", "b3"}));
}

TEST(SecondPass, AHeaderOfAPageLayoutUsedBeforeAnyHeaderRanSitsAtTheOffsetThen) {
    FormRun run;
    ASSERT_TRUE(run.run(pf::form(std::vector<ScriptElement>{
                            pf::layout("quer", {pf::header({testItem(1000, 400, quoted("Kopf"))})}),
                            pf::offset(500, 700), pf::useLayout("quer")} +
                        lines(1, "a") + std::vector<ScriptElement>{pf::endOfDocument()})))
        << run.errors();
    ASSERT_EQ(run.pages().getPageCount(), 1);
    const PrintableItem* header = layouttest::itemWithText(run.pages(), 0, "Kopf");
    ASSERT_NE(header, nullptr);
    // The header of a layout used before any header ran sits at the offset: left 500, top 700,
    // then 1000 wide and 400 high give 1500 and 1100.
    EXPECT_EQ(header->getItemRect(), (PI_Rect{500, 700, 1500, 1100}));
}
