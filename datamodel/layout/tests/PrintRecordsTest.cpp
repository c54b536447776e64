// The data records of print elements and the designer's grid box records:
// size framing, the box record's length and option bits, jump targets, and
// the round trip through the independent writer.

#include "datamodel/layout/DesignerInfo.h"
#include "datamodel/layout/PrintBoxRecords.h"
#include "datamodel/goto/TdlPathMgrClient.h"
#include "testkit/PrintFormWriter.h"
#include "testkit/StringBlock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

namespace pf = testkit::print;
using testkit::ScriptElement;

namespace {

// Fills an element of type 1 and returns its record bytes, the input each case hands to a record
// reader.
std::string bytesOf(const std::function<void(ScriptElement&)>& fill) {
    ScriptElement element(1);
    fill(element);
    return pf::recordBytes(element);
}

}  // namespace

// Each case feeds its bytes to a fresh record. left is checked only when the read succeeds and
// counts the bytes still unread, which shows whether the size byte was honoured: for "no data,
// size 3" the reader skips "xyz" and leaves "AB", 2 bytes.
TEST(PrintRecords, FramingOfEveryRecordKind) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<PrintDataSerializer>()> make;
        std::string bytes;
        bool reads;
        // Bytes left in the stream after the record.
        std::size_t left;
    } cases[] = {
        {"no data, size 3", [] { return std::make_unique<SerializeNoData>(); }, std::string("\x03xyzAB", 6), true, 2},
        {"no data, size 0", [] { return std::make_unique<SerializeNoData>(); }, std::string("\x00" "AB", 3), true, 2},
        {"position, size 6", [] { return std::make_unique<SerializePos>(); }, std::string("\x06" "123456", 7), true,
         0},
        {"position, size 5", [] { return std::make_unique<SerializePos>(); }, std::string("\x05" "123456", 7),
         false, 6},
        {"margin, cut", [] { return std::make_unique<SerializeMargin>(); }, std::string("\x08" "1234", 5), false, 0},
        {"box with font and rotation only",
         [] { return std::make_unique<SerializeBox>(); },
         bytesOf([](ScriptElement& e) {
             pf::Box box = pf::Box::value("[A]", 1000);
             box.font.size = 120;
             box.rotation = 90;
             pf::appendBox(e, box);
         }),
         true, 0},
        {"box 4 bytes longer than its parts",
         [] { return std::make_unique<SerializeBox>(); },
         bytesOf([](ScriptElement& e) {
             // The four trailing bytes lie inside the stored length, so the reader skips them and
             // stops before "AB".
             pf::Box box = pf::Box::value("[A]", 1000);
             box.trailing = "wxyz";
             pf::appendBox(e, box);
             e.raw("AB");
         }),
         true, 2},
        {"box shorter than its parts",
         [] { return std::make_unique<SerializeBox>(); },
         bytesOf([](ScriptElement& e) {
             // lengthOverride 12 claims fewer bytes than a box with rotation holds, so the read
             // fails.
             pf::Box box = pf::Box::value("[A]", 1000);
             box.rotation = 90;
             box.lengthOverride = 12;
             pf::appendBox(e, box);
         }),
         false, 0},
        {"jump target kind 0", [] { return std::make_unique<SerializeGoto>(); }, std::string("\x00\x01\x00", 3),
         false, 2},
        {"jump target kind 4", [] { return std::make_unique<SerializeGoto>(); }, std::string("\x04\x01\x00", 3),
         false, 2},
        {"click area with an old target",
         [] { return std::make_unique<SerializeOnClick>(); },
         bytesOf([](ScriptElement& e) {
             // Four unit values, then a target in the old form.
             for (int v : {1000, 2000, 500, 300}) pf::appendUnits(e, v);
             pf::appendGoto(e, pf::Goto::oldForm("Allgemein", 4, "Name"));
         }),
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.bytes);
        std::unique_ptr<PrintDataSerializer> record = c.make();
        EXPECT_EQ(record->read(in, true), c.reads);
        if (c.reads) {
            // peek sets eof once the stream is used up, and tellg would then report -1, so a
            // used-up stream counts as fully read and left as 0.
            in.peek();
            EXPECT_EQ(c.bytes.size() - (in.eof() ? c.bytes.size() : static_cast<std::size_t>(in.tellg())), c.left);
        }
    }
}

TEST(PrintRecords, BoxRecordMatchesTheBytesWrittenByHand) {
    // Width 1000, height automatic, expression id 1, literal, precision 2,
    // alignment 0x23, an old target, font, rotation 90, background, minimum
    // size, inset: option byte 0xE7, extension byte 0x04.
    std::string golden;
    // Length 43 is the sum of the parts after it: 11 + 1 + 11 + 9 + 2 + 4 + 2 + 3.
    golden += std::string("\x2b\x00", 2);                                         // length 43
    golden += std::string("\xe8\x03\x00" "\x01\x80\x00" "\x01\x00" "\x01\x02\x23", 11);
    golden += '\xe7';
    golden += std::string("\x01" "\x02\x00" "\x03\x00" "\x00\x00" "\x04\x00" "\x09\x00", 11);  // old target
    golden += std::string("\x01" "\xff\xff" "\x78\x00" "\xff\x00\x00\x00", 9);                 // bold, 120, red
    golden += std::string("\x5a\x00", 2);                                                      // 90 degrees
    golden += std::string("\xcc\xcc\xcc\x00", 4);                                              // background
    golden += std::string("\x50\x00", 2);                                                      // minimum 80
    golden += std::string("\x04" "\x9c\xff", 3);                                               // inset -100

    // The same record built through the writer must match the hand-written bytes; the reader must
    // recover each field, and writing the read record must give the same bytes again.
    pf::Box box = pf::Box::literal("Summe", 1000, pf::kAutomatic);
    box.precision = 2;
    box.alignment = 0x23;
    box.target = pf::Goto::oldForm("Allgemein", 9, "Name", "person");
    box.font.flags = 1;
    box.font.size = 120;
    box.font.color = 0xff;
    box.rotation = 90;
    box.backgroundColor = 0xcccccc;
    box.minFontSize = 80;
    box.inset = -100;
    ScriptElement element(pf::BOX);
    pf::appendBox(element, box);
    EXPECT_EQ(pf::recordBytes(element), golden);

    std::istringstream in(golden);
    SerializeBox record;
    ASSERT_TRUE(record.read(in, true));
    EXPECT_EQ(record.base.width.value, 1000);
    // The automatic height reads back as -32767.
    EXPECT_EQ(record.base.height.value, -32767);
    EXPECT_EQ(record.base.flags, 1);
    EXPECT_EQ(record.base.alignment, 0x23);
    ASSERT_EQ(record.target.kind(), SerializeGoto::KIND_OLD);
    EXPECT_EQ(record.target.oldAttributes()->dialogId, 9);
    EXPECT_TRUE(record.target.isPresent());
    EXPECT_EQ(record.font.size, 120);
    EXPECT_EQ(record.rotation, 90);
    // clip and alternative were not set, so they read as false and 0.
    EXPECT_FALSE(record.clip);
    EXPECT_EQ(record.backgroundColor, 0xcccccc);
    EXPECT_EQ(record.minFontSize, 80);
    EXPECT_EQ(record.inset, -100);
    EXPECT_EQ(record.alternative, 0);
    // ExtractFont and ExtractGoto return pointers into the record itself.
    EXPECT_EQ(ExtractFont(&record), &record.font);
    EXPECT_EQ(ExtractGoto(&record), &record.target);

    std::ostringstream out;
    ASSERT_TRUE(record.write(out, true));
    EXPECT_EQ(out.str(), golden);
}

// Font size and rotation alone give option bits 0x06 and a length of 11 + 1 + 9 + 2 = 23. Adding
// clip, alternative 3 and decimal width 300 adds 0x10 and 0x80, extension bits 0x03 and five more
// bytes, 28 in all.
TEST(PrintRecords, BoxLengthAndOptionsFollowWhatIsSet) {
    SerializeBox box;
    box.font.size = 120;
    box.rotation = 90;
    EXPECT_EQ(box.optionBits(), 0x06);
    EXPECT_EQ(box.storedLength(), 11 + 1 + 9 + 2);
    box.clip = true;
    box.alternative = 3;
    box.decimalWidth = 300;
    EXPECT_EQ(box.optionBits(), 0x06 | 0x10 | 0x80);
    EXPECT_EQ(box.extensionBits(), 0x03);
    EXPECT_EQ(box.storedLength(), 11 + 1 + 9 + 2 + 1 + 2 + 2);
}

// A path target written by the testkit reads as KIND_PATH_READ, which write refuses; a target made
// with setPath(1) writes the same three bytes.
TEST(PrintRecords, PathTargetsReadAsKind3WhichIsNotWrittenBack) {
    const std::string bytes = bytesOf([](ScriptElement& e) { pf::appendGoto(e, pf::Goto::path("Allgemein")); });
    ASSERT_EQ(bytes, std::string("\x02\x01\x00", 3));
    std::istringstream in(bytes);
    SerializeGoto target;
    ASSERT_TRUE(target.read(in, false));
    EXPECT_EQ(target.kind(), SerializeGoto::KIND_PATH_READ);
    EXPECT_TRUE(target.isPresent());
    std::ostringstream out;
    EXPECT_FALSE(target.write(out, false));

    SerializeGoto written;
    written.setPath(1);
    std::ostringstream again;
    EXPECT_TRUE(written.write(again, false));
    EXPECT_EQ(again.str(), bytes);

    // An old target without dialog and a path without text are no target.
    SerializeGoto empty;
    // An old target without dialog id is not present, and setPath(0) leaves it absent too.
    empty.setOld({});
    EXPECT_FALSE(empty.isPresent());
    empty.setPath(0);
    EXPECT_FALSE(empty.isPresent());

    // A position record carries neither target nor font, so both extractions return null, as they
    // do for a null record.
    SerializePos pos;
    EXPECT_EQ(ExtractGoto(&pos), nullptr);
    EXPECT_EQ(ExtractFont(&pos), nullptr);
    EXPECT_EQ(ExtractFont(nullptr), nullptr);
}

// Width 5180 is 10 * 500 + 9 * 20. The bytes written must number getDataSize, 26 + 11 + 2 = 39,
// and reading them back restores the grid fields and the old target, whose dialog id 7 is the
// fifth value passed to setOld.
TEST(PrintRecords, GridBoxRecordsRoundTrip) {
    SerializeGridEditBox grid;
    grid.base.width.value = 5180;
    grid.cellCount = 10;
    grid.cellWidth = 500;
    grid.gap = 20;
    grid.target.setOld({2, 0, 0, 0, 7});
    grid.format = 5;
    std::ostringstream out;
    ASSERT_TRUE(grid.write(out, false));
    EXPECT_EQ(static_cast<int>(out.str().size()), grid.getDataSize());
    EXPECT_EQ(grid.getDataSize(), 26 + 11 + 2);

    std::istringstream in(out.str());
    SerializeGridEditBox back;
    ASSERT_TRUE(back.read(in, false));
    EXPECT_EQ(back.cellCount, 10);
    EXPECT_EQ(back.gap, 20);
    EXPECT_EQ(back.format, 5);
    EXPECT_EQ(ExtractGoto(&back), &back.target);
    EXPECT_EQ(back.target.oldAttributes()->dialogId, 7);
}

// Writing and reading restores every field, the extra ones included; equality ignores text4 but
// compares the format.
TEST(DesignerInfo, GridBoxPropertiesRoundTripAndCompareWithoutTheirExtraFields) {
    DesignerInfo::GridBoxProperties a;
    a.m_text1 = "Steuernummer";
    a.m_number1 = 3;
    a.m_geometry.cellCount = 13;
    a.m_format = "c2";
    a.m_text4 = "vier";
    a.m_number4 = 4;
    a.m_value5 = 5;
    std::stringstream stream;
    ASSERT_TRUE(a.write(stream));
    DesignerInfo::GridBoxProperties b;
    ASSERT_TRUE(b.read(stream));
    EXPECT_EQ(b, a);
    EXPECT_EQ(b.m_text4, "vier");
    EXPECT_EQ(b.m_number4, 4);
    EXPECT_EQ(b.m_value5, 5);

    b.m_text4 = "anders";
    EXPECT_TRUE(b == a);
    b.m_format = "c3";
    EXPECT_FALSE(b == a);

    // Assigning copies all but the version; to itself changes nothing.
    b.m_version = 7;
    // Assignment copies text4 but keeps b's version 7; assigning b to itself leaves its fields as
    // they are.
    b = a;
    EXPECT_EQ(b.m_version, 7);
    EXPECT_EQ(b.m_text4, "vier");
    const DesignerInfo::GridBoxProperties& same = b;
    b = same;
    EXPECT_EQ(b.m_text1, "Steuernummer");

    // A record of version 2 is refused after only its two version bytes are read, so the stream
    // stands at 2.
    std::istringstream version2(std::string("\x02\x00" "rest", 6));
    DesignerInfo::GridBoxProperties refused;
    EXPECT_FALSE(refused.read(version2));
    EXPECT_EQ(version2.tellg(), 2);
}

// getFormatAndPrecision maps the format text to an id and sets the precision, -1 where none is
// given: "dm" gives id 1 with precision 109, "X" gives 99 for both, and "q" or an empty text gives
// id 3.
TEST(DesignerInfo, FormatsGeometryAndAlignment) {
    struct Case {
        const char* format;
        int formatId;
        int precision;
    } cases[] = {{"c2", 0, 2}, {"c", 0, -1}, {"dm", 1, 109}, {"d", 1, -1},
                 {"b", 2, -1}, {"X", 99, 99}, {"q", 3, -1}, {"", 3, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        DesignerInfo::GridBoxProperties record;
        record.m_format = c.format;
        int precision = 0;
        EXPECT_EQ(record.getFormatAndPrecision(precision), c.formatId);
        EXPECT_EQ(precision, c.precision);
    }
    using GBP = DesignerInfo::GridBoxProperties;
    // getFormatString maps back: id 1 with 109 gives "dm", id 0 with 99 gives "c" without digits,
    // id 0 with 4 gives "c4", and the unknown id 7 gives an empty text.
    EXPECT_EQ(GBP::getFormatString(1, 109), "dm");
    EXPECT_EQ(GBP::getFormatString(0, 99), "c");
    EXPECT_EQ(GBP::getFormatString(0, 4), "c4");
    EXPECT_EQ(GBP::getFormatString(2, -1), "b");
    EXPECT_EQ(GBP::getFormatString(7, -1), "");

    DesignerInfo::BoxGeometry geometry;
    geometry.cellCount = 10;
    geometry.cellWidth = 500;
    geometry.gap = 20;
    // getWidth counts cellCount cells and cellCount - 1 gaps: 10 * 500 + 9 * 20 = 5180, and with
    // no cells 0 - 20 = -20.
    EXPECT_EQ(geometry.getWidth(), 5180);
    geometry.cellCount = 0;
    EXPECT_EQ(geometry.getWidth(), -20);

    GBP record;
    // setAlign stores 0x11 as given; setting aspect flags 0x08 afterwards makes getAlign return
    // 0x21.
    record.setAlign(0x11);
    EXPECT_EQ(record.getAlign(), 0x11);
    record.setAspectFlags(0x08);
    EXPECT_EQ(record.getAlign(), 0x21);
}
