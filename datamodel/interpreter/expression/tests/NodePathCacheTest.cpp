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
#include <string>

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

TEST_F(NodePathCacheTest, ReferencesWhoseTextsCollideOrDifferInCaseKeepTheirOwnNodes) {
    // "WhCao" and "WPaia" have the same hash; names are told apart by case.
    struct Case {
        const char* reference;
        const char* name;
        int value;
    } cases[] = {
        {"[WhCao]", "WhCao", 1}, {"[WPaia]", "WPaia", 2}, {"[Wert]", "Wert", 3},
        {"[WERT]", "WERT", 4},   {"[wert]", "wert", 5},
    };
    NodeList root(context);
    for (const Case& c : cases) addChild<NodeInt>(root, c.name)->set(DataType(c.value), NDX(), 0);
    // The second round finds every path remembered.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.reference);
            EXPECT_TRUE(evaluate(c.reference, &root) == DataType(c.value));
        }
    }
}

TEST_F(NodePathCacheTest, ARowSelectorThatNamesManyNewPathsKeepsItsReference) {
    // The row expression brings more new paths than the remembered ones
    // have room for, while the reference it selects for is a remembered one.
    NodeList root(context);
    NodeList* table = addChild<NodeList>(root, "T");
    for (int row = 1; row <= 2; ++row)
        addChild<NodeInt>(*addChild<NodeList>(*table, "R" + std::to_string(row)), "F")->set(DataType(row * 10), NDX(),
                                                                                           0);
    std::string rowExpression = "2";
    for (int i = 1; i <= 300; ++i) {
        const std::string name = "P" + std::to_string(i);
        addChild<NodeInt>(root, name)->set(DataType(0), NDX(), 0);
        rowExpression += " + [" + name + "]";
    }
    ASSERT_TRUE(evaluate("[T.0.F]#=(1)", &root) == DataType(10));
    const std::string text = "[T.0.F]#=(" + rowExpression + ")";
    EXPECT_TRUE(evaluate(text.c_str(), &root) == DataType(20));
}

}  // namespace
