// The schema file reader: header and blocks, command lists, node records of
// every kind, placeholders and their passes, global variables, and damaged
// files. Schemas are written by the independent testkit builder.

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DDBHeader.h"
#include "datamodel/model/DMNodeFactory.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeModule.h"
#include "datamodel/model/NodeNameTable.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/model/NodeTempRef.h"
#include "services/Encoding.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/StringBlock.h"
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
using testkit::SchemaValue;
namespace Kind = testkit::SchemaKind;

// Tests DMTreeLoader, which reads a schema file into a node tree owned by the caller. Each test
// writes bytes with testkit's SchemaBuilder and loads them through the fixture's load(), which
// also records the header and the number of reference passes. The test then inspects the tree with
// at() and dump(). Loading also fills tables shared by the process: DMInterpreter's constants and
// globals, NodeNameTable, and the context's resource strings and date settings. Several tests
// check these tables, including that a failed load keeps those of the previous schema. TearDown
// clears the static debug flag that a load can set.
class SchemaLoaderTest : public ::testing::Test {
protected:
    // Node records read elsewhere in this program carry no debug positions.
    void TearDown() override { DMTreeLoader::sm_fileHasDebugInfo = 0; }

    // Returns null when loading fails. The header and pass count are copied before the loader is
    // destroyed, so they describe the last load, even a failed one.
    std::unique_ptr<Node> load(const std::string& bytes) {
        std::istringstream in(bytes);
        DMTreeLoader loader(m_context);
        std::unique_ptr<Node> root(loader.loadFromStream(in));
        m_passes = loader.referencePasses();
        m_header = loader.header();
        return root;
    }
    std::unique_ptr<Node> load(SchemaBuilder& schema) { return load(schema.bytes()); }

    // Returns null when root is null, so a failed load can be passed in.
    static Node* at(Node* root, const char* path) { return root ? root->getNode(NDX(path)) : nullptr; }

    // One line per node in pre-order: depth, name, kind and, for leaves and
    // placeholders, the value's text.
    static std::string dump(Node* node, int depth = 0) {
        if (!node) return "<null>\n";
        std::string line(static_cast<std::size_t>(depth) * 2, ' ');
        const char* name = node->getName();
        line += std::string(name ? name : "?") + ":" + std::to_string(node->getType());
        // Values are printed for data nodes and for placeholders that stayed unresolved.
        if (node->isDataNode() || node->getType() == Node::KIND_TEMPREF) line += "=" + node->get().asString();
        line += "\n";
        // Children are numbered from 1 to count().
        for (std::uint16_t p = 1; p <= node->count(); ++p) {
            Node* child = node->getNodeNum(p);
            // A child owned by another node, such as a resolved placeholder target, is printed
            // once as "->" plus its qualified name. It is recursed into only under its owner.
            if (child && child->isOwner(node))
                line += dump(child, depth + 1);
            else if (child)
                line += std::string(static_cast<std::size_t>(depth + 1) * 2, ' ') + "->" + child->getVQName().asString() + "\n";
        }
        return line;
    }

    // One context shared by every load in a test, so the tables filled by one load are visible to
    // the next.
    DMSchemaContext m_context;
    DDBHeader m_header;
    // Number of reference passes the last load needed to resolve forward placeholders.
    int m_passes = 0;
};

// A schema that uses every kind of command and most node kinds.
void fillRichSchema(SchemaBuilder& schema) {
    // Sets the major and minor content version stored in the header.
    schema.setContentVersion(12, 3);
    // Two template rows at minimum, each with Betrag defaulting to 5, summed by the table as an
    // integer.
    SchemaTable kinder;
    kinder.minRows = 2;
    kinder.rowTemplate = schema.definition(
        SchemaNode::record("Kind", {SchemaNode::string("Vorname", "\"Anna\""), SchemaNode::integer("Betrag", "5")}));
    kinder.sumPath = "Betrag";
    kinder.summaryKind = Kind::Int;
    // The Adresse record definition, instanced below inside Daten under the name Wohnort.
    const std::uint16_t adresse = schema.definition(SchemaNode::record("Adresse", {SchemaNode::string("Ort")}));

    SchemaCommands elements;
    elements.add(SchemaNode::integer("Jahr", "2012")).nested(SchemaCommands().add(SchemaNode::boolean("Aktiv")));
    // Daten gets Jahr and, from the nested list, Aktiv. inside() then enters Daten again to add
    // Quote and the Wohnort record. Verweis is a placeholder naming /.Daten.Jahr.
    schema.root()
        .pop()  // at the base: accepted, changes nothing
        .add(SchemaNode::record("System", {SchemaNode::record("File", {SchemaNode::string("Name")}),
                                           SchemaNode::date("Stichtag")}))
        .add(SchemaNode::list("Daten", elements))
        .inside("Daten", SchemaCommands().add(SchemaNode::real("Quote", "1.5")).use(adresse, "Wohnort"))
        .add(SchemaNode::table("Kinder", kinder))
        .add(SchemaNode::expression("Summe", "[Kinder] * 2", Kind::Int))
        .add(SchemaNode::placeholder("Verweis", "/.Daten.Jahr"))
        .add(SchemaNode::character("Zeichen"))
        .add(SchemaNode::string("Fest", "\"fest\"").withOptions(testkit::SchemaOption::ReadOnly));
}

// Only format version 280 loads; 279 and 281 are refused.
TEST_F(SchemaLoaderTest, OnlyFormat280IsAccepted) {
    const struct {
        std::uint32_t version;
        bool loads;
    } cases[] = {{280, true}, {279, false}, {281, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        SchemaBuilder schema;
        schema.setFormatVersion(c.version).setContentVersion(7, 2);
        schema.root().add(SchemaNode::string("Name"));
        const auto root = load(schema);
        EXPECT_EQ(c.loads, root != nullptr);
        if (root) {
            EXPECT_EQ(7, m_header.m_majorVersion);
            EXPECT_EQ(2, m_header.m_minorVersion);
            EXPECT_EQ(Node::ID_ROOT, root->getIndex());
            EXPECT_NE(nullptr, at(root.get(), "Name"));
        }
    }
}

// The header reads only when the size word equals 5 plus the 4 bytes of "Text". A size word of 8
// or 0 fails.
TEST_F(SchemaLoaderTest, LegacyHeaderBlockNeedsAMatchingSizeWord) {
    const struct {
        std::uint16_t sizeWord;
        bool headerReads;
    } cases[] = {{5 + 4, true}, {5 + 3, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizeWord);
        SchemaBuilder schema;
        schema.setFormatVersion(276).setLegacyBlock(c.sizeWord, 12345, "Text").setContentVersion(3, 4);
        std::istringstream in(schema.bytes());
        DDBHeader header;
        EXPECT_EQ(c.headerReads, header.read(in));
        if (c.headerReads) {
            EXPECT_EQ(3, header.m_majorVersion);
        }
        // Either way such a file is not loaded.
        EXPECT_EQ(nullptr, load(schema.bytes()));
    }
}

// Writing a header leaves out the legacy block, so the output is exactly 16 bytes.
TEST_F(SchemaLoaderTest, HeaderWritesBackWithoutLegacyBlock) {
    DDBHeader header;
    header.m_formatVersion = 280;
    header.m_majorVersion = 12;
    header.m_minorVersion = 3;
    std::ostringstream out;
    ASSERT_TRUE(header.write(out));
    EXPECT_EQ(std::string("QMORDDB\0\x18\x01\0\0\x0c\0\x03\0", 16), out.str());
}

TEST_F(SchemaLoaderTest, RichSchemaBuildsItsTreeAndDebugPositionsChangeNothing) {
    SchemaBuilder plain;
    fillRichSchema(plain);
    const auto root = load(plain);
    ASSERT_NE(nullptr, root);
    // The flag is static and reflects the last loaded file; a plain file leaves it 0.
    EXPECT_EQ(0, DMTreeLoader::sm_fileHasDebugInfo);
    const std::string tree = dump(root.get());

    EXPECT_NE(nullptr, at(root.get(), "System.File.Name"));
    EXPECT_EQ(DataType(2012), at(root.get(), "Daten.Jahr")->get());
    EXPECT_NE(nullptr, at(root.get(), "Daten.Aktiv"));  // from the nested command list
    EXPECT_NE(nullptr, at(root.get(), "Daten.Quote"));  // pushed into the list
    EXPECT_EQ(Node::KIND_RECORD, at(root.get(), "Daten.Wohnort")->getType());
    EXPECT_NE(nullptr, at(root.get(), "Daten.Wohnort.Ort"));
    // The placeholder gave way to the node it names.
    EXPECT_EQ(at(root.get(), "Daten.Jahr"), at(root.get(), "Jahr"));
    // Template rows, their defaults given once by the root.
    auto* kinder = static_cast<NodeTable*>(at(root.get(), "Kinder"));
    ASSERT_EQ(2, kinder->count());
    EXPECT_EQ(DataType(std::string("Anna")), at(root.get(), "Kinder.2.Vorname")->get());
    // Two rows with Betrag 5 sum to 10, and the expression doubles this to 20.
    EXPECT_EQ(DataType(20), at(root.get(), "Summe")->get());
    Node* fixed = at(root.get(), "Fest");
    EXPECT_EQ(Node::OPT_READONLY, fixed->options());
    EXPECT_EQ(DataType(std::string("fest")), fixed->get());
    // A read-only node refuses a new value.
    EXPECT_FALSE(fixed->set(DataType(std::string("anders")), NDX(), 0));

    SchemaBuilder withDebug;
    fillRichSchema(withDebug);
    withDebug.setDebugInfo(true);
    const std::string debugBytes = withDebug.bytes();
    // Debug positions make the file longer, yet the dump below must match the plain tree.
    EXPECT_GT(debugBytes.size(), plain.bytes().size());
    const auto debugRoot = load(debugBytes);
    ASSERT_NE(nullptr, debugRoot);
    EXPECT_EQ(1, DMTreeLoader::sm_fileHasDebugInfo);
    EXPECT_EQ(tree, dump(debugRoot.get()));
}

// Each push of "/" returns to the root, so Tief lands at the root. 31 pushes fit; a 32nd makes the
// load fail.
TEST_F(SchemaLoaderTest, ThirtyOnePushesFitTheStackAndTheThirtySecondFails) {
    for (int pushes : {31, 32}) {
        SCOPED_TRACE(pushes);
        SchemaBuilder schema;
        for (int i = 0; i < pushes; ++i) schema.root().push("/");
        schema.root().add(SchemaNode::string("Tief"));
        const auto root = load(schema);
        EXPECT_EQ(pushes == 31, root != nullptr);
        if (root) {
            EXPECT_NE(nullptr, at(root.get(), "Tief"));
        }
    }
}

TEST_F(SchemaLoaderTest, PushOfAPathThatDoesNotResolveFails) {
    SchemaBuilder schema;
    // "Missing" does not resolve under the root, and the whole load fails.
    schema.root().add(SchemaNode::record("A", {})).push("Missing").add(SchemaNode::string("X"));
    EXPECT_EQ(nullptr, load(schema));
}

TEST_F(SchemaLoaderTest, NestedCommandListCountsAsOneCommand) {
    SchemaBuilder schema;
    SchemaCommands three;
    three.add(SchemaNode::integer("A")).add(SchemaNode::integer("B")).add(SchemaNode::integer("C"));
    SchemaCommands elements;
    elements.nested(three).add(SchemaNode::integer("D"));
    // The builder counts the nested list as one command, but the list ends up with all four
    // children A, B, C and D.
    ASSERT_EQ(2u, elements.size());
    schema.root().add(SchemaNode::list("L", elements));
    const auto root = load(schema);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(4, at(root.get(), "L")->count());
}

// Both placeholders name B.Wert before B is read, so they wait for the reference passes.
// Afterwards A and L hold B's own Wert node, which is still owned by B.
TEST_F(SchemaLoaderTest, ForwardPlaceholderIsResolvedByThePasses) {
    SchemaBuilder schema;
    schema.root()
        .add(SchemaNode::record("A", {SchemaNode::placeholder("X", "/.B.Wert"), SchemaNode::integer("Y")}))
        .add(SchemaNode::list("L", SchemaCommands().add(SchemaNode::placeholder("Z", "^.B.Wert")).add(SchemaNode::integer("Q"))))
        .add(SchemaNode::record("B", {SchemaNode::string("Wert")}));
    const auto root = load(schema);
    ASSERT_NE(nullptr, root);
    Node* target = at(root.get(), "B.Wert");
    ASSERT_NE(nullptr, target);
    EXPECT_EQ(target, at(root.get(), "A.Wert"));
    EXPECT_EQ(target, at(root.get(), "L.Wert"));
    // The list appended the target; its other element kept its place.
    EXPECT_EQ(at(root.get(), "L.Q"), at(root.get(), "L.1"));
    EXPECT_EQ(at(root.get(), "B"), target->getOwner());
    EXPECT_GE(m_passes, 1);
    // Every placeholder node was deleted once it was replaced.
    EXPECT_EQ(0, NodeTempRef::sm_tempRefInstanceCounter);
}

// The target already exists when the placeholder is read, so it is resolved at once and no pass
// runs.
TEST_F(SchemaLoaderTest, BackwardPlaceholderIsResolvedAtOnce) {
    SchemaBuilder schema;
    schema.root()
        .add(SchemaNode::record("B", {SchemaNode::string("Wert")}))
        .add(SchemaNode::record("A", {SchemaNode::placeholder("X", "^.B.Wert")}));
    const auto root = load(schema);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(at(root.get(), "B.Wert"), at(root.get(), "A.Wert"));
    EXPECT_EQ(0, m_passes);
}

// The path names nothing, so after one pass the placeholder stays KIND_TEMPREF and its value is
// the path text.
TEST_F(SchemaLoaderTest, UnresolvedPlaceholderStaysWithItsPathTextAsValue) {
    SchemaBuilder schema;
    schema.root().add(SchemaNode::record("A", {SchemaNode::placeholder("X", "/.Nirgends.Wert")}));
    const auto root = load(schema);
    ASSERT_NE(nullptr, root);
    Node* placeholder = at(root.get(), "A.X");
    ASSERT_NE(nullptr, placeholder);
    EXPECT_EQ(Node::KIND_TEMPREF, placeholder->getType());
    EXPECT_EQ(DataType(std::string("/.Nirgends.Wert")), placeholder->get());
    EXPECT_EQ(1, m_passes);
}

TEST_F(SchemaLoaderTest, GlobalOfTheWrongKindIsSkipped) {
    // gFalsch is given a value before the load so that the skipped global shows that value
    // afterwards.
    DMInterpreter::sm_globalVars.redefineValue("gFalsch", DataType(std::string("vorher")));
    SchemaBuilder schema;
    // gZahl evaluates 1+2 to 3. gFalsch is declared as a string but its expression yields an
    // integer, so it is skipped. The flag true puts cText into the constants instead of the
    // globals.
    schema.global(false, Kind::Int, "gZahl", "1+2")
        .global(false, Kind::String, "gFalsch", "1+2")
        .global(true, Kind::String, "cText", "\"abc\"");
    schema.root().add(SchemaNode::string("Name"));
    ASSERT_NE(nullptr, load(schema));
    EXPECT_EQ(DataType(3), DMInterpreter::sm_globalVars.get("gZahl"));
    EXPECT_EQ(DataType(std::string("vorher")), DMInterpreter::sm_globalVars.get("gFalsch"));
    EXPECT_EQ(DataType(std::string("abc")), DMInterpreter::sm_constants.get("cText"));
}

TEST_F(SchemaLoaderTest, BlocksAreReadIntoTheirTables) {
    SchemaBuilder schema;
    schema.constant("Pi", SchemaValue::Double(3.25)).constant("Name", SchemaValue::String(w1252("Müller")));
    // The returned id makes "@id" a name for System.File, checked below.
    const std::uint16_t stored = schema.storedPath("System.File");
    schema.dateSettings(30, 2012);
    schema.root().add(SchemaNode::record("System", {SchemaNode::record("File", {})}));
    const std::uint16_t textId = schema.text("Hallo");
    const auto root = load(schema);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(DataType(3.25), DMInterpreter::sm_constants.get("Pi"));
    EXPECT_EQ(DataType(w1252("Müller")), DMInterpreter::sm_constants.get("Name"));
    EXPECT_EQ(at(root.get(), "System.File"), at(root.get(), ("@" + std::to_string(stored)).c_str()));
    // The date settings give a century window starting at 30 and a default year of 2012.
    EXPECT_EQ(30, m_context.m_centuryWindowStart);
    EXPECT_EQ(2012, m_context.getDefaultYear(1));
    EXPECT_STREQ("Hallo", m_context.getResString(textId));
}

TEST_F(SchemaLoaderTest, BadRecordsAndCountsFailTheLoad) {
    struct Case {
        const char* what;
        void (*fill)(SchemaBuilder&);
    };
    // Each case adds one fault after a valid node Davor, so the load fails only because of that
    // fault.
    const Case cases[] = {
        {"name id 0",
         [](SchemaBuilder& s) {
             SchemaNode n = SchemaNode::string("X");
             // Name id 0 is invalid.
             n.nameId = 0;
             s.root().add(n);
         }},
        {"unknown kind byte", [](SchemaBuilder& s) { s.root().add(SchemaNode::leaf(9, "X")); }},
        {"use record of definition 0", [](SchemaBuilder& s) { s.root().use(0); }},
        {"use record beyond the definitions",
         [](SchemaBuilder& s) {
             s.definition(SchemaNode::string("X"));
             // Only one definition exists, so definition 2 is beyond the end.
             s.root().use(2);
         }},
        {"definition that uses itself",
         [](SchemaBuilder& s) {
             std::string self;
             testkit::appendU8(self, 0x44);
             testkit::appendU16(self, 0);
             testkit::appendU16(self, 0);
             testkit::appendU16(self, 1);
             // The raw definition's record refers to definition 1, which is itself, and the load
             // fails instead of expanding it.
             s.rawDefinition(self);
             s.root().use(1);
         }},
        {"record with more fields than bytes",
         [](SchemaBuilder& s) {
             std::string header;
             testkit::appendU16(header, s.name("R"));
             testkit::appendU16(header, 0);
             // The field count 0xFFFF is far more than the bytes that follow.
             testkit::appendU16(header, 0xFFFF);
             s.root().raw(Kind::Record, header);
         }},
        {"command count beyond the file",
         [](SchemaBuilder& s) {
             SchemaCommands many;
             // The command count 0xFFFF is given with no commands behind it.
             many.raw(0x40, std::string("\xff\xff", 2));
             s.root().nested(many);
         }},
        {"table with more initialised rows than bytes",
         [](SchemaBuilder& s) {
             std::string record;
             for (std::uint16_t word : {s.name("T"), std::uint16_t{0}, std::uint16_t{0}, std::uint16_t{0},
                                        std::uint16_t{0}, std::uint16_t{0}})
                 testkit::appendU16(record, word);
             testkit::appendU8(record, 0);
             // 29000 rows are said to be initialised, but none follow in the file.
             testkit::appendU16(record, 29000);
             s.root().raw(Kind::Table, record);
         }},
        {"missing root marker", [](SchemaBuilder& s) { s.setRootMarker('A'); }},
        {"string resources of another version", [](SchemaBuilder& s) { s.setStringResourceVersion(255); }},
        {"name table of another version", [](SchemaBuilder& s) { s.setNameTableVersion(2); }},
        {"function section of another version", [](SchemaBuilder& s) { s.setFunctionSectionVersion(3); }},
        {"module without a name", [](SchemaBuilder& s) { s.root().add(SchemaNode::module("M", "", {})); }},
        {"module without its function", [](SchemaBuilder& s) { s.root().add(SchemaNode::module("M", "Fehlt", {})); }},
        {"table initialising a missing cell",
         [](SchemaBuilder& s) {
             SchemaTable t;
             t.initRows = {{{"Fehlt", "1"}}};
             s.root().add(SchemaNode::table("T", t));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SchemaBuilder schema;
        schema.root().add(SchemaNode::string("Davor"));
        c.fill(schema);
        EXPECT_EQ(nullptr, load(schema));
    }
}

// The whole file loads first, so each shorter cut fails only because of truncation; this is
// checked with and without debug positions.
TEST_F(SchemaLoaderTest, TruncatedSchemaFailsAtEveryLength) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        SchemaBuilder schema;
        fillRichSchema(schema);
        schema.setDebugInfo(debug).constant("K", SchemaValue::Int(1)).global(false, Kind::Int, "g", "2");
        schema.function({"f", {1, 2, 3}, {0, 0, 0}, true});
        const std::string bytes = schema.bytes();
        ASSERT_NE(nullptr, load(bytes));
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            if (load(bytes.substr(0, length))) ADD_FAILURE() << "loaded when cut at " << length;
        }
    }
}

TEST_F(SchemaLoaderTest, FailedLoadLeavesTheProcessWideTablesOfThePreviousSchema) {
    SchemaBuilder first;
    first.constant("Erst", SchemaValue::Int(1)).dateSettings(40, 2011);
    SchemaTable rows;
    rows.rowTemplate = first.definition(SchemaNode::record("Zeile", {SchemaNode::integer("Nur")}));
    first.root().add(SchemaNode::record("NurImErsten", {SchemaNode::string("Feld", "\"x\"")})).add(SchemaNode::table("T", rows));
    const auto root = load(first);
    ASSERT_NE(nullptr, root);
    const std::string before = dump(root.get());

    SchemaBuilder second;
    second.constant("Zweit", SchemaValue::Int(2)).dateSettings(50, 2020);
    // The second schema fails on unknown kind 99, even though it brings its own constant, date
    // settings and name Anders.
    second.root().add(SchemaNode::record("Anders", {})).add(SchemaNode::leaf(99, "Kaputt"));
    ASSERT_EQ(nullptr, load(second));

    EXPECT_EQ(before, dump(root.get()));
    EXPECT_NE(0, NodeNameTable::instance()->getIndex("NurImErsten"));
    EXPECT_EQ(0, NodeNameTable::instance()->getIndex("Anders"));
    EXPECT_TRUE(DMInterpreter::sm_constants.isDefined("Erst"));
    EXPECT_FALSE(DMInterpreter::sm_constants.isDefined("Zweit"));
    EXPECT_EQ(40, m_context.m_centuryWindowStart);
    // Resource string 1 still holds the first schema's default text for Feld.
    EXPECT_STREQ("\"x\"", m_context.getResString(1));
    // The previous tree's row template still builds rows.
    auto* table = static_cast<NodeTable*>(at(root.get(), "T"));
    // The first tree's row template still builds rows after the failed load.
    ASSERT_NE(nullptr, table->append());
    EXPECT_NE(nullptr, at(root.get(), "T.1.Nur"));
}

// Only the file name is lower-cased; the folder name keeps its case.
TEST_F(SchemaLoaderTest, FileNameIsLowerCasedAndTheFolderKept) {
    testkit::TempDir dir;
    SchemaBuilder schema;
    schema.root().add(SchemaNode::string("Name"));
    const std::string bytes = schema.bytes();
    const std::string folder = "Ordner \xC3\xA4";  // UTF-8 on disk
    dir.write(folder + "/schema.ddb", bytes);
    dir.write("Gross/Schema.DDB", bytes);
    dir.write("ohne", bytes);

    const struct {
        std::string name;  // Windows-1252, as the program holds it
        bool loads;
    } cases[] = {
        {dir.path() + "/" + w1252("Ordner ä") + "/SCHEMA.DDB", true},
        {dir.path() + "/" + w1252("Ordner ä") + "/Schema.ddb", true},
        {dir.path() + "/ordner " + w1252("ä") + "/schema.ddb", false},  // the folder keeps its case
        {dir.path() + "/Gross/Schema.DDB", false},                          // opened as schema.ddb
        {dir.path() + "/OHNE", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DMTreeLoader loader(m_context);
        std::unique_ptr<Node> root(loader.loadFromSchemaFile(c.name));
        EXPECT_EQ(c.loads, root != nullptr);
    }
}

// The row template's placeholder resolves to Basis.Wert. A row appended later shares the same node
// and gets Name's default "Neu".
TEST_F(SchemaLoaderTest, TemplateRowsResolveTheirReferencesAndGetDefaultsWhenAddedLater) {
    SchemaBuilder schema;
    SchemaTable rows;
    rows.minRows = 1;
    rows.rowTemplate = schema.definition(SchemaNode::record(
        "Zeile", {SchemaNode::string("Name", "\"Neu\""), SchemaNode::placeholder("B", "/.Basis.Wert")}));
    schema.root().add(SchemaNode::record("Basis", {SchemaNode::integer("Wert", "7")})).add(SchemaNode::table("T", rows));
    const auto root = load(schema);
    ASSERT_NE(nullptr, root);
    Node* shared = at(root.get(), "Basis.Wert");
    EXPECT_EQ(shared, at(root.get(), "T.1.Wert"));

    auto* table = static_cast<NodeTable*>(at(root.get(), "T"));
    ASSERT_NE(nullptr, table->append());
    EXPECT_EQ(shared, at(root.get(), "T.2.Wert"));
    EXPECT_EQ(DataType(std::string("Neu")), at(root.get(), "T.2.Name")->get());
    EXPECT_EQ(DataType(7), shared->get());
}

TEST_F(SchemaLoaderTest, SettingAlongAPathBuildsTemplateRows) {
    SchemaBuilder schema;
    SchemaTable rows;
    rows.rowTemplate = schema.definition(SchemaNode::record("Zeile", {SchemaNode::string("Text")}));
    schema.root().add(SchemaNode::table("Leer", rows));
    const auto root = load(schema);
    ASSERT_NE(nullptr, root);
    // Setting row 3 of an empty table creates rows 1 to 3; the rows in front keep the empty
    // default.
    ASSERT_TRUE(root->set(DataType(std::string("neu")), NDX("Leer.3.Text"), 0));
    EXPECT_EQ(3, at(root.get(), "Leer")->count());
    EXPECT_EQ(DataType(std::string("neu")), at(root.get(), "Leer.3.Text")->get());
    EXPECT_EQ(DataType(std::string("")), at(root.get(), "Leer.1.Text")->get());
}

TEST_F(SchemaLoaderTest, ModuleFindsItsFunctionAndDefinesItsVariables) {
    SchemaBuilder schema;
    // The module's function only ends (code word 0), so the output keeps
    // the default of its kind; a function without code would fail and make
    // it INVALID.
    schema.function({"#mod_Rechner", {0}, {0, 0, 0}, false}).function({"andere", {}, {0, 0, 0}, false});
    // Module M names its function "Rechner", which is matched by the function stored as
    // "#mod_Rechner"; "andere" is not used. A is set to 2 and R keeps its kind's default 0.
    schema.root().add(SchemaNode::module(
        "M", "Rechner",
        {SchemaNode::record("Input", {SchemaNode::moduleIn("A", "2", Kind::Int)}),
         SchemaNode::record("Output", {SchemaNode::moduleOut("R", Kind::Int)}), SchemaNode::list("Sub")}));
    const auto root = load(schema);
    ASSERT_NE(nullptr, root);
    auto* module = static_cast<NodeModule*>(at(root.get(), "M"));
    ASSERT_EQ(Node::KIND_MODULE, module->getType());
    EXPECT_TRUE(module->variables().isDefined("A"));
    EXPECT_TRUE(module->variables().isDefined("R"));
    EXPECT_EQ(DataType(0), at(root.get(), "M.Output.R")->get());
    EXPECT_EQ(DataType(2), module->variables().get("A"));
}

TEST_F(SchemaLoaderTest, CommandListIntoNodeNeedsANodeAndTheMarker) {
    NodeList base(m_context);
    DMTreeLoader loader(m_context);
    std::istringstream empty;
    // A null target node is refused.
    EXPECT_FALSE(loader.loadCommandListIntoNode(empty, nullptr));
    std::istringstream wrong(std::string("A\0\0", 3));
    // A marker other than '@' is refused.
    EXPECT_FALSE(loader.loadCommandListIntoNode(wrong, &base));
    std::istringstream none(std::string("@\0\0", 3));
    // The '@' marker followed by two zero bytes loads and adds no children.
    EXPECT_TRUE(loader.loadCommandListIntoNode(none, &base));
    EXPECT_EQ(0, base.count());
}

TEST_F(SchemaLoaderTest, FactoryMakesEveryKindAndRefusesOthers) {
    DMNodeFactory factory(m_context);
    // Every kind listed in nodeTypes creates a node of exactly that kind; the kinds in the next
    // loop give null.
    for (std::uint8_t kind : DMNodeFactory::nodeTypes) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::unique_ptr<Node> node(factory.create(kind, nullptr));
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(kind, node->getType());
    }
    for (std::uint16_t kind : {0, 9, 31, 41, 0x44}) EXPECT_EQ(nullptr, factory.create(kind, nullptr));
    // A parent that refuses the node: the node is deleted, null comes back.
    std::unique_ptr<Node> leaf(factory.create(Kind::Int, nullptr));
    const int living = m_context.nodeCount();
    EXPECT_EQ(nullptr, factory.create(Kind::Int, leaf.get()));
    EXPECT_EQ(living, m_context.nodeCount());
}

}  // namespace
