// Pasting a loaded tax file's values with a convert script's import
// buffer beside the tree.

#include "datamodel/interpreter/convert/DMConvertScriptManager.h"
#include "datamodel/interpreter/convert/DMConvertValueBuffer.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/Node.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testkit::SchemaBuilder;
using testkit::SchemaNode;

// Loads a schema with integer A, string B and an external integer Ext into a schema context, then
// sets A, B and a meta entry on A. It copies the whole tree into a value container, gives Ext a
// value only in that container, and resets the tree to defaults. Each test then pastes the
// container back: once through a convert script manager, which fills both the tree and the
// manager's import buffer, and once into a standalone import buffer only. TearDown releases what
// DMInterpreter holds so the next test starts fresh.
class NodeValueConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SchemaBuilder schema;
        schema.root()
            .add(SchemaNode::integer("A"))
            .add(SchemaNode::string("B"))
            .add(SchemaNode::integer("Ext").withOptions(Node::OPT_EXTERNAL));
        dir.write("schema.ddb", schema.bytes());
        // External values go to the temporary folder, nowhere else.
        context.m_commonSettingsDir = DMFileName(dir.path() + "/");
        context.m_userSettingsDir = DMFileName(dir.path() + "/");
        // The schema must load; otherwise every node() lookup below returns null.
        ASSERT_TRUE(context.readSchema(DMFileName(dir.path() + "/schema.ddb")));
        ASSERT_TRUE(node("A")->set(DataType(1), NDX(), 0));
        ASSERT_TRUE(node("B")->set(DataType("x"), NDX(), 0));
        ASSERT_TRUE(node("A")->setMeta("Hinweis", DataType("geprüft")));
        // The copy is taken before setDefault, so it keeps A=1, B="x" and A's meta entry; the
        // check on A proves the tree was reset, so later values can only come from the paste.
        loaded.copy(context.m_root);
        // Ext gets its value only in the container, which lets a test tell whether pasting
        // overwrote the external node.
        loaded.setValue(NDX("Ext"), DataType(9));
        context.m_root->setDefault();
        ASSERT_EQ(node("A")->get().getInt(), 0);
    }
    void TearDown() override { DMInterpreter::cleanUp(); }

    // Prefixes "/." to make a path from the root, so node("A") looks up "/.A".
    Node* node(const char* path) { return context.m_root->getNode(NDX(std::string("/.") + path)); }
    // Returns null when the buffer or its import root is missing, so tests can ASSERT_NE before
    // they dereference.
    static Node* importNode(const DMConvertValueBuffer* buffer, const char* path) {
        return buffer && buffer->getImportRoot() ? buffer->getImportRoot()->getNode(NDX(path)) : nullptr;
    }

    testkit::TempDir dir;
    DMSchemaContext context;
    DMNodeValueContainer loaded;
};

TEST_F(NodeValueConversionTest, ValuesGoToTheTreeAndTheImportBufferButExternalNodesKeepTheirs) {
    DMConvertScriptManager manager(context, true);
    EXPECT_TRUE(loaded.pasteWithConversion(manager));
    EXPECT_EQ(node("A")->get().getInt(), 1);
    EXPECT_EQ(node("B")->get().getString(), "x");
    EXPECT_NE(node("Ext")->get().getInt(), 9) << "an external node keeps its own value";
    EXPECT_TRUE(node("A")->hasMeta());

    // Unlike the tree, the import buffer receives every value, including Ext's 9 and A's meta
    // entry.
    const DMConvertValueBuffer* buffer = manager.getValueBuffer();
    ASSERT_NE(importNode(buffer, "A"), nullptr);
    EXPECT_EQ(importNode(buffer, "A")->get().getInt(), 1);
    ASSERT_NE(importNode(buffer, "Ext"), nullptr);
    EXPECT_EQ(importNode(buffer, "Ext")->get().getInt(), 9);
    EXPECT_TRUE(importNode(buffer, "A")->hasMeta());
}

TEST_F(NodeValueConversionTest, TheImportStructureAloneLeavesTheTreeAlone) {
    DMConvertValueBuffer buffer(context, "Vorjahr");
    EXPECT_TRUE(loaded.pasteToImportStructure(buffer));
    ASSERT_NE(importNode(&buffer, "B"), nullptr);
    EXPECT_EQ(importNode(&buffer, "B")->get().getString(), "x");
    // A still holds its default 0, so this paste wrote only into the buffer.
    EXPECT_EQ(node("A")->get().getInt(), 0);
}

}  // namespace
