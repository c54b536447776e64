// The interactive take-over's convert mode: starting it, finishing with the
// post-import script and the marks of the taken-over topics, aborting into
// a new case.

#include "TakeOverFixture.h"

#include "app/CommandHandler/App/InteraktiveDatenuebernahmeCommands.h"
#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLNodeState.h"
#include "app/Navigation/TDLTree.h"
#include "app/Navigation/TDLRoot.h"
#include "app/WindowLayout/InteraktiveDatenuebernahmeFrame.h"
#include "app/WindowLayout/TaxFrame.h"
#include "app/WindowLayout/ViewManager.h"
#include "app/WindowLayout/WidgetManager.h"
#include "app/Core/DmInterpreterEx.h"
#include "datamodel/model/DataFile.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/Node.h"

#include <memory>

using namespace takeovertest;

namespace {

// A topic whose visibility, availability, origin state and state node the
// test sets.
class Topic : public cTDLNode {
public:
    // Builds the node data with an empty interpreter reference and the name in two places. The
    // state path may be null; only the pointer is kept, so the text must outlive the topic, as the
    // string literals here do.
    Topic(const std::string& name, cTDLTree* tree, const char* statePath)
        : cTDLNode(cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", name, "", "", "", 0, 0, 0, "", "", 0, false,
                                name, "", ""),
                   tree),
          m_statePath(statePath) {}

    bool IsVisible() const override { return visible; }
    bool IsAvailable() const override { return available; }
    const cTDLNodeState& GetOriginState() const override { return origin; }
    // A null path gives no state node. mark() dereferences the node, so it is only asked about
    // topics that have a path.
    Node* GetDMStateNode() const override {
        return m_statePath ? cDataManagement::theInstance()->GetNode(NDX(m_statePath)) : nullptr;
    }

    bool visible = true;
    bool available = true;
    // By default every topic is visible, available and has old data, so a test changes only the
    // property it checks.
    cTDLNodeState origin{cTDLNodeState::HAS_OLD_DATA};

private:
    const char* m_statePath;
};

// The take-over tree with the topics the test ticks and unticks.
class ScriptedTree : public InteraktiveDatenuebernahmeFrame {
public:
    // Has no parent widget; SetUp registers it with the WidgetManager.
    ScriptedTree() : InteraktiveDatenuebernahmeFrame(nullptr) {}
    void buildTree() override { ++builds; }
    void clearTree() override { ++clears; }
    // Appends to the caller's vectors rather than replacing them, handing over the test's ticked
    // and unticked topics on each call.
    void getNodes(std::vector<cRef<cTDLNode>>& tickedOut, std::vector<cRef<cTDLNode>>& untickedOut) const override {
        tickedOut.insert(tickedOut.end(), ticked.begin(), ticked.end());
        untickedOut.insert(untickedOut.end(), unticked.begin(), unticked.end());
    }
    std::vector<cRef<cTDLNode>> ticked, unticked;
    int builds = 0;
    int clears = 0;
};

class InteraktiveDatenuebernahmeTest : public TakeOverFixture {
protected:
    void SetUp() override {
        TakeOverFixture::SetUp();
        // Logging commands under the names the interactive commands call. They are registered in
        // kGroup, so the fixture's TearDown removes them, and the shared log shows the order they
        // ran in.
        for (const char* name : {"ShowDatenuebernahmeMenu", "ShowMainMenu", "RefreshNavTree", "CallPostImportScript"})
            registry().addCommand(new LoggingCommand(name, log));
        inputFrame = new TaxFrame(nullptr, nullptr);
        tree = new ScriptedTree;
        WidgetManager::theInstance()->addWidget("TaxFrame", inputFrame, true);
        // Registered under the names TaxFrame and InteraktiveDatenuebernahmeFrame; TearDown's
        // deleteAll removes both.
        WidgetManager::theInstance()->addWidget("InteraktiveDatenuebernahmeFrame", tree, true);
    }
    void TearDown() override {
        WidgetManager::theInstance()->deleteAll();
        ViewManager::theInstance()->unlockLayout();
        TakeOverFixture::TearDown();
    }
    static bool mark(cTDLNode& topic, const char* meta) {
        // A missing meta value, one of another type, or false all read as unmarked.
        const DataType value = topic.GetDMStateNode()->getMeta(meta);
        return value.valid() && value.getType() == DataType::BOOL && value.getBool();
    }

    std::vector<std::string> log;
    TaxFrame* inputFrame = nullptr;
    ScriptedTree* tree = nullptr;
    CommandInteraktiveDatenuebernahme interactive;
    // Declared after interactive, so it is constructed after the command it points to and
    // destroyed before it.
    CommandInteraktiveDatenuebernahmeAbschliessen finish{&interactive};
    CommandInteraktiveDatenuebernahmeAbbrechen cancel{&interactive};
};

}  // namespace

// Starting switches to Layout_ConvertTree, disables the input frame and builds the tree once. The
// preselection changes the layout again but neither shows the take-over menu nor builds the tree a
// second time.
TEST_F(InteraktiveDatenuebernahmeTest, StartingTwiceSwitchesTheConvertModeOnOnce) {
    EXPECT_FALSE(finish.isExecutable());
    EXPECT_FALSE(cancel.isExecutable());
    EXPECT_EQ(interactive.getState(), 1);
    EXPECT_TRUE(interactive.execute());
    EXPECT_TRUE(interactive.isConvertModeActive());
    EXPECT_TRUE(finish.isExecutable());
    EXPECT_TRUE(cancel.isExecutable());
    EXPECT_EQ(ViewManager::theInstance()->getOverrideLayout(), "Layout_ConvertTree");
    EXPECT_FALSE(inputFrame->isEnabled());
    EXPECT_EQ(tree->builds, 1);

    CommandInteraktiveDatenuebernahmeVorauswahl preselection(&interactive);
    EXPECT_TRUE(preselection.execute());
    EXPECT_EQ(ViewManager::theInstance()->getOverrideLayout(), "Layout_GuideOnly") << "the layout again";
    EXPECT_EQ(log, std::vector<std::string>{"ShowDatenuebernahmeMenu"}) << "the mode only once";
    EXPECT_EQ(tree->builds, 1);
}

// Finishing marks each unticked topic's state node DeleteOnImport. It then runs the post-import
// script, refreshes the navigation and shows the main menu, in that order, and leaves the convert
// mode.
TEST_F(InteraktiveDatenuebernahmeTest, FinishingMarksTheUntickedAreasRunsThePostImportAndEndsTheMode) {
    loadModel({"A", "B"});
    cRef<cTDLTree> navigation(new cTDLTree);
    cRef<cTDLNode> kept(new Topic("Behalten", navigation.GetPtr(), "/.Status.A"));
    cRef<cTDLNode> dropped(new Topic("Verwerfen", navigation.GetPtr(), "/.Status.B"));
    tree->ticked = {kept};
    tree->unticked = {dropped};
    interactive.execute();

    EXPECT_TRUE(finish.execute());
    EXPECT_TRUE(mark(*dropped, "DeleteOnImport"));
    EXPECT_FALSE(mark(*kept, "DeleteOnImport"));
    EXPECT_EQ(log, (std::vector<std::string>{"ShowDatenuebernahmeMenu", "CallPostImportScript", "RefreshNavTree",
                                             "ShowMainMenu"}));
    EXPECT_FALSE(interactive.isConvertModeActive());
    EXPECT_FALSE(finish.isExecutable());
    EXPECT_TRUE(inputFrame->isEnabled());
    EXPECT_EQ(ViewManager::theInstance()->getOverrideLayout(), "");
    EXPECT_GE(tree->clears, 2) << "emptied after collecting and when the mode ends";

    DataFile& file = *cDataManagement::theInstance()->GetDataManager().getDataFile();
    // Reset first, so the changed state can only come from markNodes.
    file.setDataState(DataFile::Unchanged);
    interactive.markNodes();
    EXPECT_EQ(file.getDataState(), DataFile::DataChanged) << "the case counts as changed";

    // The registered post-import command now answers false. Finishing returns that answer yet
    // still ends the mode.
    dynamic_cast<LoggingCommand*>(registry().getCommand("CallPostImportScript"))->answer = false;
    interactive.execute();
    EXPECT_FALSE(finish.execute()) << "the post-import's answer";
    EXPECT_FALSE(interactive.isConvertModeActive()) << "finished all the same";
}

// A clone of the finishing command takes a parameter, clones the post-import command with it and
// runs that clone, logged as CallPostImportScript_cloned plus the parameter. It sets no
// DeleteOnImport mark.
TEST_F(InteraktiveDatenuebernahmeTest, AFinishingCloneRunsItsOwnPostImportAndMarksNothing) {
    loadModel({"B"});
    cRef<cTDLTree> navigation(new cTDLTree);
    cRef<cTDLNode> dropped(new Topic("Verwerfen", navigation.GetPtr(), "/.Status.B"));
    tree->unticked = {dropped};
    DataType parameter(2);
    const std::unique_ptr<Command> clone(finish.clone("IDU_MitParameter", &parameter));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getBaseCommandName(), "IDU_Abschliessen");
    EXPECT_EQ(finish.clone("Ohne", nullptr), nullptr);
    interactive.execute();
    // Cleared after starting, so the first entry is the clone's own post-import run.
    log.clear();
    EXPECT_TRUE(clone->execute());
    EXPECT_EQ(log.front(), "CallPostImportScript_cloned " + parameter.asScriptString());
    EXPECT_FALSE(mark(*dropped, "DeleteOnImport"));

    // Without a registered post-import command, cloning yields null and the plain finish returns
    // false.
    registry().removeCommand("CallPostImportScript");
    EXPECT_EQ(finish.clone("OhneSkript", &parameter), nullptr) << "no post-import command to clone";
    interactive.execute();
    EXPECT_FALSE(finish.execute()) << "nothing to run";
}

// The root holds hidden (invisible) with child below it, and plain (VISITED origin) with grand
// (unavailable) and a topic without a state node. Only child is visible, available and has old
// data, so the count is 1. The walk goes on below hidden and plain although neither is marked
// itself.
TEST_F(InteraktiveDatenuebernahmeTest, OnlyVisibleAvailableTopicsWithOldDataAreMarkedForTheGuide) {
    loadModel({"Root", "Hidden", "Child", "Plain", "Grand"});
    cRef<cTDLTree> navigation(new cTDLTree);
    cTDLNode* root = navigation->GetRootNode().GetPtr();
    auto* hidden = new Topic("Versteckt", navigation.GetPtr(), "/.Status.Hidden");
    hidden->visible = false;
    auto* child = new Topic("Kind", navigation.GetPtr(), "/.Status.Child");
    auto* plain = new Topic("Ohne", navigation.GetPtr(), "/.Status.Plain");
    plain->origin = cTDLNodeState(cTDLNodeState::VISITED);
    auto* grand = new Topic("Enkel", navigation.GetPtr(), "/.Status.Grand");
    grand->available = false;
    auto* noState = new Topic("OhneZustand", navigation.GetPtr(), nullptr);
    root->AddChild(cRef<cTDLNode>(hidden));
    hidden->AddChild(cRef<cTDLNode>(child));
    root->AddChild(cRef<cTDLNode>(plain));
    plain->AddChild(cRef<cTDLNode>(grand));
    plain->AddChild(cRef<cTDLNode>(noState));

    int count = 0;
    // count is passed by reference and grows by one for each marked topic.
    interactive.copyConvertStates(root, count);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(mark(*child, "ConvertGuide")) << "below a hidden topic";
    EXPECT_FALSE(mark(*hidden, "ConvertGuide"));
    EXPECT_FALSE(mark(*plain, "ConvertGuide"));
    EXPECT_FALSE(mark(*grand, "ConvertGuide"));
    // A null start node marks nothing and leaves the count as it was.
    interactive.copyConvertStates(nullptr, count);
    EXPECT_EQ(count, 1);
}

// Aborting asks the tax case for a new one, leaves the mode and writes the open item count. With
// no navigation tree loaded, the count is 0 although 5 was preset.
TEST_F(InteraktiveDatenuebernahmeTest, AbortingStartsANewCaseAndWritesTheCount) {
    RecordingTaxCase taxCase;
    interactive.execute();
    cDataManagement::theInstance()->Set(NDX("/.System.Program.ConvertGuide.ConvertItemsOpen"), 5);
    EXPECT_TRUE(cancel.execute());
    EXPECT_EQ(taxCase.steps, std::vector<std::string>{"newCase"});
    EXPECT_FALSE(interactive.isConvertModeActive());
    EXPECT_TRUE(inputFrame->isEnabled());
    EXPECT_EQ(ViewManager::theInstance()->getOverrideLayout(), "");
    int open = -1;
    EXPECT_TRUE(cDataManagement::theInstance()->Get(NDX("/.System.Program.ConvertGuide.ConvertItemsOpen"), open));
    EXPECT_EQ(open, 0) << "no navigation tree, nothing to check";

    // Even when the new case fails, cancel returns true and the mode ends.
    taxCase.succeeds = false;
    interactive.execute();
    EXPECT_TRUE(cancel.execute());
    EXPECT_FALSE(interactive.isConvertModeActive()) << "left all the same";
}
