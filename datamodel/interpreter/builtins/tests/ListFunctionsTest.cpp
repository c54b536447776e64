// The list and container built-ins: containers and comma lists.

#include "testkit/model/InterpreterTestTree.h"

#include "ContainerTestValues.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using containertest::array;
using containertest::intList;
using containertest::list;
using containertest::sameValue;

// Cases are compared with sameValue, so an INVALID result or a container must match in kind and in
// every element. A and B are the only nodes read here.
class ListFunctions : public ::testing::Test {
protected:
    void TearDown() override { DMInterpreter::cleanUp(); }

    DataType eval(const std::string& text) {
        return DMInterpreter(&tree.context, &vars).interpret(text.c_str(), tree.root.get());
    }

    struct Case {
        const char* text;
        DataType expected;  // INVALID: the text has no value
    };
    void expectAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const DataType value = eval(c.text);
            EXPECT_TRUE(sameValue(value, c.expected)) << value << " instead of " << c.expected;
        }
    }

    interptest::Tree tree;  // A = 1, B = 2, S = "x"
    DMIVariable vars;
};

TEST_F(ListFunctions, ReadingContainersAndCommaLists) {
    // Texts split at commas. "" has 0 items, "1,,3" has 3 and spaces stay in an item. Positions
    // start at 1. A text position out of range gives "", a container one gives INVALID.
    // listGetItemIndex matches 5 with 5.0 and gives 0 when nothing matches. Min and max read the
    // items as numbers: "x" counts as 0, values clamp to INT so 99999999999 gives 2147483647, and
    // an empty list gives 0. Among equal values the first wins, so INT 2 beats 2.0.
    expectAll({
        {"size(makeList(1, 2))", DataType(2)},
        {"size(5)", DataType(0)},
        {"listItemCount(\"\")", DataType(0)},
        {"listItemCount(\"7\")", DataType(1)},
        {"listItemCount(\"1,,3\")", DataType(3)},
        {"listItemCount(makeArray(1, 2))", DataType(2)},
        {"listItemCount(5)", DataType()},
        {"listGetItem(\"1,,3\", 2)", DataType("")},
        {"listGetItem(\"1,,3\", 3)", DataType("3")},
        {"listGetItem(\"1,,3\", 4)", DataType("")},
        {"listGetItem(\" a ,b\", 1)", DataType(" a ")},
        {"listGetItem(\"a,b\", 0)", DataType("")},
        {"listGetItem(makeList(1, \"z\", 3), 2)", DataType("z")},
        {"listGetItem(makeList(1, 2, 3), 4)", DataType()},
        {"listGetItem(makeList(1, 2, 3), 0)", DataType()},
        {"listGetItem(makeList(1, 2, 3), \"x\")", DataType()},
        {"listGetItem({a = 1, b = 2}, 2)", DataType(2)},
        {"listGetItemIndex(makeList(3, 5, 3), 5)", DataType(2)},
        {"listGetItemIndex(makeList(3, 5, 3), 9)", DataType(0)},
        {"listGetItemIndex(makeList(3, 5.0), 5)", DataType(2)},
        {"listGetItemIndexList(\"3,5,3\", 3)", DataType("1,3")},
        {"listGetItemIndexList(\" 3,5x,3\", 5)", DataType("2")},
        {"listGetItemIndexList(\"3,5\", 9)", DataType("")},
        {"listGetItemIndexList(makeList(3, 5, 3), 3)", intList({1, 3})},
        {"listGetItemIndexList(makeList(3, 5, 3), 9)", intList({})},
        {"listGetMinItem(\"4,x,2\")", DataType(0)},
        {"listGetMinItem(\"4,-1,2\")", DataType(-1)},
        {"listGetMaxItem(\"4, 9,2\")", DataType(9)},
        {"listGetMaxItem(\"\")", DataType(0)},
        {"listGetMaxItem(\"1,99999999999\")", DataType(2147483647)},
        {"listGetMinItem(\"1,-99999999999\")", DataType(-2147483647 - 1)},
        {"listGetMinItem(makeList())", DataType(0)},
        {"listGetMaxItem(makeList(3, 7.5, 5))", DataType(7.5)},
        {"listGetMinItem(makeList(3, 2, 2.0))", DataType(2)},     // the first of equal ones
        {"listGetMaxItem(makeList(1, \"a\", 0))", DataType(1)},  // "a" does not compare with 1
        {"listGetMinItem(5)", DataType()},
    });
}

TEST_F(ListFunctions, AKindThatIsNotAcceptedEndsTheText) {
    // The further arguments are not read: the call is malformed and the
    // rest of the text is abandoned.
    expectAll({
        {"makeList(listGetItem(5, 1), 7)", DataType()},
        {"makeList(listGetItemIndex(\"3,5\", 5), 7)", DataType()},
        {"makeList(listGetSortedIndexList(\"1,2\", item), 7)", DataType()},
        {"makeList(makeArraySize(2.0, 0), 7)", DataType()},
        // an exception inside the call makes the call INVALID only
        {"makeList(listGetItem(makeList(1), 2), 7)", list({DataType(), DataType(7)})},
        {"makeList(listGetItemIndexList(\"1,2\", \"x\"), 7)", list({DataType(), DataType(7)})},
    });
}

TEST_F(ListFunctions, CountsAndPositionsOfLongCommaListsDoNotWrap) {
    // 70000 commas and "5" make 70001 items, more than the 65534 that makeArraySize allows.
    vars.defineValue("commas", DataType(std::string(70000, ',') + "5"));
    expectAll({
        {"listItemCount(commas)", DataType(70001)},
        {"listGetItem(commas, 70001)", DataType("5")},
        {"listGetMaxItem(commas)", DataType(5)},
        {"listGetItemIndexList(commas, 5)", DataType("70001")},
    });
}

TEST_F(ListFunctions, SortedIndexList) {
    // The key is evaluated with item bound to each element, and the filter also sees itemIndex,
    // the 1-based position. The result lists positions in ascending key order, with ties kept in
    // position order. In the 0.1 + 0.2 case, 0.2 at position 3 comes first, and 0.1 + 0.2 is tied
    // with 0.3 by position. So the result is 3, 1, 2, 4. In mix, the numbers 1, 1.5, 2, 2.0 come
    // first, then "a", "b", then true, then the INVALIDs at 3 and 5.
    vars.defineValue("mix", list({DataType("b"), DataType(2), DataType(), DataType(1.5), DataType(), DataType(true),
                                  DataType(1), DataType("a"), DataType(2.0)}));
    // The call binds its own item. The outer 99 is read back unchanged after the calls.
    vars.defineValue("item", DataType(99));  // shadowed inside the call, untouched after it
    expectAll({
        {"listGetSortedIndexList(makeList(30, 10, 20), item)", intList({2, 3, 1})},
        {"listGetSortedIndexList(makeList(30, 10, 20), item, itemIndex != 2)", intList({3, 1})},
        {"listGetSortedIndexList(makeList(30, 10, 20), -item)", intList({1, 3, 2})},
        {"listGetSortedIndexList(makeList(5, 5, 5), item)", intList({1, 2, 3})},
        {"listGetSortedIndexList(makeList(0.1 + 0.2, 0.3, 0.2, 0.1 + 0.2), item)", intList({3, 1, 2, 4})},
        {"listGetSortedIndexList(makeList(), item)", intList({})},
        // the key has no base node; the filter has the call's
        {"listGetSortedIndexList(makeList(1, 2), item * -[A])", intList({1, 2})},
        {"listGetSortedIndexList(makeList(1, 2, 3), item, item != [B])", intList({1, 3})},
        // a mix of kinds: numbers, strings, BOOL, INVALID last, ties by position
        {"listGetSortedIndexList(mix, item)", intList({7, 4, 2, 9, 8, 1, 6, 3, 5})},
        {"listGetSortedIndexList(mix, item, ~T) == listGetSortedIndexList(mix, item)", DataType(true)},
        {"item", DataType(99)},
        {"listGetSortedIndexList(5, item)", DataType()},
    });
}

TEST_F(ListFunctions, BuildingLists) {
    // makeList gives a LIST and makeArray an ARRAY. A missing bracket or a missing comma gives
    // INVALID. makeArraySize takes an INT count from 0 to 65534 and fills it with the second
    // argument.
    expectAll({
        {"makeList()", intList({})},
        {"makeList(1, \"a\", 1 < 2)", list({DataType(1), DataType("a"), DataType(true)})},
        {"makeArray()", array({})},
        {"makeArray(1, [A])", array({DataType(1), DataType(1)})},
        {"makeList(1, 2", DataType()},
        {"makeList(1 2)", DataType()},
        {"makeArraySize(3, 0)", array({DataType(0), DataType(0), DataType(0)})},
        {"makeArraySize(0, 5)", array({})},
        {"size(makeArraySize(65534, ~T))", DataType(65534)},
        {"makeArraySize(65535, 0)", DataType()},
        {"makeArraySize(-1, 0)", DataType()},
        {"makeArraySize(2.0, 0)", DataType()},
    });
}

TEST_F(ListFunctions, SumsAndPositions) {
    // containerSum of a non-container is currency 0. The second argument is added as a start: 1 +
    // 2 + 10 = 13. One INVALID element spoils the whole sum. mkCBSList lists the positions of true
    // arguments. listGetCondIndexList gives "2,4,6", skipping 0, "" and 0.0. firstEQIndex gives
    // the position of the first candidate equal to its first argument: 2.0 does not match "2" but
    // matches 2.
    expectAll({
        {"containerSum(5)", DataType(DMCurrency(0))},
        {"containerSum(makeList(1.5c, 2.5c))", DataType(DMCurrency(4))},
        {"containerSum(makeList(1, 2), 10)", DataType(13)},
        {"containerSum(makeList(1, 2) , (1 + 1))", DataType(5)},
        {"containerSum(makeList(1, [Nope], 2), 0)", DataType()},
        {"mkCBSList(~T, ~F, ~T)", DataType("1,3")},
        {"mkCBSList(~F)", DataType("")},
        {"mkCBSList()", DataType("")},
        {"listGetCondIndexList(0, 1, \"\", \"x\", 0.0, [Nope])", DataType("2,4,6")},
        {"firstEQIndex(2, 1, 2, 3)", DataType(2)},
        {"firstEQIndex(9, 1, 2)", DataType(0)},
        {"firstEQIndex(2)", DataType(0)},
        {"firstEQIndex(2.0, \"2\", 2)", DataType(2)},
    });
    // The candidates after the hit are not evaluated.
    EXPECT_EQ(eval("firstEQIndex(2, 1, 2, [A], [B])"), DataType(2));
    // The read counters start at 0 in each test's tree. Stopping at the second candidate leaves A
    // and B unread.
    EXPECT_EQ(tree.A->m_reads + tree.B->m_reads, 0);
    EXPECT_EQ(eval("firstEQIndex(2, 1, [A], [B])"), DataType(3));
    // A holds 1 and B holds 2, so [B] is the hit at position 3 and is read exactly once.
    EXPECT_EQ(tree.B->m_reads, 1);
}

TEST_F(ListFunctions, TextsNestedWithoutEndHaveNoValue) {
    // Each level's filter sorts the next level's list.
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += "listGetSortedIndexList(makeList(1), item, size(";
        text += "makeList(1)";
        for (int i = 0; i < levels; ++i) text += ") == 1)";
        return text;
    };
    // Within the limit every filter holds, so the single element passes and the result is position
    // 1.
    EXPECT_TRUE(sameValue(eval(nested(5)), intList({1})));
    // Beyond the limit the filter has no value and lets nothing pass.
    EXPECT_TRUE(sameValue(eval(nested(5000)), intList({})));
}

}  // namespace
