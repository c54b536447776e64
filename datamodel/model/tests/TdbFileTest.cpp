/*
 * Tests how TdbFile reads and writes the binary navigation file, using byte images that
 * NavigationTreeWriter builds from small trees. ExposedTdbFile makes the base class's error text
 * visible so that each failure text can be compared exactly. RecordingTdbFile overrides readNodes
 * to log every record with its depth, and TreeWriter rebuilds a tree from that log so the same
 * records can be written back. A read fills the DMStringRes table and TdbFileHeader passed to the
 * constructor, and the tests inspect both after read returns.
 */
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/TdbFile.h"
#include "datamodel/model/TdlNodeProperties.h"
#include "services/BinaryStream.h"
#include "services/Encoding.h"
#include "testkit/NavigationTreeWriter.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace TdbService;
using testkit::NavigationNode;
using testkit::NavigationTreeWriter;

// The base reader with its error text in reach.
class ExposedTdbFile : public TdbFile {
public:
    using TdbFile::TdbFile;
    // Gives the text the base class left in m_errorMsg after a failed read or write.
    const std::string& error() const { return m_errorMsg; }
};

// A tree builder in miniature, reading the records as the main program's
// builder does: both counts, then each record and its children's subtrees.
class RecordingTdbFile : public ExposedTdbFile {
public:
    // One record as read, with depth 0 for a top-level node and one more for each level below.
    struct Seen {
        int depth;
        BinaryTdlNode record;
    };
    using ExposedTdbFile::ExposedTdbFile;

    // Stores the first count in total without checking it against the records. The second count
    // drives one subtree per top-level node. Any short read makes the whole read fail.
    bool readNodes(std::istream& in) override {
        std::uint32_t topLevel = 0;
        if (!readU32(in, total) || !readU32(in, topLevel)) return false;
        for (std::uint32_t i = 0; i < topLevel; ++i)
            if (!readSubtree(in, 0)) return false;
        return true;
    }

    std::uint32_t total = 0;
    std::vector<Seen> seen;

private:
    // Rejects a depth above 32 before reading anything. Each record is stored before its children,
    // so seen ends up in pre-order. For smallTree that is Oben 0, A 1, A1 2, B 1.
    bool readSubtree(std::istream& in, int depth) {
        BinaryTdlNode record;
        if (depth > 32 || !record.read(in)) return false;
        seen.push_back({depth, record});
        // The child count comes from the stored record, so the stream must hold that many complete
        // subtrees after it.
        for (int i = 0; i < record.childNodeCount; ++i)
            if (!readSubtree(in, depth + 1)) return false;
        return true;
    }
};

// Builds a node that has only a caption and the given children.
NavigationNode node(const std::string& caption, std::vector<NavigationNode> children = {}) {
    NavigationNode n;
    n.caption = caption;
    n.children = std::move(children);
    return n;
}

// One top-level node with two children, the first of which has one child.
NavigationTreeWriter smallTree() {
    NavigationTreeWriter writer;
    writer.topLevel = {node("Oben", {node("A", {node("A1")}), node("B")})};
    return writer;
}

// Reads four bytes little-endian, with the byte at offset+3 as the most significant. The bytes 04
// 00 00 00 give 4.
std::uint32_t u32At(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

std::string captionOf(const RecordingTdbFile::Seen& seen, const DMStringRes& table) {
    return TdlNodeProperties(seen.record, table).getCaption();
}

}  // namespace

TEST(TdbFile, ReadsTheRecordsInPreOrder) {
    const NavigationTreeWriter writer = smallTree();
    const std::string bytes = writer.bytes();
    const std::size_t first = writer.firstRecordOffset();
    // The two counts sit directly before the first record: the total of 4 at first-8 and the
    // top-level count of 1 at first-4. After them, exactly four fixed-size records run to the end
    // of the file.
    EXPECT_EQ(u32At(bytes, first - 8), 4u);
    EXPECT_EQ(u32At(bytes, first - 4), 1u);
    EXPECT_EQ(bytes.size() - first, 4 * BinaryTdlNode::kStoredSize);

    DMStringRes table;
    TdbFileHeader header;
    // The reader writes into table and header, so the captions and version can be checked through
    // them after the read.
    RecordingTdbFile file(table, header);
    std::istringstream in(bytes);
    ASSERT_TRUE(file.read(in)) << file.error();
    EXPECT_EQ(file.total, 4u);
    ASSERT_EQ(file.seen.size(), 4u);
    const std::pair<int, std::string> expected[] = {{0, "Oben"}, {1, "A"}, {2, "A1"}, {1, "B"}};
    for (std::size_t i = 0; i < file.seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(file.seen[i].depth, expected[i].first);
        EXPECT_EQ(captionOf(file.seen[i], table), expected[i].second);
    }
    EXPECT_EQ(header.getVersionString(), "1.03");
    EXPECT_EQ(header.getBinaryStoreSize(), 13u);
}

// Each field gets a distinct value, so a field read from a neighbour's place would show up as a
// mismatch.
TEST(TdbFile, EveryFieldIsReadFromItsOwnPlace) {
    NavigationNode full;
    full.availableExpression = "verf";
    full.caption = "Titel";
    full.dataExistsExpression = "da";
    full.dataIsCompleteExpression = "fertig";
    full.maleDMNodeName = "Er";
    full.femaleDMNodeName = "Sie";
    full.defaultCaption = "Vorgabe";
    full.stateInfoDMNode = "Status";
    full.visibleExpression = "sichtbar";
    full.explainText = "Erkl\xE4rung";
    // The two bytes differ in each number, so a reversed byte order would read 0x0201 and fail.
    full.spouseNodeNumber = 0x0102;
    full.nodeNumber = 0x0304;
    full.nodeType = 2;
    full.showDialogID = 0xFFFE;
    full.branchSelector = 0xFD;
    full.noSpouse = true;
    full.nodeName = "Knoten";
    full.helpTopicName = "Hilfe";
    full.helpTopicArgument = "Arg";
    full.redThreadTopicName = "Faden";
    full.redThreadSpouseTopicName = "FadenEhe";
    NavigationNode empty;
    // A string id beyond the table in the caption field.
    NavigationNode unknownId;
    // Word 4 holds the caption's string id.
    unknownId.storedWords[4] = 999;
    NavigationTreeWriter writer;
    writer.topLevel = {full, empty, unknownId};

    DMStringRes table;
    TdbFileHeader header;
    RecordingTdbFile file(table, header);
    std::istringstream in(writer.bytes());
    ASSERT_TRUE(file.read(in)) << file.error();
    ASSERT_EQ(file.seen.size(), 3u);

    const TdlNodeProperties p(file.seen[0].record, table);
    const std::pair<std::string, std::string> texts[] = {
        {p.getAvailableExpression(), "verf"},     {p.getCaption(), "Titel"},
        {p.getDataExistsExpression(), "da"},      {p.getDataIsCompleteExpression(), "fertig"},
        {p.getMaleDMNodeName(), "Er"},            {p.getFemaleDMNodeName(), "Sie"},
        {p.getDefaultCaption(), "Vorgabe"},       {p.getStateInfoDMNode(), "Status"},
        {p.getVisibleExpression(), "sichtbar"},   {p.getExplainText(), "Erkl\xE4rung"},
        {p.getNodeName(), "Knoten"},              {p.getHelpTopicName(), "Hilfe"},
        {p.getHelpTopicArgument(), "Arg"},        {p.getRedThreadTopicName(), "Faden"},
        {p.getRedThreadSpouseTopicName(), "FadenEhe"},
    };
    for (const auto& [actual, expected] : texts) EXPECT_EQ(actual, expected);
    EXPECT_EQ(p.getSpouseNodeNumber(), 0x0102);
    EXPECT_EQ(p.getNodeNumber(), 0x0304);
    EXPECT_EQ(p.getNodeType(), 2);
    EXPECT_EQ(p.getShowDialogID(), 0xFFFE);
    EXPECT_EQ(p.getChildNodeCount(), 0);
    EXPECT_EQ(p.getbranchSelector(), 0xFD);
    EXPECT_TRUE(p.isNoSpouseSet());
    // The tag is written by the test writer and must come back unchanged.
    EXPECT_EQ(file.seen[0].record.recordTag, BinaryTdlNode::kRecordTag);

    // Record 1 carries no strings and record 2 carries an unknown caption id. Both must give
    // non-null empty texts and a cleared no-spouse flag.
    for (std::size_t i : {1u, 2u}) {
        SCOPED_TRACE(i);
        const TdlNodeProperties none(file.seen[i].record, table);
        for (const char* text : {none.getAvailableExpression(), none.getCaption(), none.getExplainText(),
                                 none.getNodeName(), none.getRedThreadSpouseTopicName()}) {
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, "");
        }
        EXPECT_FALSE(none.isNoSpouseSet());
    }
}

TEST(TdbFile, HeaderAndStringTableFailuresLeaveTheirTexts) {
    const std::string notRead = "Fehler: Der Datei-Header konnte nicht gelesen werden.\r\n";
    const std::string good = smallTree().bytes();
    // Gives the bytes of smallTree with the header's base version and version replaced.
    const auto withVersions = [](std::uint16_t base, std::uint16_t version) {
        NavigationTreeWriter writer = smallTree();
        writer.baseVersion = base;
        writer.version = version;
        return writer.bytes();
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    // Each header failure adds its own line after the general header message. When both versions
    // are wrong, only the version error is reported. Replacing the first seven bytes breaks the
    // file type. Cutting at 10 bytes stops inside the header, and cutting at 20 stops in the
    // string table, whose message has no header line before it.
    const Case cases[] = {
        {"version 102", withVersions(100, 102),
         notRead + "Fehler: Falsche TDBHeader-Version.\r\nErwartete Version:1.03  aktuelle Version:1.02"},
        {"base version 99", withVersions(99, 103),
         notRead + "Fehler: Falsche TDBHeader-Basisversion.\r\nErwartete Version:1.00  aktuelle Version:0.99"},
        {"both wrong", withVersions(99, 102),
         notRead + "Fehler: Falsche TDBHeader-Version.\r\nErwartete Version:1.03  aktuelle Version:1.02"},
        {"wrong magic", "VEZODAX" + good.substr(7), notRead + "Falscher Dateityp."},
        {"header cut short", good.substr(0, 10), notRead + w1252("Zerstörte Datei.")},
        {"string table cut short", good.substr(0, 20), "Fehler: Die Stringressource konnte nicht gelesen werden."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DMStringRes table;
        // The table starts out non-empty so that each case begins from the same earlier state.
        table.addString("vorher");
        TdbFileHeader header;
        ExposedTdbFile file(table, header);
        std::istringstream in(c.bytes);
        EXPECT_FALSE(file.read(in));
        EXPECT_EQ(file.error(), c.error);
    }

    // A refused header leaves the string table as it was.
    DMStringRes table;
    // The id is kept so that the string can be looked up again after the failed read.
    const std::uint16_t id = table.addString("vorher");
    TdbFileHeader header;
    ExposedTdbFile file(table, header);
    std::istringstream in(withVersions(100, 102));
    EXPECT_FALSE(file.read(in));
    EXPECT_STREQ(table.getString(id), "vorher");
}

// Uses the base readNodes rather than the recording override.
TEST(TdbFile, BaseReaderWalksCompleteFilesAndRefusesDamagedOnes) {
    DMStringRes table;
    TdbFileHeader header;
    {
        ExposedTdbFile file(table, header);
        std::istringstream in(smallTree().bytes());
        EXPECT_TRUE(file.read(in)) << file.error();
    }
    {
        // No top-level node: the file ends after the two counts.
        NavigationTreeWriter empty;
        ExposedTdbFile file(table, header);
        std::istringstream in(empty.bytes());
        EXPECT_TRUE(file.read(in)) << file.error();
    }

    const NavigationTreeWriter writer = smallTree();
    const std::string bytes = writer.bytes();
    // Every cut from the start of the counts up to one byte short of the end must fail with the
    // damaged-file text. This covers cuts inside the counts and inside every record.
    const std::size_t countsStart = writer.firstRecordOffset() - 8;
    for (std::size_t length = countsStart; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        ExposedTdbFile file(table, header);
        std::istringstream in(bytes.substr(0, length));
        EXPECT_FALSE(file.read(in));
        EXPECT_EQ(file.error(), w1252("Zerstörte Datei."));
    }

    NavigationTreeWriter absurd = smallTree();
    // Node B claims 0xFFFF children, but no records follow for them, so the read fails.
    absurd.topLevel[0].children[1].storedChildCount = 0xFFFF;
    ExposedTdbFile file(table, header);
    std::istringstream in(absurd.bytes());
    EXPECT_FALSE(file.read(in));
}

// A single chain exactly kMaxNodeDepth nodes deep is accepted, and one more level is refused.
TEST(TdbFile, NestingIsBounded) {
    // Builds a chain of depth nodes from the bottom up, each one the only child of the next.
    const auto chain = [](int depth) {
        NavigationNode deepest;
        for (int i = 1; i < depth; ++i) {
            NavigationNode parent;
            parent.children.push_back(std::move(deepest));
            deepest = std::move(parent);
        }
        NavigationTreeWriter writer;
        writer.topLevel.push_back(std::move(deepest));
        return writer.bytes();
    };
    DMStringRes table;
    TdbFileHeader header;
    const std::pair<int, bool> cases[] = {{TdbFile::kMaxNodeDepth, true}, {TdbFile::kMaxNodeDepth + 1, false}};
    for (const auto& [depth, accepted] : cases) {
        SCOPED_TRACE(depth);
        ExposedTdbFile file(table, header);
        std::istringstream in(chain(depth));
        EXPECT_EQ(file.read(in), accepted);
    }
}

// The file part of the name is lower-cased before opening, so Steuer.TDB finds steuer.tdb. The
// folder part is used as given.
TEST(TdbFile, OpensTheLowerCasedNameInTheFolderAsGiven) {
    testkit::TempDir dir;
    dir.write("Ordner/steuer.tdb", smallTree().bytes());
    // Folder names pass to the file system in its encoding.
    dir.write("\xC3\x9C" "bung/steuer.tdb", smallTree().bytes());
    DMStringRes table;
    TdbFileHeader header;
    for (const std::string& folder : {std::string("Ordner"), w1252("Übung")}) {
        SCOPED_TRACE(folder);
        RecordingTdbFile file(table, header);
        EXPECT_TRUE(file.read(dir.path() + "/" + folder + "/Steuer.TDB")) << file.error();
        EXPECT_EQ(file.seen.size(), 4u);
    }

    ExposedTdbFile file(table, header);
    EXPECT_FALSE(file.read(dir.path() + "/Ordner/Fehlt.TDB"));
    // The error text names the file with its lower-cased file part.
    EXPECT_EQ(file.error(), "Konnte die Datei " + dir.path() + "/Ordner/fehlt.tdb" + w1252(" nicht öffnen"));
}

namespace {

// A writer over records read back from a file, rebuilding their tree.
class TreeWriter : public NodeWriterIF {
public:
    // A node holds its own copy of the record and owns its children. childCalls counts how often
    // the writer asked for a child.
    class Node : public StrukturedBinaryTdlNode {
    public:
        explicit Node(const BinaryTdlNode& record) : m_record(record) {}
        const StrukturedBinaryTdlNode* getChild(int index) const override {
            ++childCalls;
            // An index past the last child gives nullptr.
            return index < static_cast<int>(children.size()) ? children[index].get() : nullptr;
        }
        const BinaryTdlNode& getBinaryNode() const override { return m_record; }

        std::vector<std::unique_ptr<Node>> children;
        mutable int childCalls = 0;

    private:
        BinaryTdlNode m_record;
    };

    // Rebuilds the tree from the pre-order depths using a stack of open ancestors. Resizing the
    // stack to the depth leaves the parent at its back. For example, B at depth 1 cuts [Oben, A,
    // A1] down to [Oben]. Each depth may be at most one more than the one before it.
    explicit TreeWriter(const std::vector<RecordingTdbFile::Seen>& seen) {
        std::vector<Node*> path;
        for (const RecordingTdbFile::Seen& s : seen) {
            auto n = std::make_unique<Node>(s.record);
            path.resize(s.depth);
            Node* raw = n.get();
            if (s.depth == 0) {
                topLevel.push_back(std::move(n));
            } else {
                path.back()->children.push_back(std::move(n));
            }
            path.push_back(raw);
            all.push_back(raw);
        }
    }

    int getNodeCount() override { return static_cast<int>(all.size()); }
    int getTopLevelNodeCount() override { return static_cast<int>(topLevel.size()); }
    const StrukturedBinaryTdlNode* getTopLevelNode(int index) override {
        // Setting failTopLevel makes every request for a top-level node fail, so a write can be
        // made to fail partway through.
        return failTopLevel ? nullptr : topLevel[index].get();
    }
    void reportProgress(const char* text) override { progress.push_back(text); }

    std::vector<std::unique_ptr<Node>> topLevel;
    std::vector<Node*> all;
    std::vector<std::string> progress;
    bool failTopLevel = false;
};

}  // namespace

// Reads a file, rebuilds its tree and writes it again, then expects exactly the original bytes.
TEST(TdbFile, WritesWhatItReadsByteForByte) {
    testkit::TempDir dir;
    const std::string original = smallTree().bytes();
    DMStringRes table;
    TdbFileHeader header;
    RecordingTdbFile reader(table, header);
    std::istringstream in(original);
    ASSERT_TRUE(reader.read(in)) << reader.error();

    TreeWriter writer(reader.seen);
    ExposedTdbFile file(table, header);
    const std::string path = dir.file("Neu.TDB");
    ASSERT_TRUE(file.write(path, writer)) << file.error();
    EXPECT_EQ(testkit::readFile(path), original);
    // The progress messages report the string count and the node count, both 4 here.
    EXPECT_EQ(writer.progress, (std::vector<std::string>{"Schreibe 4 Strings", "Schreibe 4 TDL-Knoten"}));
    // Children are asked for as the records say, leaves not at all.
    const int expectedCalls[] = {2, 1, 0, 0};
    // Because all is in pre-order, the expected calls are Oben 2, A 1, A1 0 and B 0.
    for (std::size_t i = 0; i < writer.all.size(); ++i) EXPECT_EQ(writer.all[i]->childCalls, expectedCalls[i]);
}

TEST(TdbFile, FailedWritesKeepThePreviousFile) {
    testkit::TempDir dir;
    DMStringRes table;
    TdbFileHeader header;
    RecordingTdbFile reader(table, header);
    std::istringstream in(smallTree().bytes());
    ASSERT_TRUE(reader.read(in));
    TreeWriter writer(reader.seen);

    ExposedTdbFile file(table, header);
    // The folder does not exist, so opening the file for writing fails.
    const std::string missing = dir.path() + "/fehlt/neu.tdb";
    EXPECT_FALSE(file.write(missing, writer));
    EXPECT_EQ(file.error(), "Konnte die Datei " + missing + w1252(" nicht zum Schreiben öffnen"));

    // Seeds an existing file with known contents to check that a failed write leaves it alone.
    const std::string path = dir.write("alt.tdb", "vorher");
    writer.failTopLevel = true;
    EXPECT_FALSE(file.write(path, writer));
    EXPECT_EQ(testkit::readFile(path), "vorher");
    // After the failed write, the folder still holds only the one old file, with no other file
    // left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}
