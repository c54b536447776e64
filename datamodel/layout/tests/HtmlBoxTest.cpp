// HTMLBOX: tagged texts cut into styled pieces, entities, pieces broken
// into lines, line and paragraph breaks, and the keep-together of
// paragraphs.

#include "datamodel/layout/tests/LayoutTestSupport.h"

#include "datamodel/interpreter/script/DMScriptElementBlock.h"
#include "datamodel/layout/DMPrintElementHtmlBox.h"

#include <gtest/gtest.h>

namespace pf = testkit::print;
using layouttest::FormRun;
using layouttest::PassFixture;
using testkit::ScriptElement;

namespace {

using Chunk = DMPrintElementHtmlBox::Chunk;

// An HTML box and a pass to call its operations in.
struct HtmlFixture {
    HtmlFixture() : fixture(pf::form({pf::htmlBox(pf::Box::literal("x", 1000))})) { fixture.start(); }
    DMPrintElementHtmlBox& element() {
        return dynamic_cast<DMPrintElementHtmlBox&>(
            *static_cast<DMScriptElementBlock&>(*fixture.loaded.root).child(0));
    }
    Pass1Context& pass() { return *fixture.pass; }
    std::vector<Chunk> split(const std::string& text) {
        std::vector<Chunk> chunks;
        element().splitStyledText(pass(), text, SerializeFont(), chunks);
        return chunks;
    }
    // The pieces laid out into lines of the width (print units).
    std::vector<Chunk> lines(const std::string& text, int width, int height = pf::kAutomatic, bool feeds = false) {
        element().setupTextChunks(pass(), text, SerializeFont(), width, height, feeds);
        return element().laidOutChunks();
    }

    PassFixture fixture;
};

std::vector<std::string> textsOf(const std::vector<Chunk>& chunks) {
    std::vector<std::string> texts;
    for (const Chunk& chunk : chunks) texts.push_back(chunk.text);
    return texts;
}

struct HtmlRun : FormRun {
    bool layOut(const pf::Box& box, const std::vector<ScriptElement>& after = {}) {
        std::vector<ScriptElement> statements{pf::htmlBox(box)};
        statements.insert(statements.end(), after.begin(), after.end());
        statements.push_back(pf::endOfDocument());
        return run(pf::form(statements));
    }
};

}  // namespace

TEST(HtmlBox, TagsCutTheTextIntoStyledPieces) {
    HtmlFixture html;
    const std::vector<Chunk> pieces = html.split("a<B>b</B>c");
    ASSERT_EQ(textsOf(pieces), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(pieces[0].font.flags, 0x20);
    EXPECT_EQ(pieces[1].font.flags, 0x21);
    // The last piece adds to the current style instead of replacing it.
    EXPECT_EQ(pieces[2].font.flags, 0x00);

    const std::vector<Chunk> marked = html.split("<i>x</I>< u >y<BR><p>z<NOBR><unbekannt>");
    EXPECT_EQ(textsOf(marked), (std::vector<std::string>{"x", "y", "", "", "z"}));
    EXPECT_EQ(marked[0].font.flags, 0x24);
    EXPECT_EQ(marked[1].font.flags, 0x22);
    EXPECT_EQ(marked[2].advance, Chunk::kLineBreak);
    EXPECT_EQ(marked[3].advance, Chunk::kParagraph);
    EXPECT_EQ(marked[4].font.flags, 0x22);
    // An unclosed bracket is text.
    EXPECT_EQ(textsOf(html.split("a<b>c<d")), (std::vector<std::string>{"a", "c<d"}));
}

TEST(HtmlBox, Entities) {
    struct Case {
        const char* text;
        std::string shown;
    } cases[] = {
        {"x &amp; y", "x & y"},       {"x &amp y", "x & y"},          {"&GT;", "&GT;"},
        {"AT&T", "AT&T"},             {"&amp&lt;", "&amp<"},          {"&euro 5", "\x80 5"},
        {"&Auml;&szlig;&nbsp;!", "\xC4\xDF !"}, {"&quot;&QUOT;&Gt;", "\"\">"}, {"&", "&"},
        {"a & b", "a & b"},           {"&&amp;", "&&"},               {"5 &euro", "5 &euro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DMPrintElementHtmlBox::replaceMaskedChars(c.text), c.shown);
    }
    HtmlFixture html;
    EXPECT_EQ(textsOf(html.split("x &lt;b&gt; <B>y</B>")), (std::vector<std::string>{"x <b> ", "y"}));
}

TEST(HtmlBox, PiecesAreBrokenIntoLines) {
    HtmlFixture html;
    // 1000 wide holds ten characters of the test font.
    std::vector<Chunk> chunks = html.lines("<B>eins zwei drei</B> vier", 1000);
    EXPECT_EQ(textsOf(chunks), (std::vector<std::string>{"eins zwei", "drei", " vier"}));
    EXPECT_EQ(chunks[0].advance, 400);
    EXPECT_EQ(chunks[0].width, 900);
    EXPECT_EQ(chunks[1].advance, 0);
    EXPECT_EQ(chunks[2].advance, 0);

    // Two breaks in a row make an empty line; a paragraph steps 1.5 lines.
    chunks = html.lines("a<BR><BR>b<P>c", 1000);
    ASSERT_EQ(chunks.size(), 6u);
    EXPECT_EQ(chunks[1].advance, 400);
    EXPECT_FALSE(chunks[1].blankLine);
    EXPECT_TRUE(chunks[2].blankLine);
    EXPECT_EQ(chunks[4].advance, 600);

    // Line feeds are breaks only when the rotation field asks for it.
    EXPECT_EQ(textsOf(html.lines("<B>a\nb</B>", 1000)), (std::vector<std::string>{"ab"}));
    EXPECT_EQ(textsOf(html.lines("<B>a\nb</B>", 1000, pf::kAutomatic, true)),
              (std::vector<std::string>{"a", "", "b"}));

    // Only the first line; the automatic width is 29700.
    EXPECT_EQ(textsOf(html.lines("<B>eins zwei drei</B>", 1000, pf::kUnchanged)), (std::vector<std::string>{"eins zwei"}));
    EXPECT_EQ(html.lines("<B>" + std::string(296, 'x') + " y</B>", pf::kAutomatic).size(), 2u);
    // A limited height ends the lines.
    EXPECT_EQ(textsOf(html.lines("<B>eins zwei drei</B>", 1000, 800)), (std::vector<std::string>{"eins zwei", "drei"}));
    EXPECT_EQ(textsOf(html.lines("<B>eins zwei drei vier fuenf</B>", 1000, 800)),
              (std::vector<std::string>{"eins zwei", "drei vier"}));
}

TEST(HtmlBox, AWordWiderThanTheBoxIsReported) {
    HtmlRun run;
    EXPECT_FALSE(run.layOut(pf::Box::literal("<B>kurz</B> Donaudampfschiff danach", 1000, pf::kAutomatic)));
    EXPECT_EQ(run.errors(), "HTMLBOX: Konnte den String: ( Donaudampfschiff danach) nicht in die Box plazieren.\r\n"
                            "\r\n");
    // What was laid out before it is placed.
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 0), (std::vector<std::string>{"kurz"}));
}

TEST(HtmlBox, PlacesItsPiecesAndKeepsParagraphsTogether) {
    HtmlRun run;
    run.device.pageSize.y = 2000;
    // Three lines, a paragraph of two, then a box after the HTML box.
    ASSERT_TRUE(run.layOut(pf::Box::literal("<B>eins zwei drei</B> vier<P>fuenf sechs sieben", 1000, pf::kAutomatic),
                           {pf::box(pf::Box::literal("danach", 1000))}))
        << run.errors();
    ASSERT_EQ(run.pages().getPageCount(), 2);
    // The box after it stands at its right edge, on its first line.
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 0),
              (std::vector<std::string>{"eins zwei", "danach", "drei", " vier"}));
    // The second paragraph does not fit below the first and moves as a
    // whole.
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 1), (std::vector<std::string>{"fuenf", "sechs", "sieben"}));
    const PrintableItem* vier = layouttest::itemWithText(run.pages(), 0, " vier");
    EXPECT_EQ(vier->getItemRect().left, 400);
    EXPECT_EQ(vier->getItemRect().top, 400);
    const PrintableItem* danach = layouttest::itemWithText(run.pages(), 0, "danach");
    EXPECT_EQ(danach->getItemRect().left, 1000);
    EXPECT_EQ(danach->getItemRect().top, 0);
}

TEST(HtmlBox, AHeightOfZeroHoldsNoLine) {
    HtmlRun run;
    EXPECT_FALSE(run.layOut(pf::Box::literal("<B>kurz</B>", 1000, 0)));
    EXPECT_EQ(run.errors(), "HTMLBOX: Konnte den String: (kurz) nicht in die Box plazieren.\r\n\r\n");
}

TEST(HtmlBox, TextsWithoutTagsGoToTheBoxElement) {
    HtmlRun run;
    ASSERT_TRUE(run.layOut(pf::Box::literal("1 < 2 &amp; 3", 3000))) << run.errors();
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 0), (std::vector<std::string>{"1 < 2 & 3"}));
}

TEST(HtmlBox, LongAndOddTextsEndWithoutACrash) {
    std::string longText;
    for (int i = 0; i < 10000; ++i) longText += i % 50 == 0 ? "<B>fett</B> " : "Wort&amp; ";
    struct Case {
        std::string text;
        std::uint16_t rotation;
    } cases[] = {
        {longText, 0}, {"<<<>>>&&&;;;<", 400}, {"&", 0}, {std::string(2000, '<') + ">", 361}, {"<B></B><BR><P>", 0},
    };
    for (const Case& c : cases) {
        HtmlRun run;
        pf::Box box = pf::Box::literal(c.text, 5000, pf::kAutomatic);
        box.rotation = c.rotation;
        run.layOut(box);
        EXPECT_GE(run.pages().getPageCount(), c.text == longText ? 2 : 0);
    }
}

TEST(HtmlBox, TheBoxKeepsItsRecordForTheNextRun) {
    HtmlRun run;
    ASSERT_TRUE(run.layOut(pf::Box::literal("<B>eins zwei drei</B> vier", 1000, pf::kAutomatic))) << run.errors();
    const std::vector<std::string> first = layouttest::pageTexts(run.pages(), 0);
    ASSERT_TRUE(run.manager.execute(false, run.tree.context, &run.device, &run.vars, true, 1, -1)) << run.errors();
    EXPECT_EQ(layouttest::pageTexts(run.pages(), 0), first);
}
