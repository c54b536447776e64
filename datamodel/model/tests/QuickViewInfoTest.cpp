/*
 * Tests the quick-view info block, a sorted name/value list placed between two copies of a
 * five-byte marker. A tax file carries this block after its DataFileHeader and ahead of the part
 * enciphered with a password. QuickViewInfo builds, writes, finds and reads the block.
 * DMDataFileInfo opens such a file and returns the items through C-style buffer calls without the
 * password. Expected bytes are built by hand with stored() and le16(), so the format is checked
 * without using the reader. The last test covers the current and the legacy header layouts.
 */
#include "datamodel/model/DMCryptedObjectContainer.h"
#include "datamodel/model/DMDataFileInfo.h"
#include "datamodel/model/DataFileHeader.h"
#include "datamodel/model/QuickViewInfo.h"
#include "services/BinaryStream.h"
#include "services/CrossPlatformApi.h"
#include "services/DMDate.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace std::string_literals;

// The s suffix keeps the trailing NUL, so the marker is five bytes; a plain character literal
// would lose it.
const std::string kMarker = "FIIF\0"s;

// One item as it appears in the block: the name written by writeString, followed by the value's
// own serialisation.
std::string stored(const std::string& name, const DataType& value) {
    std::ostringstream out;
    writeString(name, out);
    value.write(out);
    return out.str();
}

// Low byte first; for example, le16(0x0102) yields "\x02\x01".
std::string le16(std::uint16_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8)};
}

TEST(QuickViewInfo, SetItemSkipsInvalidValuesAndKeepsTheFirst) {
    QuickViewInfo info;
    // The first set of a name returns true; the repeated set on the next line returns false and
    // leaves 0 in place.
    EXPECT_TRUE(info.setItem("svCrypted", DataType(0)));
    EXPECT_FALSE(info.setItem("svCrypted", DataType(1)));
    // An empty value and the all-zero date still return true, but neither is stored because both
    // are invalid.
    EXPECT_TRUE(info.setItem("Leer", DataType()));
    EXPECT_TRUE(info.setItem("Datum", DataType(DMDate(0u, 0u, 0u))));
    EXPECT_EQ(0, info.getItem("svCrypted").getInt());
    EXPECT_FALSE(info.getItem("Leer").valid());
    EXPECT_FALSE(info.getItem("Datum").valid());
    // Only svCrypted was stored.
    EXPECT_EQ(1, info.items().countLocal());
}

TEST(QuickViewInfo, WritesItemsSortedByName) {
    QuickViewInfo info;
    info.setItem("svCrypted", DataType(1));
    info.setItem("Person", DataType(w1252("Jürgen Muster")));
    info.setItem("Kommentar", DataType("Steuer 2011"));
    std::ostringstream out;
    ASSERT_TRUE(info.write(out));
    // Layout: marker, version word 1, item count 3, the items, closing marker. The items are
    // sorted by bytes regardless of insertion order, so "Kommentar" < "Person" < "svCrypted",
    // because uppercase letters sort before lowercase ones.
    EXPECT_EQ(kMarker + le16(1) + le16(3) + stored("Kommentar", DataType("Steuer 2011")) +
                  stored("Person", DataType(w1252("Jürgen Muster"))) + stored("svCrypted", DataType(1)) + kMarker,
              out.str());

    QuickViewInfo back;
    std::istringstream in(out.str());
    // findInfoBlock leaves the stream just behind the opening marker. read then consumes the
    // version, the count, the items and the closing marker.
    ASSERT_TRUE(back.findInfoBlock(in));
    ASSERT_TRUE(back.read(in));
    EXPECT_EQ(w1252("Jürgen Muster"), back.getItem("Person").asString());
    EXPECT_EQ(1, back.getItem("svCrypted").getInt());
    // Reading stops exactly at the end of the block.
    EXPECT_EQ(static_cast<std::streamoff>(out.str().size()), static_cast<std::streamoff>(in.tellg()));
}

TEST(QuickViewInfo, ReadKeepsTheFirstOfARepeatedNameAndRefusesDamage) {
    // No leading marker, because read starts where findInfoBlock stops.
    const std::string body = le16(1) + le16(2) + stored("Person", DataType("erste")) +
                             stored("Person", DataType("zweite")) + kMarker;
    QuickViewInfo info;
    std::istringstream in(body);
    // A repeated name is accepted when reading, but only its first value is kept.
    ASSERT_TRUE(info.read(in));
    EXPECT_EQ("erste", info.getItem("Person").asString());
    EXPECT_EQ(1, info.items().countLocal());

    // Every prefix shorter than the whole body fails, including one that lacks only part of the
    // closing marker.
    for (std::size_t length = 0; length < body.size(); ++length) {
        std::istringstream cut(body.substr(0, length));
        EXPECT_FALSE(info.read(cut)) << "cut at " << length;
    }
    // A version word of 0 is refused.
    std::istringstream versionZero(le16(0) + body.substr(2));
    EXPECT_FALSE(info.read(versionZero));
    // A count of 0xFFFF with only two items present fails instead of reading past the block.
    std::istringstream hugeCount(le16(1) + le16(0xFFFF) + body.substr(4));
    EXPECT_FALSE(info.read(hugeCount));
}

TEST(QuickViewInfo, FindInfoBlockStopsRightBehindTheFirstWholeMarker) {
    struct Case {
        const char* what;
        std::string bytes;
        // Offset just past the marker, counted from the start of bytes.
        std::streamoff behind;  // -1: not found
    };
    // Worked offsets: "after other bytes" has 6 bytes before the 5-byte marker, giving 11. "extra
    // F in front" gives 6+2+5=13, because the marker hidden at its second byte is never found.
    const Case cases[] = {
        {"at the start", kMarker + "x", 5},
        {"after other bytes", "QMOR\0\x0f"s + kMarker, 11},
        // The mismatching second F is not tried as a new start.
        {"extra F in front", "FFIIF\0"s + "--" + kMarker, 13},
        {"incomplete only", "FIIF"s, -1},
        {"none", "nichts hier"s, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two leading bytes and seekg(2) start the search mid-stream, so expected offsets add
        // 2. When nothing is found, the stream must be back at 2.
        std::istringstream in("ab" + c.bytes);
        in.seekg(2);
        QuickViewInfo info;
        EXPECT_EQ(c.behind >= 0, info.findInfoBlock(in));
        EXPECT_EQ(c.behind >= 0 ? c.behind + 2 : 2, static_cast<std::streamoff>(in.tellg()));
    }
}

class DataFileInfoTest : public ::testing::Test {
protected:
    // A tax file's plain head and an enciphered part with a password, in a
    // folder whose name has an umlaut.
    std::string writeTaxFile(const QuickViewInfo& info, const std::string& head = {}) {
        std::ostringstream out;
        // An empty head means a default header with major version 2012; otherwise the caller's raw
        // bytes are written instead.
        if (head.empty()) {
            DataFileHeader header;
            header.m_majorVersion = 2012;
            header.write(out);
        } else {
            out << head;
        }
        info.write(out);
        DMCryptedObjectContainer container;
        container.writeStringToContainer("Werte", DMCryptedObjectContainer::DEFAULTDATA);
        container.writeCrypted(out, "geheim");
        return dir.write("Fälle/Fall.xyz", out.str());
    }

    testkit::TempDir dir;
};

TEST_F(DataFileInfoTest, ReadsItemsWithoutThePassword) {
    QuickViewInfo info;
    info.setItem("svLastSaved", DataType(DMDate(5u, 1u, 2012u)));
    info.setItem("svCrypted", DataType(1));
    info.setItem("Person", DataType("Erika Muster"));
    info.setItem("Betrag", DataType(12.5));
    const std::string path = writeTaxFile(info);

    DMDataFileInfo reader;
    // The reader holds 4 items, indexed in name order.
    ASSERT_TRUE(reader.readFile(path.c_str()));
    ASSERT_EQ(4, reader.getItemCount());
    const char* const sorted[] = {"Betrag", "Person", "svCrypted", "svLastSaved"};
    char buffer[64];
    for (int i = 0; i < 4; ++i) {
        // The return value counts the terminating NUL, so "Betrag" gives 7.
        EXPECT_EQ(static_cast<int>(std::strlen(sorted[i])) + 1, reader.getItemName(i, buffer, sizeof buffer));
        EXPECT_STREQ(sorted[i], buffer);
    }
    // Index 4 is past the end and -1 is negative; both give 0.
    EXPECT_EQ(0, reader.getItemName(4, buffer, sizeof buffer));
    EXPECT_EQ(0, reader.getItemName(-1, buffer, sizeof buffer));

    // Dates come back as dd.mm.yyyy: 10 characters plus NUL gives 11. The real 12.5 is printed
    // with two decimals, "12.50", giving 6.
    EXPECT_EQ(11, reader.getStringValue("svLastSaved", buffer, sizeof buffer));
    EXPECT_STREQ("05.01.2012", buffer);
    EXPECT_EQ(6, reader.getStringValue("Betrag", buffer, sizeof buffer));
    EXPECT_STREQ("12.50", buffer);
    EXPECT_EQ(0, reader.getStringValue("fehlt", buffer, sizeof buffer));
    // A null buffer gives 0.
    EXPECT_EQ(0, reader.getStringValue("Person", nullptr, 10));

    int value = -1;
    // Only an integer item gives true; the string item and a missing name give false.
    EXPECT_TRUE(reader.getIntValue("svCrypted", value));
    EXPECT_EQ(1, value);
    EXPECT_FALSE(reader.getIntValue("Person", value));
    EXPECT_FALSE(reader.getIntValue("fehlt", value));
}

TEST_F(DataFileInfoTest, TextsAreCutToTheCallersBuffer) {
    QuickViewInfo info;
    info.setItem("Namen", DataType("Erika"));  // both 5 bytes
    const std::string path = writeTaxFile(info);
    DMDataFileInfo reader;
    ASSERT_TRUE(reader.readFile(path.c_str()));
    struct Case {
        int length;
        int result;
        const char* value;
        const char* name;
    };
    // Length 6 fits "Erika" plus NUL and returns 6. Length 5 cuts to "Erik" plus NUL and returns
    // 5. Length 1 leaves only the NUL and returns 1. Length 0 or negative returns 0 and leaves the
    // buffer untouched.
    const Case cases[] = {{6, 6, "Erika", "Namen"}, {5, 5, "Erik", "Name"}, {1, 1, "", ""},
                          {0, 0, nullptr, nullptr}, {-3, 0, nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // A sentinel that reveals any write into the buffer.
        char value[8] = "#######";
        char name[8] = "#######";
        EXPECT_EQ(c.result, reader.getStringValue("Namen", value, c.length));
        EXPECT_EQ(c.result, reader.getItemName(0, name, c.length));
        EXPECT_STREQ(c.value ? c.value : "#######", value);
        EXPECT_STREQ(c.name ? c.name : "#######", name);
    }
}

TEST_F(DataFileInfoTest, FilesThatAreNoTaxFilesReportNothing) {
    QuickViewInfo info;
    info.setItem("Person", DataType("Erika"));
    const std::string good = writeTaxFile(info);
    const std::string goodBytes = testkit::readFile(good);
    DMDataFileInfo reader;
    ASSERT_TRUE(reader.readFile(good.c_str()));

    struct Case {
        const char* what;
        std::string bytes;
    };
    // The current header is 12 bytes (5+2+2+2+1), so "no block" is the header alone. "block cut
    // off" adds only 8 bytes of the block. "base version 9" replaces the word after the magic.
    const Case cases[] = {
        {"not a tax file", "Hallo Welt, kein Steuerfall"},
        {"base version 9", "QMOR\0"s + le16(9) + goodBytes.substr(7)},
        {"no block", goodBytes.substr(0, 12)},
        {"block cut off", goodBytes.substr(0, 20)},
    };
    // The same reader loaded a good file first, so each failed read must also drop the earlier
    // items.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write("kaputt.xyz", c.bytes);
        EXPECT_FALSE(reader.readFile(path.c_str()));
        char buffer[16];
        EXPECT_EQ(0, reader.getItemCount());
        EXPECT_EQ(0, reader.getItemName(0, buffer, sizeof buffer));
        EXPECT_EQ(0, reader.getStringValue("Person", buffer, sizeof buffer));
    }
    // A missing file and a null path are both refused.
    EXPECT_FALSE(reader.readFile(dir.file("fehlt.xyz").c_str()));
    EXPECT_FALSE(reader.readFile(nullptr));
}

TEST(DataFileHeader, CurrentAndLegacyLayouts) {
    DataFileHeader written;
    written.m_majorVersion = 2011;
    written.m_minorVersion = 3;
    written.m_backupFlag = 1;
    std::ostringstream out;
    ASSERT_TRUE(written.write(out));
    const std::string current = out.str();
    // Current layout: magic, word 15, major, minor, one backup byte.
    EXPECT_EQ("QMOR\0"s + le16(15) + le16(2011) + le16(3) + "\x01"s, current);

    // The legacy layout has word 14, more words and a length-prefixed text; reading it gives major
    // 2009 and backup 0.
    const std::string legacy = "QMOR\0"s + le16(14) + le16(2009) + le16(1) + le16(0) + le16(0) + le16(0) +
                               "\0\0\0\0\x07"s + "\x04\0\0\0alt\0"s;
    struct Case {
        const char* what;
        std::string bytes;
        bool accepted;
        std::uint16_t major;
        std::uint8_t backup;
    };
    const Case cases[] = {
        {"current", current, true, 2011, 1},
        {"legacy", legacy, true, 2009, 0},
        {"legacy cut", legacy.substr(0, legacy.size() - 2), false, 0, 0},
        {"base 9", "QMOR\0"s + le16(9) + current.substr(7), false, 0, 0},
        {"magic", "QMOX\0"s + current.substr(5), false, 0, 0},
        {"cut", current.substr(0, 11), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataFileHeader header;
        std::istringstream in(c.bytes);
        EXPECT_EQ(c.accepted, header.read(in));
        // Fields of a refused header are not compared.
        if (!c.accepted) continue;
        EXPECT_EQ(c.major, header.m_majorVersion);
        EXPECT_EQ(c.backup, header.m_backupFlag);
    }
}

}  // namespace
