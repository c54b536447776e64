// The import tree of the convert scripts: values inserted along old paths,
// meta data, copying values out and reading a whole tax file into it.

#include "datamodel/interpreter/convert/DMConvertScriptFileContext.h"
#include "datamodel/interpreter/convert/DMConvertValueBuffer.h"
#include "datamodel/interpreter/script/DMScriptContext.h"
#include "datamodel/interpreter/convert/tests/ConvertTestSupport.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/NodeData.h"
#include "datamodel/model/NodeIterator.h"
#include "datamodel/model/NodeNameTable.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

using converttest::nodeAt;
using converttest::valueAt;
using testkit::nameId;

namespace {

// Fixture with one buffer that makes a fresh "Import" list below the schema root. context is
// declared first so it exists when the buffer's constructor uses it.
class ConvertValueBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Names are entered before use, since an element the name table does not know is refused
        // (see NieDefiniert below).
        for (const char* name : {"Import", "A", "B", "C", "T", "X", "Y", "Z", "Out", "V"}) nameId(name);
    }

    Node* importRoot() const { return buffer.getImportRoot(); }

    DMSchemaContext context;
    DMConvertValueBuffer buffer{context, std::string("Import")};
};

TEST_F(ConvertValueBufferTest, FreshImportRootIsAMarkedListBelowTheSchemaRoot) {
    ASSERT_NE(importRoot(), nullptr);
    EXPECT_EQ(importRoot()->getOwner(), context.m_root);
    EXPECT_EQ(importRoot()->getType(), Node::KIND_LIST);
    // The masked check lets the root carry further option bits; only the three import bits are
    // required here.
    EXPECT_EQ(importRoot()->options() & 0x15, 0x15);
    EXPECT_EQ(nodeAt(context.m_root, "Import"), importRoot());
}

TEST_F(ConvertValueBufferTest, InsertMakesMarkedListsAndALeafOfTheValuesKind) {
    // The leading root step means the import root, not the schema root, so A and B land below
    // Import.
    ASSERT_TRUE(buffer.insert("/.A.B", DataType(42)));
    Node* a = nodeAt(importRoot(), "A");
    Node* b = nodeAt(importRoot(), "A.B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getType(), Node::KIND_LIST);
    // A leaf's kind equals the kind of its value, here INT for 42.
    EXPECT_EQ(b->getType(), DataType::INT);
    EXPECT_EQ(b->get().getInt(), 42);
    // Lists and leaves both carry exactly 0x15 and no other bit.
    EXPECT_EQ(a->options(), 0x15);
    EXPECT_EQ(b->options(), 0x15);
    // Nothing lands in the tax data itself.
    EXPECT_EQ(nodeAt(context.m_root, "A"), nullptr);
}

TEST_F(ConvertValueBufferTest, RecordNumberMakesATableWithEveryRecordUpToIt) {
    // A record number makes the table and every record before it, so records 1 and 2 exist empty
    // and only record 3 holds X.
    ASSERT_TRUE(buffer.insert("T.3.X", DataType("drei")));
    Node* table = nodeAt(importRoot(), "T");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getType(), Node::KIND_TABLE);
    ASSERT_EQ(table->count(), 3);
    for (std::uint16_t row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        Node* record = table->getNodeNum(row);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->options() & 0x15, 0x15);
        EXPECT_EQ(record->count(), row == 3 ? 1 : 0);
    }
    EXPECT_EQ(valueAt(importRoot(), "T.3.X").getString(), "drei");
    // A later record of the same table extends it.
    ASSERT_TRUE(buffer.insert("T.5.Y", DataType(5)));
    EXPECT_EQ(table->count(), 5);
}

TEST_F(ConvertValueBufferTest, TheFirstValueOfAPathStays) {
    ASSERT_TRUE(buffer.insert("A.B", DataType(1)));
    // Later inserts at the same path still report success but change nothing, even when the kind
    // differs.
    EXPECT_TRUE(buffer.insert("A.B", DataType(2)));
    EXPECT_TRUE(buffer.insert("A.B", DataType("anders")));
    EXPECT_EQ(valueAt(importRoot(), "A.B").getInt(), 1);
    // No second node was made for the repeated path.
    EXPECT_EQ(importRoot()->count(), 1);
    EXPECT_EQ(nodeAt(importRoot(), "A")->count(), 1);
}

TEST_F(ConvertValueBufferTest, AnInvalidValueMakesThePathButNoLeaf) {
    // The lists on the way are made before the leaf is refused, and they stay.
    EXPECT_FALSE(buffer.insert("A.C.X", DataType()));
    ASSERT_NE(nodeAt(importRoot(), "A.C"), nullptr);
    EXPECT_EQ(nodeAt(importRoot(), "A.C.X"), nullptr);
}

TEST_F(ConvertValueBufferTest, PathsTheImportTreeCannotTakeAreRefused) {
    ASSERT_TRUE(buffer.insert("T.1.X", DataType(1)));
    ASSERT_TRUE(buffer.insert("A.B", DataType(1)));
    const struct {
        const char* path;
        const char* why;
    } cases[] = {
        {"", "empty path"},
        {"T.2", "a record holds no value"},
        {"T.Y", "a table holds records only"},
        {"T.Y.2.Z", "a table holds no table"},
        {"A.B.C", "a leaf holds nothing"},
        {"A.3.X", "a list has no records to make"},
        {"^.Out", "the owner step leaves the import tree"},
        {"A./.Out", "a root step inside leaves the import tree"},
        {"NieDefiniert", "a name the name table does not know"},
    };
    // All cases use the same value. The earlier inserts make T a table with one record and A.B a
    // leaf, so each case meets the situation it names.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(buffer.insert(c.path, DataType(7)));
    }
    // The tax data was not touched through the owner or root steps.
    EXPECT_EQ(nodeAt(context.m_root, "Out"), nullptr);
    // The refused "T.2" made no second record either.
    EXPECT_EQ(nodeAt(importRoot(), "T")->count(), 1);
}

TEST_F(ConvertValueBufferTest, ValuesOfEveryLeafKindAreKept) {
    // One value of each leaf kind: char, int, double, string and bool.
    const DataType values[] = {DataType('c'), DataType(3), DataType(2.5), DataType("text"), DataType(true)};
    std::uint16_t index = 0;
    for (const DataType& value : values) {
        const std::string path = "V.X" + std::to_string(++index);
        // Each path needs its own leaf name, so X1 to X5 are entered before their insert.
        nameId("X" + std::to_string(index));
        SCOPED_TRACE(path);
        ASSERT_TRUE(buffer.insert(path, value));
        Node* leaf = nodeAt(importRoot(), path);
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->getType(), value.getType());
        EXPECT_TRUE(leaf->get() == value);
    }
}

TEST_F(ConvertValueBufferTest, MetaDataGoToExistingAndNewNodes) {
    DMIVariable meta;
    meta.defineValue("Hinweis", DataType("alt"));
    ASSERT_TRUE(buffer.insert("A.B", DataType(1)));
    // The meta data reach the existing leaf without touching its value 1.
    EXPECT_TRUE(buffer.insertMeta("A.B", DataType::INT, meta));
    EXPECT_EQ(nodeAt(importRoot(), "A.B")->getMeta("Hinweis").getString(), "alt");
    EXPECT_EQ(valueAt(importRoot(), "A.B").getInt(), 1);

    // C.X does not exist, so a STRING leaf is made for kind STRING, with the import options, and
    // then takes the meta data.
    EXPECT_TRUE(buffer.insertMeta("C.X", DataType::STRING, meta));
    Node* made = nodeAt(importRoot(), "C.X");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getType(), DataType::STRING);
    EXPECT_EQ(made->options(), 0x15);
    EXPECT_EQ(made->getMeta("Hinweis").getString(), "alt");

    // A record kind is no leaf kind, so the node made is a list.
    EXPECT_TRUE(buffer.insertMeta("C.Y", Node::KIND_RECORD, meta));
    ASSERT_NE(nodeAt(importRoot(), "C.Y"), nullptr);
    EXPECT_EQ(nodeAt(importRoot(), "C.Y")->getType(), Node::KIND_LIST);
}

TEST_F(ConvertValueBufferTest, MetaDataBelowAMissingRecordSetNothing) {
    DMIVariable meta;
    meta.defineValue("Hinweis", DataType("alt"));
    ASSERT_TRUE(buffer.insert("T.1.X", DataType(1)));
    // T has one record. The missing record 4 stops the walk, sets nothing and makes no records,
    // yet the call reports true.
    EXPECT_TRUE(buffer.insertMeta("T.4.X", DataType::INT, meta));
    EXPECT_EQ(nodeAt(importRoot(), "T")->count(), 1);
    // Neither the empty path nor the bare root step puts meta data on the import root.
    EXPECT_TRUE(buffer.insertMeta("", DataType::INT, meta));
    EXPECT_TRUE(buffer.insertMeta("/", DataType::INT, meta));
    EXPECT_FALSE(importRoot()->hasMeta());
}

TEST_F(ConvertValueBufferTest, AFreshImportRootReplacesTheOldImportTreeOnly) {
    ASSERT_TRUE(buffer.insert("A.B", DataType(1)));
    // The old Import with A.B is replaced by an empty node. The schema root's count of 1 shows the
    // old one is gone, not kept beside it.
    Node* fresh = buffer.createImportNode("Import", true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->count(), 0);
    EXPECT_EQ(nodeAt(context.m_root, "Import"), fresh);
    EXPECT_EQ(context.m_root->count(), 1);
    // Without the fresh flag the node is only looked up.
    EXPECT_EQ(buffer.createImportNode("Import", false), fresh);
    // No Out node exists, and the lookup makes none.
    EXPECT_EQ(buffer.createImportNode("Out", false), nullptr);

    // A node of the tax data of that name is no import tree: it stays.
    NodeInt* data = testkit::addChild<NodeInt>(*context.m_root, "Out");
    data->set(DataType(5), NDX(), 0);
    // With a tax data leaf named Out present, the fresh request gives null and leaves the leaf and
    // its 5 as they were.
    EXPECT_EQ(buffer.createImportNode("Out", true), nullptr);
    EXPECT_EQ(nodeAt(context.m_root, "Out"), data);
    EXPECT_EQ(data->get().getInt(), 5);
}

TEST_F(ConvertValueBufferTest, SetNodeValuesCopiesTheSubtreeOntoTheDestination) {
    // X gets 0, which differs from the destination's 9, so the copy shows.
    ASSERT_TRUE(buffer.insert("A.X", DataType(0)));
    ASSERT_TRUE(buffer.insert("A.Y", DataType("y")));
    Node* destination = testkit::addChild<NodeList>(*context.m_root, "Out");
    NodeInt* x = testkit::addChild<NodeInt>(*destination, "X");
    NodeString* y = testkit::addChild<NodeString>(*destination, "Y");
    x->set(DataType(9), NDX(), 0);
    // The import nodes' own option and a value equal to the default do not
    // keep a value from being copied.
    EXPECT_EQ(buffer.setNodeValues("A", destination), 2);
    EXPECT_EQ(x->get().getInt(), 0);
    EXPECT_EQ(y->get().getString(), "y");
    // A path missing from the import tree and a null destination both copy nothing.
    EXPECT_EQ(buffer.setNodeValues("C", destination), 0);
    EXPECT_EQ(buffer.setNodeValues("A", nullptr), 0);
}

TEST_F(ConvertValueBufferTest, ABufferOverNoImportRootRefusesValues) {
    DMConvertValueBuffer none(context, static_cast<Node*>(nullptr));
    EXPECT_FALSE(none.insert("A.B", DataType(1)));
    // insertMeta reports true even with no tree to put the data in.
    EXPECT_TRUE(none.insertMeta("A.B", DataType::INT, DMIVariable()));
    EXPECT_EQ(none.setNodeValues("A", context.m_root), 0);
}

// --- paths held as elements ----------------------------------------------

// The import tree as text: each node's id, kind, value and whether it holds
// meta data, children indented below it.
void dumpTree(Node* node, int depth, std::string& text) {
    // A node may give no iterator, so the loop treats that as having no children.
    std::unique_ptr<NodeIterator> children(node->createIterator());
    while (Node* child = children ? children->next() : nullptr) {
        // Index and kind per child, indented by depth, so two dumps are equal only when both trees
        // have the same shape, kinds and values.
        text += std::string(static_cast<std::size_t>(depth), ' ') + std::to_string(child->getIndex()) + ' ' +
                std::to_string(child->getType());
        if (child->isDataNode()) text += " = " + child->get().asString();
        if (child->hasMeta()) text += " +meta";
        text += '\n';
        dumpTree(child, depth + 1, text);
    }
}

std::string dump(Node* node) {
    std::string text;
    // A null node dumps as empty text.
    if (node) dumpTree(node, 0, text);
    return text;
}

TEST_F(ConvertValueBufferTest, APathHeldAsElementsGoesWhereItsTextFormGoes) {
    NodeNameTable& names = *NodeNameTable::instance();
    const std::uint16_t a = nameId("A"), b = nameId("B"), t = nameId("T"), x = nameId("X");
    // Names the text form splits, cuts or reads as something else.
    const std::uint16_t dotted = names.addNewName("P.Q");
    const std::uint16_t digitFirst = names.addNewName("1abc");
    const std::uint16_t dollar = names.addNewName("$3");
    const std::uint16_t at = names.addNewName("@1");
    const std::uint16_t umlaut = names.addNewName(w1252("Bäume"));
    const std::uint16_t spaced = names.addNewName("Sp ace");
    // An id past the end of the name table, naming nothing.
    const std::uint16_t unknown = static_cast<std::uint16_t>(names.nameCount() + 100);
    // Row elements are offsets from NDX::kEmptyRow; row(0) is that element itself.
    auto row = [](unsigned n) { return static_cast<std::uint16_t>(NDX::kEmptyRow + n); };
    const struct {
        std::vector<std::uint16_t> elements;
        const char* what;
    } cases[] = {
        {{a, b}, "names"},
        {{NDX::kRoot, a, x}, "a leading root step"},
        {{t, row(3), x}, "a row"},
        {{t, row(29999), x}, "the last row"},
        {{t, row(0), x}, "the empty row"},
        {{t, row(30000), x}, "a row number the text form cannot hold"},
        {{t, row(35535), x}, "the last element"},
        {{a, 0, b}, "no element inside"},
        {{0, a}, "no element first"},
        {{0, 0, a}, "two missing elements first"},
        {{a, 0}, "no element last"},
        {{a, unknown}, "an unknown id"},
        {{unknown, x}, "an unknown id first"},
        {{a, dotted}, "a name holding a dot"},
        {{digitFirst, x}, "a name starting with a digit"},
        {{a, dollar}, "a name read as a name id"},
        {{at, a}, "a name read as a prepared path"},
        {{a, umlaut}, "a name cut at a letter outside ASCII"},
        {{a, spaced, x}, "a name cut at a space"},
        {{NDX::kOwner, a}, "the owner step"},
        {{a, NDX::kRoot, b}, "a root step inside"},
        {{}, "the empty path"},
    };
    // A second buffer below the schema root is fed the text form of each path; both trees are
    // compared after every case.
    DMConvertValueBuffer byText(context, std::string("Text"));
    ASSERT_NE(importRoot(), nullptr);
    ASSERT_NE(byText.getImportRoot(), nullptr);
    DMIVariable meta;
    meta.defineValue("Hinweis", DataType("alt"));
    int value = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NDX path;
        for (std::uint16_t element : c.elements) path.appendName(element);
        // Each case uses a different value, so the dump shows which case made a leaf.
        ++value;
        // insertPath must give the same result as insert on the path's text, and the same holds
        // for the meta data calls below.
        EXPECT_EQ(buffer.insertPath(path, DataType(value)), byText.insert(path.asString(), DataType(value)));
        EXPECT_EQ(buffer.insertMetaPath(path, DataType::INT, meta),
                  byText.insertMeta(path.asString(), DataType::INT, meta));
        // The whole trees are compared, so a case that diverges also shows in every later one.
        EXPECT_EQ(dump(importRoot()), dump(byText.getImportRoot()));
    }
    // The cases reached the tree at all.
    EXPECT_NE(dump(importRoot()), "");
}

TEST_F(ConvertValueBufferTest, APathFollowsTheNameTableItIsInsertedWith) {
    NodeNameTable& names = *NodeNameTable::instance();
    // Two names ahead push the id of Schlicht past the names re-entered after the reset, so
    // fillers can reach it.
    for (const char* name : {"Vorher1", "Vorher2"}) names.addNewName(name);
    const std::uint16_t id = names.addNewName("Schlicht");
    NDX path;
    path.appendName(nameId("A"));
    path.appendName(id);
    // This first insert lets the buffer learn, for this id, that its text reads back as itself.
    ASSERT_TRUE(buffer.insertPath(path, DataType(1)));

    // The table loses its names; the same id now names a text that the
    // text form splits.
    names.init();
    for (const char* name : {"Import", "A", "B", "C", "T", "X", "Y", "Z", "Out", "V"}) nameId(name);
    // Fillers are added until the next name added takes the old id, which the assertion checks.
    for (int filler = 0; names.nameCount() + 1 < id; ++filler) names.addNewName("Fueller" + std::to_string(filler));
    ASSERT_EQ(names.addNewName("P.Q"), id);
    NDX renamed;
    renamed.appendName(nameId("A"));
    renamed.appendName(id);
    DMConvertValueBuffer byText(context, std::string("Text"));
    // "A.P.Q": names the table does not know.
    EXPECT_FALSE(byText.insert(renamed.asString(), DataType(2)));
    // The element path must fail too: what the buffer learnt about the id before the reset does
    // not carry over.
    EXPECT_FALSE(buffer.insertPath(renamed, DataType(2)));
}

// --- reading a tax file -----------------------------------------------

class ConvertValueBufferFileTest : public ConvertValueBufferTest {
protected:
    std::string write(const std::string& bytes, const std::string& name = "Fall.stf") {
        return dir.write(name, bytes);
    }
    // The run context passes messages on to the file context, whose error text the tests read.
    bool readFile(const std::string& path) { return buffer.readFromDataFile(DMFileName(path), &run); }
    std::string errors() const { return fileContext.errorMsg(); }

    testkit::TempDir dir;
    std::ostringstream log;
    // Declared after dir, whose path it uses, and before run, which takes its address.
    DMConvertScriptFileContext fileContext{dir.path() + "/none.cnb", log};
    std::istringstream in;
    std::ostringstream out;
    DMScriptContext run{in, out, context, &fileContext, nullptr};
};

TEST_F(ConvertValueBufferFileTest, ReadsEveryValueIntoTheImportTree) {
    const std::string path =
        write(converttest::taxFileBytes({{"A.B", DataType(12)}, {"T.2.X", DataType("zwei")}, {"C", DataType(true)}}));
    ASSERT_TRUE(readFile(path)) << errors();
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(valueAt(importRoot(), "A.B").getInt(), 12);
    EXPECT_EQ(valueAt(importRoot(), "T.2.X").getString(), "zwei");
    // Record 2 also made an empty record 1.
    EXPECT_EQ(nodeAt(importRoot(), "T")->count(), 2);
    EXPECT_TRUE(valueAt(importRoot(), "C").getBool());
}

TEST_F(ConvertValueBufferFileTest, FailuresAreReportedWithTheirMessage) {
    const std::string missing = dir.path() + "/fehlt.stf";
    EXPECT_FALSE(readFile(missing));
    EXPECT_EQ(errors(), "Die Datei >" + missing + "< wurde nicht gefunden.\r\n");
    // The missing file counts as one error of the run context.
    EXPECT_EQ(run.errorCount(), 1);
    EXPECT_EQ(importRoot()->count(), 0);

    // Messages build up, so the text is cleared before each case.
    fileContext.errorMsg().clear();
    // Base version 13 writes the older header layout, which is refused as an old data format.
    const std::string old = write(converttest::taxFileBytes({{"A.B", DataType(12)}}, 13), "alt.stf");
    EXPECT_FALSE(readFile(old));
    EXPECT_EQ(errors(), "Fehler: Die Datei >" + old + "< hat ein altes Datenformat.\r\n");
    EXPECT_EQ(importRoot()->count(), 0);

    fileContext.errorMsg().clear();
    const std::string noHeader = write("QMOX", "kaputt.stf");
    EXPECT_FALSE(readFile(noHeader));
    EXPECT_EQ(errors(), "Falsches Dateiformat: Dateiheader ist fehlerhaft in >" + noHeader + "<.\r\n");

    fileContext.errorMsg().clear();
    std::ostringstream headerOnly;
    DataFileHeader().write(headerOnly);
    // A valid header followed by bytes that hold no quick-view block.
    EXPECT_FALSE(readFile(write(headerOnly.str() + "ohne Block", "ohne.stf")));
    EXPECT_EQ(errors(), "QuickViewInfo nicht gefunden.\r\n");
}

TEST_F(ConvertValueBufferFileTest, ATruncatedOrDamagedFileFailsCleanly) {
    const std::string bytes = converttest::taxFileBytes({{"A.B", DataType(12)}, {"T.2.X", DataType("zwei")}});
    // Every proper prefix of a valid file must be refused, from no bytes up to one short of the
    // end.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(readFile(write(bytes.substr(0, length))));
    }
    // Every seventh byte in turn is flipped by XOR with 0x5A, one flipped byte per file written.
    for (std::size_t at = 0; at < bytes.size(); at += 7) {
        SCOPED_TRACE(at);
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        // A flipped byte may leave a readable file; it must never crash.
        readFile(write(damaged));
    }
}

}  // namespace
