// The table built-ins over a table whose records carry cells of any kind.

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/values/DMContainerRep.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/NodeData.h"
#include "datamodel/model/NodeTable.h"

#include "ContainerTestValues.h"

#include "testkit/model/NodeTreeBuilding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using containertest::array;
using containertest::intList;
using containertest::list;
using containertest::sameValue;
using testkit::addChild;

DataType money(double amount) { return DataType(DMCurrency(amount)); }

// A cell of the value's kind named `name` in the record; an INVALID value
// gives no cell, so the record's text for it yields INVALID.
void addCell(Node& record, const std::string& name, const DataType& value) {
    Node* cell = nullptr;
    switch (value.getType()) {
    case DataType::INT: cell = addChild<NodeInt>(record, name); break;
    case DataType::DOUBLE: cell = addChild<NodeDouble>(record, name); break;
    case DataType::STRING: cell = addChild<NodeString>(record, name); break;
    case DataType::BOOL: cell = addChild<NodeBool>(record, name); break;
    case DataType::CURRENCY: cell = addChild<NodeCurrency>(record, name); break;
    default: return;
    }
    ASSERT_TRUE(cell->set(value, NDX(), 0));
}

// root > A (INT 4), T (table), E (empty table); records are added per test.
class TableFunctions : public ::testing::Test {
protected:
    TableFunctions() {
        for (const char* name : {"V", "K", "G", "X", "W", "Nope"}) testkit::nameId(name);
        addChild<NodeInt>(root, "A")->set(DataType(4), NDX(), 0);
    }
    void TearDown() override { DMInterpreter::cleanUp(); }

    // One record per row of values; the columns are named by `names`.
    void addRecords(const std::vector<std::string>& names, const std::vector<std::vector<DataType>>& rows) {
        for (const auto& row : rows) {
            Node* record = table->append();
            ASSERT_NE(record, nullptr);
            for (std::size_t c = 0; c < names.size() && c < row.size(); ++c) addCell(*record, names[c], row[c]);
        }
    }

    DataType eval(const std::string& text, Node* base) {
        return DMInterpreter(&context, &vars).interpret(text.c_str(), base);
    }
    DataType eval(const std::string& text) { return eval(text, &root); }

    struct Case {
        const char* text;
        DataType expected;  // INVALID: the text has no value
    };
    void expectAll(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const DataType value = eval(c.text);
            EXPECT_TRUE(sameValue(value, c.expected)) << value << " instead of " << c.expected;
        }
    }

    DMSchemaContext context;
    NodeList root{context};
    NodeTable* table = addChild<NodeTable>(root, "T");
    NodeTable* empty = addChild<NodeTable>(root, "E");
    DMIVariable vars;
};

TEST_F(TableFunctions, ValuesPositionsAndLists) {
    // V 3, 7, 7; K 2, 1, 2; G B, A, B; X 10, 20, 30; W amounts.
    addRecords({"V", "K", "G", "X", "W"}, {{DataType(3), DataType(2), DataType("B"), DataType(10), money(1.5)},
                                           {DataType(7), DataType(1), DataType("A"), DataType(20), money(2)},
                                           {DataType(7), DataType(2), DataType("B"), DataType(30), money(4)}});
    expectAll({
        {"tblMaxIndex([T], [V])", DataType(2)},
        {"tblMinIndex([T], [V])", DataType(1)},
        {"tblMaxValue([T], [V])", DataType(7)},
        {"tblMinValue([T], [X], [K] == 2)", DataType(10)},
        {"tblMaxIndex([T], [X], [K] == 2)", DataType(3)},
        {"tblMaxIndex([T], [X], [K] == 9)", DataType(0)},
        {"tblMaxValue([T], [X], [K] == 9)", DataType()},
        // sums: a CURRENCY 0 start unless one is given
        {"tblSum([T], [W])", money(7.5)},
        {"tblSum([T], [X], 5)", DataType(65)},
        {"tblSum([T], [X], (1 + 1))", DataType(62)},
        {"tblCondSum([T], [W], [V] > 5)", money(6)},
        {"tblCondSum([T], [X], [G] == \"B\", 100)", DataType(140)},
        // first and last match; positions count the filtered records too
        {"tblFirstIndex([T], [V] == 7)", DataType(2)},
        {"tblLastIndex([T], [V] == 7)", DataType(3)},
        {"tblFirstIndex([T], [V] == 9)", DataType(0)},
        {"tblFirstIndex([T], [V] == 7, [K] == 2)", DataType(3)},
        {"tblLastIndex([T], [V] == 7, [X] < 25)", DataType(2)},
        {"tblFirstIndex([T], [V] == 7, 1)", DataType(0)},  // a filter must be a BOOL
        // lists
        {"tblGetValList([T], [X])", intList({10, 20, 30})},
        {"tblGetValList([T], [X], [K] == 2)", intList({10, 30})},
        {"tblGetCondList([T], [V] == 7)", intList({2, 3})},
        {"tblGetSortedList([T], [K])", intList({2, 1, 3})},
        {"tblGetSortedList([T], [K], [V] > 3)", intList({2, 3})},
        {"tblGetSortedList([T], -[X])", intList({3, 2, 1})},
        // groups
        {"tblGetGroupList([T], [G])", intList({1, 2, 1})},
        {"tblGetGroupCount([T], [G])", DataType(2)},
        {"tblGetGroupCount([T], [G], [K] == 2)", DataType(1)},
        {"tblGetSortedGroupList([T], [G])", intList({2, 1, 2})},
        {"tblGetSortedGroupList([T], [V], -groupVal)", intList({2, 1, 1})},
        {"tblGetSortedGroupList([T], [G], [A])", intList({1, 2, 1})},  // equal keys: first appearance
        {"tblGetGroupSum([T], tblGetGroupList([T], [G]), [X])", array({DataType(40), DataType(20)})},
        {"tblGetGroupValues([T], tblGetGroupList([T], [G]), [X])", array({DataType(10), DataType(20)})},
        {"tblGetGroupSum([T], makeList(1, 2, 1), [W])", array({money(5.5), money(2)})},
        // node helpers
        {"count([T])", DataType(3)},
        {"count([Nope])", DataType(0)},
        {"numInTbl([T.3.V])", DataType(3)},
        {"numInTbl([A])", DataType(0)},
        {"numInTbl([Nope])", DataType()},
    });
}

TEST_F(TableFunctions, FailuresGiveInvalidAndLeaveTheRestOfTheText) {
    addRecords({"V", "G"}, {{DataType(1), DataType("B")}, {DataType(2), DataType("A")}});
    expectAll({
        // not a table, no node: INVALID, the text goes on
        {"makeList(tblSum([A], [V]), 5)", list({DataType(), DataType(5)})},
        {"size(makeList(tblSum([A], [V]), tblMaxValue([Nope], [V]), 5))", DataType(3)},
        {"listGetItem(makeList(tblGetValList([A], [V]), 5), 2)", DataType(5)},
        // a condition or filter that is no BOOL ends the call only
        {"listGetItem(makeList(tblGetCondList([T], [V]), 5), 2)", DataType(5)},
        {"tblGetCondList([T], [V])", DataType()},
        {"tblGetGroupCount([T], [G], 1)", DataType()},
        {"listGetItem(makeList(tblGetGroupCount([T], [G], 1), 5), 2)", DataType(5)},
        // a group number list that is no container, or of another length
        {"listGetItem(makeList(tblGetGroupSum([T], 5, [V]), 6), 2)", DataType(6)},
        {"tblGetGroupSum([T], makeList(1), [V])", DataType()},
        {"tblGetGroupValues([A], makeList(1, 1), [V])", DataType()},
        // a first argument that is no node reference makes the call malformed
        {"makeList(tblSum(1, [V]), 5)", DataType()},
        {"makeList(count(1), 5)", DataType()},
        // an error inside a record text touches that record only
        {"tblGetValList([T], [V]?)", list({DataType(), DataType()})},
        {"tblSum([T], [V]?, 0)", DataType()},
        {"tblGetSortedList([T], [V]?)", intList({1, 2})},
    });
    // Without a base node there is no table; the call still ends cleanly.
    SCOPED_TRACE("no base node");
    EXPECT_TRUE(sameValue(eval("makeList(tblSum([T], [V], 1), 5)", nullptr), list({DataType(), DataType(5)})));
    EXPECT_EQ(eval("size(makeList(tblSum([T], [V], 1), 5))", nullptr), DataType(2));
    EXPECT_EQ(eval("size(makeList(findNodes([T], [V] == 1), 5))", nullptr), DataType(2));
    EXPECT_EQ(eval("count([T])", nullptr), DataType(0));
    EXPECT_EQ(eval("createTableEntry([T])", nullptr), DataType(false));
    EXPECT_EQ(eval("numInTbl()", nullptr).getType(), DataType::INVALID);
}

TEST_F(TableFunctions, EmptyTable) {
    expectAll({
        {"tblSum([E], [V])", money(0)},
        {"tblMaxValue([E], [V])", DataType()},
        {"tblMaxIndex([E], [V])", DataType(0)},
        {"tblFirstIndex([E], [V] == 1)", DataType(0)},
        {"tblGetValList([E], [V])", intList({})},
        {"tblGetSortedList([E], [V])", intList({})},
        {"tblGetGroupCount([E], [V], ~T)", DataType(0)},
        {"tblGetSortedGroupList([E], [V], groupVal)", intList({})},
        {"tblGetGroupValues([E], makeList(), [V])", array({})},
        {"tblGetGroupSum([E], makeList(), [V])", array({})},
    });
}

TEST_F(TableFunctions, InvalidValuesAndOddGroupNumbers) {
    // Records without a V cell: their value is INVALID.
    addRecords({"V", "X"}, {{DataType(), DataType(10)}, {DataType(), DataType(20)}, {DataType(5), DataType(30)}});
    expectAll({
        {"tblMaxIndex([T], [V])", DataType(3)},
        {"tblMaxIndex([T], [V], [X] < 25)", DataType(2)},  // only INVALID seen: the last passing record
        {"tblMinValue([T], [V])", DataType(5)},
        {"tblGetValList([T], [V], [X] > 15)", list({DataType(), DataType(5)})},
        // group numbers outside 1 to 65535 belong to no group
        {"tblGetGroupSum([T], makeList(0, 2, 70000), [X])", array({DataType(), DataType(20)})},
        {"tblGetGroupValues([T], makeList(-1, 3, 3), [X])", array({DataType(), DataType(), DataType(20)})},
        {"tblGetGroupSum([T], makeList(0, 0, 0), [X])", array({})},
        {"tblGetGroupSum([T], makeList(1, \"x\", 1), [X])", DataType()},
    });
}

TEST_F(TableFunctions, SortingAMixOfKindsIsStableAndDeterministic) {
    // Keys of kinds that do not compare with each other, and INVALIDs (no
    // cell): numbers by value, then strings, then BOOLs, INVALID last, equal
    // keys by position.
    const std::vector<DataType> keys = {DataType("b"), DataType(2),  DataType(),         DataType(1.5), DataType(),
                                        DataType(true), DataType(1), DataType("a"),      DataType(2.0), DataType("b")};
    std::vector<std::vector<DataType>> rows;
    for (const DataType& key : keys) rows.push_back({key});
    addRecords({"K"}, rows);
    const DataType expected = intList({7, 4, 2, 9, 8, 1, 10, 6, 3, 5});
    for (const char* text : {"tblGetSortedList([T], [K])", "tblGetSortedList([T], [K], ~T)"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(sameValue(eval(text), expected)) << eval(text);
    }
    // Groups go by an exchange of neighbours whose first key is greater: 2
    // and 2.0 are one group, INVALID equals nothing (each INVALID record is
    // a group of its own), and no two neighbours here compare, so every
    // group keeps its place of first appearance.
    EXPECT_TRUE(sameValue(eval("tblGetSortedGroupList([T], [K])"), intList({1, 2, 3, 4, 5, 6, 7, 8, 2, 1})))
        << eval("tblGetSortedGroupList([T], [K])");
}

TEST_F(TableFunctions, GroupsSwapOnlyNeighboursWhoseKeysCompare) {
    // Groups 3, 1, "b", "a", 2: the numbers and the texts are each put in
    // order where they meet, but a number never passes a text.
    addRecords({"K"}, {{DataType(3)}, {DataType(1)}, {DataType("b")}, {DataType("a")}, {DataType(2)}, {DataType(1)}});
    EXPECT_TRUE(sameValue(eval("tblGetSortedGroupList([T], [K])"), intList({2, 1, 4, 3, 5, 1})))
        << eval("tblGetSortedGroupList([T], [K])");
}

TEST_F(TableFunctions, NumbersWithinTheComparisonToleranceSortAsEqualKeys) {
    // 0.1 + 0.2 is not exactly 0.3, but the language takes them as equal.
    addRecords({"K", "W"}, {{DataType(0.1 + 0.2), money(0.1 + 0.2)},
                            {DataType(0.3), money(0.3)},
                            {DataType(0.2), money(0.2)},
                            {DataType(0.1 + 0.2), money(0.1 + 0.2)}});
    expectAll({
        {"tblGetSortedList([T], [K])", intList({3, 1, 2, 4})},
        {"tblGetSortedList([T], [W])", intList({3, 1, 2, 4})},
        {"tblGetSortedGroupList([T], [K])", intList({2, 2, 1, 2})},
    });
}

TEST_F(TableFunctions, LargeTableSortsAndGroupsEveryRecord) {
    std::vector<std::vector<DataType>> rows;
    for (int r = 1; r <= 1000; ++r) rows.push_back({DataType((r * 37) % 101), DataType(r % 7)});
    addRecords({"V", "G"}, rows);
    const DataType sorted = eval("tblGetSortedList([T], [V])");
    ASSERT_EQ(sorted.size(), 1000);
    const DMContainerType positions = sorted.getContainer();
    for (unsigned n = 2; n <= positions.size(); ++n) {
        const int before = positions.getConstRef(n - 1).getInt(), after = positions.getConstRef(n).getInt();
        const int keyBefore = (before * 37) % 101, keyAfter = (after * 37) % 101;
        ASSERT_TRUE(keyBefore < keyAfter || (keyBefore == keyAfter && before < after)) << n;
    }
    EXPECT_EQ(eval("tblGetGroupCount([T], [G])"), DataType(7));
    EXPECT_EQ(eval("size(tblGetGroupSum([T], tblGetGroupList([T], [G]), [V]))"), DataType(7));
}

TEST_F(TableFunctions, CreateTableEntryInsertsAtTheFront) {
    addRecords({"V"}, {{DataType(1)}, {DataType(2)}});
    expectAll({
        {"createTableEntry([T])", DataType(true)},
        {"count([T])", DataType(3)},
        {"[T.2.V]", DataType(1)},
        {"[T.3.V]", DataType(2)},
        {"tblGetValList([T], [V])", list({DataType(), DataType(1), DataType(2)})},
        {"createTableEntry([A])", DataType(false)},
        {"createTableEntry([Nope])", DataType(false)},
    });
    table->setRowLimits(0, 4);
    EXPECT_EQ(eval("createTableEntry([T])"), DataType(true));
    EXPECT_EQ(eval("createTableEntry([T])"), DataType(false)) << "at the maximum";
}

TEST_F(TableFunctions, FindNodesWalksFromTheBaseNode) {
    addRecords({"V"}, {{DataType(7)}, {DataType(1)}, {DataType(7)}});
    auto nodesOf = [](const DataType& value) {
        std::vector<Node*> nodes;
        if (value.getType() != DataType::CONTAINER) return nodes;
        const DMContainerType list = value.getContainer();
        for (unsigned n = 1; n <= list.size(); ++n) nodes.push_back(list.getConstRef(n).getNode());
        return nodes;
    };
    // The reference only names the dependency: the walk starts at the base
    // node, which comes first, then its sub-nodes in pre-order.
    const std::vector<Node*> all = nodesOf(eval("findNodes([A])", table));
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0], table);
    EXPECT_EQ(all[1], table->getNodeNum(1));
    EXPECT_EQ(all[2], table->getNode(NDX("1.V")));
    EXPECT_EQ(all[3], table->getNodeNum(2));

    const std::vector<Node*> sevens = nodesOf(eval("findNodes([T], [V] == 7)"));
    EXPECT_EQ(sevens, (std::vector<Node*>{table->getNodeNum(1), table->getNodeNum(3)}));
    EXPECT_EQ(eval("size(findNodes([T], [V] == 9))"), DataType(0));
}

TEST_F(TableFunctions, RecordTextsNestedWithoutEndHaveNoValue) {
    addRecords({"V"}, {{DataType(1)}});
    // Each level evaluates the next inside a record, which reaches the table
    // as its owner's owner's T.
    auto nested = [](int levels) {
        std::string text = "tblGetValList([T], ";
        for (int i = 0; i < levels; ++i) text += "tblMaxValue([^.^.T], ";
        return text + "[V]" + std::string(levels + 1, ')');
    };
    EXPECT_TRUE(sameValue(eval(nested(5)), intList({1})));
    EXPECT_TRUE(sameValue(eval(nested(5000)), list({DataType()})));
}

}  // namespace
