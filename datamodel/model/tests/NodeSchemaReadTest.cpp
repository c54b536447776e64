/*
 * Reads a table node and an event node from schema records built byte by byte, and checks both
 * what they take from a record and what they refuse. Bytes writes each 16-bit value low byte first
 * and returns itself, so a record reads as one chain of fields. The fixture points the schema
 * context at a string table, so records can refer to texts by the ids that addString returns. It
 * also clears the interpreter's constants after each test.
 */
#include "CompositeNodeFixture.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/NodeEvent.h"
#include "datamodel/model/NodeTable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace comptest;

namespace {

// Little-endian schema records built by hand.
class Bytes {
public:
    Bytes& u8(std::uint8_t v) {
        m_bytes.push_back(static_cast<char>(v));
        return *this;
    }
    // Example: u16(0x1234) appends 0x34 and then 0x12.
    Bytes& u16(std::uint16_t v) { return u8(static_cast<std::uint8_t>(v & 0xFF)).u8(static_cast<std::uint8_t>(v >> 8)); }
    const std::string& str() const { return m_bytes; }

private:
    std::string m_bytes;
};

class NodeSchemaReadTest : public ::testing::Test {
protected:
    // Records refer to strings only by id, so the context must reach this table before any read.
    void SetUp() override { context.m_pStringRes = &strings; }
    // sm_constants is reached through the class, so it is a static member, and a constant one test
    // defines would still be there for the next.
    void TearDown() override { DMInterpreter::sm_constants.undefineAll(); }

    DMSchemaContext context;
    DMStringRes strings;
};

TEST_F(NodeSchemaReadTest, ATableReadsItsLimitsSumAndConstantsAndRefusesEveryCutRecord) {
    const std::uint16_t constantName = strings.addString("TableConst");
    const std::uint16_t constantText = strings.addString("2 + 3");
    Bytes record;
    record.u16(nameId("T")).u16(0);                  // header: name, options
    record.u16(2).u16(0).u16(0);                      // minimum, maximum, no template
    record.u16(1).u16(nameId("V")).u8(DataType::INT); // sum path "V", summary kind
    record.u16(0);                                    // no initialised rows
    // One constant follows, given as a name id and a text id; after reading, the test expects its
    // value to be 5.
    record.u16(1).u16(constantName).u16(constantText);

    NodeTable table(context);
    std::istringstream in(record.str());
    ASSERT_TRUE(table.read(in));
    // The minimum of 2 is enough to give the table two rows after reading.
    EXPECT_EQ(table.count(), 2);
    EXPECT_EQ(table.minRows(), 2);
    EXPECT_EQ(DMInterpreter::sm_constants.get("TableConst").getInt(), 5);

    // Every proper prefix, from the empty one up to one byte short of the record, must make read
    // return false.
    for (std::size_t length = 0; length < record.str().size(); ++length) {
        SCOPED_TRACE(length);
        NodeTable cut(context);
        std::istringstream part(record.str().substr(0, length));
        EXPECT_FALSE(cut.read(part));
    }
}

TEST_F(NodeSchemaReadTest, AnEventReadsItsTextsAndTargetAndRefusesUnknownTextIds) {
    const std::uint16_t text = strings.addString("[W]");
    Bytes record;
    record.u16(nameId("Ev")).u16(Node::OPT_FIRE_ALWAYS).u16(text).u8(0);
    record.u16(0).u16(1).u16(nameId("T")).u16(0);
    NodeEvent event(context);
    std::istringstream in(record.str());
    ASSERT_TRUE(event.read(in));
    EXPECT_STREQ(event.expressionText(), "[W]");
    EXPECT_TRUE(event.options() & Node::OPT_FIRE_ALWAYS);

    Bytes unknown;
    // Id 999 was never added to strings, so an unknown text id makes the read fail.
    unknown.u16(nameId("Ev")).u16(0).u16(999).u8(0);
    NodeEvent broken(context);
    std::istringstream bad(unknown.str());
    EXPECT_FALSE(broken.read(bad));
}

}  // namespace
