/*
 * Tests the table that maps node names to 16-bit ids. A new table holds / as 1 and ^ as 2, define
 * adds each name once, and look-ups read only the leading segment of a path; ids from 30000 on
 * stand for numbers, so names stop below them. The table reads and writes a marked, versioned
 * stream whose generation write advances after a change. A failed stream read empties the table,
 * and a process-wide instance is rebuilt after cleanUp.
 */
#include "datamodel/model/NodeNameTable.h"

#include "services/BinaryStream.h"
#include "services/DMFileName.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The stream form of a table with the given fields.
std::string tableBytes(const std::string& marker, std::uint16_t version, std::uint32_t generation,
                       const std::vector<std::string>& names) {
    // Writes the fields in the order read expects: marker, 16-bit version, 32-bit generation,
    // 32-bit name count, then each name.
    std::ostringstream out;
    writeString(marker, out);
    writeU16(out, version);
    writeU32(out, generation);
    writeU32(out, static_cast<std::uint32_t>(names.size()));
    for (const std::string& name : names) writeString(name, out);
    return out.str();
}

std::string name(const NodeNameTable& table, std::uint16_t id) {
    const char* text = table.getName(id);
    // Maps a missing name to a printable marker so failed look-ups compare as strings.
    return text ? text : "(null)";
}

}  // namespace

TEST(NodeNameTable, NewTableHoldsRootAndOwner) {
    NodeNameTable table;
    EXPECT_EQ(table.nameCount(), 2);
    EXPECT_EQ(table.getIndex("/"), 1);
    EXPECT_EQ(table.getIndex("^"), 2);
    EXPECT_EQ(name(table, 1), "/");
    EXPECT_EQ(name(table, 2), "^");
    EXPECT_EQ(table.define("Name"), 3);
    // Defining an existing name returns its id and adds nothing.
    EXPECT_EQ(table.define("Name"), 3);
    EXPECT_EQ(table.nameCount(), 3);
}

TEST(NodeNameTable, LookUpReadsTheLeadingSegmentOnly) {
    NodeNameTable table;
    const std::uint16_t nameId = table.define("Name");
    const std::uint16_t nId = table.define("N");
    struct Case {
        const char* text;
        std::uint16_t id;
    };
    // Only the leading run of name characters counts, and it must match a whole name, so Names is
    // not Name, while Name.Sub, Name x and N followed by a non-ASCII letter stop early. Digits
    // give 30000 plus their value, so 12 is 30012 and 29999 is 59999, while 0, 30000 and 65536
    // give 0; a leading $, dot, dash or space gives 0.
    const Case cases[] = {
        {nullptr, 0},     {"", 0},           {"/abc", 1},          {"^.x", 2},          {"Name", nameId},
        {"Name.Sub", nameId}, {"Name x", nameId}, {"N\xE4me", nId}, {"Names", 0},      {"12", 30012},
        {"12abc", 30012}, {"29999", 59999},  {"0", 0},             {"30000", 0},        {"65536", 0},
        {"$3", 0},        {".Name", 0},      {"-Name", 0},         {" Name", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        EXPECT_EQ(table.getIndex(c.text), c.id);
    }
    EXPECT_EQ(table.nameCount(), 4);  // look-ups add nothing
}

TEST(NodeNameTable, NamesOfIds) {
    NodeNameTable table;
    table.define("Name");
    EXPECT_EQ(name(table, 3), "Name");
    // Ids from 30000 on print as the id minus 30000, so 65535 is 35535.
    EXPECT_EQ(name(table, 30005), "5");
    EXPECT_EQ(name(table, 30000), "0");
    EXPECT_EQ(name(table, 65535), "35535");
    EXPECT_EQ(name(table, 0), "(null)");
    EXPECT_EQ(name(table, 4), "(null)");
    // Id 0, ids past the last name and ids between the names and 30000 have no name.
    EXPECT_EQ(name(table, 29999), "(null)");
}

TEST(NodeNameTable, DefineAddsOnlyRealNames) {
    NodeNameTable table;
    EXPECT_EQ(table.define("$2"), 0);  // "$" ids must lie below the name count
    EXPECT_EQ(table.define("Name"), 3);
    // $2 now lies below the name count of 3 and returns 2 without adding anything; $3 does not.
    EXPECT_EQ(table.define("$2"), 2);
    EXPECT_EQ(table.define("$3"), 0);
    EXPECT_EQ(table.define(""), 0);
    // A number looks up as a numeric id, so it is not a name to add.
    EXPECT_EQ(table.define("7"), 0);
    EXPECT_EQ(table.define("/"), 1);
    EXPECT_EQ(table.nameCount(), 3);
    EXPECT_TRUE(table.isModified());

    // A text that looks up as nothing is added whole, separators included.
    EXPECT_EQ(table.define("a.b"), 4);
    EXPECT_EQ(name(table, 4), "a.b");
    EXPECT_EQ(table.getIndex("a.b"), 0);
    EXPECT_EQ(table.define("a.b"), 4);
}

TEST(NodeNameTable, RefusesNamesThatWouldCollideWithRows) {
    NodeNameTable table;
    // Fills every id from 3 to kMaxNames; the next name would reach the numeric ids that start at
    // 30000.
    for (int i = 3; i <= NodeNameTable::kMaxNames; ++i) ASSERT_EQ(table.define("n" + std::to_string(i)), i);
    EXPECT_EQ(table.define("oneTooMany"), 0);
    EXPECT_EQ(table.nameCount(), NodeNameTable::kMaxNames);
    EXPECT_EQ(table.getIndex("oneTooMany"), 0);
    EXPECT_EQ(name(table, 29999), "n29999");
    EXPECT_EQ(name(table, 30000), "0");

    // Every name is still found after the index grew, in copies too.
    NodeNameTable copy(table);
    NodeNameTable assigned;
    assigned = table;
    // Emptying the original shows that both copies keep their own index.
    table.init();
    for (int i = 3; i <= NodeNameTable::kMaxNames; ++i) {
        const std::string n = "n" + std::to_string(i);
        ASSERT_EQ(copy.getIndex(n.c_str()), i) << n;
        // define on the assigned copy finds each name instead of adding it.
        ASSERT_EQ(assigned.define(n), i) << n;
    }
}

TEST(NodeNameTable, StreamFormAndGeneration) {
    std::istringstream in(tableBytes("#NDX#", 1, 41, {"/", "^", "System", "Program"}));
    NodeNameTable table;
    ASSERT_TRUE(table.read(in));
    EXPECT_EQ(table.getIndex("Program"), 4);
    EXPECT_EQ(table.generation(), 41u);
    EXPECT_FALSE(table.isModified());

    std::ostringstream unchanged;
    ASSERT_TRUE(table.write(unchanged));
    // Writing an unmodified table repeats the generation it read.
    EXPECT_EQ(unchanged.str(), tableBytes("#NDX#", 1, 41, {"/", "^", "System", "Program"}));
    // A string is written as a 32-bit little-endian length of 6 that counts its trailing zero,
    // then the characters and the zero; the 16-bit version 1 follows.
    EXPECT_EQ(unchanged.str().substr(0, 12), "\x06\0\0\0#NDX#\0\x01\0"s);

    table.define("Elster");
    std::ostringstream changed;
    ASSERT_TRUE(table.write(changed));
    // A define marks the table modified, so write advances the generation to 42.
    EXPECT_EQ(changed.str(), tableBytes("#NDX#", 1, 42, {"/", "^", "System", "Program", "Elster"}));
}

TEST(NodeNameTable, DamagedStreamsLeaveNoNames) {
    const std::string good = tableBytes("#NDX#", 1, 0, {"/", "^", "A"});
    std::string absurdCount = tableBytes("#NDX#", 1, 0, {});
    absurdCount.replace(absurdCount.size() - 4, 4, "\xF0\xFF\0\0"s);  // 65520 names, none present
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty stream", ""},
        {"other marker", tableBytes("#NDY#", 1, 0, {"/", "^"})},
        {"version 2", tableBytes("#NDX#", 2, 0, {"/", "^"})},
        {"cut inside the names", good.substr(0, good.size() - 3)},
        {"name listed twice", tableBytes("#NDX#", 1, 0, {"/", "^", "A", "A"})},
        {"more names than ids", absurdCount},
    };
    // Each case starts from a table holding an extra name, so the checks show that a failed read
    // leaves no names at all, not the old ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeNameTable table;
        table.define("Old");
        std::istringstream in(c.bytes);
        EXPECT_FALSE(table.read(in));
        EXPECT_EQ(table.nameCount(), 0);
        EXPECT_EQ(table.getName(1), nullptr);
        EXPECT_EQ(table.getIndex("Old"), 0);
    }
}

TEST(NodeNameTable, CopiesAreIndependent) {
    NodeNameTable table;
    table.define("A");
    table.define("B");
    NodeNameTable copy(table);
    EXPECT_EQ(copy.getIndex("B"), 4);
    EXPECT_EQ(name(copy, 3), "A");
    EXPECT_EQ(copy.define("C"), 5);
    // Defining in the copy does not reach the original.
    EXPECT_EQ(table.getIndex("C"), 0);
    EXPECT_EQ(table.nameCount(), 4);

    NodeNameTable assigned;
    assigned = copy;
    copy.init();
    EXPECT_EQ(name(assigned, 5), "C");
    EXPECT_EQ(assigned.getIndex("A"), 3);
}

TEST(NodeNameTable, FileForm) {
    testkit::TempDir dir;
    const DMFileName file(dir.file("names.ndx"));
    NodeNameTable table;
    table.define("Steuer");
    ASSERT_TRUE(table.write(file));
    std::ostringstream stream;
    table.write(stream);
    // The file holds exactly what writing to a stream produces.
    EXPECT_EQ(testkit::readFile(dir.file("names.ndx")), stream.str());

    NodeNameTable loaded;
    ASSERT_TRUE(loaded.read(file));
    EXPECT_EQ(loaded.getIndex("Steuer"), 3);

    loaded.define("Kept");
    // Unlike a damaged stream, a file that cannot be opened leaves the table as it was.
    EXPECT_FALSE(loaded.read(DMFileName(dir.file("missing.ndx"))));
    EXPECT_EQ(loaded.getIndex("Kept"), 4);
}

TEST(NodeNameTable, ProcessWideInstanceStartsAfreshAfterCleanUp) {
    // Clears any instance left from before, so the first call creates a new one.
    NodeNameTable::cleanUp();
    NodeNameTable* table = NodeNameTable::instance();
    EXPECT_EQ(table, NodeNameTable::sm_pInstance);
    EXPECT_EQ(NodeNameTable::instance(), table);
    table->define("Temporary");
    NodeNameTable::cleanUp();
    EXPECT_EQ(NodeNameTable::sm_pInstance, nullptr);
    // The new instance holds only / and ^; Temporary went with the old one.
    EXPECT_EQ(NodeNameTable::instance()->getIndex("Temporary"), 0);
    EXPECT_EQ(NodeNameTable::instance()->nameCount(), 2);
    NodeNameTable::cleanUp();
}
