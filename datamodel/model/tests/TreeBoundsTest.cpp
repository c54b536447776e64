// What keeps a tree finite: a reference placeholder may not name a node
// that holds it (the tree would contain itself and every walk through it
// would never end), and a table never holds more rows than its limit,
// wherever the rows come from.

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/DMNodeVisitor.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/model/NodeTempRef.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

using testkit::SchemaBuilder;
using testkit::SchemaCommands;
using testkit::SchemaNode;
using testkit::SchemaTable;

// Counts the nodes a walk meets.
class CountingVisitor : public DMNodeVisitorInterface {
public:
    void onEnter(Node*) override { ++m_count; }
    int m_count = 0;
};

class TreeBoundsTest : public ::testing::Test {
protected:
    void TearDown() override { DMTreeLoader::sm_fileHasDebugInfo = 0; }

    std::unique_ptr<Node> load(SchemaBuilder& schema) {
        std::istringstream in(schema.bytes());
        DMTreeLoader loader(m_context);
        return std::unique_ptr<Node>(loader.loadFromStream(in));
    }
    static NodeTable* table(Node* root, const char* path) {
        return root ? dynamic_cast<NodeTable*>(root->getNode(NDX(path))) : nullptr;
    }

    DMSchemaContext m_context;
};

// A table whose row template refers to `target`, with one row built while
// the schema loads (or none).
SchemaBuilder tableWithReference(const std::string& target, std::uint16_t minRows) {
    SchemaBuilder schema;
    SchemaTable rows;
    rows.minRows = minRows;
    rows.rowTemplate =
        schema.definition(SchemaNode::record("Zeile", {SchemaNode::integer("Wert"), SchemaNode::placeholder("R", target)}));
    schema.root().add(SchemaNode::record("Basis", {SchemaNode::integer("Zahl")})).add(SchemaNode::table("T", rows));
    return schema;
}

TEST_F(TreeBoundsTest, APlaceholderNamingANodeThatHoldsItFailsTheLoad) {
    struct Case {
        const char* what;
        SchemaBuilder schema;
    } cases[] = {
        {"row template to the root", tableWithReference("/", 1)},
        {"row template to the root through its owners", tableWithReference("^.^", 1)},
        {"row template to its table", tableWithReference("^", 1)},
        {"record to the root", {}},
        {"list to its owner", {}},
        {"record to itself", {}},
    };
    cases[3].schema.root().add(SchemaNode::record("A", {SchemaNode::placeholder("R", "/")}));
    cases[4].schema.root().add(SchemaNode::record(
        "A", {SchemaNode::list("L", SchemaCommands().add(SchemaNode::placeholder("R", "^")))}));
    cases[5].schema.root().add(SchemaNode::record("A", {SchemaNode::integer("B"), SchemaNode::placeholder("R", ".")}));
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int placeholdersBefore = NodeTempRef::sm_tempRefInstanceCounter;
        EXPECT_EQ(load(c.schema), nullptr);
        EXPECT_EQ(NodeTempRef::sm_tempRefInstanceCounter, placeholdersBefore);
    }
}

TEST_F(TreeBoundsTest, ADormantCyclicTemplateRefusesEveryRowAndSharingStillWorks) {
    // No row while loading: the template is damaged only once a row is made.
    SchemaBuilder schema = tableWithReference("/", 0);
    const auto root = load(schema);
    ASSERT_NE(root, nullptr);
    NodeTable* rows = table(root.get(), "T");
    EXPECT_EQ(rows->append(), nullptr);
    EXPECT_FALSE(root->set(DataType(1), NDX("T.1.Wert"), 0));
    EXPECT_EQ(rows->count(), 0);
    CountingVisitor walk;
    walk.visit(root.get());
    EXPECT_EQ(walk.m_count, 4);  // root, Basis, Zahl, T

    // A reference to a node beside the row is no cycle.
    SchemaBuilder sharing = tableWithReference("/.Basis.Zahl", 2);
    const auto shared = load(sharing);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getNode(NDX("T.2.Zahl")), shared->getNode(NDX("Basis.Zahl")));
}

TEST_F(TreeBoundsTest, AFailedLoadKeepsThePreviousSchema) {
    testkit::TempDir dir;
    SchemaBuilder good;
    good.root().add(SchemaNode::integer("Gut", "5"));
    ASSERT_TRUE(good.write(dir.file("gut.ddb")));
    SchemaBuilder cyclic = tableWithReference("^.^", 1);
    ASSERT_TRUE(cyclic.write(dir.file("kreis.ddb")));

    ASSERT_TRUE(m_context.readSchema(DMFileName(dir.file("gut.ddb"))));
    Node* before = m_context.m_root;
    EXPECT_FALSE(m_context.readSchema(DMFileName(dir.file("kreis.ddb"))));
    EXPECT_EQ(m_context.m_root, before);
    EXPECT_EQ(m_context.m_root->getNode(NDX("Gut"))->get(), DataType(5));
}

// A table at its limit takes no further row from anywhere, and a path that
// names a row beyond it makes no row at all.
TEST_F(TreeBoundsTest, ATableNeverHoldsMoreRowsThanItsLimit) {
    SchemaBuilder schema;
    SchemaTable limited, open;
    limited.maxRows = 3;
    limited.rowTemplate = schema.definition(SchemaNode::record("Zeile", {SchemaNode::integer("Wert")}));
    open.rowTemplate = limited.rowTemplate;
    schema.root().add(SchemaNode::table("Drei", limited)).add(SchemaNode::table("Offen", open));
    const auto root = load(schema);
    ASSERT_NE(root, nullptr);
    NodeTable* three = table(root.get(), "Drei");
    NodeTable* unlimited = table(root.get(), "Offen");
    EXPECT_EQ(three->rowLimit(), 3);
    EXPECT_EQ(unlimited->rowLimit(), NodeTable::MAX_ROWS);

    const NDX beyondThree("Drei.4.Wert");
    NDX beyondAll("Offen");
    beyondAll.appendName(static_cast<std::uint16_t>(Node::POSITION_BASE + NodeTable::MAX_ROWS + 1));
    EXPECT_FALSE(root->set(DataType(1), beyondThree, 0));
    EXPECT_EQ(root->createPath(beyondThree, 0, 0), nullptr);
    EXPECT_FALSE(root->set(DataType(1), beyondAll, 0));
    EXPECT_EQ(root->createPath(beyondAll, 0, 0), nullptr);
    EXPECT_EQ(three->count(), 0);
    EXPECT_EQ(unlimited->count(), 0);
    EXPECT_EQ(NodeTable::tableRefusingRow(root.get(), beyondThree), three);
    EXPECT_EQ(NodeTable::tableRefusingRow(root.get(), beyondAll), unlimited);
    EXPECT_EQ(NodeTable::tableRefusingRow(root.get(), NDX("Drei.3.Wert")), nullptr);

    ASSERT_TRUE(root->set(DataType(7), NDX("Drei.3.Wert"), 0));
    EXPECT_EQ(three->count(), 3);
    EXPECT_EQ(three->append(), nullptr);
    NodeList extra(m_context);
    EXPECT_FALSE(three->connect(&extra));
    EXPECT_EQ(three->connectAt(&extra, 1), 0);
    EXPECT_EQ(three->count(), 3);

    // Nor does a script make one.
    DMInterpreter script(&m_context, nullptr);
    EXPECT_EQ(script.interpret("createTableEntry([Drei])", root.get()), DataType(false));
    script.interpret("[Drei.4.Wert] = 1", root.get());
    EXPECT_EQ(three->count(), 3);

    // A paste that names a row beyond a limit pastes nothing and resets
    // nothing.
    DMNodeValueContainer values;
    values.setValue(NDX("Drei.1.Wert"), DataType(1));
    values.setValue(NDX("Drei.9.Wert"), DataType(9));
    EXPECT_EQ(values.paste(root.get(), 0, false), 0);
    EXPECT_EQ(root->getNode(NDX("Drei.3.Wert"))->get(), DataType(7));
}

TEST_F(TreeBoundsTest, AWalkStopsDescendingAtItsDepthBound) {
    // Deeper than any schema nests: the walk meets the nodes down to the
    // bound and returns.
    NodeList top(m_context);
    NodeList* level = &top;
    for (unsigned depth = 1; depth < DMNodeVisitorInterface::kMaxDepth + 50; ++depth) {
        auto* inner = new NodeList(m_context);
        ASSERT_TRUE(level->connect(inner));
        level = inner;
    }
    CountingVisitor walk;
    walk.visit(&top);
    EXPECT_EQ(walk.m_count, static_cast<int>(DMNodeVisitorInterface::kMaxDepth));
}

// A row template that holds a table of its own rows: rows nest in rows
// only down to where a walk still reaches them, and a stored path is no
// longer than a tree is deep.
TEST_F(TreeBoundsTest, RowsInRowsAndStoredPathsStayWithinTheDepthBound) {
    SchemaBuilder schema;
    SchemaTable nested;
    nested.rowTemplate = 1;  // the definition below: the row holds its own table
    ASSERT_EQ(schema.definition(SchemaNode::record("R", {SchemaNode::table("T", nested), SchemaNode::integer("W")})), 1);
    schema.root().add(SchemaNode::table("T", nested));
    const auto root = load(schema);
    ASSERT_NE(root, nullptr);
    auto nestedPath = [](int levels) {
        const NDX level("T.1");
        NDX path;
        for (int i = 0; i < levels; ++i) {
            path.appendName(level[0]);
            path.appendName(level[1]);
        }
        path.appendName(NDX("W")[0]);
        return path;
    };
    EXPECT_TRUE(root->set(DataType(1), nestedPath(20), 0));
    EXPECT_FALSE(root->set(DataType(1), nestedPath(1000), 0));
    CountingVisitor walk;
    walk.visit(root.get());
    EXPECT_LT(walk.m_count, static_cast<int>(DMNodeVisitorInterface::kMaxDepth) * 2);

    for (std::uint16_t length : {NDX::kMaxStoredCount, static_cast<std::uint16_t>(NDX::kMaxStoredCount + 1)}) {
        SCOPED_TRACE(length);
        NDX stored;
        for (std::uint16_t i = 0; i < length; ++i) stored.appendName(Node::ID_OWNER);
        std::stringstream bytes;
        ASSERT_TRUE(stored.writeBinary(bytes));
        NDX back;
        EXPECT_EQ(back.read(bytes), length <= NDX::kMaxStoredCount);
    }
}

TEST_F(TreeBoundsTest, ASchemaAskingForMoreRowsThanItsLimitIsRefused) {
    struct Case {
        const char* what;
        std::uint16_t minRows;
        std::uint16_t maxRows;
    } cases[] = {{"minimum above the maximum", 5, 3}, {"minimum above what rows can be numbered", 65535, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SchemaBuilder schema;
        SchemaTable rows;
        rows.minRows = c.minRows;
        rows.maxRows = c.maxRows;
        schema.root().add(SchemaNode::table("T", rows));
        EXPECT_EQ(load(schema), nullptr);
    }
}

}  // namespace
