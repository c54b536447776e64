// What every print element shares: positions given as values or as
// expressions in millimetres, fonts applied relative to the current font,
// position texts for messages, and records of elements without data.

#include "datamodel/layout/tests/LayoutTestSupport.h"

#include "datamodel/interpreter/script/DMScriptElementBlock.h"
#include "datamodel/layout/Pass2Context.h"

#include <gtest/gtest.h>

namespace pf = testkit::print;
using layouttest::FormRun;
using layouttest::LoadedForm;

namespace {

// A pass over a loaded form, for calling element operations directly.
struct PassOver {
    // pass is declared last, so it is created after, and destroyed before, the loaded form, tree,
    // device, pages and streams that it holds pointers or references to.
    explicit PassOver(const testkit::ScriptAssembler& form) : loaded(form.bytes()) {
        pass = std::make_unique<MultiPassContext>(in, out, tree.context, loaded.context.get(), &pages, &device,
                                                  loaded.root.get());
    }
    // The element at the position of the root block.
    DMPrintElement& element(std::uint16_t index) {
        // Assumes the root is a DMScriptElementBlock. The dynamic_cast to a reference throws
        // std::bad_cast if the child is not a DMPrintElement.
        return dynamic_cast<DMPrintElement&>(*static_cast<DMScriptElementBlock&>(*loaded.root).child(index));
    }

    LoadedForm loaded;
    layouttest::TaxTree tree;
    testkit::FakeRenderingDevice device;
    LayoutManager pages;
    std::istringstream in;
    std::ostringstream out;
    std::unique_ptr<MultiPassContext> pass;
};

}  // namespace

// Each expression is added to the form's strings in case order and addressed as DMPrintUnits{i +
// 1, 1}. A value is taken in millimetres and stored in hundredths, truncated, so 12.345 becomes
// 1234. The allowed range is ±2970000, so 29700.5, which is 2970050, is rejected.
TEST(PrintElementBase, PositionsAreValuesOrExpressionsInMillimetres) {
    testkit::ScriptAssembler form = pf::form({pf::pos(0, 0)});
    struct Case {
        std::string expression;
        bool ok;
        int value;
        std::string message;
    } cases[] = {
        {"12.345", true, 1234, ""},
        {"-5", true, -500, ""},
        // An A3 width does not wrap.
        {"420", true, 42000, ""},
        {"29700", true, 2970000, ""},
        {"\"12\"", false, 0, " Konnte den Ausdruck (\"12\") nicht berechnen.\r\n"},
        {"29700.5", false, 0, " Der Ausdruck (29700.5) lefert einen zu grossen Wert: 2970050\r\n"},
        {"-29701", false, 0, " Der Ausdruck (-29701) liefert einen zu kleinen Wert: -2970100\r\n"},
    };
    for (const Case& c : cases) form.strings.add(c.expression);
    PassOver over(form);
    ASSERT_TRUE(over.loaded.loaded()) << over.loaded.errors();
    DMPrintElement& pos = over.element(0);

    // A value given directly, with 0 as its second field, passes through unchanged, even the
    // -32767 marker.
    int out = 7;
    EXPECT_TRUE(pos.getPrintUnits(*over.pass, DMPrintUnits{-32767, 0}, out));
    EXPECT_EQ(out, -32767);
    for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.expression);
        // The error buffer is cleared for each case, so that each message is compared on its own.
        over.loaded.context->errorMsg().clear();
        // 7 is a sentinel: a failed evaluation must leave the output untouched.
        out = 7;
        EXPECT_EQ(pos.getPrintUnits(*over.pass, DMPrintUnits{static_cast<std::int16_t>(i + 1), 1}, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.value : 7);
        EXPECT_EQ(over.loaded.errors(), c.message);
    }
}

TEST(PrintElementBase, FontRecordsApplyRelativeToTheCurrentFont) {
    testkit::ScriptAssembler form = pf::form();
    const std::uint16_t courier = form.strings.add("Courier");
    PassOver over(form);
    Pass1Context& pass = *over.pass;
    PrintableFontItemImpl current;
    current.setFontFace("Fake Sans");
    current.setFontSize(100);
    current.setItemColor(0x112233);
    PrintItemStyle italic;
    italic.flags = PrintItemStyle::ITALIC;
    italic.weight = PrintItemStyle::WEIGHT_BOLD;
    current.setItemStyle(italic);
    // The current font is pushed so that setupFont has something to apply relative to. It must be
    // popped before the local goes out of scope, which happens at the end of the test.
    pass.pushFont(&current);

    struct Case {
        const char* what;
        SerializeFont record;
        const char* face;
        short size;
        std::uint32_t color;
        std::uint8_t style;
        int weight;
    };
    auto record = [](std::uint8_t flags, std::uint16_t face, std::int16_t size, std::int32_t color) {
        SerializeFont font;
        font.flags = flags;
        font.face = face;
        font.size = size;
        font.color = color;
        return font;
    };
    // Face 0xFFFF, size -32768 and colour -1 leave the current face, size and colour in place. A
    // size of -200 halves 100, 150 gives 150, 0 keeps 100, and -20 gives 80. After a reset the
    // style flags are 0 and the weight is 4, unless bold is also set, which gives 7.
    const Case cases[] = {
        {"neutral plus underline", record(0x02, 0xFFFF, -32768, -1), "Fake Sans", 100, 0x112233, 0x03, 7},
        {"half the size", record(0x80, 0xFFFF, -200, -1), "Fake Sans", 50, 0x112233, 0x01, 7},
        {"one and a half", record(0x80, 0xFFFF, 150, -1), "Fake Sans", 150, 0x112233, 0x01, 7},
        {"0 percent keeps", record(0x80, 0xFFFF, 0, -1), "Fake Sans", 100, 0x112233, 0x01, 7},
        {"relative", record(0x40, 0xFFFF, -20, -1), "Fake Sans", 80, 0x112233, 0x01, 7},
        {"reset, then bold", record(0x21, courier, 120, 0xff), "Courier", 120, 0xff, 0x00, 7},
        {"reset only", record(0x20, 0xFFFF, -32768, -1), "Fake Sans", 100, 0x112233, 0x00, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintableFontItemImpl font;
        // Every case writes into a fresh font item, so no result depends on the cases before it.
        DMPrintElement::setupFont(pass, &c.record, &font);
        EXPECT_STREQ(font.getFontFace(), c.face);
        EXPECT_EQ(font.getFontSize(), c.size);
        EXPECT_EQ(font.getItemColor(), c.color);
        EXPECT_EQ(font.getItemStyle().flags, c.style);
        EXPECT_EQ(font.getItemStyle().weight, c.weight);
    }
    pass.popFont();
}

// A position in hundredths is printed with two decimals and right-aligned to at least six
// characters. -32768 and -32767 print as "-" and "*".
TEST(PrintElementBase, PositionTexts) {
    EXPECT_EQ(DMPrintElement::cursorPos2String(1234), " 12.34");
    EXPECT_EQ(DMPrintElement::cursorPos2String(123456), "1234.56");
    EXPECT_EQ(DMPrintElement::cursorPos2String(-5), " -0.05");
    EXPECT_EQ(DMPrintElement::cursorPos2String(-32768), "-");
    EXPECT_EQ(DMPrintElement::cursorPos2String(-32767), "*");
}

// Element types that carry no data load even with a payload of 5; HEADER also needs its child
// block. A POS record built by hand with a wrong size byte makes the whole form fail to load.
TEST(PrintElementBase, ElementsWithoutDataAcceptAnyPayload) {
    for (std::uint8_t type : {pf::NEWPAGE, pf::HEADER, pf::FORM, pf::END_OF_DOCUMENT}) {
        SCOPED_TRACE(static_cast<int>(type));
        testkit::ScriptElement element = pf::noData(type, 5);
        if (type == pf::HEADER) element.child(testkit::script::block());
        LoadedForm form(pf::form({element, pf::pos(0, 0)}));
        EXPECT_TRUE(form.loaded()) << form.errors();
    }
    // A record whose size byte is not the record's fails the file.
    testkit::ScriptElement wrongSize(pf::POS);
    wrongSize.u8(5).u16(0).u8(0).u16(0);
    EXPECT_FALSE(LoadedForm(pf::form({wrongSize})).loaded());
}
