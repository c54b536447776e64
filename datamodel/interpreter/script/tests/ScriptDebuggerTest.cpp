// The debugger hooks: breakpoints, the debug mode, the halted state and
// the information handed to a callback.

#include "datamodel/interpreter/script/DMScriptDebugHandler.h"
#include "datamodel/interpreter/script/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct CallbackRecord {
    int calls = 0;
    std::string file;
    int line = 0;
    std::string node;
    std::string variables;
};
CallbackRecord g_record;

void recordCallback(const char* file, int line, const char* nodeText, const char* variablesText) {
    ++g_record.calls;
    g_record.file = file;
    g_record.line = line;
    g_record.node = nodeText;
    g_record.variables = variablesText;
}

}  // namespace

// The test expects equality to ignore the directory part and letter case but to compare the whole
// file name and the line, so "/some/dir/Form.Txt" at 5 equals "other/FORM.TXT" at 5, while the
// prefixes "form.tx" and "form" never match.
TEST(ScriptDebugger, BreakPointsCompareByLowerCaseNameAndLine) {
    using BreakPoint = DMScriptDebugHandler::BreakPointSpec;
    const BreakPoint form{"/some/dir/Form.Txt", 5};
    struct Case {
        BreakPoint other;
        bool equal;
    } cases[] = {
        {{"form.txt", 5}, true},
        {{"other/FORM.TXT", 5}, true},
        {{"form.txt", 6}, false},
        {{"form.tx", 5}, false},
        {{"form", 5}, false},
    };
    // Each case is checked from both sides, so the test also requires equality to be symmetric.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other.asString());
        EXPECT_EQ(form == c.other, c.equal);
        EXPECT_EQ(c.other == form, c.equal);
    }
    // The text form is the name, a space, "-#" and the line number.
    EXPECT_EQ(BreakPoint({"form.txt", 5}).asString(), "form.txt -#5");
}

// The list is not a set: the same file and line added twice gives two entries.
TEST(ScriptDebugger, BreakPointListKeepsDuplicatesUntilCleared) {
    DMScriptDebugHandler handler;
    handler.setFileBreakPoint("form.txt", 5);
    handler.setFileBreakPoint("form.txt", 5);
    EXPECT_EQ(handler.getNumberOfBreakPoints(), 2);
    // Here clearBreakPoint returns false and removes neither entry; only clearBreakPoints empties
    // the list.
    EXPECT_FALSE(handler.clearBreakPoint("form.txt", 5));
    EXPECT_EQ(handler.getNumberOfBreakPoints(), 2);
    handler.clearBreakPoints();
    EXPECT_EQ(handler.getNumberOfBreakPoints(), 0);
}

TEST(ScriptDebugger, DebugBreakFollowsTheDebugMode) {
    DMScriptDebugHandler handler;
    handler.setFileBreakPoint("form.txt", 5);
    EXPECT_FALSE(handler.checkDebugBreak("form.txt", 5));
    handler.debugStart();
    EXPECT_TRUE(handler.checkDebugBreak("form.txt", 1));
    handler.debugStop();
    EXPECT_FALSE(handler.checkDebugBreak("form.txt", 1));
}

TEST(ScriptDebugger, HaltedStateLastsAsLongAsItsGuard) {
    scripttest::Script script(scripttest::program({}));
    DMScriptContext context(script.in, script.out, script.tree.context, script.fileContext.get(), nullptr);
    DMScriptDebugHandler handler;
    {
        // The guard marks the handler as halted at this context and element for as long as it
        // lives.
        DMScriptDebugHandler::StoreHaltedState halted(&handler, &context, script.root.get(), nullptr);
        EXPECT_TRUE(handler.isHalted());
        EXPECT_EQ(handler.haltedContext(), &context);
        EXPECT_EQ(handler.haltedElement(), script.root.get());
    }
    // Leaving the scope destroys the guard, which clears the halted flag and resets the context to
    // null.
    EXPECT_FALSE(handler.isHalted());
    EXPECT_EQ(handler.haltedContext(), nullptr);
    // A guard built with a null handler must be harmless on both construction and destruction.
    DMScriptDebugHandler::StoreHaltedState noHandler(nullptr, &context, nullptr, nullptr);
}

TEST(ScriptDebugger, ContextHandsStatementsToTheHandlerInUse) {
    scripttest::Script script(scripttest::program({}));
    DMScriptContext context(script.in, script.out, script.tree.context, script.fileContext.get(), nullptr);
    // The shared static handler must exist before the test swaps it out.
    ASSERT_NE(DMScriptContext::sm_scriptDebugHandler, nullptr);
    EXPECT_TRUE(DMScriptContext::handleScriptDebug(context, script.root.get(), nullptr));
    DMScriptDebugHandler* previous = DMScriptContext::sm_scriptDebugHandler;
    DMScriptContext::sm_scriptDebugHandler = nullptr;
    // With no handler installed, handleScriptDebug still returns true, so statements go on
    // running.
    EXPECT_TRUE(DMScriptContext::handleScriptDebug(context, script.root.get(), nullptr));
    // The old pointer is put back, so later tests see the shared handler again.
    DMScriptContext::sm_scriptDebugHandler = previous;
}

TEST(ScriptDebugger, CallbackReceivesNodeAndVariableTexts) {
    interptest::Tree tree;
    DMIVariable variables;
    variables.defineValue("x", DataType(3));
    std::ostringstream printed;
    variables.print(printed);

    // g_record is reset here because it keeps the values of any earlier test.
    DMScriptDebugHandlerProvidingCallbackFunction handler;
    g_record = CallbackRecord();
    // With no callback registered, sendDebugData reaches no function and g_record.calls stays 0.
    handler.sendDebugData("form.txt", 5, nullptr, nullptr);
    EXPECT_EQ(g_record.calls, 0);

    // setScriptDebugHandler returns the callback it replaces: null here, and recordCallback when
    // it is swapped for null at the end.
    EXPECT_EQ(handler.setScriptDebugHandler(&recordCallback), nullptr);
    handler.sendDebugData("form.txt", 5, nullptr, nullptr);
    EXPECT_EQ(g_record.file, "form.txt");
    EXPECT_EQ(g_record.line, 5);
    // A null node and null variables are both passed as fixed placeholder texts, never as null
    // pointers.
    EXPECT_EQ(g_record.node, "Kein Knoten vorhanden.");
    EXPECT_EQ(g_record.variables, "Keine Variablen definiert.");

    // With a real node and variables, the node text is its getVQName and the variables text
    // matches DMIVariable::print, captured into printed beforehand.
    handler.sendDebugData("form.txt", 6, tree.A, &variables);
    EXPECT_EQ(g_record.node, tree.A->getVQName().asString());
    EXPECT_EQ(g_record.variables, printed.str());
    EXPECT_EQ(handler.setScriptDebugHandler(nullptr), &recordCallback);
}

// Without a callback, the handler keeps the text itself: "file line", the current-node line, and
// then two rules of 26 dashes with nothing between them when no variables are given.
TEST(ScriptDebugger, InformationTextHasFileNodeAndVariablesBetweenRules) {
    DMScriptDebugHandler handler;
    handler.sendDebugData("form.txt", 5, nullptr, nullptr);
    const std::string rule(26, '-');
    EXPECT_EQ(handler.lastDebugText(),
              "form.txt 5\nAktueller Knoten: Kein Knoten vorhanden\n" + rule + "\n" + rule + "\n");
}
