// The demo content's navigation tree, built from its file by the program's
// loader, over the demo case: a married person with two
// children.

#include "NavigationFixture.h"
#include "app/Core/DataManagement.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/TDBLoader.h"
#include "app/Navigation/TreeWalks.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DataType.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"
#include "testkit/NavigationTreeWriter.h"
#include "testkit/TempDir.h"
#include "testkit/democontent/DemoContentNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Loads the installed demo schema and navigation tree file, optionally reads the demo case, and
// checks the tree that TDBLoader builds from them: the top topics, guide pages, person-specific
// paths, the children group with its placeholder, spouse visibility tied to the marriage flag, and
// history saved into and reloaded from the case's data. SetUp must run first: it initialises the
// data management from the schema and creates the empty tree that build fills. When
// openTheDemoCase is used, it comes before build, so that the records and states come from the
// case. The helper at walks the built tree by child names from the root.
class DemoTreeTest : public NavigationFixture {
protected:
    // Every test needs the demo installation. The directory comes from the environment variable,
    // and a fatal failure here keeps the test body from running when the variable or the schema
    // file is missing.
    void SetUp() override {
        NavigationFixture::SetUp();
        const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
        ASSERT_NE(binaries, nullptr);
        content = std::string(binaries) + "/ddf/";
        ASSERT_TRUE(DMFileName(content + democontent::kSchemaFile).exists()) << "no demo installation";
        // The data management must be initialised from the schema before any data file is read or
        // any tree is built. The fresh tree stays empty until build fills it.
        cDataManagement::theInstance()->Init((content + democontent::kSchemaFile).c_str());
        tree = new cTDLTree;
    }

    // Reads the current-year demo case into the data manager and reports the manager's error
    // message if the read fails.
    void openTheDemoCase() {
        DataManager& manager = cDataManagement::theInstance()->GetDataManager();
        ASSERT_TRUE(manager.readDataFile(DMFileName(content + democontent::kCurrentYearCase)))
            << manager.getErrorMsg();
    }

    // Fills the fixture's tree from the demo tree file, then refreshes it so that visibility and
    // visit states match the data currently loaded.
    void build() {
        TDBLoader loader(content + democontent::kNavigationTreeFile);
        ASSERT_TRUE(loader.buildNavTree(tree.GetPtr())) << loader.getLastErrorMsg();
        refreshTree();
    }

    // Follows the names one level at a time from the root and passes the same person to every
    // GetChild call. It stops with null as soon as a step finds no child, so a wrong path yields
    // null instead of a dereference. For example, at({"Allgemein", "Person"}, 1) asks for
    // Allgemein with person 1, then for Person with person 1.
    cRef<cTDLNode> at(const std::vector<std::string>& names, int person = -1) {
        cRef<cTDLNode> node = root();
        for (const std::string& name : names) {
            if (node == nullptr) return nullptr;
            node = node->GetChild(name, person);
        }
        return node;
    }

    std::string content;
};

// No case is read here, so the tree holds only what the file defines. The root caption and the
// seven top-level captions are checked in order, and captions with umlauts are compared after
// w1252.
TEST_F(DemoTreeTest, TheTopicsOfTheReturn) {
    build();
    EXPECT_EQ(root()->GetCaption(), "Steuerfall");
    std::vector<std::string> topics;
    for (auto child = root()->Begin(); child != root()->End(); ++child) topics.push_back((*child)->GetCaption());
    EXPECT_EQ(topics, (std::vector<std::string>{"Willkommen", "Allgemeine Angaben", w1252("Einkünfte"),
                                                "Sonderausgaben", "Vorsorgeaufwand",
                                                w1252("Außergewöhnliche Belastungen"), "Abschluss"}));
    // Child names differ from captions: the topic captioned as the extraordinary burdens is
    // reached by the name Belastungen. A dialog id of 0 marks it as a guide page, not a dialog.
    cRef<cTDLNode> burdens = at({"Belastungen"});
    ASSERT_NE(burdens, nullptr);
    EXPECT_EQ(burdens->GetDialogId(), 0u) << "a guide page";
    EXPECT_TRUE(burdens->GetFirstChild()->GetNoSpouse());
    EXPECT_TRUE(burdens->HasExplanation());
    EXPECT_EQ(at({"Einkuenfte"})->GetDialogId(), democontent::kDialogArbeit);
    // With person 1, the path of the person-specific node carries the @(1) prefix.
    EXPECT_EQ(at({"Allgemein", "Person"}, 1)->GetTDLPath(), "/.Allgemein.@(1)Person");
}

// With the demo case read, the children group holds one record per child plus the placeholder used
// for adding a new child.
TEST_F(DemoTreeTest, TheCasesChildrenAndSpouse) {
    openTheDemoCase();
    build();
    auto* children = dynamic_cast<cTDLNodeMulti*>(at({"Allgemein", "Kinder"}).GetPtr());
    ASSERT_NE(children, nullptr);
    ASSERT_EQ(children->GetChildCount(), 3u) << "two records and the placeholder";
    EXPECT_EQ(children->GetChild(0)->GetCaption(), "Kind: Lena");
    EXPECT_EQ(children->GetChild(1)->GetCaption(), "Kind: Paul");
    EXPECT_EQ(children->GetChild(1)->GetDialogId(), democontent::kDialogKind);
    EXPECT_EQ(children->GetVirtualNode()->GetCaption(), "Neues Kind");
    // A record with data of its own reports HAS_DATA in its origin state, while the group above it
    // shows CHILD_HAS_DATA in its display state.
    EXPECT_EQ(children->GetChild(1)->GetOriginState().GetVisitState(), cTDLNodeState::HAS_DATA);
    EXPECT_EQ(children->GetDisplayState().GetVisitState(), cTDLNodeState::CHILD_HAS_DATA);

    cRef<cTDLNode> person = at({"Allgemein", "Person"}, 0);
    cRef<cTDLNode> spouse = at({"Allgemein", "Person"}, 1);
    ASSERT_NE(spouse, nullptr);
    // Person 0 and person 1 of the same node are linked: the first returns the second as its
    // spouse node.
    EXPECT_EQ(person->GetSpouseNode(), spouse.GetPtr());
    EXPECT_TRUE(spouse->IsVisible()) << "a married case shows the spouse";
    set("/.Person.Verheiratet", DataType(false));
    refreshTree();
    EXPECT_FALSE(spouse->IsVisible());
    set("/.Person.Verheiratet", DataType(true));
    refreshTree();
    EXPECT_TRUE(spouse->IsVisible()) << "the spouse appears once the case is married";
}

// The history lives in the case's own data under Navigator.History. After two jumps, entry 1 holds
// Paul, child index 1 of Kinder, written as (2), which shows that record numbers in the goto
// representation are counted from one. Clearing the list and loading it again restores Paul as the
// active node and Sonderausgaben as the one before.
TEST_F(DemoTreeTest, TheHistoryOfTheDemoCaseIsKeptInIt) {
    openTheDemoCase();
    build();
    cRef<Navigation> navigation(new Navigation(tree, 100));
    cRef<cTDLNode> paul = at({"Allgemein", "Kinder"})->GetChild(1);
    ASSERT_TRUE(navigation->Goto(at({"Sonderausgaben"}), true, false));
    ASSERT_TRUE(navigation->Goto(paul, true, false));
    navigation->GetHistory().saveHistory();
    EXPECT_EQ(dmNode("/.Navigator.History.History.1.GotoRep")->get(), DataType("{@(0)/.Allgemein.Kinder.(2)}"));
    navigation->GetHistory().GetList().Clear();
    ASSERT_TRUE(navigation->GetHistory().loadHistory());
    EXPECT_EQ(navigation->GetHistory().GetList().GetActiveNode(), paul.GetPtr());
    EXPECT_EQ(navigation->GetHistory().GetList().HistoryGetLastNode(), at({"Sonderausgaben"}).GetPtr());
}

// Records whose select path depends on the person, and the kinds by type.
TEST_F(DemoTreeTest, NodesFromRecords) {
    // Writes a small tree file with a root record and two children: Haus, meant for the couple,
    // and Sie, which differs only in number, name and noSpouse. The test then checks how the
    // loader maps those fields.
    testkit::NavigationNode couple;
    couple.nodeNumber = 2;
    couple.nodeName = "Haus";
    couple.maleDMNodeName = "/.Allgemein";
    couple.femaleDMNodeName = "/.Ehegatte";
    couple.branchSelector = 1;
    couple.noSpouse = true;
    testkit::NavigationNode hers = couple;
    hers.nodeNumber = 3;
    hers.nodeName = "Sie";
    hers.noSpouse = false;
    testkit::NavigationNode top;
    top.nodeNumber = 1;
    top.caption = "\"Wurzel\"";
    top.children = {couple, hers};
    testkit::NavigationTreeWriter writer;
    writer.topLevel = {top};
    writer.storedTotal = 4;
    testkit::TempDir folder;
    const std::string file = folder.write("klein.tdb", writer.bytes());

    TDBLoader loader(file);
    ASSERT_TRUE(loader.buildNavTree(tree.GetPtr()));
    cRef<cTDLNode> forBoth = at({"Haus"});
    ASSERT_NE(forBoth, nullptr);
    // Both records set branchSelector 1, but noSpouse makes Haus keep the male select path. Sie,
    // without noSpouse, gets the female path.
    EXPECT_EQ(forBoth->GetDMSelectNDX().asString(), NDX("/.Allgemein").asString())
        << "a topic for the couple keeps the first person's data";
    EXPECT_EQ(forBoth->GetSex(), cTDLNodeData::SPOUSE) << "its person follows the branch all the same";
    EXPECT_EQ(at({"Sie"})->GetDMSelectNDX().asString(), NDX("/.Ehegatte").asString());
    EXPECT_EQ(root()->GetCaption(), "\"Wurzel\"") << "the first record fills the root, unrefreshed";
}

}  // namespace
