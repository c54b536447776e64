/*
 * Checks DMContainerType values held in DataType: copy-on-write sharing of representations,
 * appending, the messages of bad access, STRUCT merging, the text forms, equality, the binary
 * stored form and the container factory. The helpers list, array and structure build LIST, ARRAY
 * and STRUCT values from initializer lists. repOf exposes the representation pointer, so a test
 * can see whether two values share one. messageOf runs an action and returns the message of the
 * DMException it throws.
 */
#include "datamodel/values/DMContainerFactory.h"
#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMContainerType.h"
#include "datamodel/values/DMException.h"
#include "datamodel/values/DataType.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

// Grows the LIST with +=, one element per item, in the given order.
DataType list(std::initializer_list<DataType> items) {
    DataType value{DMContainerType(new DMContainerList())};
    for (const DataType& item : items) value += item;
    return value;
}

DataType array(std::initializer_list<DataType> items) {
    // The ARRAY is sized to the item count up front; its indices start at 1, so i is raised before
    // use.
    DataType value{DMContainerType(new DMContainerArray(static_cast<std::uint16_t>(items.size())))};
    unsigned i = 0;
    for (const DataType& item : items) value.getContainerRef().getRef(++i) = item;
    return value;
}

DataType structure(std::initializer_list<std::pair<std::string, DataType>> members) {
    auto* rep = new DMContainerStruct();
    // Members are added in the given order; the text forms list them by name, as the Texts test
    // shows with b given before a.
    for (const auto& [name, value] : members) rep->addValue(name, value);
    return DataType(DMContainerType(rep));
}

// Comparing these pointers tells whether two values share a representation; the first test shows
// that asking for the reference alone does not split them.
const DMContainerRep* repOf(DataType& value) { return value.getContainerRef().rep(); }

// Gives "no exception" when the action returns normally; exceptions other than DMException pass
// through and fail the test.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DMException& e) {
        return e.m_message;
    }
    return "no exception";
}

TEST(DMContainerTypeTest, WritingAccessCopiesASharedRepresentation) {
    DataType original = list({1, list({"inner"})});
    DataType copy = original;
    // A copy shares the representation until it is written.
    EXPECT_EQ(repOf(original), repOf(copy));

    copy.getContainerRef().getRef(1) = 99;
    // Writing through getRef gives the copy its own representation, and the original's count drops
    // back to 1.
    EXPECT_NE(repOf(original), repOf(copy));
    EXPECT_EQ(original.getContainerRef().getConstRef(1).getInt(), 1);
    EXPECT_EQ(repOf(original)->m_refCount, 1u);

    // The nested container stays shared until it is written through its
    // own handle.
    DataType& innerOfCopy = copy.getContainerRef().getRef(2);
    const DataType& innerOfOriginal = original.getContainerRef().getConstRef(2);
    EXPECT_EQ(innerOfCopy.getContainer().rep(), innerOfOriginal.getContainer().rep());
    innerOfCopy.getContainerRef().getRef(1) = "changed";
    EXPECT_EQ(innerOfOriginal.getContainer().getConstRef(1).getString(), "inner");
    EXPECT_EQ(innerOfCopy.getContainer().getConstRef(1).getString(), "changed");
}

TEST(DMContainerTypeTest, Appending) {
    // An ARRAY never grows, but the handle still leaves the shared one.
    DataType fixed = array({1, 2});
    DataType fixedCopy = fixed;
    fixedCopy += DataType(3);
    EXPECT_EQ(fixedCopy.size(), 2);
    EXPECT_NE(repOf(fixed), repOf(fixedCopy));

    DataType shared = list({1});
    DataType appended = shared;
    appended += DataType("x");
    // The LIST copy grows alone; the original keeps its one element.
    EXPECT_EQ(shared.size(), 1);
    EXPECT_EQ(appended.size(), 2);

    // The empty handle ignores what is appended.
    DataType empty{DMContainerType()};
    empty += DataType(1);
    EXPECT_EQ(empty.size(), 0);
    // Appending to an empty handle neither throws nor makes the value invalid.
    EXPECT_TRUE(empty.valid());
}

TEST(DMContainerTypeTest, AppendingAListToItselfAddsASnapshot) {
    DataType value = list({1});
    // The right operand is taken as it was before the append, so the new element holds one item
    // instead of referring back to the list.
    value += value;
    ASSERT_EQ(value.size(), 2);
    const DataType& inner = value.getContainerRef().getConstRef(2);
    EXPECT_EQ(inner.size(), 1);
    // The inner element has a representation of its own, not the outer one.
    EXPECT_NE(inner.getContainer().rep(), repOf(value));
    EXPECT_EQ(value.asScriptString(2), "makeList(1, makeList(1))");
}

TEST(DMContainerTypeTest, ListRefusesToOutgrowItsStoredCount) {
    DataType value = list({});
    // Fills the LIST to kMaxElements, which the next check shows to be 65535.
    for (std::size_t i = 0; i < DMContainerList::kMaxElements; ++i) value += DataType(0);
    EXPECT_EQ(value.size(), 65535);
    // One more append throws and leaves the count at its maximum.
    EXPECT_EQ(messageOf([&] { value += DataType(0); }), "Meldung von LIST: Index ausser Bereich");
    EXPECT_EQ(value.size(), 65535);
}

// Indices start at 1, so 0 and count + 1 are out of range; access by name works only on STRUCT,
// and access by key on none of these kinds.
TEST(DMContainerTypeTest, AccessErrors) {
    DataType empty{DMContainerType()};
    DataType emptyList = list({});
    DataType two = list({1, 2});
    DataType fixed = array({1});
    DataType record = structure({{"a", 1}});
    const struct {
        const char* what;
        std::function<void()> action;
        std::string message;
    } cases[] = {
        {"empty handle", [&] { empty.getContainerRef().getRef(1); }, "Meldung von CONTAINER: keine Daten"},
        {"empty handle by name", [&] { empty.getContainerRef().getConstRefByString("a"); },
         "Meldung von CONTAINER: keine Daten"},
        {"index 1 of an empty LIST", [&] { emptyList.getContainerRef().getConstRef(1); },
         "Meldung von LIST: Index ausser Bereich"},
        {"index 0", [&] { two.getContainerRef().getConstRef(0); }, "Meldung von LIST: Index ausser Bereich"},
        {"index count + 1", [&] { two.getContainerRef().getRef(3); }, "Meldung von LIST: Index ausser Bereich"},
        {"ARRAY index", [&] { fixed.getContainerRef().getRef(2); }, "Meldung von ARRAY: Index ausser Bereich"},
        {"STRUCT index", [&] { record.getContainerRef().getConstRef(2); }, "Meldung von STRUCT: Index ausser Bereich"},
        {"LIST by name", [&] { two.getContainerRef().getRefByString("a"); },
         "Dieser CONTAINER-Typ unterstuetzt keinen Zugriff per String."},
        {"by key", [&] { repOf(record)->getConstRefByKey(DataType(1)); },
         "Dieser CONTAINER-Typ unterstuetzt keinen Zugriff per Key."},
        {"missing member", [&] { record.getContainerRef().getRefByString("b"); },
         "Meldung von STRUCT: b ist kein Element der Struktur."},
    };
    // SCOPED_TRACE names the case in any failure message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(messageOf(c.action), c.message);
    }
    // Plain text joins the elements with commas and no braces.
    EXPECT_EQ(two.asString(false, 2), "1,2");
    EXPECT_EQ(record.getContainerRef().getConstRefByString("a").getInt(), 1);
}

// += of two STRUCTs merges by member name: new names are added, and nested STRUCTs merge
// recursively, as c shows with x and y.
TEST(DMContainerTypeTest, StructMerge) {
    DataType left = structure({{"a", "text"}, {"c", structure({{"x", 1}})}});
    left += structure({{"b", 2}, {"c", structure({{"y", 3}})}});
    EXPECT_EQ(left.asScriptString(2), "{ a = \"text\", b = 2, c = { x = 1, y = 3 } }");

    DataType empty = structure({});
    empty += structure({{"b", 2}});
    EXPECT_EQ(empty.asScriptString(2), "{ b = 2 }");

    // Members before the clash stay merged.
    DataType target = structure({{"b", "text"}});
    // b holds a text on the left and an INT on the right, so the merge stops at b.
    EXPECT_EQ(messageOf([&] { target += structure({{"a", 1}, {"b", 1}}); }),
              "STRUCT-Elemente muessen identischen Typ haben");
    EXPECT_EQ(target.asScriptString(2), "{ a = 1, b = \"text\" }");

    DataType containers = structure({{"l", list({})}});
    // A LIST member cannot be merged with a STRUCT member of the same name.
    EXPECT_EQ(messageOf([&] { containers += structure({{"l", structure({})}}); }),
              "STRUCT-Elemente muessen identischen Typ haben");
    // Equal container types that are no STRUCT are replaced.
    containers += structure({{"l", list({7})}});
    EXPECT_EQ(containers.asScriptString(2), "{ l = makeList(7) }");

    // A right operand that is a container but no STRUCT, the empty handle included, gives one
    // message; one that is no container gives another, naming its type and value.
    EXPECT_EQ(messageOf([&] { target += list({}); }), "Linker Operand ist kein STRUCT");
    EXPECT_EQ(messageOf([&] { target += DataType(DMContainerType()); }), "Linker Operand ist kein STRUCT");
    EXPECT_EQ(messageOf([&] { target += DataType(1); }), "Aktueller Typ ist kein CONTAINER sondern INT (1)");
}

// The empty handle and the empty LIST swap their plain and formatted texts: "{}" and "" against ""
// and "{}". typeName carries the element count for LIST and ARRAY only, and the empty handle's
// script form is an empty makeList().
TEST(DMContainerTypeTest, Texts) {
    DataType empty{DMContainerType()};
    DataType emptyList = list({});
    DataType record = structure({{"b", 2}, {"a", 1}});
    struct Case {
        const char* what;
        DataType value;
        std::string plain;
        std::string formatted;
        std::string script;
        std::string typeName;
    };
    const Case cases[] = {
        {"empty handle", empty, "{}", "", "makeList()", "CONTAINER:EMPTY"},
        {"empty LIST", emptyList, "", "{}", "makeList()", "CONTAINER:LIST[0]"},
        {"STRUCT", record, "a = 1,b = 2", "{a = 1,b = 2}", "{ a = 1, b = 2 }", "CONTAINER:STRUCT"},
        {"empty STRUCT", structure({}), "", "{}", "{ }", "CONTAINER:STRUCT"},
        {"ARRAY", array({1.5, "x"}), "1.50,x", "{1,50,x}", "makeArray(1.50, \"x\")", "CONTAINER:ARRAY[2]"},
        {"nested", list({list({1}), true}), "1,TRUE", "{{1},TRUE}", "makeList(makeList(1), ~T)",
         "CONTAINER:LIST[2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.asString(false, 2), c.plain);
        EXPECT_EQ(c.value.asString(true, 2), c.formatted);
        EXPECT_EQ(c.value.asScriptString(2), c.script);
        EXPECT_EQ(c.value.typeName(), c.typeName);
    }
    // The tree form heads a STRUCT with its name and kind, then indents each member one more
    // space.
    EXPECT_EQ(record.asTreeString(1, false, 2, "s"), " s = STRUCT\r\n  a = INT 1\r\n  b = INT 2\r\n");
    // The empty handle's tree form is "<empty>", without indent or line break.
    EXPECT_EQ(empty.asTreeString(1, false, 2, "s"), "<empty>");
    // The inner part lists only the values, without member names.
    EXPECT_EQ(repOf(record)->asScriptStringInnerPart(2), "1, 2");
}

// Equality compares element by element, with numeric equality across INT and DOUBLE. It also
// requires the same container kind and, for STRUCT, the same member names.
TEST(DMContainerTypeTest, Equality) {
    DataType a = list({1, "x"});
    EXPECT_TRUE(a == list({1.0, "x"}));
    EXPECT_FALSE(a == list({1, "y"}));
    EXPECT_FALSE(a == list({1}));
    EXPECT_FALSE(a == array({1, "x"}));
    EXPECT_FALSE(a == DataType(DMContainerType()));
    EXPECT_TRUE(structure({{"a", 1}}) == structure({{"a", 1}}));
    EXPECT_FALSE(structure({{"a", 1}}) == structure({{"b", 1}}));
    // INVALID equals nothing, so two separate containers holding it differ.
    EXPECT_FALSE(array({DataType()}) == array({DataType()}));
}

// Each value is written, checked against the predicted size, read into a fresh handle and
// compared; the read representation is owned by that handle alone.
TEST(DMContainerTypeTest, StoredForm) {
    const std::vector<DataType> values = {
        list({1, "a", list({2.5}), structure({{"k", true}})}),
        array({1, 2}),
        structure({{"b", 1}, {"a", list({})}}),
        list({}),
    };
    for (const DataType& value : values) {
        SCOPED_TRACE(value.asScriptString(2));
        std::ostringstream out;
        ASSERT_TRUE(value.getContainer().write(out));
        EXPECT_EQ(out.str().size(), value.getContainer().getBinaryStoreSize());
        std::istringstream in(out.str());
        DMContainerType back;
        EXPECT_TRUE(back.read(in));
        EXPECT_TRUE(back == value.getContainer());
        EXPECT_EQ(back.rep()->m_refCount, 1u);
    }
    std::ostringstream out;
    structure({{"a", 1}}).getContainer().write(out);
    // The exact bytes fix the stored layout of a one-member STRUCT.
    EXPECT_EQ(out.str(), "\x03\x01\x00\x02\x00\x00\x00" "a\x00\x02\x01\x00\x00\x00"s);
}

TEST(DMContainerTypeTest, ElementsWithoutPayloadReadBackInvalid) {
    // INVALID, a null node and an empty container store no payload.
    DataType value = array({DataType(), 1, static_cast<Node*>(nullptr), DataType(DMContainerType()), "end"});
    std::ostringstream out;
    ASSERT_TRUE(value.write(out));
    EXPECT_EQ(out.str().size(), value.getBinaryStoreSize());
    // The bytes of a second value, an INT, follow the array, so the next read shows whether the
    // first read consumed exactly its own bytes.
    std::istringstream in(out.str() + "\x02\x07\x00\x00\x00"s);
    DataType back;
    ASSERT_TRUE(back.read(in));
    // All three elements without payload read back as INVALID.
    EXPECT_EQ(back.asScriptString(2), "makeArray(INVALID, 1, INVALID, INVALID, \"end\")");
    // The stream stays aligned: the next value reads.
    DataType next;
    EXPECT_TRUE(next.read(in));
    EXPECT_EQ(next.getInt(), 7);
}

// Each input is malformed: read fails, and the handle, which held a LIST before, is left empty
// rather than half filled.
TEST(DMContainerTypeTest, BadStoredContainersLeaveTheHandleEmpty) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"type 0", "\x00"s},
        {"unknown type", "\x07\x01\x00"s},
        {"missing count", "\x02\x01"s},
        {"element kind above 9", "\x02\x02\x00\x02\x01\x00\x00\x00\x0C"s},
        {"truncated element", "\x01\x01\x00\x04\x05\x00\x00\x00" "ab"s},
        {"member name cut", "\x03\x01\x00\x09\x00\x00\x00" "ab"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DMContainerType handle(new DMContainerList());
        std::istringstream in(c.bytes);
        EXPECT_FALSE(handle.read(in));
        EXPECT_TRUE(handle.isEmpty());
    }
}

TEST(DMContainerTypeTest, Factory) {
    // The global factory is already installed, so a second createFactory returns false.
    ASSERT_NE(DMContainerFactory::sm_containerFactory, nullptr);
    EXPECT_FALSE(DMConcreteContainerFactory::createFactory());
    // Kinds 1, 2 and 3 create empty containers of that kind; 4 is unknown and gives null.
    for (std::uint8_t type : {1, 2, 3}) {
        DMContainerType handle(DMContainerFactory::sm_containerFactory->create(type));
        EXPECT_EQ(handle.type(), type);
        EXPECT_EQ(handle.size(), 0);
    }
    EXPECT_EQ(DMContainerFactory::sm_containerFactory->create(4), nullptr);
}

}  // namespace
