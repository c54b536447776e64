// Evaluation of expressions and assignment statements over a small tree.

#include "testkit/model/InterpreterTestTree.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/values/DMContainerRep.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The container takes ownership of the new list rep; elements are appended in order, so they read
// back from index 1.
DataType list(std::initializer_list<DataType> elements) {
    DMContainerType container(new DMContainerList());
    for (const DataType& e : elements) container += e;
    return DataType(container);
}

// Builds a one-member struct container holding the member name and its value.
DataType record(const char* name, const DataType& value) {
    auto* members = new DMContainerStruct();
    DMContainerType container(members);
    members->addValue(name, value);
    return DataType(container);
}

// The variables are set up anew for each test. eval and assign build a fresh interpreter per call
// over the tree's context and root, so no state carries from one text to the next.
class Evaluation : public ::testing::Test {
protected:
    void SetUp() override {
        vars.defineValue("x", list({DataType(1), DataType(2)}));
        vars.defineValue("i", DataType(1));
        vars.defineValue("d", DataType(0.5));
        vars.defineValue("s", DataType("old"));
        vars.defineValue("st", record("y", DataType(3)));
    }
    void TearDown() override { DMInterpreter::cleanUp(); }

    DataType eval(const char* text) { return DMInterpreter(&tree.context, &vars).interpret(text, tree.root.get()); }
    bool assign(const char* text) { return DMInterpreter(&tree.context, &vars).assign(text, tree.root.get()); }

    interptest::Tree tree;
    DMIVariable vars;
};

TEST_F(Evaluation, ExpressionValues) {
    struct Case {
        const char* text;
        DataType expected;  // INVALID: the text has no value
    };
    // The cases rest on a few rules. Comparisons do not chain, so "1 < 2 < 0" is just 1 < 2.
    // Trailing text after a complete expression is ignored. There is no unary plus. An integer and
    // a currency do not compare. x#(n, default) gives the default only when element n is missing.
    const Case cases[] = {
        // logical operators share one level and go left to right
        {"~T | ~F & ~F", DataType(false)},
        {"~F & ~T | ~T", DataType(true)},
        {"~T ^ ~T", DataType(false)},
        {"1 | ~T", DataType()},
        {"~T & 1", DataType()},
        // comparisons
        {"1 == 1.0", DataType(true)},
        {"1 == 1.00c", DataType()},
        {"\"a\" < \"b\"", DataType(true)},
        {"2 >= 2", DataType(true)},
        {"2 <= 1", DataType(false)},
        {"1 != 2", DataType(true)},
        {"1 < 2 < 0", DataType(true)},  // the second "<" ends the expression
        // arithmetic and unary operators
        {"1 + 2 * 3", DataType(7)},
        {"(1 + 2) * 3", DataType(9)},
        {"7 - 2 - 1", DataType(4)},
        {"-3 + 1", DataType(-2)},
        {"-1.5c", DataType(DMCurrency(-1.5))},
        {"-2.5", DataType(-2.5)},
        {"!~F", DataType(true)},
        {"-\"x\"", DataType()},
        {"!1", DataType()},
        {"+1", DataType()},
        {"1 + 2 junk", DataType(3)},
        // structs and containers
        {"{a = 1, b = \"x\"}.b", DataType("x")},
        {"{a = 1}.c", DataType()},
        {"{a = 1}.", DataType()},
        {"x#(2)", DataType(2)},
        {"x#(3)", DataType()},
        {"x#(3, 0)", DataType(0)},
        {"x#(1, 0)", DataType(1)},
        {"x#(\"1\")", DataType()},
        {"st.y + 1", DataType(4)},
        {"x?", DataType()},
        // variables, nodes and meta data
        {"i + d", DataType(1.5)},
        {"undefinedName", DataType()},
        {"[A] + [B]", DataType(3)},
        {"[S]", DataType("x")},
        {"[T.0.F]#=(2)", DataType(20)},
        {"[T.1.F]#2=(2)", DataType(20)},
        {"[T.0.F]#=(0)", DataType()},
        {"[T.0.F]#=(30001)", DataType()},
        {"[T.1.F]#9=(1)", DataType()},
        {"[T.0.F]#=(\"1\")", DataType()},
        {"[Nowhere]", DataType()},
        // calls
        {"nofunc(1) + 1", DataType()},
        {"year(1)", DataType()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DataType value = eval(c.text);
        // The type is checked first, and an invalid expectation is checked only by type, since
        // invalid values need not compare equal.
        ASSERT_EQ(value.getType(), c.expected.getType()) << value.asString();
        if (c.expected.getType() != DataType::INVALID) {
            EXPECT_TRUE(value == c.expected) << value.asString();
        }
    }
    // Empty braces give an empty container, not the invalid value.
    const DataType empty = eval("{}");
    ASSERT_EQ(empty.getType(), DataType::CONTAINER);
    EXPECT_EQ(empty.size(), 0);
}

// An interpreter without a schema context and without a base node cannot resolve references, and
// the invalid reference makes the whole sum invalid; plain variables still evaluate.
TEST_F(Evaluation, NodeReferencesNeedABaseNode) {
    DMInterpreter interpreter(&vars);
    EXPECT_FALSE(interpreter.interpret("[A]", nullptr).valid());
    EXPECT_EQ(interpreter.interpret("[T.0.F]#=(2) + 1", nullptr).getType(), DataType::INVALID);
    EXPECT_TRUE(interpreter.interpret("i", nullptr) == DataType(1));
}

// "->" reads a meta value of the node; an unset meta name is invalid.
TEST_F(Evaluation, MetaValuesOfNodes) {
    ASSERT_TRUE(tree.A->setMeta("m", DataType("text")));
    EXPECT_TRUE(eval("[A]->m") == DataType("text"));
    EXPECT_FALSE(eval("[A]->none").valid());
}

// The left operand decides whether the right one is read at all: a true "|", a false "&" and a
// non-boolean left side skip it, while "^" always reads it. A default is read only when the
// element is missing, and the arguments of an unknown function are never read.
TEST_F(Evaluation, SkippedOperandsAreNotRead) {
    struct Case {
        const char* text;
        bool readsA;
    };
    const Case cases[] = {
        {"~T | [A] == 1", false},
        {"~F & [A] == 1", false},
        {"~T ^ [A] == 1", true},
        {"~F | [A] == 1", true},
        {"~T & [A] == 1", true},
        {"1 & [A] == 1", false},
        {"x#(1, [A])", false},
        {"x#(5, [A])", true},
        {"year([A])", true},
        {"nofunc([A])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The read flag is cleared before each case, so only this text's reads can set it.
        tree.A->status(Node::STATUS_READ, false);
        eval(c.text);
        EXPECT_EQ((tree.A->status() & Node::STATUS_READ) != 0, c.readsA);
    }
}

TEST_F(Evaluation, MismatchedCallAbandonsTheRestOfTheText) {
    DMInterpreter interpreter(&vars);
    // A call whose arguments are not consumed leaves no ")" to match; the
    // list then ends after its first element.
    EXPECT_EQ(interpreter.containerFromParamList("nofunc(1), 5", nullptr, nullptr, false).size(), 1);
    // With empty arguments nothing is left unconsumed, so the list continues to its second
    // element.
    EXPECT_EQ(interpreter.containerFromParamList("nofunc(), 5", nullptr, nullptr, false).size(), 2);
    // The unclosed parenthesis takes in the rest of the text as one element.
    EXPECT_EQ(interpreter.containerFromParamList("(1, 5", nullptr, nullptr, false).size(), 1);
}

// Each malformed text goes through every entry point: nothing evaluates or assigns, the
// interpreter is never left busy, and scanning never passes the terminating zero.
TEST_F(Evaluation, MalformedTextsFailCleanly) {
    const struct {
        const char* text;
        const char* formatted;  // the display form
        unsigned elements;      // of the parameter list, each INVALID
    } cases[] = {
        {"[", "[]", 1},
        {"@", "[]", 1},
        {"\"open", "", 0},  // the text ends inside the literal
        {"'", "'", 0},
        {"'\\", "'\\", 0},
        {"#", "#", 1},
        {"x#(", "x#( ", 1},
        {"x#(1,", "x#( 1, ", 1},
        {"[A]#=(", "[A]#=( ", 1},
        {"[A]#2=(1", "[A]#2=( 1", 1},
        {"[A]->", "[A]->", 1},
        {"((((", "( ( ( ( ", 1},
        {"1.2.", "1.2.", 0},  // no literal, and nothing after it
        {"f(", "f( ", 1},
        {",,,", ", , , ", 4},  // four empty expressions
        {"nofunc(1,2", "nofunc( 1, 2", 1},
        {"~", "~", 1},
        {"<:", "<:", 1},
        {"x.", "x.", 1},
        {"st.y.z", "st.y.z", 1},
        {"-", "-", 1},
        {"!", "!", 1},
        {"1 + + 2", "1 + + 2", 1},
        {"{[Nowhere]}", "{[]}", 1},  // an unknown name has no text
        {"\\", "\\", 1},
        {")", " )", 0},
        {"}", "}", 1},
    };
    DMInterpreter interpreter(&tree.context, &vars);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(interpreter.interpret(c.text, tree.root.get()).valid());
        EXPECT_FALSE(interpreter.assign(c.text, tree.root.get()));
        EXPECT_FALSE(interpreter.isBusy());
        const std::string withAssignment = std::string("i = ") + c.text;
        // The same text as the right side of an assignment must not change i either, which is
        // checked after the loop.
        EXPECT_FALSE(interpreter.assign(withAssignment.c_str(), tree.root.get()));
        EXPECT_EQ(interpreter.formatExpression(c.text), c.formatted);
        const DataType list = interpreter.containerFromParamList(c.text, tree.root.get(), &vars, false);
        ASSERT_EQ(list.size(), c.elements) << list.asString();
        for (unsigned n = 1; n <= c.elements; ++n) EXPECT_FALSE(list.getContainer().getConstRef(n).valid());
        EXPECT_LE(interpreter.scanToEndOfExpression(c.text), c.text + std::strlen(c.text));
    }
    EXPECT_TRUE(vars.get("i") == DataType(1));
}

// A hundred thousand nested parentheses or unary minuses are refused as invalid rather than
// recursed into, while shallow nesting still evaluates.
TEST_F(Evaluation, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_FALSE(eval(deep.c_str()).valid());
    const std::string negations(100000, '-');
    EXPECT_FALSE(eval((negations + "1").c_str()).valid());
    EXPECT_TRUE(eval("((((1))))") == DataType(1));
}

// The cases run in order on the same variables, so i goes 1 to 4, 6 and 12. An integer variable
// refuses 1.5, a real one takes 1, a text variable refuses a number, and "i * = 2" with a space is
// accepted as a compound assignment.
TEST_F(Evaluation, Assignments) {
    struct Case {
        const char* text;
        bool ok;
        const char* variable;  // null: no variable to check
        DataType expected;
    };
    const Case cases[] = {
        {"i = 1.5", false, "i", DataType(1)},
        {"i = 4", true, "i", DataType(4)},
        {"i += 2", true, "i", DataType(6)},
        {"i * = 2", true, "i", DataType(12)},
        {"i == 2", false, "i", DataType(12)},
        {"d = 1", true, "d", DataType(1.0)},
        {"s = 'a'", true, "s", DataType("a")},
        {"s = 1", false, "s", DataType("a")},
        {"i.y = 1", false, "i", DataType(12)},
        {"st.z = 1", false, nullptr, DataType()},
        {"st.y = 7", true, nullptr, DataType()},
        {"x#(2) = 9", true, nullptr, DataType()},
        {"x#(3) = 9", false, nullptr, DataType()},
        {"x?a = 1", false, nullptr, DataType()},
        {"undefinedName = 1", false, nullptr, DataType()},
        {"1 = 1", false, nullptr, DataType()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(assign(c.text), c.ok);
        if (c.variable) {
            EXPECT_TRUE(vars.get(c.variable) == c.expected) << vars.get(c.variable).asString();
        }
    }
    EXPECT_TRUE(eval("st.y") == DataType(7));
    EXPECT_TRUE(eval("x#(2)") == DataType(9));
    EXPECT_FALSE(vars.isDefined("undefinedName"));
}

TEST_F(Evaluation, AssignmentsToGlobalVariablesAndNodes) {
    DMInterpreter::sm_globalVars.defineValue("g", DataType(1));
    EXPECT_TRUE(assign("g = 2"));
    EXPECT_TRUE(DMInterpreter::sm_globalVars.get("g") == DataType(2));

    // A node takes a number and refuses text; an unknown reference cannot be assigned.
    EXPECT_TRUE(assign("[A] = 5"));
    EXPECT_TRUE(tree.A->get() == DataType(5));
    EXPECT_TRUE(assign("[A] -= 1"));
    EXPECT_TRUE(tree.A->get() == DataType(4));
    EXPECT_FALSE(assign("[A] = \"no number\""));
    EXPECT_FALSE(assign("[Nowhere] = 1"));

    // A meta value takes the new value whatever kind it had.
    ASSERT_TRUE(tree.A->setMeta("m", DataType("text")));
    EXPECT_TRUE(assign("[A]->m = 5"));
    EXPECT_TRUE(tree.A->getMeta("m") == DataType(5));

    // A struct initializer from a node gathers its children; a fill writes
    // a struct back into the children of the same names.
    EXPECT_TRUE(eval("{[T.1]}.F") == DataType(10));
    EXPECT_TRUE(assign("[T.2] <: {F = 7}"));
    EXPECT_TRUE(eval("[T.2.F]") == DataType(7));
    // The source is read before the reset: filling a row from itself keeps it.
    EXPECT_TRUE(assign("[T.1] <: {[T.1]}"));
    EXPECT_TRUE(eval("[T.1.F]") == DataType(10));
    EXPECT_FALSE(assign("[Nowhere] <: {F = 1}"));
}

}  // namespace
