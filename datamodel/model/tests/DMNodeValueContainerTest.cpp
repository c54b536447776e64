/*
 * Checks DMNodeValueContainer, which gathers path/value pairs from a subtree of the node tree and
 * pastes them back, and also checks its binary stored form and DMNodeValueTreeWriter. The fixture
 * builds a small tree whose leaves differ in value and options, so each gather mode picks a
 * different set of paths. Containers are compared by the path list from paths() and by the bytes
 * from bytesOf(). Gathering records the base node and, for a table row, its row number, and paste
 * uses these to choose its target. Reading is checked against hand-made streams from header(),
 * including version 1, long pair counts and damaged input.
 */
#include "CompositeNodeFixture.h"

#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/DMNodeValueTreeWriter.h"
#include "datamodel/model/NodeData.h"
#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeTable.h"
#include "services/BinaryStream.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace comptest;

namespace {

// Lists the gathered paths in position order; positions run from 1 to count(), so index 0 is never
// asked for.
std::vector<std::string> paths(const DMNodeValueContainer& nvc) {
    std::vector<std::string> result;
    for (std::uint16_t i = 1; i <= nvc.count(); ++i) result.push_back(nvc.getNode(i).asString());
    return result;
}

// Stores the container in memory; a failed write is recorded as a test failure, and the partial
// bytes are still returned.
std::string bytesOf(const DMNodeValueContainer& nvc) {
    std::ostringstream out;
    EXPECT_TRUE(nvc.write(out));
    return out.str();
}

// A root (name id 1) with plain, read-only, external, forced and hidden
// leaves, a group and a table whose rows hold an INT cell "V".
class NodeValueContainerTest : public ::testing::Test {
protected:
    // ext gets its value after OPT_EXTERNAL is set. F gets its option but no value, so it stays at
    // 0 like Z, and only that option makes it gathered. The row limits are set before the two rows
    // are appended with their V cells 11 and 12.
    NodeValueContainerTest() {
        root.setIndex(Node::ID_ROOT);
        context.m_root = &root;
        setInt(a, 5);
        setInt(ro, 7);
        ro->options(Node::OPT_READONLY, true);
        ext->options(Node::OPT_EXTERNAL, true);
        setInt(ext, 9);
        forced->options(Node::OPT_DEFAULTDATA_B, true);
        setInt(hidden, 3);
        hidden->options(Node::OPT_DEFAULTDATA_A, true);
        setInt(b, 4);
        table->setRowLimits(2, 0);
        for (int value : {11, 12}) setInt(addChild<NodeInt>(*table->append(), "V"), value);
    }
    // Members are destroyed in reverse order, so root goes before context; the pointer is cleared
    // so the context is not left pointing at it.
    ~NodeValueContainerTest() override { context.m_root = nullptr; }

    // Reads the V cell of a row by a row-relative path such as "2.V".
    int cell(std::uint16_t row) { return intOf(table->getNode(NDX(std::to_string(row) + ".V"))); }

    DMSchemaContext context;
    NodeList root{context};
    NodeInt* a = addChild<NodeInt>(root, "A");
    NodeInt* zero = addChild<NodeInt>(root, "Z");
    NodeInt* ro = addChild<NodeInt>(root, "RO");
    NodeInt* ext = addChild<NodeInt>(root, "EXT");
    NodeInt* forced = addChild<NodeInt>(root, "F");
    NodeInt* hidden = addChild<NodeInt>(root, "H");
    NodeList* group = addChild<NodeList>(root, "Grp");
    NodeInt* b = addChild<NodeInt>(*group, "B");
    NodeTable* table = addChild<NodeTable>(root, "T");
};

TEST_F(NodeValueContainerTest, GatheringFollowsTheModeAndTheNodeOptions) {
    // Mode 8 alone leaves out Z (value 0), EXT (external) and H (OPT_DEFAULTDATA_A), and adding
    // 0x02, 0x04 or 0x10 brings back exactly one of them. RO is in none of these lists, and every
    // gather from the root has base "/" and row 0.
    const struct Case {
        std::uint16_t mode;
        std::vector<std::string> expected;
    } cases[] = {
        {8, {"A", "F", "Grp.B", "T.1.V", "T.2.V"}},
        {8 | 0x02, {"A", "Z", "F", "Grp.B", "T.1.V", "T.2.V"}},
        {8 | 0x04, {"A", "EXT", "F", "Grp.B", "T.1.V", "T.2.V"}},
        {8 | 0x10, {"A", "F", "H", "Grp.B", "T.1.V", "T.2.V"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        DMNodeValueContainer nvc(c.mode);
        // copy returns the number of pairs gathered, which must equal the length of the expected
        // list.
        EXPECT_EQ(nvc.copy(&root), c.expected.size());
        EXPECT_EQ(paths(nvc), c.expected);
        EXPECT_EQ(nvc.baseNode(), NDX("/"));
        EXPECT_EQ(nvc.rowNumber(), 0);
    }

    // A default specification keeps a value that equals the default.
    zero->setDefaultValueSpec("0");
    // Gathering from the group gives paths relative to it, so "B" rather than "Grp.B".
    EXPECT_EQ(paths(DMNodeValueContainer(static_cast<const Node*>(group))), std::vector<std::string>{"B"});
    EXPECT_EQ(DMNodeValueContainer(&root).getValue(NDX("Z")).getType(), DataType::INT);
    // A null subtree gathers nothing and returns 0.
    EXPECT_EQ(DMNodeValueContainer().copy(nullptr), 0);
}

TEST_F(NodeValueContainerTest, MetaDataAreGatheredWithTheirNodeKindUnlessTheModeLeavesThemOut) {
    b->setMeta("Hinweis", DataType(w1252("geprüft")));
    // The constructor taking a node gathers with a mode that includes meta data. Each entry
    // records the node's path from the base and the node's type.
    DMNodeValueContainer withMeta(&root);
    ASSERT_EQ(withMeta.metaData().size(), 1u);
    EXPECT_EQ(withMeta.metaData()[0].m_path, NDX("Grp.B"));
    EXPECT_EQ(withMeta.metaData()[0].m_nodeType, DataType::INT);
    EXPECT_EQ(withMeta.metaData()[0].m_meta.get("Hinweis").getString(), w1252("geprüft"));

    // Mode 0 gathers without meta data; the cast selects the mode constructor rather than the node
    // one.
    DMNodeValueContainer withoutMeta(static_cast<std::uint16_t>(0));
    withoutMeta.copy(&root);
    EXPECT_TRUE(withoutMeta.metaData().empty());
}

TEST_F(NodeValueContainerTest, PairsAreAddressedByPathAndByPositionFromOne) {
    // Setting a path that is already held replaces its value in place, so A keeps position 1 and
    // the count stays 2.
    DMNodeValueContainer nvc;
    EXPECT_TRUE(nvc.setValue(NDX("A"), DataType(1)));
    EXPECT_TRUE(nvc.setValue(NDX("Grp.B"), DataType(2)));
    EXPECT_TRUE(nvc.setValue(NDX("A"), DataType(3)));
    EXPECT_EQ(nvc.count(), 2);
    EXPECT_EQ(nvc.getValue(NDX("A")).getInt(), 3);
    EXPECT_FALSE(nvc.getValue(NDX("Z")).valid());
    EXPECT_EQ(nvc.getValue(std::uint16_t(2)).getInt(), 2);
    EXPECT_EQ(nvc.getNode(1), NDX("A"));
    // Position 0, and any position past the count, gives an invalid value and an empty path
    // instead of failing.
    for (std::uint16_t i : {0, 3}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(nvc.getValue(i).valid());
        EXPECT_TRUE(nvc.getNode(i).isEmpty());
    }
}

TEST_F(NodeValueContainerTest, PasteResetsTheTargetThenSetsValuesAndMetaData) {
    b->setMeta("Hinweis", DataType(1));
    // saved holds A=5, B=4 with its meta data, and both table rows; Z is 0 and is not gathered.
    const DMNodeValueContainer saved(&root);
    setInt(a, 1);
    setInt(zero, 2);
    setInt(b, 0);
    b->clearMeta();
    table->append();

    // Pasting at row 0 without insertion first resets the root, which also drops the appended
    // third row, and then sets each saved pair. The return value is the number of pairs set.
    EXPECT_EQ(saved.paste(&root, 0, false), saved.count());
    EXPECT_EQ(intOf(a), 5);
    EXPECT_EQ(intOf(zero), 0) << "not in the container, so back at its default";
    EXPECT_EQ(intOf(b), 4);
    EXPECT_EQ(b->getMeta("Hinweis").getInt(), 1);
    EXPECT_EQ(table->count(), 2);
    EXPECT_EQ(cell(1), 11);

    // Only defaults gathered: pasting resets everything.
    root.setDefault();
    // After setDefault every leaf in the group is at its default, so nothing is gathered.
    const DMNodeValueContainer defaults(static_cast<const Node*>(group));
    EXPECT_EQ(defaults.count(), 0);
    setInt(b, 8);
    // Even with no pairs the paste resets the group, so B falls from 8 back to 0 while the return
    // value stays 0.
    EXPECT_EQ(defaults.paste(group, 0, false), 0);
    EXPECT_EQ(intOf(b), 0);
    EXPECT_EQ(DMNodeValueContainer().paste(nullptr, 0, false), 0);
}

TEST_F(NodeValueContainerTest, TableRowsAreCopiedWithTheirTableAndPastedIntoRows) {
    // A row is gathered with its table as base and with its row number, and its paths are relative
    // to the row.
    const DMNodeValueContainer secondRow(table->getNodeNum(2));
    EXPECT_EQ(secondRow.baseNode(), NDX("/.T"));
    EXPECT_EQ(secondRow.rowNumber(), 2);
    EXPECT_EQ(paths(secondRow), std::vector<std::string>{"V"});

    // Row 0: the target node itself is the row.
    EXPECT_EQ(secondRow.paste(table->getNodeNum(1), 0, false), 1);
    EXPECT_EQ(cell(1), 12);

    // A row past the end becomes the new last row (its cells come from the
    // row template, which these plain rows lack).
    setInt(table->getNode(NDX("1.V")), 11);
    // Row 5 lies past the two existing rows, so a third row is appended.
    secondRow.paste(table, 5, false);
    EXPECT_EQ(table->count(), 3);
    // An existing row is pasted over without a new row.
    EXPECT_EQ(secondRow.paste(table, 1, false), 1);
    EXPECT_EQ(table->count(), 3);
    EXPECT_EQ(cell(1), 12);
    // With insertion a row is always created first.
    secondRow.paste(table, 1, true);
    EXPECT_EQ(table->count(), 4);
    EXPECT_EQ(cell(2), 12);

    // A table that refuses the row gets nothing and keeps its rows.
    table->setRowLimits(2, 4);
    EXPECT_EQ(secondRow.paste(table, 5, true), 0);
    EXPECT_EQ(table->count(), 4);
    EXPECT_EQ(cell(2), 12);
}

TEST_F(NodeValueContainerTest, PastingAWholeTableNotifiesItsStructureChangeOnce) {
    // The container holds the two rows with V values 11 and 12; the table then grows to four rows.
    const DMNodeValueContainer twoRows(static_cast<const Node*>(table));
    table->append();
    table->append();
    setInt(table->getNode(NDX("1.V")), 0);
    // Counter watches the table and counts its structure notifications.
    Counter counter(table);
    // Shrinking from four rows back to two and setting their cells sends one structure
    // notification in total, not one per row.
    EXPECT_EQ(twoRows.paste(table, 0, false), 2);
    EXPECT_EQ(table->count(), 2);
    EXPECT_EQ(cell(1), 11);
    EXPECT_EQ(counter.structures, 1);
}

TEST_F(NodeValueContainerTest, IncrementalAndExternalPastesResetNothing) {
    DMNodeValueContainer nvc;
    // The container is filled by hand, including a path that no node has.
    nvc.setValue(NDX("A"), DataType(6));
    nvc.setValue(NDX("EXT"), DataType(10));
    nvc.setValue(NDX("Missing"), DataType(1));
    // An incremental paste sets only the nodes it finds, A and EXT, skips Missing and resets
    // nothing, so B keeps 4.
    EXPECT_EQ(nvc.pasteIncremental(&root), 2);
    EXPECT_EQ(intOf(a), 6);
    EXPECT_EQ(intOf(b), 4);
    EXPECT_EQ(nvc.pasteIncremental(nullptr), 0);

    setInt(a, 1);
    // The data state is set to Unchanged so the last check can show that an external paste leaves
    // it unchanged.
    context.getDataFile().setDataState(DataFile::Unchanged);
    EXPECT_EQ(nvc.pasteExternal(&root), 1) << "only the external node takes a value";
    EXPECT_EQ(intOf(ext), 10);
    EXPECT_EQ(intOf(a), 1);
    EXPECT_EQ(context.getDataFile().getDataState(), DataFile::Unchanged);
    EXPECT_EQ(nvc.pasteExternal(nullptr), 0);
}

TEST(ShortOrLongCount, SmallValuesTakeTwoBytesAndLargeOnesSix) {
    // Values up to 65534 take two bytes, low byte first. From 65535 on, the marker FF FF is
    // followed by four bytes, low byte first, so 0x12345678 becomes FF FF 78 56 34 12. value
    // starts at 1 so that reading 0 is visible.
    const struct Case {
        std::uint32_t value;
        std::string bytes;
    } cases[] = {
        {0, std::string("\x00\x00", 2)},
        {65534, "\xFE\xFF"},
        {65535, std::string("\xFF\xFF\xFF\xFF\x00\x00", 6)},
        {0x12345678, "\xFF\xFF\x78\x56\x34\x12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::ostringstream out;
        EXPECT_TRUE(writeShortOrLong(out, c.value));
        EXPECT_EQ(out.str(), c.bytes);
        std::istringstream in(c.bytes);
        std::uint32_t value = 1;
        EXPECT_TRUE(readShortOrLong(in, value));
        EXPECT_EQ(value, c.value);
    }
    // After the long-form marker only one of the four bytes follows, so the read fails.
    std::istringstream truncated(std::string("\xFF\xFF\x01", 3));
    std::uint32_t value = 0;
    EXPECT_FALSE(readShortOrLong(truncated, value));
}

TEST(NodeValueContainerHeader, AcceptsVersionsOneAndTwo) {
    // Each stream holds the 6-byte magic with its zero byte, the base version, the header version
    // and a zero byte. Acceptance and the message are checked separately: base 2 with version 2 is
    // accepted yet leaves a message, while versions 0 and 3 are refused.
    const struct Case {
        std::uint16_t base, version;
        bool accepted;
        const char* error;
    } cases[] = {
        {1, 1, true, ""},
        {1, 2, true, ""},
        {2, 2, true, "Fehler: Falsche Header-Basisversion.\r\n"},
        {1, 3, false, "Fehler: Falsche Header-Version.\r\n"},
        {1, 0, false, "Fehler: Falsche Header-Version.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        std::ostringstream out;
        out.write("DMNVC", 6);
        writeU16(out, c.base);
        writeU16(out, c.version);
        writeU8(out, 0);
        std::istringstream in(out.str());
        DMNodeValueContainerHeader header;
        // read only takes in the bytes; checkHeader judges them.
        ASSERT_TRUE(header.read(in));
        EXPECT_EQ(header.checkHeader(), c.accepted);
        EXPECT_EQ(header.getErrorMsg(), c.error);
    }
}

TEST_F(NodeValueContainerTest, StoredFormRoundTripsAndMatchesItsSize) {
    b->setMeta("Hinweis", DataType(w1252("ä")));
    const DMNodeValueContainer row(table->getNodeNum(2));
    // Mode 0x02 | 0x08 gathers the whole tree including Z.
    DMNodeValueContainer whole(static_cast<std::uint16_t>(0x02 | 0x08));
    whole.copy(&root);

    // Both a row container and a whole-tree container must survive the round trip.
    for (const DMNodeValueContainer* original : {&row, static_cast<const DMNodeValueContainer*>(&whole)}) {
        const std::string bytes = bytesOf(*original);
        // Every written form starts with the magic, base 1 and version 2, followed by the two
        // bytes shown.
        EXPECT_EQ(bytes.compare(0, 12, std::string("DMNVC\0\x01\x00\x02\x00\x00\xFF", 12)), 0);
        // getBinaryStoreSize must predict the written length exactly.
        EXPECT_EQ(original->getBinaryStoreSize(), bytes.size());
        std::istringstream in(bytes);
        DMNodeValueContainer copy;
        ASSERT_TRUE(copy.read(in));
        EXPECT_EQ(copy.baseNode(), original->baseNode());
        EXPECT_EQ(copy.rowNumber(), original->rowNumber());
        EXPECT_EQ(paths(copy), paths(*original));
        // Writing the read copy must reproduce the original bytes.
        EXPECT_EQ(bytesOf(copy), bytes);
    }
}

// Hand-made stored forms for reading.
std::string header(std::uint16_t version) {
    // Builds a header of the given version, then the base path "/" and a zero word, with no pairs
    // yet.
    std::ostringstream out;
    out.write("DMNVC", 6);
    writeU16(out, 1);
    writeU16(out, version);
    writeU8(out, 0);
    NDX("/").writeSafe(out);
    writeU16(out, 0);
    return out.str();
}

// A tax file is saved by writing straight from the tree; what it writes
// must be exactly what gathering the subtree and writing the copy gives,
// for every gather mode, subtree kind (root, group, table, row, leaf) and
// with meta data, row elements and nested paths.
TEST_F(NodeValueContainerTest, WritingStraightFromTheTreeGivesTheGatheredBytes) {
    b->setMeta("Hinweis", DataType(w1252("geprüft")));
    // Meta data on a row cell, a default specification on Z and a nested group with a set integer
    // and an untouched string widen what both writers must agree on.
    table->getNode(NDX("2.V"))->setMeta("Quelle", DataType(std::string("Beleg")));
    zero->setDefaultValueSpec("0");
    NodeList* deeper = addChild<NodeList>(*group, "Tief");
    setInt(addChild<NodeInt>(*deeper, "C"), 8);
    addChild<NodeString>(*deeper, "Leer");

    // The null subtree is included so that both writers are also compared on the empty case.
    const Node* subtrees[] = {&root, group, deeper, table, table->getNodeNum(2), a, nullptr};
    // Mode 0 leaves meta data out, and 0x1E combines the three extra bits with 8.
    for (const std::uint16_t mode : {0, 8, 8 | 0x02, 8 | 0x04, 8 | 0x10, 0x1E}) {
        for (const Node* subtree : subtrees) {
            SCOPED_TRACE(std::to_string(mode) + " " + (subtree ? subtree->getVQName().asString() : "null"));
            DMNodeValueContainer gathered(mode);
            gathered.copy(subtree);
            std::ostringstream direct;
            EXPECT_TRUE(DMNodeValueTreeWriter(subtree, mode).write(direct));
            EXPECT_EQ(direct.str(), bytesOf(gathered));
        }
    }
}

TEST_F(NodeValueContainerTest, AValueThatCannotBeStoredFailsBothWaysOfWriting) {
    const DMDate farAway(30000000u, 0u);
    // The assertion proves the year exceeds 0xFFFF, which the stored form cannot hold.
    ASSERT_GT(farAway.Year(), 0xFFFFu);
    auto* date = addChild<NodeDate>(root, "D");
    // set must accept the date, so the failure below can only come from writing.
    ASSERT_TRUE(date->set(DataType(farAway), NDX(), 0));
    std::ostringstream gathered, direct;
    EXPECT_FALSE(DMNodeValueContainer(&root).write(gathered));
    EXPECT_FALSE(DMNodeValueTreeWriter(&root, DMNodeValueContainer::kDefaultGatherMode).write(direct));
}

TEST(NodeValueContainerRead, VersionOneIsRewrittenAsVersionTwoWithKindZero) {
    std::ostringstream out;
    // Version 1 form: the pair's path in the binary path form, its value, then its meta variable
    // directly after it.
    out << header(1);
    writeShortOrLong(out, 1);
    NDX("Grp.B").writeBinary(out);
    DataType(4).write(out);
    DMIVariable meta;
    meta.defineValue("Hinweis", DataType(1));
    meta.write(out);

    std::istringstream in(out.str());
    DMNodeValueContainer nvc;
    ASSERT_TRUE(nvc.read(in));
    EXPECT_EQ(nvc.getValue(NDX("Grp.B")).getInt(), 4);
    ASSERT_EQ(nvc.metaData().size(), 1u);
    // A version 1 meta entry carries no node kind, so it gets 0.
    EXPECT_EQ(nvc.metaData()[0].m_nodeType, 0);

    // The rewrite is version 2: paths in the safe form, then a separate meta list with its own
    // count, and each entry's path, variable and a kind byte of 0.
    std::ostringstream expected;
    expected << header(2);
    writeShortOrLong(expected, 1);
    NDX("Grp.B").writeSafe(expected);
    DataType(4).write(expected);
    writeShortOrLong(expected, 1);
    NDX("Grp.B").writeSafe(expected);
    meta.write(expected);
    writeU8(expected, 0);
    std::ostringstream rewritten;
    ASSERT_TRUE(nvc.write(rewritten));
    EXPECT_EQ(rewritten.str(), expected.str());
}

TEST(NodeValueContainerRead, PairCountOf65535UsesTheLongForm) {
    // 65535 pairs with the empty path and a value without payload.
    std::ostringstream out;
    out << header(2);
    writeShortOrLong(out, 65535);
    for (int i = 0; i < 65535; ++i) out.write("\0\0\0", 3);
    writeShortOrLong(out, 0);
    std::istringstream in(out.str());
    DMNodeValueContainer nvc;
    ASSERT_TRUE(nvc.read(in));
    EXPECT_EQ(nvc.count(), 65535);

    const std::string written = bytesOf(nvc);
    // The pair count follows the header directly, so it starts at the header's length.
    const std::size_t countAt = header(2).size();
    EXPECT_EQ(written.substr(countAt, 6), std::string("\xFF\xFF\xFF\xFF\x00\x00", 6));
    EXPECT_EQ(nvc.getBinaryStoreSize(), written.size());
}

TEST_F(NodeValueContainerTest, DamagedInputGivesFalseAndAnEmptyContainer) {
    b->setMeta("Hinweis", DataType(1));
    const std::string good = bytesOf(DMNodeValueContainer(&root));
    // Every proper prefix of a good stream must be refused. The container holds a pair before each
    // read, so the empty result shows that a failed read clears it.
    for (std::size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        std::istringstream in(good.substr(0, length));
        DMNodeValueContainer nvc;
        nvc.setValue(NDX("A"), DataType(1));
        EXPECT_FALSE(nvc.read(in));
        EXPECT_EQ(nvc.count(), 0);
        EXPECT_TRUE(nvc.metaData().empty());
    }

    std::string wrongMagic = good;
    wrongMagic[0] = 'X';
    // Counts far beyond the bytes that follow, and a value of unknown kind.
    const std::string hugePairs = header(2) + std::string("\xFF\xFF\xFF\xFF\xFF\xFF", 6);
    const std::string hugeMeta = header(2) + std::string("\x00\x00\xFF\xFF\x00\x00\x00\x10", 8);
    const std::string badKind = header(2) + std::string("\x01\x00\x00\x00\x0B\x00\x00", 7);
    for (const std::string& bytes : {wrongMagic, hugePairs, hugeMeta, badKind}) {
        std::istringstream in(bytes);
        DMNodeValueContainer nvc;
        EXPECT_FALSE(nvc.read(in));
        EXPECT_EQ(nvc.count(), 0);
    }
}

TEST_F(NodeValueContainerTest, FilesAreNamedInTheFileSystemEncoding) {
    testkit::TempDir dir;
    // The name is in the program's internal encoding, while the file is looked up below by its
    // UTF-8 name, so write must convert the name for the file system.
    const std::string name = CrossPlatformApi::internalEncoding(dir.path()) + w1252("/Übertrag.dmc");
    const DMNodeValueContainer saved(&root);
    ASSERT_TRUE(saved.write(name));
    EXPECT_FALSE(testkit::readFile(dir.file("Übertrag.dmc")).empty());

    DMNodeValueContainer loaded;
    ASSERT_TRUE(loaded.read(name));
    EXPECT_EQ(paths(loaded), paths(saved));
    // Reading a missing file fails, and so does writing into a folder that does not exist.
    EXPECT_FALSE(loaded.read(name + ".fehlt"));
    EXPECT_FALSE(saved.write(dir.path() + "/fehlt/x.dmc"));
}

}  // namespace
