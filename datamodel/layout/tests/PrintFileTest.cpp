// Compiled print forms as files: the header checks, which type bytes make
// elements, the designer information and the page layouts a form
// registers, and damaged files of every length.

#include "datamodel/layout/tests/LayoutTestSupport.h"

#include "datamodel/layout/DMPrintFileHeader.h"
#include "testkit/StringBlock.h"

#include <gtest/gtest.h>

#include <set>

namespace pf = testkit::print;
using layouttest::LoadedForm;

namespace {

// The bytes of a form written by hand: header, a string table of one text,
// no functions, and a root block holding a designer record of one grid
// box, with the debug field after each type byte when asked.
std::string goldenForm(bool debug) {
    // With debug set, the flag byte after the versions is 1 and a four-byte field follows each
    // type byte, here the root block's and the designer element's.
    const std::string debugField = debug ? std::string("\x11\x22\x33\x44", 4) : std::string();
    std::string bytes("QMORPRNT\0", 9);
    bytes += std::string("\x03\x02\x2c\x01", 4);  // 515, 300
    bytes += debug ? '\x01' : '\x00';
    bytes += std::string("DMSR\0\x00\x01\x01\x00", 9);  // version 256, one text
    bytes += std::string("\x0a\x00\x00\x00" "est1a.frb\0", 14);
    bytes += std::string("DMSR\0", 5);
    bytes += std::string("\x00\x00", 2);  // no functions
    // The root block: type byte 1, its debug field if any, then an element count of 1 as two
    // little-endian bytes.
    bytes += '\x01' + debugField + std::string("\x01\x00", 2);  // block of one
    // The designer element's type byte, followed by its own debug field when asked.
    bytes += '\x43' + debugField;                               // DESIGNER_INFO
    bytes += std::string("\x01\x00" "\x01\x00\x00\x00" "\x01\x00\x00\x00", 10);  // name, version 1, one record
    bytes += std::string("\x01\x00", 2);                                          // record version 1
    bytes += std::string("\x05\x00\x00\x00" "Zeil\0", 9);                         // text 1
    bytes += std::string("\x07\x00\x00\x00", 4);                                  // number 1
    // Six little-endian 32-bit values as the trailing comment lists them; cellCount 10, cellWidth
    // 500 and gap 20 yield the width 5180 checked below.
    bytes += std::string("\xd0\x07\x00\x00" "\xb8\x0b\x00\x00" "\x0a\x00\x00\x00"
                         "\xf4\x01\x00\x00" "\x90\x01\x00\x00" "\x14\x00\x00\x00", 24);  // 2000, 3000, 10, 500, 400, 20
    bytes += '\x11';                                                              // alignment
    bytes += std::string("\x01\x00\x00\x00\0" "\x00\x00\x00\x00", 9);             // text 2, number 2
    bytes += std::string("\x01\x00\x00\x00\0" "\x00\x00\x00\x00", 9);             // text 3, number 3
    bytes += std::string("\x03\x00\x00\x00" "c2\0", 7);                           // format
    bytes += std::string("\x01\x00\x00\x00\0" "\x00\x00\x00\x00", 9);             // text 4, number 4
    bytes += std::string("\x00\x00" "\x08\x00", 4);                               // value 5, aspect flags
    return bytes;
}

// Builds the same form through the writer, from one designer element holding one grid record whose
// fields match the bytes goldenForm writes by hand.
testkit::ScriptAssembler writtenForm(bool debug) {
    pf::GridBoxRecord record;
    record.text1 = "Zeil";
    record.number1 = 7;
    record.x = 2000;
    record.y = 3000;
    record.cellCount = 10;
    record.cellWidth = 500;
    record.height = 400;
    record.gap = 20;
    record.alignment = 0x11;
    record.format = "c2";
    record.aspectFlags = 0x08;
    testkit::ScriptAssembler form = pf::form({pf::designerInfo("est1a.frb", {record})});
    form.debugFlag = debug ? 1 : 0;
    // Written little-endian, 0x44332211 gives the bytes 11 22 33 44 of goldenForm's debug field,
    // so both forms agree in both modes.
    form.debugField = 0x44332211;
    return form;
}

}  // namespace

// Each form must come out of the writer byte for byte and then load: the root is a block of type
// 1, the designer element's name becomes the generated file name, and its single grid record is
// read back.
TEST(PrintFile, GoldenFormsMatchTheWriterAndLoadWithTheirDesignerRecords) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "with debug fields" : "without debug fields");
        const std::string golden = goldenForm(debug);
        EXPECT_EQ(writtenForm(debug).bytes(), golden);

        LoadedForm form(golden);
        ASSERT_TRUE(form.loaded()) << form.errors();
        EXPECT_EQ(form.root->type(), 1);
        EXPECT_EQ(form.context->getDesignerMetaData().generatedFileName, "est1a.frb");
        ASSERT_EQ(form.context->getGridBoxProperties().size(), 1u);
        const DesignerInfo::GridBoxProperties& grid = form.context->getGridBoxProperties()[0];
        EXPECT_EQ(grid.m_text1, "Zeil");
        // Ten cells and the nine gaps between them: 10 * 500 + 9 * 20 = 5180.
        EXPECT_EQ(grid.m_geometry.getWidth(), 10 * 500 + 9 * 20);
        EXPECT_EQ(grid.getFormat(), DesignerInfo::GridBoxProperties::FORMAT_CURRENCY);
        // The record stores alignment 0x11 and aspect flags 0x08; read back, getAlign gives 0x21,
        // the same result setAlign and setAspectFlags give in the DesignerInfo tests.
        EXPECT_EQ(grid.getAlign(), 0x21);
    }
}

// Every case fails the header, so each log starts with the read failure line, then names the first
// check that failed. Versions print divided by 100: 301 shows as 3.01 and base version 514 as
// 5.14.
TEST(PrintFile, HeaderIsCheckedForMagicBaseVersionAndExactVersion) {
    const std::string readFailed = "Fehler: Der Datei-Header konnte nicht gelesen werden.\r\n";
    struct Case {
        const char* what;
        std::string magic;
        std::uint16_t baseVersion;
        std::uint16_t version;
        std::string errors;
    } cases[] = {
        {"version 301", "QMORPRNT", 515, 301,
         readFailed + "Fehler: Falsche FRBHeader-Version.\r\nErwartete Version:3.00  aktuelle Version:3.01\r\n"},
        {"version 299", "QMORPRNT", 515, 299,
         readFailed + "Fehler: Falsche FRBHeader-Version.\r\nErwartete Version:3.00  aktuelle Version:2.99\r\n"},
        {"base version 514", "QMORPRNT", 514, 300,
         readFailed + "Fehler: Falsche Header-Basisversion.\r\nErwartete Version:5.15  aktuelle Version:5.14\r\n"},
        {"another magic", "QMORTEST", 515, 300, readFailed + "Falscher Dateityp.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes an empty form and changes only the three header fields.
        testkit::ScriptAssembler form = pf::form();
        form.magic = c.magic;
        form.baseVersion = c.baseVersion;
        form.version = c.version;
        LoadedForm loaded(form);
        EXPECT_FALSE(loaded.headerRead);
        EXPECT_EQ(loaded.errors(), c.errors);
    }
}

// Tries all 256 type bytes: an element must be made exactly for the types in the expected set, and
// each element made reports the byte it was made from.
TEST(PrintFile, FactoryMakesElementsOnlyForTheTypesOfThePrintDialect) {
    std::set<int> expected;
    for (int type = 1; type <= 20; ++type) expected.insert(type);
    for (int type = 32; type <= 56; ++type) expected.insert(type);
    // The editable fields and grid boxes (57 to 59, 62, 65, 66) are not
    // part of the dialect yet.
    for (int type : {60, 61, 64, 67, 68, 240, 252, 253, 254}) expected.insert(type);
    // Gaps such as 21 to 31 and 63 expect no element.
    for (int type = 0; type <= 255; ++type) {
        std::unique_ptr<DMScriptElement> element(
            PrintElementFactory::instance().createByType(static_cast<std::uint8_t>(type), nullptr));
        EXPECT_EQ(element != nullptr, expected.count(type) == 1) << "type " << type;
        if (element) {
            EXPECT_EQ(element->type(), type);
        }
    }
    // A type that makes nothing fails the whole tree.
    LoadedForm form(pf::form({pf::designerInfo("x", {}), testkit::ScriptElement(63)}));
    EXPECT_TRUE(form.headerRead);
    EXPECT_FALSE(form.loaded());
    EXPECT_NE(form.errors().find("(Typ 63)"), std::string::npos) << form.errors();
}

// Two designer elements each add their record, in file order.
TEST(PrintFile, DesignerRecordsAreReadInFileOrderAndAWrongVersionFailsTheFile) {
    pf::GridBoxRecord first;
    first.text1 = "erste";
    pf::GridBoxRecord second;
    second.text1 = "zweite";
    LoadedForm form(pf::form({pf::designerInfo("a", {first}), pf::designerInfo("b", {second})}));
    ASSERT_TRUE(form.loaded()) << form.errors();
    ASSERT_EQ(form.context->getGridBoxProperties().size(), 2u);
    EXPECT_EQ(form.context->getGridBoxProperties()[0].m_text1, "erste");
    EXPECT_EQ(form.context->getGridBoxProperties()[1].m_text1, "zweite");
    // The last designer record names the file.
    EXPECT_EQ(form.context->getDesignerMetaData().generatedFileName, "b");

    // A designer element of version 2 is refused and fails the whole load.
    LoadedForm wrongVersion(pf::form({pf::designerInfo("a", {first}, 2)}));
    EXPECT_FALSE(wrongVersion.loaded());

    // A record of version 2 inside an otherwise valid designer element fails the load as well.
    pf::GridBoxRecord version2 = first;
    version2.version = 2;
    LoadedForm wrongRecord(pf::form({pf::designerInfo("a", {version2})}));
    EXPECT_FALSE(wrongRecord.loaded());
}

// Counts far larger than the bytes behind them must fail the load without growing any list.
TEST(PrintFile, CountsBeyondTheFileAllocateNothing) {
    // A designer count of 2^31 and a block count of 65535 in a small file.
    testkit::ScriptElement hugeDesigner(pf::DESIGNER_INFO);
    // The fields follow goldenForm's designer layout: a two-byte name, version 1, then the record
    // count 0x80000000, with no record behind it.
    hugeDesigner.u16(0).u32(1).u32(0x80000000u);
    LoadedForm designer(pf::form({hugeDesigner}));
    EXPECT_FALSE(designer.loaded());
    // The failed read leaves the context without grid records.
    EXPECT_TRUE(designer.context->getGridBoxProperties().empty());

    testkit::ScriptAssembler hugeBlock = pf::form();
    // A block of type 1 that announces 65535 elements and holds none.
    hugeBlock.root = testkit::ScriptElement(1).u16(0xFFFF);
    LoadedForm block(hugeBlock);
    EXPECT_FALSE(block.loaded());

    // A string table that claims 65534 texts.
    std::string bytes = goldenForm(false);
    // Offset 21 is the string table's text count: 9 bytes of magic, 4 of versions and 1 debug
    // flag, 5 of "DMSR\0" and 2 of its version. 0xfe at 21 and 0xff at 22 read little-endian as
    // 65534.
    bytes[9 + 5 + 5 + 2] = '\xfe';
    bytes[9 + 5 + 5 + 3] = '\xff';
    LoadedForm strings(bytes);
    EXPECT_FALSE(strings.headerRead);
    EXPECT_NE(strings.errors().find("Stringressource"), std::string::npos) << strings.errors();
}

// Cutting the debug form at each length from 0 to one byte short of its size must fail the load
// and leave a message, whether the cut falls in the header or in the tree.
TEST(PrintFile, EveryTruncationFailsWithAMessage) {
    const std::string golden = goldenForm(true);
    for (std::size_t length = 0; length < golden.size(); ++length) {
        SCOPED_TRACE(length);
        LoadedForm form(golden.substr(0, length));
        EXPECT_FALSE(form.loaded());
        EXPECT_FALSE(form.errors().empty());
    }
}

TEST(PrintFile, PageLayoutsAreRegisteredOnceAndFallBackToTheDefault) {
    LoadedForm form(pf::form());
    DMPrintFileContext& context = *form.context;
    // The context only keeps addresses; stand-ins do for the elements.
    int headers[2];
    int margin;
    auto* defaultHeader = reinterpret_cast<DMPrintElementHeader*>(&headers[0]);
    auto* secondHeader = reinterpret_cast<DMPrintElementHeader*>(&headers[1]);
    auto* namedMargin = reinterpret_cast<DMPrintElementMargin*>(&margin);

    // A fresh context starts on the default layout.
    EXPECT_TRUE(context.isDefaultLayout());
    EXPECT_TRUE(context.setHeader(defaultHeader));
    // A second header for the same layout is refused.
    EXPECT_FALSE(context.setHeader(secondHeader));
    // newLayout also makes the new layout the active one, so the margin below goes to "quer".
    EXPECT_TRUE(context.newLayout("quer"));
    EXPECT_EQ(context.activeLayoutName(), "quer");
    EXPECT_TRUE(context.setMargin(namedMargin));
    // A named layout without header shows the default layout's.
    EXPECT_EQ(context.getHeader(), defaultHeader);
    EXPECT_EQ(context.getMargin(), namedMargin);

    EXPECT_TRUE(context.setActiveLayout(DMPrintFileContext::sm_defaultLayoutName));
    // Back on the default layout, "quer" exists already, so newLayout refuses it and the default
    // layout stays active.
    EXPECT_FALSE(context.newLayout("quer"));
    EXPECT_TRUE(context.isDefaultLayout());
    // The margin set for "quer" does not show in the default layout, which has none.
    EXPECT_EQ(context.getMargin(), nullptr);
    // An unknown name is refused and the active layout is left as it was.
    EXPECT_FALSE(context.setActiveLayout("unbekannt"));
    EXPECT_TRUE(context.isDefaultLayout());
}
