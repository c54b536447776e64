// Rows a table makes from its stored template. The first is read from the
// template; the table keeps a copy of it, taken before it was connected,
// and makes further rows as copies of that one. Every row must look as if
// it had been read: same kinds, names, options, state, values, references
// and nested rows, and the living-node counts of the context as before.

#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/NodeExpression.h"
#include "datamodel/model/NodeModule.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/model/NodeTempRef.h"
#include "testkit/SchemaBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

using testkit::SchemaBuilder;
using testkit::SchemaCommands;
using testkit::SchemaNode;
using testkit::SchemaTable;
namespace Kind = testkit::SchemaKind;
namespace Option = testkit::SchemaOption;

// One line per node in pre-order with everything a row's nodes carry;
// the row itself is named by its kind only, as its name is its position.
// Nodes held elsewhere show as the path they lie at. The values come last,
// read after the state, since reading a value changes the state.
std::string describeState(Node* node, int depth) {
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    if (depth > 0) line += std::string(node->getName() ? node->getName() : "?");
    line += " kind " + std::to_string(node->getType()) + " options " + std::to_string(node->options()) + " status " +
            std::to_string(node->status()) + " changes " + std::to_string(node->changeCounter()) + " owners " +
            std::to_string(node->owners().size()) + " observers " +
            std::to_string(node->numberOfConnectedObservers()) + " meta " + std::to_string(node->hasMeta());
    if (const char* spec = node->getDefaultValueSpec()) line += " default " + std::string(spec);
    if (auto* computed = dynamic_cast<NodeExpressionBase*>(node)) {
        const char* text = computed->expressionText();
        line += " text " + std::string(text ? text : "-") + " declared " + std::to_string(computed->declaredKind()) +
                " dependencies " + std::to_string(computed->dependencyCount());
    }
    if (auto* placeholder = dynamic_cast<NodeTempRef*>(node)) line += " target " + placeholder->pathText();
    if (auto* table = dynamic_cast<NodeTable*>(node))
        line += " rows " + std::to_string(table->minRows()) + ".." + std::to_string(table->maxRows());
    if (auto* module = dynamic_cast<NodeModule*>(node)) {
        line += " recalculate " + std::to_string(module->recalculate()) + " variables";
        for (std::uint16_t v = 1; v <= module->variables().count(); ++v) {
            const std::string name = module->variables().getVarName(v);
            line += " " + name + "=" + module->variables().get(name).asString();
        }
    }
    line += "\n";
    for (std::uint16_t p = 1; p <= node->count(); ++p) {
        Node* child = node->getNodeNum(p);
        if (!child)
            line += std::string(static_cast<std::size_t>(depth + 1) * 2, ' ') + "<empty>\n";
        else if (child->isOwner(node))
            line += describeState(child, depth + 1);
        else
            line += std::string(static_cast<std::size_t>(depth + 1) * 2, ' ') + "-> " + child->getVQName().asString() +
                    "\n";
    }
    return line;
}

std::string describeValues(Node* node) {
    std::string values;
    // A table's value is the sum its template and sum path give.
    if (node->isDataNode() || node->getType() == Node::KIND_EXPRESSION || node->getType() == Node::KIND_TEMPREF ||
        node->getType() == Node::KIND_TABLE)
        values += node->get().asString() + ";";
    for (std::uint16_t p = 1; p <= node->count(); ++p) {
        Node* child = node->getNodeNum(p);
        if (child && child->isOwner(node)) values += describeValues(child);
    }
    return values;
}

std::string describe(Node* row) {
    if (!row) return "<no row>";
    const std::string state = describeState(row, 0);
    return state + describeValues(row);
}

// Appends a row to every table the node holds.
void growNestedTables(Node* node) {
    for (std::uint16_t p = 1; p <= node->count(); ++p) {
        Node* child = node->getNodeNum(p);
        if (child && child->isOwner(node)) growNestedTables(child);
    }
    if (auto* table = dynamic_cast<NodeTable*>(node)) table->append();
}

// The nodes the row holds itself, each once.
void collectOwnNodes(Node* node, std::set<Node*>& nodes) {
    if (!nodes.insert(node).second) return;
    for (std::uint16_t p = 1; p <= node->count(); ++p) {
        Node* child = node->getNodeNum(p);
        if (child && child->isOwner(node)) collectOwnNodes(child, nodes);
    }
}

class TableRowTemplateTest : public ::testing::Test {
protected:
    void TearDown() override { DMTreeLoader::sm_fileHasDebugInfo = 0; }

    // Loads a schema of the record "Basis" and the table "T" of the row
    // the case makes; the table of the loaded tree.
    NodeTable* load(const std::function<SchemaNode(SchemaBuilder&)>& row) {
        SchemaTable rows;
        rows.rowTemplate = m_schema.definition(row(m_schema));
        m_schema.root()
            .add(SchemaNode::record("Basis", {SchemaNode::integer("Wert", "7")}))
            .add(SchemaNode::table("T", rows));
        std::istringstream in(m_schema.bytes());
        DMTreeLoader loader(m_context);
        m_root.reset(loader.loadFromStream(in));
        return m_root ? dynamic_cast<NodeTable*>(m_root->getNode(NDX("T"))) : nullptr;
    }

    // Appends a row and checks that the context counts exactly its nodes
    // and no further placeholders than the row keeps.
    Node* append(NodeTable& table) {
        const int nodes = m_context.nodeCount();
        const int placeholders = NodeTempRef::sm_tempRefInstanceCounter;
        Node* row = table.append();
        if (!row) return nullptr;
        std::set<Node*> own;
        collectOwnNodes(row, own);
        const auto unresolved = std::count_if(own.begin(), own.end(),
                                              [](Node* node) { return node->getType() == Node::KIND_TEMPREF; });
        EXPECT_EQ(m_context.nodeCount() - nodes, static_cast<int>(own.size()));
        EXPECT_EQ(NodeTempRef::sm_tempRefInstanceCounter - placeholders, unresolved);
        return row;
    }

    SchemaBuilder m_schema;
    DMSchemaContext m_context;
    std::unique_ptr<Node> m_root;
};

struct RowCase {
    const char* name;
    std::function<SchemaNode(SchemaBuilder&)> row;
};

const RowCase kRowCases[] = {
    {"leaves of every kind",
     [](SchemaBuilder&) {
         return SchemaNode::record(
             "Zeile", {SchemaNode::character("C"), SchemaNode::integer("I", "5"), SchemaNode::real("D", "1.5"),
                       SchemaNode::string("S", "\"Neu\""), SchemaNode::date("Da"), SchemaNode::boolean("B"),
                       SchemaNode::currency("W"), SchemaNode::container("K"),
                       SchemaNode::integer("Gesperrt").withOptions(Option::ReadOnly | Option::Quiet)});
     }},
    // Computed while it is read, so each row reads its template.
    {"read-only leaf with a default",
     [](SchemaBuilder&) {
         return SchemaNode::record("Zeile", {SchemaNode::string("Fest", "\"fest\"").withOptions(Option::ReadOnly)});
     }},
    {"a single leaf", [](SchemaBuilder&) { return SchemaNode::integer("Zahl", "3"); }},
    {"records in records",
     [](SchemaBuilder&) {
         return SchemaNode::record(
             "Zeile", {SchemaNode::record("Person", {SchemaNode::record("Name", {SchemaNode::string("Vorname")}),
                                                     SchemaNode::date("Geboren")}),
                       SchemaNode::currency("Betrag", "2")});
     }},
    {"a list with nested commands and a stored definition",
     [](SchemaBuilder& schema) {
         const std::uint16_t adresse = schema.definition(SchemaNode::record("Adresse", {SchemaNode::string("Ort")}));
         return SchemaNode::list("Liste", SchemaCommands()
                                              .add(SchemaNode::integer("A", "1"))
                                              .nested(SchemaCommands().add(SchemaNode::boolean("Aktiv")))
                                              .use(adresse, "Wohnort"));
     }},
    {"a nested table with rows of its own",
     [](SchemaBuilder& schema) {
         SchemaTable kinder;
         kinder.minRows = 2;
         kinder.maxRows = 9;
         kinder.rowTemplate = schema.definition(SchemaNode::record("Kind", {SchemaNode::integer("Alter", "3")}));
         kinder.sumPath = "Alter";
         kinder.summaryKind = Kind::Int;
         return SchemaNode::record("Zeile", {SchemaNode::string("Name"), SchemaNode::table("Kinder", kinder)});
     }},
    // Set from expressions while it is read, so each row reads its template.
    {"a nested table with fixed rows",
     [](SchemaBuilder& schema) {
         SchemaTable fest;
         fest.rowTemplate = schema.definition(SchemaNode::record("Kind", {SchemaNode::integer("Alter")}));
         fest.initRows = {{{"Alter", "4"}}, {{"Alter", "5"}}};
         return SchemaNode::record("Zeile", {SchemaNode::table("Fest", fest)});
     }},
    {"a reference out of the row",
     [](SchemaBuilder&) {
         return SchemaNode::record("Zeile", {SchemaNode::integer("A"), SchemaNode::placeholder("Aussen", "/.Basis.Wert")});
     }},
    // Resolved while it is read, so each row reads its template.
    {"a reference within the row",
     [](SchemaBuilder&) {
         return SchemaNode::record("Zeile", {SchemaNode::integer("A", "2"), SchemaNode::placeholder("Innen", "A")});
     }},
    {"a reference that stays unresolved",
     [](SchemaBuilder&) { return SchemaNode::record("Zeile", {SchemaNode::placeholder("Fehlt", "/.Nirgends")}); }},
    {"computed nodes",
     [](SchemaBuilder&) {
         return SchemaNode::record("Zeile", {SchemaNode::integer("A", "2"), SchemaNode::integer("B"),
                                             SchemaNode::expression("E", "[A] * 2", Kind::Int),
                                             SchemaNode::event("Ereignis", "[A]", "1", "B", "[A] + 1")});
     }},
    {"a module",
     [](SchemaBuilder& schema) {
         schema.function({"#mod_Rechner", {0}, {0, 0, 0}, false});
         return SchemaNode::module("M", "Rechner",
                                   {SchemaNode::record("Input", {SchemaNode::moduleIn("A", "2", Kind::Int)}),
                                    SchemaNode::record("Output", {SchemaNode::moduleOut("R", Kind::Int)}),
                                    SchemaNode::list("Sub")});
     }},
};

class TableRowKindsTest : public TableRowTemplateTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(TableRowKindsTest, EveryRowLooksAsIfReadFromTheTemplate) {
    NodeTable* table = load(GetParam().row);
    ASSERT_NE(nullptr, table);
    Node* first = append(*table);
    ASSERT_NE(nullptr, first);
    const std::string expected = describe(first);
    for (int row = 2; row <= 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(expected, describe(append(*table)));
    }
    for (std::uint16_t p = 1; p <= table->count(); ++p) {
        Node* row = table->getNodeNum(p);
        EXPECT_EQ(Node::POSITION_BASE + p, row->getIndex());
        EXPECT_TRUE(row->isOwner(table));
        EXPECT_EQ(1u, row->owners().size());
    }
    // Nested tables of copied rows make their rows as those of the row
    // that was read.
    for (std::uint16_t p = 1; p <= table->count(); ++p) growNestedTables(table->getNodeNum(p));
    const std::string grown = describe(table->getNodeNum(1));
    for (std::uint16_t p = 2; p <= table->count(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(grown, describe(table->getNodeNum(p)));
    }
}

TEST_P(TableRowKindsTest, ChangingARowLeavesTheNextRowsAsTheTemplateSays) {
    NodeTable* table = load(GetParam().row);
    ASSERT_NE(nullptr, table);
    ASSERT_NE(nullptr, append(*table));
    ASSERT_NE(nullptr, append(*table));
    const std::string expected = describe(table->getNodeNum(2));
    // Every leaf of the first two rows gets another value, every nested
    // table another row and loses its first.
    for (std::uint16_t p = 1; p <= 2; ++p) {
        Node* row = table->getNodeNum(p);
        std::function<void(Node*)> change = [&](Node* node) {
            if (node->getType() == Kind::Int) node->set(DataType(99), NDX(), 0);
            if (node->getType() == Kind::String) node->set(DataType(std::string("anders")), NDX(), 0);
            if (auto* nested = dynamic_cast<NodeTable*>(node)) {
                nested->append();
                nested->destroy(nested->getNodeNum(1), true);
            }
            for (std::uint16_t c = 1; c <= node->count(); ++c) {
                Node* child = node->getNodeNum(c);
                if (child && child->isOwner(node)) change(child);
            }
        };
        change(row);
        row->setMeta("Notiz", DataType(std::string("anders")));
    }
    EXPECT_EQ(expected, describe(append(*table)));
}

INSTANTIATE_TEST_SUITE_P(RowKinds, TableRowKindsTest, ::testing::ValuesIn(kRowCases),
                         [](const ::testing::TestParamInfo<RowCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST_F(TableRowTemplateTest, AnotherTemplateIsReadForTheNextRow) {
    const std::uint16_t other =
        m_schema.definition(SchemaNode::record("Andere", {SchemaNode::string("Text", "\"anders\"")}));
    NodeTable* table = load([](SchemaBuilder&) { return SchemaNode::record("Zeile", {SchemaNode::integer("Zahl")}); });
    ASSERT_NE(nullptr, table);
    ASSERT_NE(nullptr, append(*table));
    ASSERT_NE(nullptr, append(*table));

    table->setRowTemplate(other);
    Node* row = append(*table);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(describe(row), describe(append(*table)));
    EXPECT_EQ(nullptr, row->getNode(NDX("Zahl")));
    ASSERT_NE(nullptr, row->getNode(NDX("Text")));
    EXPECT_EQ(DataType(std::string("anders")), row->getNode(NDX("Text"))->get());
}

TEST_F(TableRowTemplateTest, TemplatesReadAgainAreReadForTheNextRow) {
    // The schema knows the name and the text the new template uses.
    m_schema.name("Text");
    m_schema.text("\"neu\"");
    NodeTable* table = load([](SchemaBuilder&) { return SchemaNode::record("Zeile", {SchemaNode::integer("Zahl")}); });
    ASSERT_NE(nullptr, table);
    ASSERT_NE(nullptr, append(*table));
    ASSERT_NE(nullptr, append(*table));

    // The same id now stands for another record, of the same size, so its
    // bytes may well land where the previous ones lay.
    std::string definition;
    m_schema.appendNode(definition, SchemaNode::record("Zeile", {SchemaNode::string("Text", "\"neu\"")}));
    std::string block;
    const auto appendU16 = [&block](std::uint16_t value) { block.append(reinterpret_cast<const char*>(&value), 2); };
    appendU16(1);
    appendU16(static_cast<std::uint16_t>(definition.size()));
    block += definition;
    std::istringstream in(block);
    ASSERT_TRUE(NodeTable::sm_tableDescriptions.read(in));
    table->setRowTemplate(1);

    Node* row = append(*table);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(nullptr, row->getNode(NDX("Zahl")));
    ASSERT_NE(nullptr, row->getNode(NDX("Text")));
    EXPECT_EQ(DataType(std::string("neu")), row->getNode(NDX("Text"))->get());
}

TEST_F(TableRowTemplateTest, CopiedRowsKeepTheBoundOnLivingNodes) {
    NodeTable* table = load([](SchemaBuilder&) {
        return SchemaNode::record("Zeile", {SchemaNode::integer("A"), SchemaNode::integer("B")});
    });
    ASSERT_NE(nullptr, table);
    ASSERT_NE(nullptr, append(*table));
    const int rowNodes = 3;
    // A row fits exactly when its last node is still below the bound.
    const struct {
        int room;
        bool made;
    } cases[] = {{rowNodes - 1, false}, {rowNodes, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        const int lent = DMNodeFactory::kMaxNodes - c.room - m_context.nodeCount();
        m_context.m_nodeCount += lent;
        const std::uint16_t rows = table->count();
        EXPECT_EQ(c.made, table->append() != nullptr);
        EXPECT_EQ(c.made ? rows + 1 : rows, table->count());
        m_context.m_nodeCount -= lent;
    }
}

}  // namespace
