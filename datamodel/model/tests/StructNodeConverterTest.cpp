// Converting node subtrees into STRUCT and ARRAY values and writing such
// values back into nodes.

#include "CompositeNodeFixture.h"

#include "datamodel/values/DMContainerRep.h"
#include "datamodel/model/DMNodeToStructConverter.h"
#include "datamodel/model/DMStructToNodeConverter.h"
#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeTable.h"

#include <gtest/gtest.h>

#include <vector>

using namespace comptest;

namespace {

DataType makeStruct(std::initializer_list<std::pair<const char*, DataType>> members) {
    auto* rep = new DMContainerStruct();
    for (const auto& member : members) rep->addValue(member.first, member.second);
    return DataType(DMContainerType(rep));
}

DataType makeList(std::initializer_list<DataType> elements) {
    DMContainerType list(new DMContainerList());
    for (const DataType& element : elements) list += element;
    return DataType(list);
}

class StructNodeConverterTest : public ::testing::Test {
protected:
    // Paths are read through the name table: the cell name must be known.
    StructNodeConverterTest() { nameId("V"); }

    // Appends list rows to the table, each with an INT cell "V".
    void appendRows(NodeTable* table, std::initializer_list<int> values) {
        // An ASSERT failure here returns from this helper only, so no later rows of the list are
        // appended after a failed append.
        for (int value : values) {
            Node* row = table->append();
            ASSERT_NE(row, nullptr);
            setInt(addChild<NodeInt>(*row, "V"), value);
        }
    }
    // The cells "V" of the table in row order; -1 for a row without one.
    std::vector<int> cells(NodeTable* table) {
        std::vector<int> result;
        // Rows are addressed by position from 1 through count() with paths such as "2.V". A row
        // without that cell gives -1, which the row-limit case uses to spot an appended row that
        // stayed empty.
        for (std::uint16_t p = 1; p <= table->count(); ++p) {
            Node* cell = table->getNode(NDX(std::to_string(p) + ".V"));
            result.push_back(cell ? intOf(cell) : -1);
        }
        return result;
    }

    // The context is declared before root and other because members are built in declaration order
    // and both lists are constructed with it.
    DMSchemaContext context;
    NodeList root{context};
    // The list other owns nodes that root or a table only links to, so the converter's handling of
    // nodes owned elsewhere can be checked.
    NodeList other{context};
};

TEST_F(StructNodeConverterTest, SubtreeBecomesStructOfTheChildrenThatCarryData) {
    setInt(addChild<NodeInt>(root, "a"), 1);
    addChild<NodeInt>(root, "zero");
    NodeInt* zeroWithSpec = addChild<NodeInt>(root, "zeroSpec");
    zeroWithSpec->setDefaultValueSpec("0");
    NodeInt* fixed = addChild<NodeInt>(root, "fixed");
    setInt(fixed, 7);
    fixed->options(Node::OPT_READONLY, true);
    addChild<NodeString>(root, "s")->set(DataType("x"), NDX(), 0);
    addChild<NodeList>(root, "empty");
    setInt(addChild<NodeInt>(*addChild<NodeList>(root, "sub"), "b"), 2);
    // Owned by another node: only a link here.
    NodeInt* link = addChild<NodeInt>(other, "link");
    setInt(link, 9);
    root.connect(link);
    // Without a name it cannot become a member.
    NodeInt* unnamed = new NodeInt(context);
    root.connect(unnamed);
    setInt(unnamed, 3);

    // Only a, s, sub and zeroSpec become members. The unset int, the read-only node, the empty
    // list, the linked node and the unnamed node are left out. zeroSpec stays although its value
    // is 0 because it has a default spec. The output lists members by name, not in the order the
    // children were added.
    const DataType value = DMNodeToStructConverter::getNodeAsContainer(&root);
    EXPECT_EQ(value.asScriptString(), "{ a = 1, s = \"x\", sub = { b = 2 }, zeroSpec = 0 }");

    // out starts as the int 5 and is replaced by an empty STRUCT, not left unchanged, when the
    // node is null.
    DataType out(5);
    DMNodeToStructConverter::createStructureFromContainerNode(out, nullptr);
    EXPECT_EQ(out.asScriptString(), "{ }");
    EXPECT_EQ(DMNodeToStructConverter::getNodeAsContainer(nullptr).getType(), DataType::INVALID);
    // Given directly, a leaf yields its plain value rather than a STRUCT, even one that root holds
    // only as a link.
    EXPECT_EQ(DMNodeToStructConverter::getNodeAsContainer(link).getInt(), 9);
}

TEST_F(StructNodeConverterTest, TableBecomesArrayWithOneElementPerRow) {
    NodeTable* table = addChild<NodeTable>(root, "T");
    appendRows(table, {4});
    // Leaf rows show which rows leave their element INVALID.
    addChild<NodeInt>(*table, "defaultRow");
    NodeInt* fixedRow = addChild<NodeInt>(*table, "fixedRow");
    setInt(fixedRow, 6);
    fixedRow->options(Node::OPT_READONLY, true);
    NodeInt* linkRow = addChild<NodeInt>(other, "linkRow");
    setInt(linkRow, 8);
    table->connect(linkRow);
    setInt(addChild<NodeInt>(*table, "lastRow"), 6);
    addChild<NodeTable>(root, "emptyTable");

    // The table "T" has five rows: one list row, then a default leaf, a read-only leaf, a linked
    // leaf and a set leaf.
    const DataType value = DMNodeToStructConverter::getNodeAsContainer(&root);
    ASSERT_EQ(value.getType(), DataType::CONTAINER);
    const DMContainerType members = value.getContainer();
    const DMContainerType rows = members.getConstRefByString("T").getContainer();
    ASSERT_EQ(rows.type(), DMContainerType::ARRAY);
    // Elements are indexed from 1. Row 1 becomes a STRUCT, rows 2 to 4 stay INVALID and row 5
    // gives the plain int 6.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.getConstRef(1).asScriptString(), "{ V = 4 }");
    for (unsigned i = 2; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.getConstRef(i).getType(), DataType::INVALID);
    }
    EXPECT_EQ(rows.getConstRef(5).getInt(), 6);
    // An empty ARRAY is no empty STRUCT and stays a member.
    EXPECT_EQ(members.getConstRefByString("emptyTable").asScriptString(), "makeArray()");
}

TEST_F(StructNodeConverterTest, OwnersFormingARingEndAtTheDepthBound) {
    root.setIndex(nameId("outer"));
    NodeList* inner = addChild<NodeList>(root, "inner");
    setInt(addChild<NodeInt>(*inner, "x"), 1);
    // Connecting root under inner makes root a child of its own child, so the walk down could go
    // on without end.
    ASSERT_TRUE(inner->connect(&root));
    // The destructor breaks the ring when the test ends, also after a failed ASSERT, before root
    // and inner are destroyed.
    struct Unring {
        NodeList* inner;
        NodeList* root;
        ~Unring() { inner->disconnect(root); }
    } unring{inner, &root};

    const DataType value = DMNodeToStructConverter::getNodeAsContainer(&root);
    unsigned depth = 0;
    // The walk follows the members in turn: "inner" at odd depths and "outer" at even ones. It
    // stops at the first level that is no STRUCT or lacks the expected name.
    for (DataType level = value; level.getType() == DataType::CONTAINER;) {
        ++depth;
        const auto* members = dynamic_cast<const DMContainerStruct*>(level.getContainer().rep());
        const char* const down = depth % 2 ? "inner" : "outer";
        if (!members || !members->exists(down)) break;
        const DataType next = members->getConstRefByString(down);
        level = next;
    }
    // A depth above 2 shows the link back to root was followed at least once. The upper check
    // shows the recursion is cut off at kMaxDepth.
    EXPECT_GT(depth, 2u);
    EXPECT_LE(depth, DMNodeToStructConverter::kMaxDepth);
}

TEST_F(StructNodeConverterTest, SetNodeFromContainerByValueAndNodeKind) {
    NodeInt* leaf = addChild<NodeInt>(root, "leaf");
    NodeInt* fixed = addChild<NodeInt>(root, "fixed");
    fixed->options(Node::OPT_READONLY, true);
    NodeContainer* held = addChild<NodeContainer>(root, "held");
    NodeList* group = addChild<NodeList>(root, "group");
    const DataType list = makeList({DataType(1), DataType(2)});

    struct Case {
        const char* what;
        DataType value;
        Node* node;
        bool result;
        Node* changed;  // the node that then holds the value, or null
    } cases[] = {
        {"null node", DataType(5), nullptr, false, nullptr},
        {"leaf", DataType(5), leaf, true, leaf},
        {"leaf of another kind", DataType("x"), leaf, false, nullptr},
        {"read-only leaf", DataType(6), fixed, true, nullptr},
        {"container into a plain leaf", makeStruct({}), leaf, false, nullptr},
        {"plain value into a container node", DataType(7), group, true, nullptr},
        {"empty handle", DataType(DMContainerType()), group, true, nullptr},
        {"list into a container node that is no table", list, group, false, nullptr},
        {"list into a container leaf", list, held, true, held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A true result does not mean a change. The read-only leaf, the plain value for a
        // container node and the empty handle all return true and leave the nodes as they were.
        EXPECT_EQ(DMStructToNodeConverter::setNodeFromContainer(c.value, c.node), c.result);
        if (c.changed) {
            EXPECT_EQ(c.changed->get(), c.value);
        }
    }
    // leaf keeps the 5 from its own case, since the string and STRUCT cases that follow fail.
    // fixed keeps its initial 0, and group gained no children.
    EXPECT_EQ(intOf(leaf), 5);
    EXPECT_EQ(intOf(fixed), 0);
    EXPECT_EQ(group->count(), 0);
}

TEST_F(StructNodeConverterTest, StructGoesToTheChildrenOfTheSameName) {
    NodeInt* a = addChild<NodeInt>(root, "a");
    NodeString* s = addChild<NodeString>(root, "s");
    s->set(DataType("keep"), NDX(), 0);
    NodeInt* b = addChild<NodeInt>(*addChild<NodeList>(root, "sub"), "b");
    NodeTable* table = addChild<NodeTable>(root, "T");
    appendRows(table, {0});

    // "s" gets an int and is skipped, while "unknown" matches no child and is ignored without
    // making the result false. "T" is a one-element list that goes to the table's single row.
    const DataType value = makeStruct({{"a", DataType(10)},
                                       {"s", DataType(3)},
                                       {"unknown", DataType(5)},
                                       {"sub", makeStruct({{"b", DataType(20)}})},
                                       {"T", makeList({makeStruct({{"V", DataType(30)}})})}});
    EXPECT_TRUE(DMStructToNodeConverter::setNodeFromContainer(value, &root));
    EXPECT_EQ(intOf(a), 10);
    EXPECT_EQ(s->get().getString(), "keep") << "a member of another kind is skipped";
    EXPECT_EQ(intOf(b), 20);
    EXPECT_EQ(cells(table), (std::vector<int>{30}));

    // What one subtree gives, another of the same shape takes in full.
    NodeList copy{context};
    addChild<NodeInt>(copy, "a");
    addChild<NodeString>(copy, "s");
    addChild<NodeInt>(*addChild<NodeList>(copy, "sub"), "b");
    const DataType taken = DMNodeToStructConverter::getNodeAsContainer(&root);
    EXPECT_TRUE(DMStructToNodeConverter::setNodeFromContainer(taken, &copy));
    const DataType given = DMNodeToStructConverter::getNodeAsContainer(&copy);
    EXPECT_EQ(given.asScriptString(), "{ a = 10, s = \"keep\", sub = { b = 20 } }");

    // A list rep and a null rep are both refused as a STRUCT source.
    EXPECT_FALSE(DMStructToNodeConverter::setContainerNodeFromStruct(makeList({}).getContainer().rep(), &root));
    EXPECT_FALSE(DMStructToNodeConverter::setContainerNodeFromStruct(nullptr, &root));
}

TEST_F(StructNodeConverterTest, ElementsGoToTheRowsInOrder) {
    NodeTable* table = addChild<NodeTable>(root, "T");
    appendRows(table, {1, 2, 3});
    const auto row = [](int v) { return makeStruct({{"V", DataType(v)}}); };

    // Two elements reach three rows, so row 3 keeps its 3.
    EXPECT_TRUE(DMStructToNodeConverter::setNodeFromContainer(makeList({row(10), row(20)}), table));
    EXPECT_EQ(cells(table), (std::vector<int>{10, 20, 3})) << "rows beyond the elements keep their values";

    // Rows are appended as far as the table allows; new rows made without a
    // template are empty and take nothing.
    table->setRowLimits(0, 4);
    const DataType five = makeList({row(11), row(12), row(13), row(14), row(15)});
    EXPECT_TRUE(DMStructToNodeConverter::setNodeFromContainer(five, table));
    EXPECT_EQ(cells(table), (std::vector<int>{11, 12, 13, -1}));

    // root is no table, and a null rep is refused even for a real table.
    EXPECT_FALSE(DMStructToNodeConverter::setTableNodeFromContainer(five.getContainer().rep(), &root));
    EXPECT_FALSE(DMStructToNodeConverter::setTableNodeFromContainer(nullptr, table));
}

}  // namespace
