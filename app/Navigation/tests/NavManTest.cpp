// The navigation manager: its life with and without a tree file, finding
// and reaching dialogs, the deferred jump, the rebuild and the last
// position of a tax file.

#include "FakeNavigationProvider.h"
#include "NavManFixture.h"
#include "RecordingObserver.h"
#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/NavigationCommands.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/options/OptionsConst.h"
#include "base/ApplicationInfo.h"
#include "datamodel/model/NDX.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include "testkit/NavigationTreeWriter.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Every command the manager registers, with its group, in the order createNavigationCommands
// yields them. Tests check both their presence and their absence by name.
const std::vector<std::pair<std::string, std::string>> kCommands = {
    {"LoadTDB", "Navigation"},
    {"LoadStandardTDB", "Navigation"},
    {"LoadAlternativeTDB", "Navigation"},
    {"RefreshDMIdle", "Navigation"},
    {"RefreshNavTree", "Navigation"},
    {"SearchValidations", "Navigation"},
    {"SearchDialogErrors", "Navigation"},
    {"SearchDialogDependencies", "Navigation"},
    {"GenerateNavtreeXML", "Navigation"},
    {"ForceCompleteRefresh", "Navigation"},
    {"ShowSelectDlg", "Navigation"},
    {"OverviewBack", "App"},
    {"OverviewNext", "App"},
    {"UpdateTaxcheckData", "Navigation"},
    {"EditRecordNew", "App"},
    {"ViewDlgCopy", "App"},
    {"ViewDlgPaste", "App"},
    {"NavSearchUp", "Navigation"},
    {"NavSearchDown", "Navigation"},
};

// Tests compare this text through w1252, as they do the other texts with umlauts.
const char* const kUnreachable =
    "Aufgrund der aktuell eingegebenen Daten kann der\ngewünschte Dialog derzeit leider nicht erreicht werden.\n\n"
    "Bitte prüfen Sie, ob Sie den Dialog ggf. über den\nThemenfilter ausgeblendet haben.";

// Builds a request for `dialog` and `sex`, which defaults to either person. The other fields keep
// cDlgParam's defaults.
cDlgParam request(std::uint16_t dialog, eSexState sex = SXT_DONTCARE) {
    cDlgParam param("test");
    param.ID = dialog;
    param.Sex = sex;
    return param;
}

class NavManTest : public NavManFixture {};

// Without installTree the mode names no tree file. The manager has no loader and registers none of
// the commands, and the rebuild fails but still closes the shown dialog. The active node still
// comes from the other provider.
TEST_F(NavManTest, WithoutTreeFileTheManagerIsInert) {
    FakeNavigationProvider other;
    other.activeNode = new cTDLNode(data(Topic("/.T1")), nullptr);
    manager = std::make_unique<cNavMan>(&host);
    EXPECT_FALSE(manager->hasLoader());
    for (const auto& command : kCommands) EXPECT_EQ(CommandRegistry::theInstance()->getCommand(command.first), nullptr);
    EXPECT_FALSE(manager->rebuildTree(nullptr));
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"-"}) << "the shown dialog is closed all the same";
    EXPECT_EQ(SystemFunctions::theInstance()->getActiveNode(), other.activeNode) << "not the navigation provider";
}

// createNavigationCommands returns fresh instances that the test deletes, and the registry keeps
// the manager's own. Destroying the manager clears the active node and unregisters every command.
TEST_F(NavManTest, WithTreeFileCommandsAndProviderComeAndGo) {
    startManager();
    std::vector<std::pair<std::string, std::string>> registered;
    std::vector<Command*> made = createNavigationCommands(*manager, "a", "b");
    for (Command* command : made) {
        registered.emplace_back(command->getName(), command->getPlugInName());
        delete command;
    }
    EXPECT_EQ(registered, kCommands) << "names, groups and order";
    for (const auto& command : kCommands) EXPECT_NE(CommandRegistry::theInstance()->getCommand(command.first), nullptr);
    EXPECT_FALSE(CommandRegistry::theInstance()->getCommand("LoadTDB")->isExecutable());
    EXPECT_TRUE(CommandRegistry::theInstance()->getCommand("SearchValidations")->isExecutable());

    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit"}), true));
    EXPECT_EQ(SystemFunctions::theInstance()->getActiveNode(), at({"Arbeit"}));
    manager.reset();
    EXPECT_EQ(SystemFunctions::theInstance()->getActiveNode(), nullptr);
    for (const auto& command : kCommands) EXPECT_EQ(CommandRegistry::theInstance()->getCommand(command.first), nullptr);
}

// The alternative tree has one topic, Allgemein, with dialog 90. Its file is opened before
// startManager but written after. Loading it makes that topic active, and LoadStandardTDB brings
// back the ten topics without a box.
TEST_F(NavManTest, TheAlternativeTreeReplacesTheTreeAndTheLastPositionComesBack) {
    testkit::NavigationNode allgemein;
    allgemein.nodeNumber = 2;
    allgemein.nodeName = "Allgemein";
    allgemein.maleDMNodeName = "/.T1";
    allgemein.showDialogID = 90;
    testkit::NavigationNode top;
    top.nodeNumber = 1;
    top.children = {allgemein};
    testkit::NavigationTreeWriter alternative;
    alternative.topLevel = {top};
    alternative.storedTotal = 3;
    const std::string bytes = alternative.bytes();
    QFile file(QString::fromStdString(cApplicationInfo::theInstance().getAppDir() + "tdl/sondernormal.tdb"));
    startManager();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes.data(), static_cast<qint64>(bytes.size())) > 0);
    file.close();

    ASSERT_TRUE(CommandRegistry::theInstance()->getCommand("LoadAlternativeTDB")->execute());
    ASSERT_EQ(manager->GetTree()->GetRootNode()->GetChildCount(), 1u);
    EXPECT_EQ(active(), at({"Allgemein"})) << "the first topic of the new tree";
    ASSERT_TRUE(CommandRegistry::theInstance()->getCommand("LoadStandardTDB")->execute());
    EXPECT_EQ(manager->GetTree()->GetRootNode()->GetChildCount(), 10u);
    EXPECT_TRUE(messages().empty());
}

// Only normal.tdb exists, while the mode names fehlt.tdb. The new file gets exactly one box, whose
// path uses "/", the start window closes once, and the tree stays empty.
TEST_F(NavManTest, AMissingTreeFileIsReportedAndLeavesTheTreeEmpty) {
    installTree("tdl\\fehlt.tdb");
    manager = std::make_unique<cNavMan>(&host);
    manager->notifyNewFileSuccess(nullptr);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Fehler beim Aufbau des Navigationsbaums:\nKonnte die Datei " +
                                 cApplicationInfo::theInstance().getAppDir() + "tdl/fehlt.tdb" +
                                 w1252(" nicht öffnen"));
    EXPECT_EQ(host.startWindowClosed, 1);
    EXPECT_FALSE(manager->GetTree()->GetRootNode()->HasChildren());
    EXPECT_TRUE(active() == nullptr || !active()->HasParent()) << "the restore goes to no topic";
}

// Each case looks a request up with queryDialog from Arbeit, and none of them moves the active
// node.
TEST_F(NavManTest, RequestsFindTheirNodes) {
    startManager();
    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit"}), true));
    struct Case {
        const char* what;
        cDlgParam param;
        cRef<cTDLNode> expected;
    };
    // SexFallback lets the wife's request for dialog 12 fall back to Nur, which only the first
    // person has.
    cDlgParam wifeOrAny = request(12, SXT_WIFE);
    wifeOrAny.SexFallback = true;
    cDlgParam sub = request(20);
    sub.SubDlg = 21;
    // Unter (31) is unavailable here, so Near yields its ancestor Gesperrt.
    cDlgParam nearest = request(31);
    nearest.Near = true;
    // Rec 1 for Daten's dialog 41 finds nothing, because this test adds no Kinder rows.
    cDlgParam record = request(41);
    record.Rec = 1;
    const std::vector<Case> cases = {
        {"the wife's dialog", request(11, SXT_WIFE), at({"Person"}, 1)},
        {"the man's dialog", request(11, SXT_MAN), at({"Person"}, 0)},
        {"a dialog the wife has not", request(12, SXT_WIFE), nullptr},
        {"either person when the wife has none", wifeOrAny, at({"Nur"})},
        {"a sub-dialog below its dialog", sub, at({"Arbeit", "Arbeitgeber"})},
        {"an unavailable dialog", request(31), nullptr},
        {"its nearest available ancestor", nearest, at({"Gesperrt"})},
        {"a hidden dialog", request(50), nullptr},
        {"a person no request names", request(11, static_cast<eSexState>(7)), nullptr},
        {"a record that does not exist", record, nullptr},
    };
    // SCOPED_TRACE puts each case's label on its failures.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(manager->queryDialog(c.param, nullptr), c.expected);
    }
    EXPECT_EQ(active(), at({"Arbeit"})) << "queries do not move";
}

// QueryDialog with go false still moves for an SXT_SPOUSE request, from the first person's Person
// to the second's.
TEST_F(NavManTest, TheSpouseRequestMovesEvenWithoutGo) {
    startManager();
    ASSERT_TRUE(manager->gotoDialog(at({"Person"}, 0), true));
    cDlgParam spouse = request(11, SXT_SPOUSE);
    EXPECT_EQ(manager->QueryDialog(spouse, active(), false), at({"Person"}, 1));
    EXPECT_EQ(active(), at({"Person"}, 1));
}

// A TabID only focuses tab 7 (recorded as "#7") and leaves Arbeit active, even though the request
// names dialog 11.
TEST_F(NavManTest, ATabIdFocusesWithoutMoving) {
    startManager();
    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit"}), true));
    cDlgParam tab = request(11);
    tab.TabID = 7;
    EXPECT_TRUE(manager->gotoDialog(tab, nullptr));
    EXPECT_EQ(dialogs.focused, std::vector<std::string>{"#7"});
    EXPECT_EQ(active(), at({"Arbeit"}));
}

// Text names the control to focus after moving to Arbeitgeber. Request 20 has no Text, so it
// brings the dialog frame forward instead, once.
TEST_F(NavManTest, ARequestMovesAndFocusesItsControl) {
    startManager();
    cDlgParam withControl = request(21);
    withControl.Text = "Lohn";
    EXPECT_TRUE(manager->gotoDialog(withControl, at({"Person"})));
    EXPECT_EQ(active(), at({"Arbeit", "Arbeitgeber"}));
    EXPECT_EQ(dialogs.focused, std::vector<std::string>{"Lohn"});
    EXPECT_TRUE(manager->gotoDialog(request(20), nullptr));
    EXPECT_EQ(host.frameActivations, 1) << "without a control the dialog frame comes forward";
}

// A validation observer that lets data be saved but refuses any change to the given node.
class RefuseNode : public cNavigationValidation {
public:
    explicit RefuseNode(cTDLNode* node) : m_node(node) {}
    bool SaveData(cTDLNode*) override { return true; }
    bool CanChangeNode(cTDLNode*, cTDLNode* to) override { return to != m_node; }

private:
    cTDLNode* m_node;
};

// With Arbeit refused, the jump takes its second path "/.Gesperrt" and still succeeds.
TEST_F(NavManTest, ARefusedFirstPathGivesWayToTheSecond) {
    startManager();
    ASSERT_TRUE(manager->gotoDialog(at({"Person"}, 0), true));
    cRef<cNavigationValidation> refuse(new RefuseNode(at({"Arbeit"}).GetPtr()));
    manager->registerNavValidationObserver(refuse.GetPtr(), true);
    const GotoNavigation::GotoRepresentation target = jump("/.Arbeit ! /.Gesperrt");
    ASSERT_EQ(target.getPathCount(), 2);
    EXPECT_TRUE(manager->gotoDialog(target, true));
    EXPECT_EQ(active(), at({"Gesperrt"}));
    // Unregistered before the test's reference to the observer is released.
    manager->unregisterNavValidationObserver(refuse.GetPtr());
}

// While the shown dialog refuses to close, an unreachable request and an unreachable jump both
// fail without a box. Once it may close, each reports kUnreachable. An unparseable jump fails
// without moving.
TEST_F(NavManTest, AnUnreachableDialogIsReportedOnlyWhenTheShownOneMayGo) {
    startManager();
    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit"}), true));
    dialogs.mayClose = false;
    EXPECT_FALSE(manager->gotoDialog(request(50), nullptr));
    EXPECT_FALSE(manager->gotoDialog(jump("/.Versteckt"), true));
    EXPECT_TRUE(messages().empty());
    dialogs.mayClose = true;
    EXPECT_FALSE(manager->gotoDialog(request(50), nullptr));
    EXPECT_FALSE(manager->gotoDialog(jump("/.Versteckt"), true));
    EXPECT_EQ(messages(), (std::vector<std::string>{w1252(kUnreachable), w1252(kUnreachable)}));
    EXPECT_FALSE(manager->gotoDialog(std::string("/.((("), true)) << "an unparseable jump";
    EXPECT_EQ(active(), at({"Arbeit"}));
}

// The deferred jump needs the shown dialog to close and a registered CommandQueue. It triggers the
// queue with a delay of 10 and moves only when the queue runs.
TEST_F(NavManTest, TheDeferredJumpWaitsForTheQueue) {
    startManager();
    auto* queue = new CommandCommandQueue;
    ASSERT_TRUE(CommandRegistry::theInstance()->addCommand(queue));
    ASSERT_TRUE(manager->gotoDialog(at({"Person"}, 0), true));

    dialogs.mayClose = false;
    EXPECT_FALSE(manager->gotoDialogAsync(jump("/.Arbeit"), true));
    EXPECT_EQ(queue->size(), 0u);
    dialogs.mayClose = true;
    EXPECT_TRUE(manager->gotoDialogAsync(jump("/.Arbeit"), true));
    EXPECT_EQ(host.triggers, std::vector<int>{10});
    EXPECT_EQ(active(), at({"Person"}, 0)) << "not before the queue runs";
    queue->execute();
    EXPECT_EQ(active(), at({"Arbeit"}));
    EXPECT_EQ(queue->size(), 0u);

    CommandRegistry::theInstance()->removeCommand("CommandQueue");
    EXPECT_FALSE(manager->gotoDialogAsync(jump("/.Gesperrt"), false)) << "no queue, no jump";
}

// One rebuild sends exactly one Start and one End, and they open and close the observer's events.
TEST_F(NavManTest, ARebuildIsOneTransaction) {
    startManager();
    cRef<RecordingObserver> observer(new RecordingObserver);
    manager->Register(observer);
    ASSERT_TRUE(manager->rebuildTree(nullptr));
    EXPECT_EQ(observer->only("Start").size(), 1u);
    EXPECT_EQ(observer->only("End").size(), 1u);
    EXPECT_EQ(observer->events.front(), "Start");
    EXPECT_EQ(observer->events.back(), "End");
    manager->unregisterNavigationObserver(observer.GetPtr());
}

// With no Last.TreePosition node, the new file starts at tdlStart, which is visible while
// /.T8.Wert is 0. Saving then raises no box.
TEST_F(NavManTest, ACaseWithoutPositionStartsAtTheStartTopic) {
    loadSchema([](testkit::SchemaBuilder& schema) { describeSchema(schema, false); });
    startManager();
    manager->notifyNewFileSuccess(nullptr);
    EXPECT_EQ(active(), at({"tdlStart"}));
    manager->notifyBeginSaveFile(nullptr);
    EXPECT_TRUE(messages().empty()) << "a case without the node saves no position";
}

// The position saved at notifyBeginSaveFile is restored on notifyLoadFileFail. A path that names
// no node and an empty path both lead to the first topic, the first person's Person.
TEST_F(NavManTest, TheLastPositionIsRestored) {
    startManager();
    manager->notifyNewFileSuccess(nullptr);
    EXPECT_EQ(active(), at({"Person"}, 0)) << "an empty position: the first topic";

    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit", "Arbeitgeber"}), true));
    manager->notifyBeginSaveFile(nullptr);
    manager->notifyLoadFileFail(nullptr);
    EXPECT_EQ(active(), at({"Arbeit", "Arbeitgeber"})) << "the saved position comes back";

    set("/.Navigator.Last.TreePosition", DataType("/.Nirgends"));
    manager->notifyLoadFileFail(nullptr);
    EXPECT_EQ(active(), at({"Person"}, 0)) << "a stale position: the first topic";

    set("/.Navigator.Last.TreePosition", DataType(""));
    manager->notifyLoadFileFail(nullptr);
    EXPECT_EQ(active(), at({"Person"}, 0)) << "an empty position: the first topic";
}

// Setting /.T8.Wert to 1 hides tdlStart, so the first topic is chosen instead.
TEST_F(NavManTest, AHiddenStartTopicGivesTheFirstTopic) {
    loadSchema([](testkit::SchemaBuilder& schema) { describeSchema(schema, false); });
    startManager();
    set("/.T8.Wert", DataType(1));
    manager->notifyNewFileSuccess(nullptr);
    EXPECT_EQ(active(), at({"Person"}, 0));
}

// A command that is always executable and counts its runs, so the test can see whether loading
// runs the preselection.
class RecordingCommand : public Command {
public:
    explicit RecordingCommand(const std::string& name) : Command(name, "Test") {}
    bool isExecutable() const override { return true; }
    bool execute() override {
        ++runs;
        return true;
    }
    int runs = 0;
};

// Loading a converted case resets the navigation filter to 0 and runs the preselection once. It
// also marks Arbeit as holding old data and clears its ready mark. A second load without that
// command still marks the old data.
TEST_F(NavManTest, AConvertedCaseHoldsOldDataOnly) {
    startManager();
    setFilter(2);
    auto* preselection = new RecordingCommand("InteraktiveDatenuebernahmeVorauswahl");
    ASSERT_TRUE(CommandRegistry::theInstance()->addCommand(preselection));
    set("/.T5.Wert", DataType(1));
    manager->refreshTree();
    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit"}), true));
    ASSERT_TRUE(at({"Arbeit"})->MarkReady());
    host.converted = true;
    manager->notifyLoadFileSuccess(nullptr);
    EXPECT_EQ(cConfiguration::theInstance()->GetInt(OptionsConst::iniSecNavigation, OptionsConst::iniValNavFilter, -1),
              0);
    EXPECT_EQ(at({"Arbeit"})->GetOriginState().GetVisitState(), cTDLNodeState::HAS_OLD_DATA);
    EXPECT_EQ(at({"Arbeit"})->GetOriginState().GetReadyMark(), cTDLNodeState::UNMARKED);
    EXPECT_EQ(preselection->runs, 1);
    CommandRegistry::theInstance()->removeCommand("InteraktiveDatenuebernahmeVorauswahl");

    manager->notifyLoadFileSuccess(nullptr);
    EXPECT_EQ(at({"Arbeit"})->GetOriginState().GetVisitState(), cTDLNodeState::HAS_OLD_DATA)
        << "without the preselection the load goes on";
}

// A forward search with filter 1 from Arbeit finds nothing and says so in one box.
TEST_F(NavManTest, AnEmptyFilterSearchSaysSo) {
    startManager();
    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit"}), true));
    setFilter(1);
    manager->NavSearchForw(0);
    EXPECT_EQ(messages(), std::vector<std::string>{w1252("Keine weiteren Einträge für das gewählte Filterkriterium.")});
}

// IsDialogAvailable is false before anything is active. Afterwards it finds Person's 11, but not
// the unavailable 31 or the hidden 50.
TEST_F(NavManTest, DialogsAreAvailableWhenAVisibleNodeShowsThem) {
    startManager();
    EXPECT_FALSE(manager->IsDialogAvailable(20)) << "nothing is active yet";
    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit"}), true));
    EXPECT_TRUE(manager->IsDialogAvailable(11)) << "found from the root";
    EXPECT_FALSE(manager->IsDialogAvailable(31));
    EXPECT_FALSE(manager->IsDialogAvailable(50));
}

}  // namespace
