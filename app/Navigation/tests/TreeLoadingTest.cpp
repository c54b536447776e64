// The topic tree as the loader builds it from navigation-tree files, and
// what a damaged or missing file leaves behind.

#include "NavigationFixture.h"
#include "app/Navigation/TDBLoader.h"
#include "app/Navigation/TDBTreeBuilder.h"
#include "datamodel/model/BinaryTdlNode.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/NDX.h"
#include "services/Encoding.h"
#include "testkit/NavigationTreeWriter.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using testkit::NavigationNode;

// Builds a file record with a number, name and type; the caption is the name in double quotes, and
// loading shows the quotes removed ("Wurzel" becomes Wurzel).
NavigationNode record(std::uint16_t number, const std::string& name, std::uint16_t type = 0) {
    NavigationNode node;
    node.nodeNumber = number;
    node.nodeName = name;
    node.nodeType = type;
    node.caption = "\"" + name + "\"";
    return node;
}

class TreeLoadingTest : public NavigationFixture {
protected:
    // Writes the file and loads it into the fixture's tree.
    bool load(const testkit::NavigationTreeWriter& writer, const std::string& name = "baum.tdb") {
        // Each call replaces the previous loader with one for the newly written file.
        loader = std::make_unique<TDBLoader>(folder.write(name, writer.bytes()));
        return loader->buildNavTree(tree.GetPtr());
    }

    // Puts the children under a single top-level record with number 1, which loads into the root
    // itself, and stores total as the node count; the tests pass one more than their highest node
    // number, e.g. 7 for nodes 1 to 6.
    static testkit::NavigationTreeWriter withTop(std::vector<NavigationNode> children, std::uint32_t total) {
        NavigationNode top = record(1, "");
        top.caption = "\"Wurzel\"";
        top.children = std::move(children);
        testkit::NavigationTreeWriter writer;
        writer.topLevel = {top};
        writer.storedTotal = total;
        return writer;
    }

    testkit::TempDir folder;
    std::unique_ptr<TDBLoader> loader;
};

TEST_F(TreeLoadingTest, OneTopLevelRecordFillsTheRoot) {
    // The single top-level record fills the root: number 1, no children, and its caption after
    // Refresh.
    ASSERT_TRUE(load(withTop({}, 2)));
    EXPECT_FALSE(root()->HasChildren());
    EXPECT_EQ(root()->GetNodeNo(), 1u);
    root()->Refresh();
    EXPECT_EQ(root()->GetCaption(), "Wurzel");
}

TEST_F(TreeLoadingTest, RecordTypesGiveTheirNodeKinds) {
    // A RepeatingNode record becomes a cTDLNodeMulti; its RepeatingTemplateNode child becomes the
    // placeholder, with a detached prototype made from the template's children and defaultCaption
    // as its caption.
    NavigationNode group = record(2, "Gruppe", TdbService::BinaryTdlNode::RepeatingNode);
    NavigationNode records = record(3, "Satz", TdbService::BinaryTdlNode::RepeatingTemplateNode);
    records.defaultCaption = "\"Neuer Satz\"";
    records.children = {record(4, "Eins"), record(5, "Zwei")};
    group.children = {records};
    ASSERT_TRUE(load(withTop({group, record(6, "Schlicht")}, 7)));

    ASSERT_EQ(root()->GetChildCount(), 2u);
    auto* multi = dynamic_cast<cTDLNodeMulti*>(root()->GetChild(0).GetPtr());
    ASSERT_NE(multi, nullptr) << "type 1 is a repeated group";
    ASSERT_EQ(multi->GetChildCount(), 1u) << "only the placeholder hangs below the group";
    auto* placeholder = dynamic_cast<cTDLNodeMultiVirtual*>(multi->GetChild(0).GetPtr());
    ASSERT_NE(placeholder, nullptr);
    placeholder->Refresh();
    EXPECT_EQ(placeholder->GetCaption(), "Neuer Satz");
    cRef<cTDLNodeMultiChild> prototype = placeholder->GetPrototype();
    ASSERT_NE(prototype, nullptr);
    ASSERT_EQ(prototype->GetChildCount(), 2u) << "the record's children form the prototype";
    EXPECT_EQ(prototype->GetChild(1)->GetNodeNameID(), "Zwei");
    EXPECT_EQ(prototype->GetParent(), nullptr) << "the prototype is in no child list";
    EXPECT_EQ(prototype->GetTree(), nullptr);
    // A record of type 0 becomes a plain cTDLNode, not a subclass.
    EXPECT_EQ(typeid(*root()->GetChild(1).GetPtr()), typeid(cTDLNode));
}

TEST_F(TreeLoadingTest, NodeTableHoldsThePlaceholderNotThePrototype) {
    DMStringRes strings;
    TdbService::TdbFileHeader header;
    // Uses the builder directly to look nodes up by number: the template record 3 maps to the
    // placeholder, while the root 1 and number 6, which is not in the file, give null.
    TDBTreeBuilder builder(strings, header, tree.GetPtr());
    NavigationNode group = record(2, "Gruppe", TdbService::BinaryTdlNode::RepeatingNode);
    NavigationNode records = record(3, "Satz", TdbService::BinaryTdlNode::RepeatingTemplateNode);
    records.children = {record(4, "Eins")};
    group.children = {records};
    const std::string file = folder.write("tabelle.tdb", withTop({group}, 5).bytes());
    ASSERT_TRUE(builder.read(file));
    EXPECT_NE(dynamic_cast<cTDLNodeMultiVirtual*>(builder.getNodeByID(3)), nullptr);
    EXPECT_EQ(builder.getNodeByID(1), nullptr) << "the root is in no table";
    EXPECT_EQ(builder.getNodeByID(4)->GetNodeNameID(), "Eins");
    EXPECT_EQ(builder.getNodeByID(6), nullptr);
}

TEST_F(TreeLoadingTest, NoSpouseRecordKeepsTheFirstPersonsDataButFollowsTheBranch) {
    NavigationNode both = record(2, "Haus");
    both.maleDMNodeName = "/.T1";
    both.femaleDMNodeName = "/.T2";
    both.branchSelector = 1;
    both.noSpouse = true;
    NavigationNode hers = both;
    hers.nodeNumber = 3;
    hers.nodeName = "Sie";
    hers.noSpouse = false;
    ASSERT_TRUE(load(withTop({both, hers}, 4)));
    // With noSpouse set, the node keeps the first person's data /.T1 yet reports SPOUSE; hers,
    // without noSpouse, follows branch 1 to /.T2.
    EXPECT_EQ(root()->GetChild(0)->GetDMSelectNDX().asString(), NDX("/.T1").asString());
    EXPECT_EQ(root()->GetChild(0)->GetSex(), cTDLNodeData::SPOUSE);
    EXPECT_EQ(root()->GetChild(1)->GetDMSelectNDX().asString(), NDX("/.T2").asString());
}

TEST_F(TreeLoadingTest, SpouseLinksStopAtGroupsAndAtUnknownNumbers) {
    NavigationNode his = record(2, "Person");
    his.spouseNodeNumber = 3;
    NavigationNode hers = record(3, "Person");
    hers.branchSelector = 1;
    hers.spouseNodeNumber = 2;
    NavigationNode stray = record(4, "Irrlaeufer");
    stray.spouseNodeNumber = 900;
    NavigationNode group = record(5, "Gruppe", TdbService::BinaryTdlNode::RepeatingNode);
    NavigationNode records = record(6, "Satz", TdbService::BinaryTdlNode::RepeatingTemplateNode);
    NavigationNode inside = record(7, "Innen");
    inside.spouseNodeNumber = 2;
    records.children = {inside};
    group.children = {records};
    group.spouseNodeNumber = 4;
    ASSERT_TRUE(load(withTop({his, hers, stray, group}, 8)));

    // Records 2 and 3 name each other, so they link both ways.
    EXPECT_EQ(root()->GetChild(0)->GetSpouseNode(), root()->GetChild(1).GetPtr());
    EXPECT_EQ(root()->GetChild(1)->GetSpouseNode(), root()->GetChild(0).GetPtr());
    EXPECT_EQ(root()->GetChild(2)->GetSpouseNode(), nullptr) << "a number past the count links nothing";
    EXPECT_EQ(root()->GetChild(3)->GetSpouseNode(), root()->GetChild(2).GetPtr()) << "the group itself is linked";
    auto* placeholder = dynamic_cast<cTDLNodeMultiVirtual*>(root()->GetChild(3)->GetFirstChild().GetPtr());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetPrototype()->GetFirstChild()->GetSpouseNode(), nullptr) << "nothing inside the group";
}

TEST_F(TreeLoadingTest, MissingFileNamesTheLowerCasedPathAndLeavesTheTreeEmpty) {
    ASSERT_TRUE(load(withTop({record(2, "Alt")}, 3)));
    // The message shows backslashes turned into slashes and only the file name lower-cased, with
    // TDL keeping its case; the tree loaded before is cleared by the failed load.
    TDBLoader missing(folder.path() + "/TDL\\Fehlt.TDB");
    EXPECT_FALSE(missing.buildNavTree(tree.GetPtr()));
    EXPECT_EQ(missing.getLastErrorMsg(),
              "Konnte die Datei " + folder.path() + "/TDL/fehlt.tdb" + w1252(" nicht öffnen"));
    EXPECT_FALSE(root()->HasChildren());
}

TEST_F(TreeLoadingTest, BackslashesOfContentPathsAreSeparators) {
    EXPECT_EQ(TDBLoader("/opt/taxapp/tdl\\sondernormal.tdb").getTDBFile(), "/opt/taxapp/tdl/sondernormal.tdb");
}

// Damaged and foreign files: a message text from the reader, an empty tree.
TEST_F(TreeLoadingTest, DamagedFilesFailAndLeaveNoHalfTree) {
    const std::string damaged = w1252("Zerstörte Datei.");
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        std::string expected;  // empty: any text
    };
    const auto full = [] {
        NavigationNode a = record(2, "A");
        a.children = {record(3, "A1"), record(4, "A2")};
        return withTop({a, record(5, "B")}, 6);
    };
    const std::vector<Case> cases = {
        {"cut inside the records",
         [&] {
             // Drops the last 20 bytes, so the final records are cut short.
             const std::string bytes = full().bytes();
             return bytes.substr(0, bytes.size() - 20);
         },
         damaged},
        {"more children announced than written",
         [&] {
             testkit::NavigationTreeWriter writer = full();
             // A2 claims three children it does not have.
             writer.topLevel[0].children[1].storedChildCount = 3;
             return writer.bytes();
         },
         damaged},
        {"node number at the count",
         [&] {
             testkit::NavigationTreeWriter writer = full();
             // A stored total of 5 while B has number 5 puts a node number at the count.
             writer.storedTotal = 5;
             return writer.bytes();
         },
         damaged},
        {"count beyond 16-bit numbers",
         [&] {
             testkit::NavigationTreeWriter writer = full();
             writer.storedTotal = 0x7FFFFFFFu;
             return writer.bytes();
         },
         damaged},
        {"version 102",
         [&] {
             testkit::NavigationTreeWriter writer = full();
             writer.version = 102;
             return writer.bytes();
         },
         ""},
        {"wrong magic",
         [&] {
             std::string bytes = full().bytes();
             // Overwrites the first byte of the file.
             bytes[0] = 'X';
             return bytes;
         },
         ""},
        {"counts only", [&] { return full().bytes().substr(0, full().firstRecordOffset() + 2); }, damaged},
    };
    // Each case writes over the same file name; every failure must leave the root without children
    // and give a non-empty message, equal to expected when one is set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDBLoader loader(folder.write("kaputt.tdb", c.bytes()));
        EXPECT_FALSE(loader.buildNavTree(tree.GetPtr()));
        EXPECT_FALSE(root()->HasChildren());
        EXPECT_FALSE(loader.getLastErrorMsg().empty());
        if (!c.expected.empty()) {
            EXPECT_EQ(loader.getLastErrorMsg(), c.expected);
        }
    }
}

TEST_F(TreeLoadingTest, LastErrorSurvivesALaterSuccess) {
    TDBLoader loader(folder.path() + "/fehlt.tdb");
    ASSERT_FALSE(loader.buildNavTree(tree.GetPtr()));
    const std::string error = loader.getLastErrorMsg();
    // changeTDBFile points the same loader at a good file; the later success leaves the earlier
    // message in place.
    loader.changeTDBFile(folder.write("gut.tdb", withTop({record(2, "A")}, 3).bytes()));
    ASSERT_TRUE(loader.buildNavTree(tree.GetPtr()));
    EXPECT_EQ(loader.getLastErrorMsg(), error);
    EXPECT_EQ(root()->GetChildCount(), 1u);
}

}  // namespace
