/*
 * Tests the row table node placed under a list: creating, deleting and sorting rows, the sum it
 * keeps, held structure notices, path creation and row-index mappers. The fixture adds a table
 * named T to a list root. appendRows gives each new row an INT child V, and values() reads those
 * cells back through paths of the form "p.V". expectNumbered checks that each row is named by its
 * position, and several tests call it after rows have moved.
 */
#include "CompositeNodeFixture.h"

#include "datamodel/model/NodeTable.h"

#include <gtest/gtest.h>

#include <vector>

using namespace comptest;

namespace {

// A table under a list; every row gets an INT cell "V" when asked.
class NodeTableTest : public ::testing::Test {
protected:
    // Paths are read through the name table: the cell name must be known.
    NodeTableTest() { nameId("V"); }

    NodeTable* table() { return m_table; }
    // Appends rows with the given cell values.
    void appendRows(std::initializer_list<int> values) {
        for (int value : values) {
            Node* row = m_table->append();
            ASSERT_NE(row, nullptr);
            // The new row gets an INT child named V that holds the value.
            setInt(addChild<NodeInt>(*row, "V"), value);
        }
    }
    // The cell values in row order; -1 for a row without a cell.
    std::vector<int> values() {
        std::vector<int> result;
        for (std::uint16_t p = 1; p <= m_table->count(); ++p) {
            // A row with no V child gives null, which is recorded as -1.
            Node* cell = m_table->getNode(NDX(std::to_string(p) + ".V"));
            result.push_back(cell ? intOf(cell) : -1);
        }
        return result;
    }
    // Every row carries the name of its position.
    void expectNumbered() {
        for (std::uint16_t p = 1; p <= m_table->count(); ++p)
            EXPECT_EQ(m_table->getNodeFromPos(p)->getIndex(), Node::POSITION_BASE + p);
    }

    DMSchemaContext context;
    NodeList root{context};
    NodeTable* m_table = addChild<NodeTable>(root, "T");
};

TEST_F(NodeTableTest, CreateAcceptsPositionsUpToOnePastTheEndOnly) {
    appendRows({1, 2});
    struct Case {
        std::uint16_t position;
        std::uint16_t expected;
    } cases[] = {{0, 0}, {4, 0}, {30000, 0}, {3, 3}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(table()->create(c.position), c.expected);
    }
    // Trace: create(3) adds an empty row after 1 and 2, then create(1) puts another empty row
    // before them, giving -1, 1, 2, -1.
    EXPECT_EQ(values(), (std::vector<int>{-1, 1, 2, -1}));
    expectNumbered();

    // The maximum of 4 equals the current count, so create(5) is refused and there is no row 5 to
    // set.
    table()->setRowLimits(0, 4);
    EXPECT_EQ(table()->create(5), 0) << "at the maximum";
    EXPECT_FALSE(table()->set(DataType(1), NDX("5.V"), 0));
    // Once the table is read-only, destroy, swap and sort are all refused.
    table()->options(Node::OPT_READONLY, true);
    EXPECT_EQ(table()->destroy(1, true), 0);
    EXPECT_FALSE(table()->swapRecords(1, 2));
    EXPECT_FALSE(table()->sortBySubNode(NDX("V"), true));
}

TEST_F(NodeTableTest, DestroyByPositionRespectsTheMinimumAndRenumbers) {
    appendRows({1, 2, 3, 4});
    Node* third = table()->getNodeNum(3);
    // Returns the removed position; the later rows move up by one.
    EXPECT_EQ(table()->destroy(2, true), 2);
    EXPECT_EQ(values(), (std::vector<int>{1, 3, 4}));
    // The old third row is now named T.2, and its cell also reports table index 2.
    EXPECT_EQ(third->getRQName(&root), NDX("T.2"));
    EXPECT_EQ(third->getNode(NDX("V"))->getTableIndex(), 2);
    expectNumbered();

    table()->setRowLimits(3, 0);
    // A minimum of 3 with three rows refuses a delete by position, but a delete of a given row
    // object still goes through.
    EXPECT_EQ(table()->destroy(1, true), 0);
    EXPECT_EQ(table()->destroy(third, true), 2) << "a given row ignores the minimum";
    EXPECT_EQ(values(), (std::vector<int>{1, 4}));
    NodeList stranger(context);
    // A node that is not a row of this table gives 0.
    EXPECT_EQ(table()->destroy(&stranger, true), 0);
}

TEST_F(NodeTableTest, SortIsStableAscendingAndFullyReversedDescending) {
    appendRows({5, 3, 5, 1});
    std::vector<Node*> rows;
    for (std::uint16_t p = 1; p <= 4; ++p) rows.push_back(table()->getNodeNum(p));

    // The sort is stable: the two 5s keep their order, rows[0] ahead of rows[2].
    ASSERT_TRUE(table()->sortBySubNode(NDX("V"), true));
    EXPECT_EQ(values(), (std::vector<int>{1, 3, 5, 5}));
    EXPECT_EQ(table()->getNodeNum(3), rows[0]);
    EXPECT_EQ(table()->getNodeNum(4), rows[2]);
    expectNumbered();

    // Descending is the exact reverse of ascending, so the later 5 (rows[2]) now comes first.
    ASSERT_TRUE(table()->sortBySubNode(NDX("V"), false));
    EXPECT_EQ(values(), (std::vector<int>{5, 5, 3, 1}));
    EXPECT_EQ(table()->getNodeNum(1), rows[2]);
    EXPECT_EQ(table()->getNodeNum(2), rows[0]);
}

TEST_F(NodeTableTest, MixedAndInvalidKeysSortByAFixedKindRankKeepingTies) {
    const std::vector<DataType> keys = {DataType(std::string("b")), DataType(2.5), DataType(),
                                        DataType(3),                DataType(std::string("a")), DataType(),
                                        DataType(2)};
    std::vector<TableSortElement> elements;
    for (std::size_t i = 0; i < keys.size(); ++i)
        elements.push_back({keys[i], table()->append(), static_cast<std::uint16_t>(i + 1)});
    table()->doSort(elements, true);
    std::vector<std::uint16_t> order;
    for (const TableSortElement& e : elements) order.push_back(e.m_position);
    // Invalid first in their order, then the numbers, then the strings.
    EXPECT_EQ(order, (std::vector<std::uint16_t>{3, 6, 7, 2, 4, 5, 1}));
    for (const TableSortElement& x : elements) {
        // An element compared with itself gives 1, and any two distinct elements compare with
        // opposite signs, so no pair ever ties.
        EXPECT_EQ(TableSortElement::compareQSort(x, x), 1) << "only one element of a pair comes first";
        for (const TableSortElement& y : elements) {
            if (&x == &y) continue;
            EXPECT_EQ(TableSortElement::compareQSort(x, y), -TableSortElement::compareQSort(y, x));
        }
    }
}

TEST_F(NodeTableTest, SetDefaultDeletesDownToTheMinimumAndNotifiesOnce) {
    appendRows({1, 2, 3, 4});
    table()->setRowLimits(1, 0);
    Counter watch(table());
    // Deletes down to the minimum of 1, leaves the remaining row's cell at 0, and sends a single
    // structure notice.
    table()->setDefault();
    EXPECT_EQ(values(), (std::vector<int>{0}));
    EXPECT_EQ(watch.structures, 1);
}

TEST_F(NodeTableTest, HeldNotificationsWaitForTheHolder) {
    Counter watch(table());
    // While notices are held, appends and deletes only mark a change as pending.
    table()->setHoldStructureNotifications(true);
    appendRows({1, 2});
    table()->destroy(1, true);
    EXPECT_EQ(watch.structures, 0);
    EXPECT_TRUE(table()->isStructureChangePending());
    table()->setHoldStructureNotifications(false);
    // After the hold is released, this call sends the one pending notice and clears the pending
    // flag.
    EXPECT_TRUE(table()->callNotifyStructureChanged());
    EXPECT_EQ(watch.structures, 1);
    EXPECT_FALSE(table()->isStructureChangePending());
}

TEST_F(NodeTableTest, CreatePathSpendsAtMostTheBudgetPlusOneRows) {
    // On an empty table, asking for row 1500 stops after 1001 rows have been created and returns
    // null.
    EXPECT_EQ(table()->createPath(NDX("1500"), 0, 0), nullptr);
    EXPECT_EQ(table()->count(), 1001);
    // A row that already exists is returned as it is.
    Node* row = table()->createPath(NDX("1001"), 0, 0);
    EXPECT_EQ(row, table()->getNodeNum(1001));
    Node* created = table()->createPath(NDX("1003"), 1, 0);
    EXPECT_EQ(created, table()->getNodeNum(1003));
}

TEST_F(NodeTableTest, SummaryAddsTheCellsAndTurnsInvalidAtARowWithoutOne) {
    // The table's own value becomes the INT sum of the V cell in each row.
    table()->setSummary(NDX("V"), DataType::INT);
    appendRows({1, 2, 3});
    EXPECT_EQ(intOf(table()), 6);
    setInt(table()->getNode(NDX("2.V")), 20);
    // 1 + 20 + 3 = 24.
    EXPECT_EQ(intOf(table()), 24);
    table()->append();
    // A row with no V cell makes the whole sum invalid.
    EXPECT_EQ(table()->get().getType(), DataType::INVALID);
}

TEST_F(NodeTableTest, RowMappersRecordHowRowsMoved) {
    appendRows({1, 2, 3});
    TableRowIndexMapper mapper;
    // Appending records one mapping, (0, 4): a new row at index 4.
    EXPECT_EQ(table()->appendTableRow(&mapper), 4);
    ASSERT_EQ(mapper.count(), 1u);
    EXPECT_EQ(mapper.getMapping(0), TableRowIndexMapper::Mapping(0, 4));

    const std::uint64_t id = table()->getNodeIDFromTblIndex(2);
    EXPECT_EQ(table()->getNodeTblIndexFromNodeID(id), 2);
    EXPECT_EQ(table()->removeTableRow(id, &mapper), 2);
    std::vector<TableRowIndexMapper::Mapping> pairs;
    for (std::uint32_t i = 0; i < mapper.count(); ++i) pairs.push_back(mapper.getMapping(i));
    // Removing row 2 records rows 3 and 4 moving to 2 and 3, followed by (2, 0) for the row that
    // was removed.
    EXPECT_EQ(pairs, (std::vector<TableRowIndexMapper::Mapping>{{3, 2}, {4, 3}, {2, 0}}));
    EXPECT_EQ(table()->getNodeTblIndexFromNodeID(id), 0);
    // The id no longer maps to any row, so a second removal returns 0.
    EXPECT_EQ(table()->removeTableRow(id, nullptr), 0);
}

}  // namespace
