// Node references keep resolving to the right node when the names behind
// them change: a remembered path must not outlive the ids it was read with.

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/NodeData.h"
#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeNameTable.h"

#include "testkit/model/NodeTreeBuilding.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testkit::addChild;

class NodePathCacheTest : public ::testing::Test {
protected:
    void SetUp() override { NodeNameTable::instance()->init(); }
    void TearDown() override { NodeNameTable::instance()->init(); }

    DataType evaluate(const char* text, Node* base) {
        DMInterpreter interpreter(&context, nullptr);
        return interpreter.interpret(text, base);
    }

    DMSchemaContext context;
};

TEST_F(NodePathCacheTest, AReferenceFollowsTheNameTableAcrossAReset) {
    {
        NodeList root(context);
        addChild<NodeInt>(*addChild<NodeList>(root, "Anlage"), "Zeile")->set(DataType(1), NDX(), 0);
        ASSERT_TRUE(evaluate("[Anlage.Zeile]", &root) == DataType(1));
    }
    // The same names under other ids, as after loading another schema.
    NodeNameTable::instance()->init();
    for (const char* name : {"Vorher", "Zeile", "Anlage"}) NodeNameTable::instance()->define(name);
    NodeList root(context);
    NodeList* form = addChild<NodeList>(root, "Anlage");
    addChild<NodeInt>(*form, "Vorher")->set(DataType(7), NDX(), 0);
    addChild<NodeInt>(*form, "Zeile")->set(DataType(2), NDX(), 0);
    EXPECT_TRUE(evaluate("[Anlage.Zeile]", &root) == DataType(2));
}

TEST_F(NodePathCacheTest, AReferenceToAnUnknownNameFindsTheNodeOnceItExists) {
    NodeList root(context);
    EXPECT_FALSE(evaluate("[Spaeter]", &root).valid());
    addChild<NodeInt>(root, "Spaeter")->set(DataType(3), NDX(), 0);
    EXPECT_TRUE(evaluate("[Spaeter]", &root) == DataType(3));
}

}  // namespace
