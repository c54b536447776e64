// The argument reader of the built-ins, on argument texts as a built-in sees
// them: the scan stands behind the call's "(".

#include "testkit/model/InterpreterTestTree.h"

#include "datamodel/interpreter/builtins/DMBuiltinArgs.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

// Each test gets a fresh tree, variable table and interpreter. Because `at` re-points the
// interpreter on every call, one test can build several readers one after another.
class BuiltinArgs : public ::testing::Test {
protected:
    // An interpreter positioned at the first argument of the text.
    DMInterpreter& at(const char* arguments) {
        // The tree's root is the base node, so node references in an argument resolve against the
        // test tree.
        interpreter.setExpression(arguments, tree.root.get());
        return interpreter;
    }
    // What is left of the text behind the current token.
    std::string rest() const { return interpreter.position(); }

    interptest::Tree tree;
    DMIVariable vars;
    // Declared after `tree` and `vars` so that both exist when the interpreter is built on their
    // addresses.
    DMInterpreter interpreter{&tree.context, &vars};
};

TEST_F(BuiltinArgs, ReadsArgumentsInTurnWithTheirKinds) {
    // The arguments are read in order, each by its own reader: a STRING, an INT evaluated from "1
    // + 2" to 3, a BOOL, and a CHAR.
    DMBuiltinArgs args(at("\"abc\", 1 + 2, 2 == 2, 'x')"));
    EXPECT_TRUE(args.more());
    EXPECT_EQ(args.text(), "abc");
    EXPECT_EQ(args.integer(), 3);
    EXPECT_TRUE(args.ofKind(DataType::BOOL).getBool());
    EXPECT_EQ(args.value().getChar(), 'x');
    EXPECT_FALSE(args.more());
    // Past the last argument, the optional readers return nothing instead of failing the call. The
    // scan stays on the call's ")".
    EXPECT_FALSE(args.optValue());
    EXPECT_FALSE(args.optInteger());
    EXPECT_EQ(interpreter.token(), ')');
}

TEST_F(BuiltinArgs, AnEmptyCallHasNoFirstArgument) {
    DMBuiltinArgs args(at(")"));
    EXPECT_FALSE(args.more());
    EXPECT_FALSE(args.optValue());
}

TEST_F(BuiltinArgs, TheReachDecidesWhereAnArgumentEnds) {
    // With SUM reach, "1 == 1" is read only up to its "==", which is left as the current token.
    // With OPERAND reach, "-1 + 2" yields -1 and stops at "+".
    DMBuiltinArgs sum(at("1 == 1)"));
    EXPECT_EQ(sum.value(DMBuiltinArgs::SUM).getInt(), 1);
    EXPECT_EQ(interpreter.token(), DMInterpreter::TK_EQUAL);
    DMBuiltinArgs operand(at("-1 + 2)"), DMBuiltinArgs::OPERAND);
    EXPECT_EQ(operand.value().getInt(), -1);
    EXPECT_EQ(interpreter.token(), DMInterpreter::TK_PLUS);
}

// `integer` on 2.5 throws `CallWithoutValue`. The scan is left on the comma behind 2.5, with " 3)"
// still unread.
TEST_F(BuiltinArgs, AWrongKindEndsTheCallWhereTheArgumentEnded) {
    DMBuiltinArgs args(at("\"a\", 2.5, 3)"));
    EXPECT_EQ(args.text(), "a");
    EXPECT_THROW(args.integer(), DMInterpreter::CallWithoutValue);
    EXPECT_EQ(interpreter.token(), ',');
    EXPECT_EQ(rest(), " 3)");

    // An INT with a fallback never ends the call.
    DMBuiltinArgs lenient(at("\"a\")"));
    // A STRING where an INT is asked for yields the fallback 7 without throwing. `check(false)`
    // still ends the call.
    EXPECT_EQ(lenient.integerOr(7), 7);
    EXPECT_THROW(lenient.check(false), DMInterpreter::CallWithoutValue);
}

TEST_F(BuiltinArgs, ALaterArgumentWithoutItsCommaAbandonsTheText) {
    // A second argument with no comma in front yields INVALID, and the scan jumps to the end of
    // the text.
    DMBuiltinArgs args(at("1 2)"));
    EXPECT_EQ(args.integer(), 1);
    EXPECT_EQ(args.value().getType(), DataType::INVALID);
    EXPECT_EQ(interpreter.token(), DMInterpreter::TK_END);
}

TEST_F(BuiltinArgs, NodeReferencesAndDeferredTexts) {
    // `deferred` returns a pointer just behind "[A]," and moves past "[B] + 1" unevaluated. A
    // separate interpreter later turns that text into 3, and reading goes on with 5.
    const char* text = "[A], [B] + 1, 5)";
    DMBuiltinArgs args(at(text));
    EXPECT_EQ(args.nodeReference(), "A");
    const char* deferred = args.deferred();
    EXPECT_EQ(deferred, text + std::strlen("[A],"));
    DMInterpreter records(&tree.context, &vars);
    EXPECT_EQ(records.interpret(deferred, tree.root.get()).getInt(), 3) << "evaluated on its own later";
    EXPECT_EQ(args.integer(), 5);
    EXPECT_EQ(args.optDeferred(), nullptr);

    // Anything but a node reference abandons the text.
    DMBuiltinArgs noReference(at("\"A\", 1)"));
    // A STRING in place of a node reference throws, and the scan jumps to the end of the text.
    EXPECT_THROW(noReference.nodeReference(), DMInterpreter::CallWithoutValue);
    EXPECT_EQ(interpreter.token(), DMInterpreter::TK_END);
}

TEST_F(BuiltinArgs, AHelperGoesOnBehindTheArgumentsABuiltInRead) {
    // The reader starts with two arguments counted as already read, so it expects a comma before
    // the next one and returns "%Y" as an optional third.
    DMBuiltinArgs args(at(", \"%Y\")"), DMBuiltinArgs::SUM, 2);
    const std::optional<DataType> format = args.optValue();
    ASSERT_TRUE(format);
    EXPECT_EQ(format->getString(), "%Y");
}

}  // namespace
