// The script file's own functions and CALL_FUNCTION: reading, argument
// binding, results, failures and recursion.

#include "datamodel/interpreter/script/DMScriptUserFunctions.h"
#include "datamodel/interpreter/script/tests/ScriptTestSupport.h"
#include "datamodel/values/DMContainerRep.h"
#include "services/Encoding.h"
#include "testkit/ScriptAssemblerStatements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testkit::ScriptElement;
using testkit::ScriptFunction;
namespace sc = testkit::script;
using scripttest::Script;

namespace {

// Builds a user function whose parameters all get 0 as their second field; a varArgs byte of 1
// lets it take surplus arguments.
ScriptFunction function(const std::string& name, const std::vector<std::string>& params, const ScriptElement& body,
                        std::uint8_t varArgs = 0) {
    ScriptFunction f;
    f.name = name;
    for (const std::string& param : params) f.params.push_back({param, 0});
    f.varArgs = varArgs;
    f.body = body;
    return f;
}

// Combines the root-block statements and the file's own functions into one assembler.
testkit::ScriptAssembler withFunctions(const std::vector<ScriptFunction>& functions,
                                       const std::vector<ScriptElement>& statements) {
    testkit::ScriptAssembler assembler = scripttest::program(statements);
    assembler.functions = functions;
    return assembler;
}

// Loads the script and runs the root block's statements, keeping its
// variables for var().
struct ScriptRun : Script {
    // The base constructor writes and loads the file. The block is then run with
    // runKeepingVariables, so the root's local variables, FuncResult included, stay readable
    // through var().
    ScriptRun(const std::vector<ScriptFunction>& functions, const std::vector<ScriptElement>& statements)
        : Script(withFunctions(functions, statements)) {
        EXPECT_NE(root, nullptr) << errors();
        if (root) result = runKeepingVariables();
    }
    // -1 shows that no run took place because no root was built.
    int result = -1;
};

const std::string kCrLf = "\r\n";

// Builds the call-failure line with w1252, since it contains a non-ASCII letter and has to match
// the engine's message byte for byte.
std::string callFailed(const std::string& name) { return w1252("Fehler: Ausführen der Funktion >") + name + "<.\r\n"; }

// A list of count copies of the same argument text, for the argument-limit cases.
std::vector<std::string> args(int count, const std::string& each) { return std::vector<std::string>(count, each); }

}  // namespace

// A two-parameter function takes exactly two arguments. A function with no parameters and varArgs
// takes from 0 up to 1000 arguments, and 1001 is refused.
TEST(ScriptUserFunction, ArgumentCountMustFitTheParameters) {
    const ScriptFunction two = function("f", {"a", "b"}, sc::block({sc::ret("a + b")}));
    const ScriptFunction rest = function("v", {}, sc::block({}), 1);
    struct Case {
        ScriptFunction function;
        std::vector<std::string> arguments;
        bool accepted;
    } cases[] = {
        {two, {"1"}, false},
        {two, {"1", "2"}, true},
        {two, {"1", "2", "3"}, false},
        {rest, {}, true},
        {rest, args(1000, "1"), true},
        {rest, args(1001, "1"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function.name + " with " + std::to_string(c.arguments.size()));
        // The assignment after the call shows whether the run went on: A keeps its tree value of 1
        // when the call failed.
        ScriptRun run({c.function}, {sc::callFunction(c.function.name, c.arguments), sc::assign("[A] = 9")});
        if (c.accepted) {
            EXPECT_EQ(run.result, 0);
            EXPECT_EQ(run.errors(), "");
        } else {
            // A refused call ends the run with result 3 and one parameter-count message.
            EXPECT_EQ(run.result, 3);
            EXPECT_EQ(run.errors(), "Fehler: Falsche Anzahl Parameter in Funktion >" + c.function.name + "<." + kCrLf);
            EXPECT_EQ(run.tree.A->get().getInt(), 1) << "the run ends at the failed call";
        }
    }
}

TEST(ScriptUserFunction, ParametersBindInOrderAndSurplusArgumentsBecomeVarArgs) {
    // f(10, 3) binds a = 10 and b = 3 in order and returns 7. g(1, 2, "third") fills a and b and
    // puts the third argument into varArgs, and g(1, 2) leaves varArgs empty.
    ScriptRun run({function("f", {"a", "b"}, sc::block({sc::ret("a - b")})),
             function("g", {"a", "b"}, sc::block({sc::ret("varArgs")}), 1)},
            {sc::callFunction("f", {"10", "3"}), sc::define(sc::K_INT, "diff", "FuncResult"),
             sc::callFunction("g", {"1", "2", "\"third\""}), sc::define(8, "surplus", "FuncResult"),
             sc::callFunction("g", {"1", "2"})});
    ASSERT_EQ(run.result, 0) << run.errors();
    EXPECT_EQ(run.var("diff").getInt(), 7);
    DMContainerType surplus;
    ASSERT_TRUE(run.var("surplus").get(surplus));
    EXPECT_EQ(surplus.type(), DMContainerType::LIST);
    ASSERT_EQ(surplus.size(), 1);
    // The surplus list is read with index 1 for its first and only element.
    EXPECT_EQ(surplus.getConstRef(1).getString(), "third");
    DMContainerType none;
    // FuncResult now holds the result of the last call, g(1, 2): an empty list, not an invalid
    // value.
    ASSERT_TRUE(run.var("FuncResult").get(none));
    EXPECT_EQ(none.type(), DMContainerType::LIST);
    EXPECT_EQ(none.size(), 0);
}

// The first RETURN ends the body, so 5 wins over 6. A body without RETURN leaves an invalid value,
// and a nested call's RETURN still sets FuncResult for the caller.
TEST(ScriptUserFunction, FuncResultHoldsTheLastReturnValue) {
    struct Case {
        const char* what;
        ScriptElement body;
        DataType expected;
    } cases[] = {
        {"RETURN 5", sc::block({sc::ret("5"), sc::ret("6")}), DataType(5)},
        {"no RETURN", sc::block({sc::assign("[A] = 9")}), DataType()},
        // the inner function's RETURN is the last one that ran
        {"inner RETURN only", sc::block({sc::callFunction("inner")}), DataType(7)},
    };
    const ScriptFunction inner = function("inner", {}, sc::block({sc::ret("7")}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRun run({function("f", {}, c.body), inner}, {sc::callFunction("f")});
        EXPECT_EQ(run.result, 0) << run.errors();
        const DataType result = run.var("FuncResult");
        EXPECT_EQ(result.getType(), c.expected.getType());
        // For the invalid case only the types are compared, since there is no value to compare.
        if (c.expected.valid()) {
            EXPECT_TRUE(result == c.expected);
        }
    }
}

// The body cannot see the caller's x, so returning x leaves FuncResult invalid, while returning
// the parameter p, bound from x, gives a valid value.
TEST(ScriptUserFunction, CallersVariablesAreNotVisibleInside) {
    // f returns the caller's x, g its own parameter of the same value
    for (const char* returned : {"x", "p"}) {
        SCOPED_TRACE(returned);
        ScriptRun run({function("f", {"p"}, sc::block({sc::ret(returned)}))},
                      {sc::define(sc::K_INT, "x", "1"), sc::callFunction("f", {"x"})});
        EXPECT_EQ(run.result, 0) << run.errors();
        EXPECT_EQ(run.var("FuncResult").valid(), std::string(returned) == "p");
    }
}

// Every failure stops the run: the context reports stop() and the following assignment never sets
// A. The result is 3 for aborts and 0 for a failed assignment, but both of those add the body line
// and the call line after their own message.
TEST(ScriptUserFunction, FailedCallsReportTheirReasons) {
    struct Case {
        const char* what;
        std::vector<ScriptFunction> functions;
        ScriptElement call;
        int result;
        std::string errors;
    } cases[] = {
        {"unknown", {}, sc::callFunction("nope"), 3, "Fehler: Funktion >nope< nicht gefunden.\r\n"},
        {"with a block",
         {function("f", {}, sc::block({}))},
         sc::callFunction("f", {}, sc::block({})),
         3,
         "Fehler: Die Funktion >f< darf nicht mit einem Block aufgerufen werden.\r\n"},
        // a body that aborts and one that only reports both add two lines
        {"ERROR in the body",
         {function("f", {}, sc::block({sc::error("\"boom\"")}))},
         sc::callFunction("f"),
         3,
         "boom\r\nFehler: Ausfuehren des Funktionsrumpfes.\r\n" + callFailed("f")},
        {"failed assignment in the body",
         {function("f", {}, sc::block({sc::assign("nope = 1")}))},
         sc::callFunction("f"),
         0,
         "Fehler: Zuweisung ist fehlgeschlagen: nope = 1\r\nFehler: Ausfuehren des Funktionsrumpfes.\r\n" +
             callFailed("f")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRun run(c.functions, {c.call, sc::assign("[A] = 9")});
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(run.errors(), c.errors);
        EXPECT_TRUE(run.context->stop());
        EXPECT_EQ(run.tree.A->get().getInt(), 1);
    }
}

// Each call needs its own n, acc and loop state. If an inner call overwrote them, fact(5) would
// not reach 120 and f(3) would not reach 15.
TEST(ScriptUserFunction, RecursiveCallsKeepTheirOwnVariablesAndLoops) {
    // fact(n) = n * fact(n - 1): the outer n must survive the inner call.
    const ScriptFunction fact = function(
        "fact", {"n"},
        sc::block({sc::ifElse("n <= 1", sc::ret("1"),
                              sc::block({sc::callFunction("fact", {"n - 1"}), sc::ret("n * FuncResult")}))}));
    // f(n) = n * (f(n - 1) + 1), f(1) = 1, counted in a FOR loop and a local
    // variable that the nested calls must leave alone.
    const ScriptFunction f = function(
        "f", {"n"},
        sc::block({sc::define(sc::K_INT, "acc", "0"),
                   sc::forRange(sc::K_INT, "i", "1", "n",
                                sc::block({sc::ifElse("n > 1", sc::block({sc::callFunction("f", {"n - 1"}),
                                                                          sc::assign("acc = acc + FuncResult")})),
                                           sc::assign("acc = acc + 1")})),
                   sc::ret("acc")}));
    ScriptRun run({fact, f}, {sc::callFunction("fact", {"5"}), sc::define(sc::K_INT, "fact5", "FuncResult"),
                        sc::callFunction("f", {"3"}), sc::define(sc::K_INT, "f3", "FuncResult"),
                        sc::callFunction("fact", {"6"})});
    ASSERT_EQ(run.result, 0) << run.errors();
    EXPECT_EQ(run.var("fact5").getInt(), 120);
    EXPECT_EQ(run.var("f3").getInt(), 15);
    // Calling fact again after f shows that the bodies used during recursion can run a second
    // time: fact(6) gives 720.
    EXPECT_EQ(run.var("FuncResult").getInt(), 720) << "the nested bodies are used again";
}

TEST(ScriptUserFunction, RecursionWithoutEndIsStoppedWithAMessage) {
    // f calls itself with no end condition, so only the engine's depth limit ends the run.
    ScriptRun run({function("f", {}, sc::block({sc::callFunction("f")}))}, {sc::callFunction("f")});
    EXPECT_EQ(run.result, 3);
    const std::string tooDeep = "Fehler: Die Funktion >f< ist zu tief verschachtelt aufgerufen worden.\r\n";
    // rfind at position 0 checks only that the error text starts with the depth message; more
    // lines may follow.
    EXPECT_EQ(run.errors().rfind(tooDeep, 0), 0u) << run.errors().substr(0, 200);
}

// Each load fails, and the message for the failed function section comes last. A name given twice
// and a varArgs byte of 2 each add their own line before it; a count of 60000 adds nothing else.
TEST(ScriptUserFunction, UnreadableFunctionsFailTheLoad) {
    ScriptFunction badFlag = function("f", {"a"}, sc::block({}));
    badFlag.varArgs = 2;
    testkit::ScriptAssembler absurdCount = scripttest::program({});
    absurdCount.functionCountOverride = 60000;
    struct Case {
        const char* what;
        testkit::ScriptAssembler assembler;
        std::string errors;
    } cases[] = {
        {"a name twice",
         withFunctions({function("f", {}, sc::block({})), function("f", {}, sc::block({}))}, {}),
         "Fehler: Der Funktionsname >f< wurde mehrfach vergeben.\r\n"},
        {"a variable-arguments byte above 1", withFunctions({badFlag}, {}),
         "Fehler: Funktion >f< konnte nicht gelesen werden.\r\n"},
        {"a count beyond the file", absurdCount, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script script(c.assembler);
        EXPECT_FALSE(script.loaded);
        EXPECT_EQ(script.errors(), c.errors + "Fehler: Konnte Sktipt-Funktionen nicht lesen.\r\n");
    }
}

TEST(ScriptUserFunction, FunctionsAreReadWithTheirParametersAndBodies) {
    testkit::ScriptAssembler assembler =
        withFunctions({function("f", {"a", "b"}, sc::block({sc::ret("a")}), 1), function("g", {}, ScriptElement::none())},
                      {sc::callFunction("g")});
    // With the debug flag set, function bodies are read with debug fields too.
    assembler.debugFlag = 1;
    Script script(assembler);
    ASSERT_TRUE(script.loaded) << script.errors();
    DMScriptDefinedFunctionContainer* functions = script.fileContext->getDefinedFunctions();
    ASSERT_NE(functions, nullptr);
    ASSERT_EQ(functions->functionCount(), 2);
    const DMScriptDefinedFunction* f = functions->function(0);
    EXPECT_EQ(f->params().count(), 2);
    EXPECT_TRUE(f->params().hasVarArgs());
    // A function with varArgs gets minArgs equal to its parameter count and maxArgs 1000, the same
    // limit the argument-count test reaches.
    EXPECT_EQ(f->getFunctionInfo()->blockRule, 2);
    EXPECT_EQ(f->getFunctionInfo()->minArgs, 2);
    EXPECT_EQ(f->getFunctionInfo()->maxArgs, 1000);
    ASSERT_NE(f->body(), nullptr);
    EXPECT_EQ(f->body()->type(), 1);
    const DMScriptDefinedFunction* g = functions->function(1);
    // A function written without a body is read with a null body and maxArgs 0.
    EXPECT_EQ(g->body(), nullptr);
    EXPECT_EQ(g->getFunctionInfo()->maxArgs, 0);
    // a function without body does nothing and succeeds
    EXPECT_EQ(script.run(), 0);
    EXPECT_EQ(script.errors(), "");
}
