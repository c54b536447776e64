// The entry points, the shared tables, the iterators and the built-in
// function table.

#include "testkit/model/InterpreterTestTree.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/interpreter/expression/DMInterpreterNodeIterator.h"
#include "datamodel/interpreter/expression/DMInterpreterVarIterator.h"
#include "services/BinaryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Fixture with a fresh tree and an interpreter bound to its schema context without variables;
// TearDown calls cleanUp, which clears the constants and global variables that a test may have
// filled.
class EntryPoints : public ::testing::Test {
protected:
    void TearDown() override { DMInterpreter::cleanUp(); }

    interptest::Tree tree;
    DMInterpreter interpreter{&tree.context, nullptr};
};

// Empty and null texts return the target itself, left invalid; a raised exception returns null
// instead, and the interpreter is not left busy.
TEST_F(EntryPoints, InterpretEmptyAndMissingTexts) {
    DataType value(5);
    EXPECT_EQ(interpreter.interpret(value, "", tree.root.get()), &value);
    EXPECT_FALSE(value.valid());
    value = 5;
    EXPECT_EQ(interpreter.interpret(value, nullptr, tree.root.get()), &value);
    EXPECT_FALSE(value.valid());
    // An exception (the map operator) ends the evaluation: no result.
    value = 5;
    EXPECT_EQ(interpreter.interpret(value, "1?", tree.root.get()), nullptr);
    EXPECT_FALSE(value.valid());
    EXPECT_FALSE(interpreter.isBusy());
}

// Variables passed to a call replace the interpreter's own only for that call, and null falls back
// to them; assign writes into the passed set and leaves the own set untouched.
TEST_F(EntryPoints, VariablesReplacedForTheDuration) {
    DMIVariable own, other;
    own.defineValue("v", DataType(1));
    other.defineValue("v", DataType(2));
    interpreter.setVar(&own);
    EXPECT_TRUE(interpreter.interpret("v", nullptr, &other) == DataType(2));
    EXPECT_TRUE(interpreter.interpret("v", nullptr, nullptr) == DataType(1));
    EXPECT_EQ(interpreter.getVar(), &own);
    EXPECT_TRUE(interpreter.assign("v = 3", nullptr, &other));
    EXPECT_TRUE(other.get("v") == DataType(3));
    EXPECT_TRUE(own.get("v") == DataType(1));
}

// A bracketed reference, a quoted name and a whole number all lead to a node (3 gives S in this
// tree); a real number gives none, and so does a missing base node.
TEST_F(EntryPoints, InterpretAsNode) {
    Node* root = tree.root.get();
    EXPECT_EQ(interpreter.interpretAsNode("[A]", root), tree.A);
    EXPECT_EQ(interpreter.interpretAsNode("\"A\"", root), tree.A);
    EXPECT_EQ(interpreter.interpretAsNode("3", root), tree.S);
    EXPECT_EQ(interpreter.interpretAsNode("1.5", root), nullptr);
    EXPECT_EQ(interpreter.interpretAsNode("[A]", nullptr), nullptr);
    EXPECT_EQ(interpreter.interpretAsNode("3", nullptr), nullptr);
}

// With the last argument false the result is always a list container, indexed from 1, and an
// unknown name stays as an invalid element. With true, a single element is returned unwrapped and
// an empty text gives the invalid value.
TEST_F(EntryPoints, ContainerFromParamList) {
    const DataType three = interpreter.containerFromParamList("1, \"a\", x", nullptr, nullptr, false);
    ASSERT_EQ(three.size(), 3);
    const DMContainerType elements = three.getContainer();
    EXPECT_EQ(elements.type(), DMContainerType::LIST);
    EXPECT_TRUE(elements.getConstRef(1) == DataType(1));
    EXPECT_TRUE(elements.getConstRef(2) == DataType("a"));
    EXPECT_EQ(elements.getConstRef(3).getType(), DataType::INVALID);

    EXPECT_TRUE(interpreter.containerFromParamList("7", nullptr, nullptr, true) == DataType(7));
    EXPECT_EQ(interpreter.containerFromParamList("", nullptr, nullptr, true).getType(), DataType::INVALID);
    const DataType empty = interpreter.containerFromParamList("", nullptr, nullptr, false);
    EXPECT_EQ(empty.getType(), DataType::CONTAINER);
    EXPECT_EQ(empty.size(), 0);
    EXPECT_EQ(interpreter.containerFromParamList("1, 2", nullptr, nullptr, true).size(), 2);
    // An element that raises an exception is invalid and kept.
    const DataType raised = interpreter.containerFromParamList("2, 1?", nullptr, nullptr, false);
    ASSERT_EQ(raised.size(), 2);
    EXPECT_EQ(raised.getContainer().getConstRef(2).getType(), DataType::INVALID);
    // A text that starts with ")" ends the list before any element.
    EXPECT_EQ(interpreter.containerFromParamList(")", nullptr, nullptr, false).size(), 0);
}

// The returned pointer sits just past the last token of the first expression at its level, before
// any following space: "(a, b) )" ends at 6, after the inner ")".
TEST_F(EntryPoints, ScanToEndOfExpression) {
    struct Case {
        const char* text;
        std::size_t end;
    };
    const Case cases[] = {
        {"f(a, b), c", 7}, {"a + b)", 5}, {", a", 0}, {"", 0}, {"a", 1}, {"(a, b) )", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(interpreter.scanToEndOfExpression(c.text), c.text + c.end);
    }
}

// Names are defined first so the reference [A.B] can be printed back as text; the unterminated
// literal in the last case is dropped from the output.
TEST_F(EntryPoints, FormatExpression) {
    NodeNameTable::instance()->define("A");
    NodeNameTable::instance()->define("B");
    struct Case {
        const char* text;
        const char* formatted;
    };
    const Case cases[] = {
        {"f(a,b)", "f( a, b )"},
        {"[A.B]+1", "[A.B]+1"},
        {"\"a\\\"b\",1", "\"a\"b\", 1"},
        {"x + \"open", "x + "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(interpreter.formatExpression(c.text), c.formatted);
    }
}

// Without a source set nothing is copied and the call fails. Each distinct name is copied once, so
// "a" counted twice still gives three entries, and the unknown "c" is defined as invalid.
TEST_F(EntryPoints, VarSnapshot) {
    DMIVariable source, target;
    source.defineValue("a", DataType(1));
    source.defineValue("b", DataType("b"));
    EXPECT_FALSE(interpreter.getVarSnapshot("a", target, nullptr));
    ASSERT_TRUE(interpreter.getVarSnapshot("a + b * a + c", target, &source));
    EXPECT_EQ(target.countLocal(), 3);
    EXPECT_TRUE(target.get("a") == DataType(1));
    EXPECT_TRUE(target.get("b") == DataType("b"));
    EXPECT_TRUE(target.isDefined("c"));
    EXPECT_FALSE(target.get("c").valid());
}

// The stream holds a 16-bit count followed by a name and a DataType for each constant, written
// with the same helpers that readConstants reads back.
TEST_F(EntryPoints, ReadConstants) {
    std::ostringstream out;
    writeU16(out, 2);
    writeString("ONE", out);
    DataType(1).write(out);
    writeString("TEXT", out);
    DataType("t").write(out);
    const std::string bytes = out.str();

    std::istringstream in(bytes);
    ASSERT_TRUE(DMInterpreter::readConstants(in));
    EXPECT_TRUE(interpreter.interpret("ONE + 1", nullptr) == DataType(2));
    EXPECT_TRUE(interpreter.interpret("TEXT", nullptr) == DataType("t"));

    // A variable of the same name hides a constant.
    DMInterpreter::sm_globalVars.defineValue("ONE", DataType(10));
    EXPECT_TRUE(interpreter.interpret("ONE", nullptr) == DataType(10));

    // Cuts from inside the count to one byte short of the end must each make the whole read fail.
    for (std::size_t cut : {std::size_t(1), std::size_t(5), bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        std::istringstream truncated(bytes.substr(0, cut));
        EXPECT_FALSE(DMInterpreter::readConstants(truncated));
    }
    // cleanUp removes the constants and the global variable, so neither name evaluates afterwards.
    DMInterpreter::cleanUp();
    EXPECT_FALSE(interpreter.interpret("TEXT", nullptr).valid());
    EXPECT_FALSE(interpreter.interpret("ONE", nullptr).valid());
}

// Each path is copied out, because the iterator hands back a pointer to its own current path.
std::vector<NDX> referencesOf(const char* text) {
    std::vector<NDX> paths;
    DMInterpreterNodeIterator references(text);
    while (NDX* path = references()) paths.push_back(*path);
    return paths;
}

// The names are defined so the references resolve. Per the cases, tblSum's second argument is not
// listed while min's is, [T.3.F] is listed as T, a reference inside a string literal is not a
// reference, and ~T is not one either.
TEST_F(EntryPoints, NodeIteratorListsReferences) {
    for (const char* name : {"T", "X", "Y", "F"}) NodeNameTable::instance()->define(name);
    struct Case {
        const char* text;
        std::vector<NDX> paths;
    };
    const Case cases[] = {
        {"tblSum([T],[X]) + [Y]", {NDX("T"), NDX("Y")}},
        {"min([T], [X])", {NDX("T"), NDX("X")}},
        {"[T.3.F]", {NDX("T")}},
        {"~T | [X]#=(1) == \"[Y]\"", {NDX("X")}},
        {"1 + 2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(referencesOf(c.text), c.paths);
    }
    // current() repeats the last answer; reset starts again from the first reference.
    DMInterpreterNodeIterator references("[T] + [X]");
    references();
    references();
    EXPECT_EQ(*references.current(), NDX("X"));
    EXPECT_EQ(references(), nullptr);
    references.reset();
    ASSERT_NE(references(), nullptr);
    EXPECT_EQ(*references.current(), NDX("T"));
}

// The function name f and the bracketed N are not listed, the meta name m is, and a repeated name
// appears each time it occurs.
TEST_F(EntryPoints, VarIteratorListsIdentifiers) {
    DMInterpreterVarIterator names("a + b * a + f(c) + [N]->m");
    std::vector<std::string> found;
    while (const std::string* name = names()) found.push_back(*name);
    EXPECT_EQ(found, (std::vector<std::string>{"a", "b", "a", "c", "m"}));
    names.reset();
    ASSERT_NE(names(), nullptr);
    EXPECT_EQ(*names.current(), "a");
}

// The helpers with which built-ins read their arguments, driven by hand
// over an argument list as a built-in sees it after its "(".
TEST_F(EntryPoints, ArgumentHelpers) {
    Node* root = tree.root.get();
    // Each helper consumes one argument and its comma: a reference, a quoted name, a position, a
    // row lookup, then an identifier; the failed identifier read leaves "1 + 2" for aexpr.
    interpreter.setExpression("[A], \"B\", 3, [T.0.F]#=(2), name, 1 + 2, [A] * 100, ~T) + 1", root);
    EXPECT_EQ(interpreter.getFuncArgAsNode(), tree.A);
    EXPECT_EQ(interpreter.getFuncArgAsNode(), tree.B);
    EXPECT_EQ(interpreter.getFuncArgAsNode(), tree.S);
    Node* row = interpreter.getFuncArgAsNode();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->get() == DataType(20));
    EXPECT_EQ(interpreter.getFuncArgAsIdent(), "name");
    EXPECT_EQ(interpreter.getFuncArgAsIdent(), "");  // no identifier: nothing consumed
    DataType sum;
    interpreter.aexpr(sum);
    EXPECT_TRUE(sum == DataType(3));
    // A skipped argument keeps its text for a later evaluation elsewhere.
    ASSERT_EQ(interpreter.token(), ',');
    // get_sub_expr returns the text just after the consumed comma and leaves the interpreter on
    // the next comma, without evaluating the skipped argument.
    const char* kept = interpreter.get_sub_expr();
    EXPECT_EQ(interpreter.token(), ',');
    EXPECT_EQ(tree.A->m_reads, 0);  // a node argument is found, not read; the skipped one is neither
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(std::string(kept).substr(0, 11), " [A] * 100,");
    DMInterpreter other(nullptr);
    // Scanning the kept text stops at 10, just past "100", which shows the kept pointer can be
    // evaluated later as one argument.
    EXPECT_EQ(other.scanToEndOfExpression(kept), kept + 10);
}

// At a closing parenthesis every helper reports nothing and consumes nothing. get_opt_sub_expr
// after ", [A]" skips that argument unread and stops on ")".
TEST_F(EntryPoints, ArgumentHelpersAtTheClosingParenthesis) {
    interpreter.setExpression(") + 1", tree.root.get());
    EXPECT_FALSE(interpreter.getFuncArg().valid());
    EXPECT_EQ(interpreter.getFuncArgAsNode(), nullptr);
    EXPECT_EQ(interpreter.get_opt_sub_expr(), nullptr);
    EXPECT_EQ(interpreter.token(), ')');
    interpreter.setExpression(", [A]) + 1", tree.root.get());
    EXPECT_NE(interpreter.get_opt_sub_expr(), nullptr);
    EXPECT_EQ(interpreter.token(), ')');
    EXPECT_EQ(tree.A->m_reads, 0);
}

// Lookups are exact and case sensitive, so "Real" and "abs " are unknown (0), as are empty and
// null names. Ids follow byte order, which puts upper case first: "DatePlusMon" is 1.
TEST(InterpreterFunctionTable, NamesInByteOrder) {
    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {
        {"DatePlusMon", 1}, {"year", 133}, {"real", 86}, {"double", 34}, {"tblSum", 119},
        {"Real", 0},        {"", 0},       {nullptr, 0}, {"abs ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(DMInterpreter::get_func_id(c.name), c.id);
    }
    // real and double are two names for one handler.
    EXPECT_EQ(DMInterpreter::sm_funcTable[86].handler, DMInterpreter::sm_funcTable[34].handler);
    EXPECT_EQ(DMInterpreter::sm_funcTable[0].name, nullptr);
    // From id 1 on, every entry must have a handler, be found again by its own name, and sort
    // strictly after the one before. The flag is set exactly on the names starting with "tbl" and
    // on findNodes, 17 entries in all.
    int flagged = 0;
    for (int id = 1; id < DMInterpreter::sm_funcTableCount; ++id) {
        const auto& entry = DMInterpreter::sm_funcTable[id];
        SCOPED_TRACE(entry.name);
        ASSERT_NE(entry.handler, nullptr);
        EXPECT_EQ(DMInterpreter::get_func_id(entry.name), id);
        if (id > 1) {
            EXPECT_LT(std::strcmp(DMInterpreter::sm_funcTable[id - 1].name, entry.name), 0);
        }
        flagged += entry.flag;
        EXPECT_EQ(entry.flag != 0, std::strncmp(entry.name, "tbl", 3) == 0 || std::strcmp(entry.name, "findNodes") == 0);
    }
    EXPECT_EQ(flagged, 17);
}

}  // namespace
