// Blocks, the stop flag and its guard, block-local variables, the script
// parameter and the selected-node stack.

#include "datamodel/interpreter/script/DMScriptFunctionContainer.h"
#include "datamodel/interpreter/script/DMScriptManager.h"
#include "datamodel/interpreter/script/tests/ScriptTestSupport.h"

#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <stdexcept>

using testkit::ScriptElement;
namespace sc = testkit::script;
using scripttest::program;
using scripttest::Script;

namespace {

// Throws from execute so a test can show that a block turns a child's exception into result 3.
class ThrowingElement : public DMScriptElement {
public:
    ThrowingElement() : DMScriptElement(nullptr) {}
    int execute(DMScriptContext&) override { throw std::runtime_error("data model failure"); }
};

}  // namespace

TEST(ScriptBlock, BlockEnteredWhileStoppedRunsNothing) {
    Script script(program({sc::assign("[A] = 5")}));
    ASSERT_NE(script.root, nullptr) << script.errors();
    // A context built by hand here gets the tree's root set first, as in the other hand-built
    // contexts.
    script.tree.context.m_root = script.tree.root.get();
    DMScriptContext context(script.in, script.out, script.tree.context, script.fileContext.get(), nullptr);
    context.setStop(true);
    // A block entered with the stop flag set runs none of its children, so A keeps its initial
    // value 1.
    EXPECT_EQ(script.root->execute(context), 0);
    EXPECT_EQ(script.tree.A->get().getInt(), 1);
}

TEST(ScriptBlock, ErrorInSecondChildStopsTheThirdAndStaysVisible) {
    // "= 3" fails to assign, so the block stops after it: A got 5, B keeps 2, and one CRLF-ended
    // error is counted.
    Script script(program({sc::assign("[A] = 5"), sc::assign("= 3"), sc::assign("[B] = 7")}));
    ASSERT_NE(script.root, nullptr) << script.errors();
    EXPECT_EQ(script.run(), 0);
    EXPECT_EQ(script.tree.A->get().getInt(), 5);
    EXPECT_EQ(script.tree.B->get().getInt(), 2);
    EXPECT_TRUE(script.context->stop());
    EXPECT_EQ(script.context->errorCount(), 1);
    EXPECT_EQ(script.errors(), "Fehler: Zuweisung ist fehlgeschlagen: = 3\r\n");
}

TEST(ScriptBlock, NonZeroResultOfAChildEndsTheBlockWithIt) {
    struct Case {
        const char* what;
        ScriptElement statement;
        int result;
    } cases[] = {
        {"RETURN", sc::ret("1"), 2},
        {"ERROR", sc::error("\"e\""), 3},
        {"RETURN in a nested block", sc::block({sc::block({sc::ret("1")})}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script script(program({c.statement, sc::assign("[B] = 7")}));
        ASSERT_NE(script.root, nullptr) << script.errors();
        EXPECT_EQ(script.run(), c.result);
        EXPECT_EQ(script.tree.B->get().getInt(), 2);
    }
}

TEST(ScriptBlock, ExceptionOfAChildAbortsTheBlockWithoutMessage) {
    Script script(program({}));
    ASSERT_NE(script.root, nullptr);
    auto& block = static_cast<DMScriptElementBlock&>(*script.root);
    // The throwing child is appended directly, since no script record produces it.
    block.appendChild(new ThrowingElement);
    EXPECT_EQ(script.run(), 3);
    EXPECT_EQ(script.errors(), "");
}

TEST(ScriptBlock, TwoErrorsGiveTwoLinesAndCountTwo) {
    // A SELECTNUM over a text reports the bad index and the failed selection.
    Script script(program({sc::selectNum("\"x\"", sc::block())}));
    ASSERT_NE(script.root, nullptr) << script.errors();
    script.run();
    EXPECT_EQ(script.errors(),
              w1252("Ungültiger Ausdruck: \"x\"\r\n") +
                  "Fehler: Der Knoten-Index (\"x\") konnte nicht selektiert werden.\r\n");
    // Each reported error counts once, and its lines appear in the order they were reported.
    EXPECT_EQ(script.context->errorCount(), 2);
}

TEST(ScriptBlock, LocalVariablesLastOneExecution) {
    Script script(program({sc::define(sc::K_INT, "x", "4"), sc::assign("[A] = x")}));
    ASSERT_NE(script.root, nullptr) << script.errors();
    EXPECT_EQ(script.run(), 0);
    EXPECT_EQ(script.tree.A->get().getInt(), 4);
    // After the run the root's local table is gone, so the definitions of one execution do not
    // survive into the next.
    EXPECT_EQ(script.root->getVar(), nullptr);

    // Inner blocks see the outer table through the parent chain; the outer
    // one does not see the inner definitions.
    Script nested(program({sc::define(sc::K_INT, "x", "1"),
                           sc::block({sc::define(sc::K_INT, "y", "x + 1"), sc::assign("[A] = y")}),
                           sc::assign("[B] = y")}));
    ASSERT_NE(nested.root, nullptr) << nested.errors();
    nested.run();
    EXPECT_EQ(nested.tree.A->get().getInt(), 2);
    // y is defined only in the inner block, so the outer assignment cannot see it and fails.
    EXPECT_EQ(nested.errors(), "Fehler: Zuweisung ist fehlgeschlagen: [B] = y\r\n");
}

TEST(ScriptBlock, ScriptParameterIsVisibleInNestedBlocks) {
    Script script(program({sc::block({sc::block({sc::assign("[A] = param + 1")})})}));
    ASSERT_NE(script.root, nullptr) << script.errors();
    DMScriptManager manager;
    manager.setFileContext(script.fileContext.get());
    // Without a root element there is no table to hold "param", so the call fails.
    EXPECT_FALSE(manager.setScriptParameters(DataType(1)));
    manager.setRootElement(script.root.get());
    EXPECT_TRUE(manager.setScriptParameters(DataType(41)));
    EXPECT_EQ(script.run(), 0) << script.errors();
    // "param" was placed in the root's table and is read two blocks deep: 41 + 1.
    EXPECT_EQ(script.tree.A->get().getInt(), 42);
    manager.setRootElement(nullptr);
}

TEST(ScriptBlock, ErrorStateKeepsAnEarlierErrorAndAnInnerOne) {
    Script script(program({}));
    script.tree.context.m_root = script.tree.root.get();
    DMScriptContext context(script.in, script.out, script.tree.context, script.fileContext.get(), nullptr);
    struct Case {
        bool before;
        bool inside;
        bool after;
    } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << c.inside);
        context.setStop(c.before);
        {
            DMScriptElement::ErrorState guard(context);
            EXPECT_FALSE(context.stop());
            context.setStop(c.inside);
        }
        EXPECT_EQ(context.stop(), c.after);
    }
}

TEST(ScriptBlock, SelectedNodeStackFallsBackToTheRoot) {
    Script script(program({}));
    script.tree.context.m_root = script.tree.root.get();
    DMScriptContext context(script.in, script.out, script.tree.context, script.fileContext.get(), nullptr);
    Node* root = script.tree.root.get();
    // Popping an empty node stack answers the root, and the root stays selected.
    EXPECT_EQ(context.popNode(), root);
    EXPECT_EQ(context.selNode(), root);
    context.pushNode(script.tree.A);
    EXPECT_EQ(context.selNode(), script.tree.A);
    EXPECT_EQ(context.popNode(), script.tree.A);
    EXPECT_EQ(context.selNode(), root);
}

TEST(ScriptBlock, ContextFindsNoFunctionWithoutFileOrRegistry) {
    Script script(program({}));
    DMScriptContext bare(script.in, script.out, script.tree.context, nullptr, nullptr);
    // Without a file context or a registry there is no function to find and no resource string to
    // read.
    EXPECT_EQ(bare.getScriptFunction("f"), nullptr);
    EXPECT_EQ(bare.getResString(1), nullptr);
    bare.setScriptErrorMsg("x");
    // Setting an error still sets the stop flag, but without a file context no message text is
    // kept.
    EXPECT_TRUE(bare.stop());
    EXPECT_EQ(bare.scriptErrorMsg(), "");

    DMScriptFunctionContainer registry;
    // The pointer is only stored and compared, never called.
    auto* function = reinterpret_cast<DMScriptFunctionInterface*>(0x10);
    registry.registerFunction("f", function);
    DMScriptContext withRegistry(script.in, script.out, script.tree.context, script.fileContext.get(), &registry);
    EXPECT_EQ(withRegistry.getScriptFunction("f"), function);
}

TEST(ScriptBlock, LayoutCheckSpeaksOnlyOnAMismatch) {
    testing::internal::CaptureStderr();
    // With the matching size the layout check prints nothing.
    AssertTypeSize_DMScriptElement::assertTypeSize(sizeof(DMScriptElement));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    testing::internal::CaptureStderr();
    AssertTypeSize_DMScriptElement::assertTypeSize(1);
    const std::string text = testing::internal::GetCapturedStderr();
    // A mismatch prints a line that begins with "numCalls = " and shows both the given size and
    // the real one.
    EXPECT_EQ(text.rfind("numCalls = ", 0), 0u) << text;
    EXPECT_NE(text.find(" size = 1 sizeof(DMScriptElement) = " + std::to_string(sizeof(DMScriptElement)) + "\n"),
              std::string::npos)
        << text;
}
