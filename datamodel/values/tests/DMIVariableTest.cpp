/*
 * Tests DMIVariable, a table of named values that can fall back to a parent table. The tests cover
 * lookup through the parent, definition and removal, modify rules that keep a variable's type,
 * increments, references into other tables, copying, numbering across the chain, printing, and the
 * stored form with malformed streams. The helpers dump and stored capture the output of print and
 * write, date builds a DATE value, and tableBytes builds a stored header for hand-made entries.
 */
#include "datamodel/values/DMIVariable.h"

#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMException.h"
#include "services/BinaryStream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace std::string_literals;

std::string dump(const DMIVariable& table) {
    std::ostringstream out;
    table.print(out);
    return out.str();
}

// The EXPECT records a failed write, but the bytes are still returned.
std::string stored(const DMIVariable& table) {
    std::ostringstream out;
    EXPECT_TRUE(table.write(out));
    return out.str();
}

// setDate takes day, month and year in that order.
DataType date(int day, int month, int year) {
    DataType d;
    d.setDate(day, month, year);
    return d;
}

TEST(DMIVariableTest, ChildShadowsParentUntilUndefined) {
    DMIVariable global;
    DMIVariable local(&global);
    ASSERT_TRUE(global.defineValue("x", DataType(1)));
    ASSERT_TRUE(global.defineValue("g", DataType("only global")));
    ASSERT_TRUE(local.defineValue("x", DataType(2)));

    // isDefined answers 1 for a local name, 2 for one found in the parent and 0 otherwise; get of
    // an unknown name returns an invalid value instead of throwing.
    EXPECT_EQ(local.get("x").getInt(), 2);
    EXPECT_EQ(local.isDefined("x"), 1);
    EXPECT_EQ(local.isDefined("g"), 2);
    EXPECT_EQ(local.isDefined("none"), 0);
    EXPECT_FALSE(local.get("none").valid());

    // Removal acts on this table only.
    EXPECT_FALSE(local.undefine("g"));
    EXPECT_EQ(global.isDefined("g"), 1);
    EXPECT_TRUE(local.undefine("x"));
    // With the local x gone, the parent's x shows through.
    EXPECT_EQ(local.isDefined("x"), 2);
    EXPECT_EQ(local.get("x").getInt(), 1);

    // count includes the parent's entries; countLocal counts only this table's.
    EXPECT_EQ(local.count(), 2);
    EXPECT_EQ(local.countLocal(), 0);
    // setGlobalVar returns the previous parent; once it is set to null, names from that parent
    // vanish.
    EXPECT_EQ(local.setGlobalVar(nullptr), &global);
    EXPECT_EQ(local.isDefined("x"), 0);
}

TEST(DMIVariableTest, Definitions) {
    DMIVariable table;
    // define takes a type code and creates a default value. Code 10 is refused, and so is a name
    // already present, even through defineValue.
    EXPECT_TRUE(table.define("d", DataType::DATE));
    EXPECT_TRUE(table.define("n", DataType::NODE));
    EXPECT_TRUE(table.define("i", DataType::INVALID));
    EXPECT_FALSE(table.define("k", 10));
    EXPECT_FALSE(table.define("d", DataType::INT));
    EXPECT_FALSE(table.defineValue("d", DataType(1)));
    EXPECT_EQ(table.get("d").typeName(), "DATE");
    // A default NODE refers to no node.
    EXPECT_EQ(table.get("n").asScriptString(2), "node([0])");
    EXPECT_EQ(table.isDefined("i"), 1);
    EXPECT_FALSE(table.get("i").valid());

    // redefineValue replaces both type and value; getRef on a removed name throws instead of
    // creating the variable.
    EXPECT_TRUE(table.redefineValue("d", DataType("now a text")));
    EXPECT_EQ(table.get("d").getString(), "now a text");
    EXPECT_TRUE(table.undefineAll());
    EXPECT_EQ(table.countLocal(), 0);

    try {
        table.getRef("d");
        FAIL() << "no exception";
    } catch (const DMException& e) {
        EXPECT_EQ(e.m_message, "Referenz auf undefinierte Variable wurde angefordert");
    }
}

// modify keeps the variable's type. An INT is accepted into a DOUBLE and converted, but a CURRENCY
// into a DOUBLE, or a DOUBLE into an INT (even 3.0), is refused and leaves the value as it was. An
// unknown name fails, and get then yields INVALID for both type and text. modifyTypeAndValue
// replaces the type too.
TEST(DMIVariableTest, Modify) {
    DMIVariable global;
    DMIVariable local(&global);
    global.defineValue("real", DataType(1.5));
    local.defineValue("whole", DataType(1));
    const struct {
        const char* name;
        DataType value;
        bool result;
        std::string after;
    } cases[] = {
        {"real", DataType(3), true, "DOUBLE 3.00"},
        {"real", DataType(2.5), true, "DOUBLE 2.50"},
        {"real", DataType(DMCurrency(1)), false, "DOUBLE 2.50"},
        {"whole", DataType(3.0), false, "INT 1"},
        {"whole", DataType(4), true, "INT 4"},
        {"none", DataType(4), false, "INVALID INVALID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(local.modify(c.name, c.value), c.result);
        const DataType value = local.get(c.name);
        EXPECT_EQ(value.typeName() + " " + value.asString(false, 2), c.after);
    }
    // The change went to the table that holds the name.
    EXPECT_EQ(global.get("real").getDouble(), 2.5);

    EXPECT_TRUE(local.modifyTypeAndValue("real", DataType("text")));
    EXPECT_EQ(global.get("real").getString(), "text");
    EXPECT_FALSE(local.modifyTypeAndValue("none", DataType(1)));
}

// Each step is by one: INT and DOUBLE arithmetically, a DATE by one day across the year end. An
// empty DATE reports success but stays empty; a STRING or an unknown name fails.
TEST(DMIVariableTest, IncrementAndDecrement) {
    DMIVariable table;
    table.defineValue("i", DataType(1));
    table.defineValue("r", DataType(0.5));
    table.defineValue("d", date(31, 12, 2003));
    table.define("empty", DataType::DATE);
    table.defineValue("s", DataType("x"));

    EXPECT_TRUE(table.increment("i"));
    EXPECT_TRUE(table.decrement("r"));
    EXPECT_TRUE(table.increment("d"));
    EXPECT_TRUE(table.increment("empty"));
    EXPECT_FALSE(table.increment("s"));
    EXPECT_FALSE(table.decrement("none"));

    EXPECT_EQ(table.get("i").getInt(), 2);
    EXPECT_EQ(table.get("r").getDouble(), -0.5);
    EXPECT_EQ(table.get("d").asString(false, 2), "1.1.2004");
    EXPECT_EQ(table.get("empty").asString(false, 2), "0.0.0");
    EXPECT_EQ(table.get("s").getString(), "x");
}

// defineReference fails when the target is missing or the name is already taken. Writes through
// the reference, by modify or by getRef, reach the caller's variable.
TEST(DMIVariableTest, References) {
    DMIVariable caller;
    DMIVariable frame;
    caller.defineValue("a", DataType(1));

    EXPECT_FALSE(frame.defineReference("b", "missing", &caller));
    ASSERT_TRUE(frame.defineReference("b", "a", &caller));
    EXPECT_FALSE(frame.defineReference("b", "a", &caller));
    EXPECT_TRUE(frame.getVarTabContent("b")->m_isReference);

    EXPECT_TRUE(frame.modify("b", DataType(5)));
    EXPECT_EQ(caller.get("a").getInt(), 5);
    frame.getRef("b") = DataType(6);
    EXPECT_EQ(caller.get("a").getInt(), 6);

    // A copy holds an independent value.
    DMIVariable copy(frame);
    copy.modify("b", DataType(99));
    EXPECT_EQ(caller.get("a").getInt(), 6);
    EXPECT_FALSE(copy.getVarTabContent("b")->m_isReference);

    // Dropping the reference leaves the referred variable alone.
    EXPECT_TRUE(frame.redefineValue("b", DataType(7)));
    EXPECT_EQ(caller.get("a").getInt(), 6);
    ASSERT_TRUE(frame.defineReference("c", "a", &caller));
    EXPECT_TRUE(frame.undefine("c"));
    EXPECT_EQ(caller.get("a").getInt(), 6);

    // Without another table the target is looked up along this chain.
    DMIVariable local(&caller);
    // Without a table argument, the target is found through this table's parent chain.
    ASSERT_TRUE(local.defineReference("r", "a"));
    local.modify("r", DataType(8));
    EXPECT_EQ(caller.get("a").getInt(), 8);

    // The referred entry may go first: the reference keeps the value.
    ASSERT_TRUE(caller.undefine("a"));
    EXPECT_EQ(local.get("r").getInt(), 8);
}

TEST(DMIVariableTest, CopiesAndParents) {
    DMIVariable global;
    DMIVariable table(&global);
    table.defineValue("x", DataType(1));
    // A copy drops the parent unless the second argument is true; assignment takes the entries but
    // keeps the target's own parent.
    EXPECT_EQ(DMIVariable(table).getGlobalVar(), nullptr);
    EXPECT_EQ(DMIVariable(table, true).getGlobalVar(), &global);

    DMIVariable other(&global);
    other.defineValue("y", DataType(2));
    other = table;
    EXPECT_EQ(other.isDefined("y"), 0);
    EXPECT_EQ(other.get("x").getInt(), 1);
    EXPECT_EQ(other.getGlobalVar(), &global);
}

// Numbers start at 1 with the local names, then continue into the parent, whose names come in name
// order (a before b, though b was defined first). 0 and numbers past the end give an empty name.
TEST(DMIVariableTest, VariableNumbersRunOnIntoTheParent) {
    DMIVariable global;
    global.defineValue("b", DataType(1));
    global.defineValue("a", DataType(1));
    DMIVariable local(&global);
    local.defineValue("z", DataType(1));
    const char* expected[] = {"", "z", "a", "b", ""};
    for (std::uint16_t n = 0; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(local.getVarName(n), expected[n]);
    }
}

// Entries print in byte order of the name, so "A" precedes "b". Floating values add their precise
// form in parentheses, and the parent's entries follow a separator line.
TEST(DMIVariableTest, Print) {
    DMIVariable global;
    global.defineValue("g", DataType(DMCurrency(1234.5)));
    DMIVariable local(&global);
    local.defineValue("b", DataType(0.1));
    local.defineValue("A", DataType("x"));
    EXPECT_EQ(dump(local),
              "A = x\n"
              "b = 0,10 (1.0000000000000001e-01)\n"
              " ---- global ----\n"
              "g =  1.234,50 EUR (1.2345000000000000e+03)\n");
}

TEST(DMIVariableTest, StoredForm) {
    DMIVariable caller;
    caller.defineValue("a", DataType(3));
    DMIVariable table(&caller);
    table.defineValue("text", DataType("t"));
    table.defineValue("date", date(1, 2, 2003));
    table.defineReference("ref", "a");

    const std::string bytes = stored(table);
    EXPECT_EQ(bytes.size(), table.getBinaryStoreSize());
    // The stream starts like tableBytes: the tag written by writeString, then the entry count 3.
    EXPECT_EQ(bytes.substr(0, 11), "\x05\x00\x00\x00" "DMIV\x00\x03\x00"s);

    DMIVariable back;
    back.defineValue("old", DataType(1));
    std::istringstream in(bytes);
    ASSERT_TRUE(back.read(in));
    // read replaced the old entries, and the reference came back as its value.
    EXPECT_EQ(dump(back), "date = 1.2.2003\nref = 3\ntext = t\n");
    EXPECT_FALSE(back.getVarTabContent("ref")->m_isReference);
}

// Writes the same header as write, then appends the hand-made entry bytes.
std::string tableBytes(std::uint16_t count, const std::string& entries) {
    std::ostringstream out;
    writeString("DMIV", out);
    writeU16(out, count);
    return out.str() + entries;
}

// Header errors return false and keep the old table. Once the header is accepted, the old entries
// are dropped and entries are read until one fails, so the entries read before the failure stay.
// INVALID and NODE kinds read back as INVALID, and a repeated name fails the read.
TEST(DMIVariableTest, ReadingBadStreams) {
    const std::string one = "\x02\x00\x00\x00" "a\x00"s;  // the name "a"
    const std::string two = "\x02\x00\x00\x00" "b\x00"s;
    const std::string intValue = "\x02\x07\x00\x00\x00"s;
    const struct {
        const char* what;
        std::string bytes;
        bool result;
        std::string after;
    } cases[] = {
        {"other tag", "\x05\x00\x00\x00" "DMIX\x00\x00\x00"s, false, "old = 1\n"},
        {"tag without zero", "\x04\x00\x00\x00" "DMIV"s, false, "old = 1\n"},
        {"nothing", "", false, "old = 1\n"},
        {"zero entries", tableBytes(0, ""), true, ""},
        {"INVALID and NODE values", tableBytes(2, one + "\x00"s + two + "\x09"s), true,
         "a = INVALID\nb = INVALID\n"},
        {"repeated name", tableBytes(2, one + intValue + one + intValue), false, "a = 7\n"},
        {"kind above 9", tableBytes(2, one + "\x0B"s + two + intValue), false, "a = INVALID\n"},
        {"count beyond the entries", tableBytes(3, one + intValue), false, "a = 7\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DMIVariable table;
        table.defineValue("old", DataType(1));
        std::istringstream in(c.bytes);
        EXPECT_EQ(table.read(in), c.result);
        EXPECT_EQ(dump(table), c.after);
    }
}

}  // namespace
