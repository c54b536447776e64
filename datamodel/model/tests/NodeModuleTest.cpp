/*
 * Tests module nodes, whose function runs on the interpreter to turn input values into outputs. A
 * real change of a settable or computed input makes the module dirty, and the next read of an
 * output runs the function once; the global Runs variable counts the runs. Further tests cover the
 * value kinds that inputs and outputs accept, inputs outside any module, and the temporary
 * reference node's instance counter.
 */
#include "CompositeNodeFixture.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeModule.h"
#include "datamodel/model/NodeTempRef.h"

#include <gtest/gtest.h>

using namespace comptest;

namespace {

// A module under a list: Input holds X (set from outside) and Y (computed
// from the module's owner), Output holds Out, Sub is empty. The function
// doubles X, adds Y and counts its runs in a global variable.
class NodeModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Global variables outlive each test, so they are cleared and Runs restarts at 0; TearDown
        // clears them again.
        DMInterpreter::sm_globalVars.undefineAll();
        DMInterpreter::sm_globalVars.defineValue("Runs", DataType(0));
        base = addChild<NodeInt>(root, "Base");
        module = addChild<NodeModule>(root, "Mod");
        // One slot each for Input, Output and Sub.
        module->allocateFields(3);
        NodeList* input = addChild<NodeList>(*module, "Input");
        NodeList* output = addChild<NodeList>(*module, "Output");
        addChild<NodeList>(*module, "Sub");
        x = addChild<NodeModuleIn>(*input, "X");
        x->setDeclaredKind(DataType::INT);
        y = addChild<NodeModuleIn>(*input, "Y");
        y->setDeclaredKind(DataType::INT);
        y->setExpressionText("[Base] + 0");
        out = addChild<NodeModuleOut>(*output, "Out");
        out->setDeclaredKind(DataType::INT);
        // Called once all inputs and outputs are in place.
        module->initVariables();
        context.m_pStringRes = &texts;
        // Each assignment is an opcode followed by the id of its text in texts, reached through
        // the context's string resource; OP_END closes the code and m_length counts all five
        // entries.
        function.m_code = {DMFunctionContext::OP_ASSIGN, texts.addString("Out = X * 2 + Y"),
                           DMFunctionContext::OP_ASSIGN, texts.addString("Runs = Runs + 1"),
                           DMFunctionContext::OP_END};
        function.m_length = static_cast<std::uint16_t>(function.m_code.size());
        module->setFunction(&function);
        // With X at 1 and Base at 0, Out is 1 * 2 + 0 = 2.
        setInt(x, 1);
    }
    void TearDown() override { DMInterpreter::sm_globalVars.undefineAll(); }
    static int runs() { return DMInterpreter::sm_globalVars.get("Runs").getInt(); }

    // Declared before context, which gets its address in SetUp, so it outlives context.
    DMStringRes texts;
    DMSchemaContext context;
    NodeList root{context};
    DMFunctionContext::FunctionCode function;
    NodeInt* base = nullptr;
    NodeModule* module = nullptr;
    NodeModuleIn* x = nullptr;
    NodeModuleIn* y = nullptr;
    NodeModuleOut* out = nullptr;
};

TEST_F(NodeModuleTest, RunsItsFunctionOncePerRealInputChangeBeforeAnOutputIsRead) {
    EXPECT_EQ(intOf(out), 2);
    EXPECT_EQ(runs(), 1);
    EXPECT_EQ(intOf(out), 2);
    root.setClean();
    EXPECT_EQ(runs(), 1) << "nothing changed";

    // set reports success for an unchanged value, yet the function does not run again.
    EXPECT_TRUE(setInt(x, 1));
    EXPECT_FALSE(x->isDirty()) << "the last value again";
    EXPECT_EQ(intOf(out), 2);
    EXPECT_EQ(runs(), 1);

    EXPECT_TRUE(setInt(x, 5));
    EXPECT_TRUE(module->isDirty());
    EXPECT_EQ(intOf(out), 10);
    EXPECT_EQ(runs(), 2);

    // Y reads Base, so Out becomes 5 * 2 + 3.
    setInt(base, 3);
    EXPECT_EQ(intOf(out), 13) << "a computed input changed";
    EXPECT_EQ(runs(), 3);
}

TEST_F(NodeModuleTest, InputsAndOutputsRefuseOtherKindsAndComputedInputsRefuseSet) {
    EXPECT_FALSE(x->set(DataType(std::string("5")), NDX(), 0));
    EXPECT_FALSE(out->set(DataType(2.5), NDX(), 0));
    // Y takes its value from its expression, so setting it is refused.
    EXPECT_FALSE(setInt(y, 3));
    EXPECT_TRUE(x->isDataNode());
    EXPECT_FALSE(y->isDataNode());
}

TEST_F(NodeModuleTest, AnInputOutsideAnyModuleEndsItsCleaning) {
    // Has no module to hand its cleaning on to.
    NodeModuleIn loose(context);
    loose.setExpressionText("[Base]");
    loose.setDeclaredKind(DataType::INT);
    loose.setClean();
    EXPECT_FALSE(loose.isDirty());
    EXPECT_TRUE(loose.bgSetClean());

    NodeList holder(context);
    auto* inList = addChild<NodeModuleIn>(holder, "In");
    inList->setDeclaredKind(DataType::INT);
    // Inside a plain list the input is set and cleaned like any value.
    EXPECT_TRUE(setInt(inList, 4));
    holder.setClean();
    EXPECT_FALSE(holder.isDirty());
}

TEST(NodeTempRefTest, HoldsItsPathTextAndIsCounted) {
    DMSchemaContext context;
    const int before = NodeTempRef::sm_tempRefInstanceCounter;
    {
        NodeTempRef placeholder(context);
        placeholder.setPathText("Form.Field");
        EXPECT_EQ(NodeTempRef::sm_tempRefInstanceCounter, before + 1);
        EXPECT_EQ(placeholder.get().getString(), "Form.Field");
        // connect refuses even the node itself.
        EXPECT_FALSE(placeholder.connect(&placeholder));
    }
    EXPECT_EQ(NodeTempRef::sm_tempRefInstanceCounter, before);
}

}  // namespace
