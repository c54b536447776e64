// The commands of the navigation: the tree refresh and loading, the steps,
// the records with the dialog clipboard, and the ready marks, run by name as
// menus and toolbars run them.

#include "FixedNodes.h"
#include "NavManFixture.h"
#include "RecordingObserver.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DataManagement.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/NavigationObserverTransactionStateImpl.h"
#include "app/Navigation/NavigationStepCommands.h"
#include "app/Navigation/ReadyMarkCommands.h"
#include "app/Navigation/RefreshCommands.h"
#include "app/Navigation/TDLNodeDataContainer.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "base/ApplicationInfo.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/values/DMContainerType.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Looks a command up by name in the global registry, giving null when none is registered under
// that name, as after the facade is gone.
Command* command(const std::string& name) { return CommandRegistry::theInstance()->getCommand(name); }

// Counts a missing command as a test failure and answers false; otherwise it answers what the
// command's execute returns.
bool run(const std::string& name) {
    Command* found = command(name);
    EXPECT_NE(found, nullptr) << name;
    return found && found->execute();
}

class NavCommandsTest : public NavManFixture {
protected:
    // Children in the case ("Lena", "Paul", ...), the tree brought up to date.
    void withChildren(const std::vector<std::string>& names) {
        // The manager starts before rows are added. The refresh then builds one record per name,
        // and the group must hold one child more than there are names.
        startManager();
        addRows("/.Kinder", static_cast<unsigned int>(names.size()));
        // Table rows are 1-based, so name i goes into row i + 1.
        for (std::size_t i = 0; i < names.size(); ++i)
            set("/.Kinder." + std::to_string(i + 1) + ".Vorname", DataType(names[i]));
        manager->refreshTree();
        ASSERT_EQ(group()->GetChildCount(), names.size() + 1);
    }
    // Null when the Kinder topic is not a record group.
    cTDLNodeMulti* group() const { return dynamic_cast<cTDLNodeMulti*>(at({"Kinder"}).GetPtr()); }
    cRef<cTDLNode> record(unsigned int index) const { return group()->GetChild(index); }
    // The group's placeholder for a new record, as a plain node reference for comparisons.
    cRef<cTDLNode> placeholder() const { return cRef<cTDLNode>(group()->GetVirtualNode().GetPtr()); }
    // Fails the test with the node's name when the dialog cannot be reached.
    void go(const cRef<cTDLNode>& node) { ASSERT_TRUE(manager->gotoDialog(node, true)) << nameOf(node.GetPtr()); }
    // The mark of the active topic's origin state; it needs an active topic.
    cTDLNodeState::ReadyMark mark() const { return active()->GetOriginState().GetReadyMark(); }

    // Stands for the focused field of a dialog; the commands only ask
    // whether there is one.
    char m_field = 0;
    // The address of m_field gives a non-null pointer that lasts as long as the fixture.
    UI_Control* focusedField() { return reinterpret_cast<UI_Control*>(&m_field); }
};

// --- refresh and loading ------------------------------------------------------------------

TEST_F(NavCommandsTest, TheRefreshTellsAMovedTopicOnceAtTheEndAfterTheGuide) {
    // The active topic becomes hidden, so the refresh moves the navigation away. The recording
    // observer sits behind the transaction-state observer, which passes on a single NodeChanged;
    // the last three events must be the guide refresh, that change, then End.
    startManager();
    go(at({"tdlStart"}));
    cRef<RecordingObserver> seen(new RecordingObserver);
    cRef<cNavigationObserverTransactionStateImpl> batched(
        new cNavigationObserverTransactionStateImpl(cRef<cNavigationObserver>(seen)));
    manager->Register(cRef<cNavigationObserver>(batched));
    // Writes into the same event list, so the guide's place among the observer's events can be
    // checked.
    host.onGuideRefresh = [&] { seen->events.push_back("Guide"); };

    set("/.T8.Wert", DataType(1));  // the active topic becomes hidden
    EXPECT_TRUE(run("RefreshNavTree"));
    EXPECT_NE(active(), at({"tdlStart"}));
    const std::vector<std::string> changes = seen->only("NodeChanged");
    ASSERT_EQ(changes.size(), 1u) << "one change per refresh";
    ASSERT_GE(seen->events.size(), 3u);
    EXPECT_EQ(seen->events[seen->events.size() - 3], "Guide");
    EXPECT_EQ(seen->events[seen->events.size() - 2], changes.front());
    EXPECT_EQ(seen->events.back(), "End");
    // Unregisters before batched and seen go out of scope.
    manager->unregisterNavigationObserver(batched.GetPtr());
}

// RemoveConvertFlag must turn taken-over data into own data everywhere: in a hidden topic, in a
// topic below an unusable one, and in the ordinary Arbeit.
TEST_F(NavCommandsTest, TakenOverDataBecomeOwnDataInHiddenAndUnusableBranchesToo) {
    startManager();
    const cRef<cTDLNode> hidden = at({"Versteckt"});
    const cRef<cTDLNode> unusable = at({"Gesperrt", "Unter"});
    ASSERT_FALSE(hidden->IsVisible());
    ASSERT_FALSE(unusable->IsAvailable());
    for (const cRef<cTDLNode>& node : {hidden, unusable, at({"Arbeit"})}) {
        // at hands out a const node, and the cast lets the test set its flags.
        cTDLNode& taken = const_cast<cTDLNode&>(*node);
        // Existing data plus SetOldData gives HAS_OLD_DATA, which is checked before the command
        // runs.
        taken.SetDataExists(true);
        taken.SetOldData();
        ASSERT_EQ(node->GetOriginState().GetVisitState(), cTDLNodeState::HAS_OLD_DATA) << nameOf(node.GetPtr());
    }
    EXPECT_TRUE(run("RemoveConvertFlag"));
    for (const cRef<cTDLNode>& node : {hidden, unusable, at({"Arbeit"})})
        EXPECT_EQ(node->GetOriginState().GetVisitState(), cTDLNodeState::HAS_DATA) << nameOf(node.GetPtr());
}

// One change makes the data dirty. Each execute of the idle command works one slice and returns
// false while work is left, with state 0. The cap of 100 slices stops an endless loop from hanging
// the test. At the end the state is 1 and no node is left to clean.
TEST_F(NavCommandsTest, TheIdleRefreshCleansUntilNothingIsDirty) {
    startManager();
    set("/.T5.Wert", DataType(7));
    Command* idle = command("RefreshDMIdle");
    ASSERT_NE(idle, nullptr);
    int slices = 1;
    while (!idle->execute() && slices < 100) {
        EXPECT_EQ(idle->getState(), 0) << "running between slices";
        ++slices;
    }
    EXPECT_LT(slices, 100);
    EXPECT_EQ(idle->getState(), 1);
    EXPECT_FALSE(cDataManagement::theInstance()->GetDataManager().makeNextNodeClean()) << "nothing left";
}

// With the record of shown dialogs cleared first, the complete refresh must show the active Arbeit
// dialog exactly once.
TEST_F(NavCommandsTest, TheCompleteRefreshRebuildsTheShownDialog) {
    startManager();
    go(at({"Arbeit"}));
    dialogs.shown.clear();
    EXPECT_TRUE(run("ForceCompleteRefresh"));
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"Arbeit"});
}

// The base LoadTDB has no file, so it is neither executable nor able to run; only clones made with
// a file name are.
TEST_F(NavCommandsTest, TreeFilesFromTheContentStayInTheProgramFolder) {
    startManager();
    Command* load = command("LoadTDB");
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->isExecutable());
    EXPECT_FALSE(load->execute());
    EXPECT_EQ(load->getParameters(), "STRING ContainerName");

    const std::string appDir = cApplicationInfo::theInstance().getAppDir();
    struct Case {
        DataType value;
        std::string loads;  // empty: no clone
    };
    // Relative names resolve below the program folder, with backslashes turned into slashes, and
    // an absolute name inside that folder is kept. Each of these gives no clone: a non-string, an
    // empty name, a way out through "..", an absolute path elsewhere, and a folder whose name only
    // begins with the program folder's path.
    const std::vector<Case> cases = {
        {DataType("tdl/x.tdb"), appDir + "tdl/x.tdb"},
        {DataType("tdl\\sondernormal.tdb"), appDir + "tdl/sondernormal.tdb"},
        {DataType(appDir + "tdl/y.tdb"), appDir + "tdl/y.tdb"},
        {DataType(5), ""},
        {DataType(""), ""},
        {DataType("../fremd.tdb"), ""},
        {DataType("tdl\\..\\..\\fremd.tdb"), ""},
        {DataType("/etc/fremd.tdb"), ""},
        {DataType(appDir.substr(0, appDir.size() - 1) + "x/fremd.tdb"), ""},
    };
    for (const Case& c : cases) {
        DataType value = c.value;
        std::unique_ptr<Command> clone(load->clone("LadeBaum", &value));
        if (c.loads.empty()) {
            EXPECT_EQ(clone, nullptr) << value.asString();
            continue;
        }
        ASSERT_NE(clone, nullptr) << value.asString();
        EXPECT_TRUE(clone->isExecutable());
        EXPECT_EQ(clone->getBaseCommandName(), "LoadTDB");
        // getFileName gives the full path the clone loads.
        EXPECT_EQ(dynamic_cast<CommandLoadTDB&>(*clone).getFileName(), c.loads);
    }

    // A clone for the installed tree runs the load. Arbeit is then found again, but as a different
    // node.
    DataType installed("tdl\\normal.tdb");
    std::unique_ptr<Command> reload(load->clone("LadeBaum", &installed));
    ASSERT_NE(reload, nullptr);
    const cRef<cTDLNode> before = at({"Arbeit"});
    EXPECT_TRUE(reload->execute());
    EXPECT_NE(at({"Arbeit"}), nullptr);
    EXPECT_NE(at({"Arbeit"}), before) << "the tree was built anew";
}

// --- steps -------------------------------------------------------------------------------------

TEST_F(NavCommandsTest, ADialogThatMayNotCloseStopsTheStepBeforeTheRefresh) {
    // While the dialog refuses to close, NavNextNode fails before anything reaches the observer,
    // and the position stays. Once it may close, the refresh's Start comes first, then one
    // NodeChanged moves to Arbeitgeber.
    startManager();
    go(at({"Arbeit"}));
    cRef<RecordingObserver> seen(new RecordingObserver);
    manager->Register(cRef<cNavigationObserver>(seen));
    dialogs.mayClose = false;
    EXPECT_FALSE(run("NavNextNode"));
    EXPECT_TRUE(seen->events.empty()) << "no refresh, no step";
    EXPECT_EQ(active(), at({"Arbeit"}));

    dialogs.mayClose = true;
    EXPECT_TRUE(run("NavNextNode"));
    ASSERT_FALSE(seen->events.empty());
    EXPECT_EQ(seen->events.front(), "Start") << "the refresh comes first";
    EXPECT_EQ(seen->only("NodeChanged").size(), 1u);
    EXPECT_EQ(active(), at({"Arbeit", "Arbeitgeber"}));
    manager->unregisterNavigationObserver(seen.GetPtr());
}

TEST_F(NavCommandsTest, WithoutTheRefreshCommandTheStepStillGoes) {
    startManager();
    go(at({"Arbeit"}));
    // With RefreshNavTree gone from the registry, NavChild must still step from Arbeit to
    // Arbeitgeber.
    ASSERT_TRUE(CommandRegistry::theInstance()->removeCommand("RefreshNavTree"));
    EXPECT_TRUE(run("NavChild"));
    EXPECT_EQ(active(), at({"Arbeit", "Arbeitgeber"}));
}

// Lets data be saved but refuses every change of node.
class Forbid : public cNavigationValidation {
public:
    bool SaveData(cTDLNode*) override { return true; }
    bool CanChangeNode(cTDLNode*, cTDLNode*) override { return false; }
};

// At Arbeitgeber the next node is also the next sibling. NavNextNode answers true after the
// validation refuses, yet stays; NavNextSibling passes the same validation and reaches Gesperrt.
TEST_F(NavCommandsTest, OnlyTheSiblingStepPassesAValidationThatForbidsLeaving) {
    startManager();
    go(at({"Arbeit", "Arbeitgeber"}));
    ASSERT_EQ(manager->GetNavigation()->getNextNode(), manager->GetNavigation()->getNextSibling());
    cRef<cNavigationValidation> forbid(new Forbid);
    manager->registerNavValidationObserver(forbid.GetPtr(), false);
    EXPECT_TRUE(run("NavNextNode")) << "true after asking";
    EXPECT_EQ(active(), at({"Arbeit", "Arbeitgeber"}));
    EXPECT_TRUE(run("NavNextSibling"));
    EXPECT_EQ(active(), at({"Gesperrt"}));
    manager->unregisterNavValidationObserver(forbid.GetPtr());
}

// From Arbeitgeber, NavParent goes up to Arbeit. Arbeit has no parent topic, so the command then
// shows its inactive help text, is not executable and fails.
TEST_F(NavCommandsTest, LeavingTheTopicNeedsAParentTopic) {
    startManager();
    go(at({"Arbeit", "Arbeitgeber"}));
    EXPECT_EQ(command("NavParent")->getWhatsThis(), "DialogToolbarThemaVerlassen");
    EXPECT_TRUE(run("NavParent"));
    EXPECT_EQ(active(), at({"Arbeit"}));
    EXPECT_EQ(command("NavParent")->getWhatsThis(), "DialogToolbarThemaVerlassenInaktiv");
    EXPECT_FALSE(command("NavParent")->isExecutable());
    EXPECT_FALSE(run("NavParent")) << "no target after the refresh";
}

TEST_F(NavCommandsTest, HistoryClonesTakeAStepCountOrKeepTheirs) {
    startManager();
    // After visiting Arbeit, Gesperrt and Ohne, each history step moves by one visit.
    for (const char* name : {"Arbeit", "Gesperrt", "Ohne"}) go(at({name}));
    Command* back = command("NavHistoryBack");
    EXPECT_EQ(back->getParameters(), "INT AnzahlSchritte");

    // 65537 is 2^16 + 1; the clone ends up with one step, as its description and the single step
    // back to Gesperrt show.
    DataType wrapped(65537);
    std::unique_ptr<Command> once(back->clone("Zurueck", &wrapped));
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->getDescription(), w1252("In der Historie 1 Schritt(e) zurück navigieren"));
    EXPECT_TRUE(once->execute());
    EXPECT_EQ(active(), at({"Gesperrt"})) << "one step back";

    // A container value gives no step count, so the clone keeps 1 and reports the container as its
    // parameter values; one step forward returns to Ohne.
    DataType container{DMContainerType()};
    std::unique_ptr<Command> kept(command("NavHistoryForward")->clone("Vor", &container));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(dynamic_cast<CommandNavHistoryStep&>(*kept).getStepCount(), 1);
    EXPECT_EQ(kept->getParameterValues(), container.asScriptString(2));
    EXPECT_TRUE(kept->execute());
    EXPECT_EQ(active(), at({"Ohne"}));

    // The main window's history popups reach the step count by name.
    go(at({"Ohne"}));
    // The popups call execute with an int through Qt's meta-object system; from Ohne, two steps
    // lead back past Gesperrt to Arbeit.
    bool moved = false;
    ASSERT_TRUE(QMetaObject::invokeMethod(back, "execute", Qt::DirectConnection, Q_RETURN_ARG(bool, moved),
                                          Q_ARG(int, 2)));
    EXPECT_TRUE(moved);
    EXPECT_EQ(active(), at({"Arbeit"})) << "two steps back";

    // A text value is refused both as a clone parameter and by parametrize, and the base command
    // keeps 1.
    DataType text("2");
    EXPECT_EQ(back->clone("Zurueck", &text), nullptr);
    EXPECT_EQ(back->parametrize(&text), false);
    EXPECT_EQ(back->getParameterValues(), "1");
}

// With filter 1 set, a search down from Arbeit finds nothing. The command still answers true and
// stays, and each call adds exactly one message.
TEST_F(NavCommandsTest, AFilterSearchWithoutHitStaysAndSaysSoOncePerCall) {
    startManager();
    go(at({"Arbeit"}));
    setFilter(1);
    for (int call = 1; call <= 2; ++call) {
        EXPECT_TRUE(run("NavSearchDown"));
        EXPECT_EQ(active(), at({"Arbeit"}));
        EXPECT_EQ(messages().size(), static_cast<std::size_t>(call));
    }
    EXPECT_EQ(messages().back(), w1252("Keine weiteren Einträge für das gewählte Filterkriterium."));
}

// --- the dialog clipboard and records -----------------------------------------------------------

TEST_F(NavCommandsTest, ACopyNeedsDataAndAShownTopicThatIsNoPlaceholder) {
    // CanCopy rejects the placeholder and accepts Ohne, but the copy of Ohne still fails. The
    // container is left empty, without a dialog id and with nothing to paste. The cut of Arbeit
    // fails because Arbeit is no record, so the group keeps its two children.
    withChildren({"Lena"});
    cTDLNodeDataContainer container;
    EXPECT_FALSE(container.CanCopy(placeholder()));
    EXPECT_TRUE(container.CanCopy(at({"Ohne"})));
    EXPECT_FALSE(container.Copy(at({"Ohne"}))) << "the case has no data node for it";
    EXPECT_TRUE(container.IsEmpty());
    EXPECT_EQ(container.GetDialogId(), cTDLNodeDataContainer::NO_DLG_ID);
    EXPECT_FALSE(container.CanPaste(at({"Ohne"})));

    EXPECT_FALSE(container.Cut(at({"Arbeit"}))) << "no record";
    EXPECT_EQ(group()->GetChildCount(), 2u);
}

// A topic whose data-model branch cannot be reached.
class Unreadable : public FixedNode {
public:
    using FixedNode::FixedNode;
    // Every attempt to reach the data model throws.
    Node* GetDMSelectNode() const override { throw std::runtime_error("Datenmodell nicht lesbar"); }
};

// Copy answers false instead of letting the exception escape, and the clipboard stays empty
// without a dialog id.
TEST_F(NavCommandsTest, AFailingDataModelLeavesTheClipboardEmpty) {
    FixedTree fixed;
    cRef<cTDLNode> broken(new Unreadable(fixedData("Kaputt", 7), fixed.tree.GetPtr()));
    fixed.root()->AddChild(broken);
    cTDLNodeClipboardContainer clipboard;
    EXPECT_FALSE(clipboard.Copy(broken));
    // Calls the base class's IsEmpty explicitly.
    EXPECT_TRUE(clipboard.cTDLNodeDataContainer::IsEmpty());
    EXPECT_EQ(clipboard.GetDialogId(), cTDLNodeDataContainer::NO_DLG_ID);
}

// Both records may be cut, the placeholder never. Once the placeholder is hidden or unusable, the
// records may not be cut either.
TEST_F(NavCommandsTest, RecordsMayBeCutOnlyWhereRecordsMayBeAdded) {
    FixedTree fixed;
    FixedGroup* kids = fixed.group("Kinder", nullptr, 2);
    FixedPlaceholder* place = fixed.placeholder(kids);
    cTDLNodeDataContainer container;
    const auto cuttable = [&] {
        return std::vector<bool>{container.CanCut(fixed.record(kids, 0)), container.CanCut(fixed.record(kids, 1)),
                                 container.CanCut(place)};
    };
    EXPECT_EQ(cuttable(), (std::vector<bool>{true, true, false}));
    place->visible = false;
    EXPECT_EQ(cuttable(), (std::vector<bool>{false, false, false}));
    place->visible = true;
    place->available = false;
    EXPECT_EQ(cuttable(), (std::vector<bool>{false, false, false}));
}

// Copies Paul from record 1 and inserts at position 0. After the refresh the group has four
// children, and the records read: the new one with Paul's data, then Lena, then Paul.
TEST_F(NavCommandsTest, InsertingAtTheTopMakesAnEmptyFirstRecordAndFillsIt) {
    withChildren({"Lena", "Paul"});
    cTDLNodeDataContainer container;
    ASSERT_TRUE(container.Copy(record(1)));
    EXPECT_TRUE(container.CanInsert(record(0)));
    const cRef<cTDLNode> inserted = container.Insert(cRef<cTDLNodeMulti>(group()), 0);
    ASSERT_NE(inserted, nullptr);
    manager->refreshTree();
    ASSERT_EQ(group()->GetChildCount(), 4u);
    EXPECT_EQ(inserted, record(0));
    EXPECT_EQ(record(0)->GetCaption(), "Paul");
    EXPECT_EQ(record(1)->GetCaption(), "Lena");
    EXPECT_EQ(record(2)->GetCaption(), "Paul");
}

TEST_F(NavCommandsTest, RecordStepsKeepTheDialogOrFallBackToTheRecord) {
    withChildren({"Lena", "Paul", "Emma"});
    // From the second child (Mehr) of record 1, the record steps go to the same child of the
    // neighbouring record.
    go(record(1)->GetChild(1));  // "Mehr" of the second record
    EXPECT_TRUE(run("NavNextMulti"));
    EXPECT_EQ(active(), record(2)->GetChild(1));
    EXPECT_TRUE(run("NavPrevMulti"));
    EXPECT_EQ(active(), record(1)->GetChild(1));

    // Record 2 has no child 1 any more, so the step lands on the record itself. A further step
    // from the last record reaches the placeholder, and stepping back returns to record 2.
    record(2)->RemoveChild(1);  // the third record's branch lacks the dialog
    EXPECT_TRUE(run("NavNextMulti"));
    EXPECT_EQ(active(), record(2));
    EXPECT_TRUE(run("NavNextMulti")) << "from the last record";
    EXPECT_EQ(active(), placeholder());
    EXPECT_TRUE(run("NavPrevMulti"));
    EXPECT_EQ(active(), record(2));

    go(at({"Arbeit"}));
    // Outside a group both steps count as executable yet fail, while NavNewMulti is not
    // executable.
    for (const char* name : {"NavNextMulti", "NavPrevMulti"}) {
        EXPECT_TRUE(command(name)->isExecutable()) << name;
        EXPECT_FALSE(run(name)) << name << ": outside a group";
    }
    EXPECT_FALSE(command("NavNewMulti")->isExecutable());
}

// A Navigation of its own over a fixed tree with one record. NavNewMulti moves it to the group's
// placeholder and stops being executable once the placeholder is unusable.
TEST_F(NavCommandsTest, TheNewRecordPlaceMustBeUsable) {
    FixedTree fixed;
    FixedGroup* kids = fixed.group("Kinder", nullptr, 1);
    Navigation navigation(fixed.tree, 10);
    ASSERT_TRUE(navigation.Goto(cRef<cTDLNode>(fixed.record(kids, 0)), true, false));
    EXPECT_TRUE(command("NavNewMulti")->isExecutable());
    EXPECT_TRUE(run("NavNewMulti"));
    EXPECT_EQ(navigation.GetActiveNode(), fixed.placeholder(kids));
    ASSERT_TRUE(navigation.Goto(cRef<cTDLNode>(fixed.record(kids, 0)), true, false));
    fixed.placeholder(kids)->available = false;
    EXPECT_FALSE(command("NavNewMulti")->isExecutable());
    EXPECT_FALSE(run("NavNewMulti"));
}

// From Person 0 the switch reaches Person 1. At Arbeit it shows the inactive help text and is not
// executable, yet running it still answers true and leaves the position.
TEST_F(NavCommandsTest, TheSpouseSwitchAlwaysAnswersTrue) {
    startManager();
    go(at({"Person"}, 0));
    EXPECT_EQ(command("SpouseChange")->getWhatsThis(), "DialogToolbarEhegattenumschaltung");
    EXPECT_TRUE(run("SpouseChange"));
    EXPECT_EQ(active(), at({"Person"}, 1));
    go(at({"Arbeit"}));
    EXPECT_EQ(command("SpouseChange")->getWhatsThis(), "DialogToolbarEhegattenumschaltungInaktiv");
    EXPECT_FALSE(command("SpouseChange")->isExecutable());
    EXPECT_TRUE(run("SpouseChange"));
    EXPECT_EQ(active(), at({"Arbeit"}));
}

// Copy and paste both need a focused field, and paste asks the question shown. Answering Nein
// leaves record 0 with Lena; answering Ja overwrites it with Paul's data copied from record 1.
// Both runs answer true.
TEST_F(NavCommandsTest, DialogDataAreCopiedFromAFieldAndPastedOnlyWhenTheUserAgrees) {
    withChildren({"Lena", "Paul"});
    go(record(1));
    EXPECT_FALSE(command("ViewDlgCopy")->isExecutable()) << "no field has the focus";
    dialogs.currentControl = focusedField();
    ASSERT_TRUE(command("ViewDlgCopy")->isExecutable());
    EXPECT_TRUE(run("ViewDlgCopy"));
    go(record(0));
    dialogs.currentControl = nullptr;
    EXPECT_FALSE(command("ViewDlgPaste")->isExecutable());
    dialogs.currentControl = focusedField();
    ASSERT_TRUE(command("ViewDlgPaste")->isExecutable());

    responder->answerWith("Nein");
    EXPECT_TRUE(run("ViewDlgPaste"));
    EXPECT_EQ(messages(), std::vector<std::string>{w1252("Sollen die kopierten Dialogdaten hier eingefügt werden?\n"
                                                         "Bereits vorhandene Daten werden überschrieben.")});
    manager->refreshTree();
    EXPECT_EQ(record(0)->GetCaption(), "Lena");

    responder->answerWith("Ja");
    EXPECT_TRUE(run("ViewDlgPaste"));
    manager->refreshTree();
    EXPECT_EQ(record(0)->GetCaption(), "Paul");
}

// --- ready marks --------------------------------------------------------------------------------

class ReadyMarkTest : public NavCommandsTest {
protected:
    // The created commands are kept in the order ready, not ready, unmark, the order the accessors
    // read them in.
    void SetUp() override {
        NavCommandsTest::SetUp();
        for (auto& made : createReadyMarkCommands()) marks.emplace_back(std::move(made));
    }
    Command& ready() { return *marks[0]; }
    Command& notReady() { return *marks[1]; }
    Command& unmark() { return *marks[2]; }

    std::vector<std::unique_ptr<Command>> marks;
};

// Choosing the mark the dialog already has resets it to UNMARKED. State 0 shows a command checked
// and 1 unchecked, and unmark on an unmarked dialog leaves it unmarked.
TEST_F(ReadyMarkTest, ChoosingTheMarkTheDialogHasRemovesIt) {
    startManager();
    go(at({"Arbeit"}));
    EXPECT_TRUE(notReady().execute());
    EXPECT_EQ(mark(), cTDLNodeState::NOT_READY);
    EXPECT_EQ(notReady().getState(), 0) << "shown checked";
    EXPECT_TRUE(ready().execute());
    EXPECT_EQ(mark(), cTDLNodeState::READY);
    EXPECT_EQ(ready().getState(), 0);
    EXPECT_EQ(notReady().getState(), 1);
    EXPECT_TRUE(ready().execute());
    EXPECT_EQ(mark(), cTDLNodeState::UNMARKED);
    EXPECT_EQ(unmark().getState(), 0) << "an unmarked dialog shows the unmark checked";
    EXPECT_TRUE(unmark().execute());
    EXPECT_EQ(mark(), cTDLNodeState::UNMARKED);
}

// With no active topic, every mark command is executable and checked, yet execute answers false.
// ready belongs to plug-in App, the others to Navigation.
TEST_F(ReadyMarkTest, WithoutATopicTheMarksAreEnabledCheckedAndDoNothing) {
    startManager();
    ASSERT_EQ(active(), nullptr);
    const std::vector<std::pair<Command*, std::string>> expected = {
        {&ready(), "App"}, {&notReady(), "Navigation"}, {&unmark(), "Navigation"}};
    for (const auto& [markCommand, plugIn] : expected) {
        EXPECT_EQ(markCommand->getPlugInName(), plugIn) << markCommand->getName();
        EXPECT_TRUE(markCommand->isExecutable()) << markCommand->getName();
        EXPECT_EQ(markCommand->getState(), 0) << markCommand->getName();
        EXPECT_FALSE(markCommand->execute()) << markCommand->getName();
    }
}

// All twelve step and record commands are registered under plug-in Navigation, and resetting the
// manager removes them from the registry.
TEST_F(NavCommandsTest, TheFacadeRegistersItsTwelveCommands) {
    startManager();
    for (const char* name : {"NavPrevSibling", "NavNextSibling", "NavParent", "NavChild", "NavNextNode",
                             "NavHistoryBack", "NavHistoryForward", "RemoveConvertFlag", "SpouseChange",
                             "NavPrevMulti", "NavNewMulti", "NavNextMulti"}) {
        ASSERT_NE(command(name), nullptr) << name;
        EXPECT_EQ(command(name)->getPlugInName(), "Navigation") << name;
    }
    manager.reset();
    EXPECT_EQ(command("NavChild"), nullptr) << "removed with the facade";
}

}  // namespace
