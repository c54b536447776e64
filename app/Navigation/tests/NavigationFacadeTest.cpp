// The navigation facade: its life, the protocol of every step, the active
// node kept sensible when nodes go, the step targets, searches, jumps and
// history steps.

#include "FixedNodes.h"
#include "RecordingObserver.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/SystemEventObserver.h"
#include "app/Core/SystemEvents.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/PredefinedSearch.h"
#include "datamodel/goto/GotoRepresentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Each consultation is logged as "<name> save <node>" or "<name> change <from> <to>" into the
// shared log, and the answer is the public switch saves or changes. A test can therefore see the
// order of questions and refuse at any single step.
class RecordingValidation : public cNavigationValidation {
public:
    RecordingValidation(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    bool SaveData(cTDLNode* node) override {
        m_log.push_back(m_name + " save " + nameOf(node));
        return saves;
    }
    bool CanChangeNode(cTDLNode* from, cTDLNode* to) override {
        m_log.push_back(m_name + " change " + nameOf(from) + " " + nameOf(to));
        return changes;
    }
    // Both answers start as true; RefusalsChangeNothing resets all of them before each case so
    // that only one refuses.
    bool saves = true;
    bool changes = true;

private:
    std::string m_name;
    // A reference to the fixture's log, so a validation must not outlive it. Both validations
    // write into the same log, which makes their relative order visible.
    Log& m_log;
};

// first, group (2 records with a dialog each, placeholder), topic (t1, t2), last
class NavigationFacadeTest : public ::testing::Test {
protected:
    // The tree is built top-down in the order the comment above the class names, and the last
    // number given to node is the dialog id that FindDlgID later finds (31 and 32 for t1 and t2).
    void SetUp() override {
        first = nodes.node("first", nullptr, 1);
        group = nodes.group("group", nullptr, 2, 20);
        // nodes.record(group, i) is the i-th record of the group, and each record gets one
        // "dialog" child.
        for (int i = 0; i < 2; ++i) nodes.node("dialog", nodes.record(group, i), 21);
        topic = nodes.node("topic", nullptr, 0);
        t1 = nodes.node("t1", topic, 31);
        t2 = nodes.node("t2", topic, 32);
        last = nodes.node("last", nullptr, 4);
        navigation = new Navigation(nodes.tree, 100);
        checking = new RecordingValidation("check", log);
        always = new RecordingValidation("always", log);
        // checking goes into the ordinary validations and always into the always-consulted set.
        // The first step asks only the latter; later steps ask checking's SaveData, then
        // checking's CanChangeNode when check is set, then always.
        navigation->GetValidations().Register(cRef<cNavigationValidation>(checking));
        navigation->GetAlwaysConsultedValidations().Register(cRef<cNavigationValidation>(always));
        observer = new RecordingObserver;
        navigation->GetObservers()->Register(cRef<cNavigationObserver>(observer));
    }
    // Releases the facade while the tree, both validations and the observer are still alive.
    void TearDown() override { navigation = nullptr; }

    cTDLNode* active() const { return navigation->GetActiveNode(); }
    // check decides whether the ordinary validations' CanChangeNode is asked. last ends up as the
    // trailing flag of the NodeChanged event: "0" by default, "1" for go(t1, true, true).
    bool go(cTDLNode* node, bool check = true, bool last = false) {
        return navigation->Goto(cRef<cTDLNode>(node), check, last);
    }
    std::string name(const cRef<cTDLNode>& node) const { return nameOf(node.GetPtr()); }

    FixedTree nodes;
    FixedNode *first, *topic, *t1, *t2, *last;
    FixedGroup* group;
    cRef<Navigation> navigation;
    Log log;
    cRef<RecordingValidation> checking;
    cRef<RecordingValidation> always;
    cRef<RecordingObserver> observer;
};

// ---- life -------------------------------------------------------------------------------

class ModuleWatcher : public SystemEventObserver {
public:
    void notifyModuleReady(int id) override { events.push_back("ready " + std::to_string(id)); }
    void notifyModuleEnding(int id) override { events.push_back("ending " + std::to_string(id)); }
    Log events;
};

class NavigationCommand : public Command {
public:
    NavigationCommand() : Command("NavTestCommand", "Navigation") {}
    bool isExecutable() const override { return true; }
    bool execute() override { return true; }
};

// Construction announces "ready 1". Releasing the last reference announces "ending 1", removes the
// command registered under "Navigation" and sends ShutDown to observers.
TEST(NavigationLifeTest, ReadyAtTheStartEndingAtTheEnd) {
    ModuleWatcher watcher;
    SystemEvents::theInstance()->registerObserver(&watcher);
    FixedTree nodes;
    cRef<Navigation> navigation(new Navigation(nodes.tree, 100));
    EXPECT_EQ(watcher.events, (Log{"ready 1"}));
    CommandRegistry::theInstance()->addCommand(new NavigationCommand);
    // This observer is registered only after construction, yet it still receives ShutDown when the
    // facade is destroyed.
    cRef<RecordingObserver> late(new RecordingObserver(50));
    navigation->GetObservers()->Register(cRef<cNavigationObserver>(late));
    navigation = nullptr;
    EXPECT_EQ(watcher.events, (Log{"ready 1", "ending 1"}));
    EXPECT_EQ(CommandRegistry::theInstance()->getCommand("NavTestCommand"), nullptr);
    EXPECT_EQ(late->events, (Log{"ShutDown"}));
    SystemEvents::theInstance()->unregisterObserver(&watcher);
    // The tree outlives the facade and still reports into its fan-out.
    nodes.node("after");
}

// When NodeChanged arrives, the facade's active node, the history's active node and the group's
// last active node must all already point at the new dialog.
TEST_F(NavigationFacadeTest, ItsOwnObserversHearAChangeFirst) {
    std::string seen;
    observer->onEvent = [&](const std::string& event) {
        // rfind with position 0 tests whether the event starts with "NodeChanged"; every other
        // event is ignored.
        if (event.rfind("NodeChanged", 0) != 0) return;
        seen = nameOf(navigation->GetActiveNode()) + " " + nameOf(navigation->GetHistory().GetList().GetActiveNode()) +
               " " + nameOf(navigation->GetLastActiveNode(group).GetPtr());
    };
    // GetChild(1) is record 1 of the group (see GetParentTopic below), and its first child is that
    // record's dialog.
    cTDLNode* record = group->GetChild(1)->GetFirstChild().GetPtr();
    ASSERT_TRUE(go(record));
    EXPECT_EQ(seen, "dialog dialog dialog");
}

// ---- the step protocol -----------------------------------------------------------------

TEST_F(NavigationFacadeTest, TheFirstStepAsksOnlyTheAlwaysConsultedSet) {
    // With no previous node there is nothing to save and nothing for checking to judge, so only
    // always is asked, with "-" as the from node. The target is then marked VISITED.
    EXPECT_TRUE(go(first));
    EXPECT_EQ(log, (Log{"always change - first"}));
    EXPECT_EQ(observer->only("NodeChanged"), (Log{"NodeChanged - > first 0"}));
    EXPECT_EQ(first->GetOriginState().GetVisitState(), cTDLNodeState::VISITED);
}

TEST_F(NavigationFacadeTest, LaterStepsSaveAndAskWhenTold) {
    ASSERT_TRUE(go(first));
    log.clear();
    EXPECT_TRUE(go(t1, true, true));
    // The order is: save the node being left, checking's CanChangeNode, then always's
    // CanChangeNode.
    EXPECT_EQ(log, (Log{"check save first", "check change first t1", "always change first t1"}));
    EXPECT_EQ(observer->only("NodeChanged").back(), "NodeChanged first > t1 1");
    log.clear();
    // With check false, checking's CanChangeNode is skipped, but its SaveData is still asked.
    EXPECT_TRUE(go(t2, false));
    EXPECT_EQ(log, (Log{"check save t1", "always change t1 t2"}));
}

TEST_F(NavigationFacadeTest, RefusalsChangeNothing) {
    ASSERT_TRUE(go(first));
    const Log events = observer->events;
    struct Case {
        const char* what;
        std::function<void()> refuse;
        bool check;
    };
    // Three cases: the save refusal runs with check off, because saving is asked regardless. The
    // leave refusal needs check on, the only way checking's CanChangeNode is asked. The always
    // refusal runs with check off.
    const std::vector<Case> cases = {
        {"save", [&] { checking->saves = false; }, false},
        {"leave", [&] { checking->changes = false; }, true},
        {"always", [&] { always->changes = false; }, false},
    };
    for (const Case& c : cases) {
        checking->saves = checking->changes = always->changes = true;
        c.refuse();
        EXPECT_FALSE(go(t1, c.check)) << c.what;
        EXPECT_EQ(active(), first) << c.what;
        EXPECT_EQ(t1->GetOriginState().GetVisitState(), cTDLNodeState::NOT_VISITED) << c.what;
    }
    // No case sends an event or adds to history beyond first's single entry.
    EXPECT_EQ(observer->events, events);
    EXPECT_EQ(navigation->GetHistory().GetList().GetEntries().size(), 1u);
}

TEST_F(NavigationFacadeTest, TargetsThatCannotBeShown) {
    // A null target, a hidden target and an unavailable target are each refused.
    EXPECT_FALSE(go(nullptr));
    hide(t1);
    EXPECT_FALSE(go(t1));
    t2->available = false;
    EXPECT_FALSE(go(t2));
    ASSERT_TRUE(go(first));
    hide(first);
    const std::size_t events = observer->events.size();
    // Going to the node that is already active succeeds even when it is hidden, and sends no
    // event.
    EXPECT_TRUE(go(first)) << "the active node, hidden or not";
    EXPECT_EQ(observer->events.size(), events);
    EXPECT_FALSE(navigation->Validate(cRef<cTDLNode>()));
    // Validate accepts t1 although it is hidden, so its answer differs from Goto's for hidden
    // nodes.
    EXPECT_TRUE(navigation->Validate(cRef<cTDLNode>(t1)));
}

// ---- keeping the active node sensible ------------------------------------------------------

TEST_F(NavigationFacadeTest, WhenTheActiveNodeGoes) {
    ASSERT_TRUE(go(t1));
    // Removing the branch that holds the active t1 moves activity to last. The event names the old
    // node as "-".
    topic->RemoveYourselfFromTree();
    EXPECT_EQ(active(), last) << "the next dialog after the branch that goes";
    EXPECT_EQ(observer->only("NodeChanged").back(), "NodeChanged - > last 0");

    // No dialog follows last, so the search wraps around to first.
    last->RemoveYourselfFromTree();
    EXPECT_EQ(active(), first) << "the next dialog, past the end of the tree";

    // Without any dialog: the first topic.
    FixedTree bare;
    cRef<Navigation> other(new Navigation(bare.tree, 100));
    FixedNode* a = bare.node("a");
    FixedNode* b = bare.node("b");
    ASSERT_TRUE(other->Goto(cRef<cTDLNode>(b), true, false));
    // In a tree without dialogs, removing the active b falls back to the first topic, a; once a
    // goes too, nothing is active.
    b->RemoveYourselfFromTree();
    EXPECT_EQ(other->GetActiveNode(), a);
    a->RemoveYourselfFromTree();
    EXPECT_EQ(other->GetActiveNode(), nullptr) << "the first topic itself goes";
}

TEST_F(NavigationFacadeTest, WhenTheActiveNodeHidesOrTheTreeIsCleared) {
    ASSERT_TRUE(go(t2));
    hide(t2);
    // t2 is reported as changed through DataChanged, and the facade then moves one step left, to
    // t1.
    nodes.tree->DataChanged(t2);
    EXPECT_EQ(active(), t1) << "the step to the left";
    nodes.tree->Clear();
    EXPECT_EQ(active(), nullptr);
    // Clear leaves nothing active and sends NodeChanged with "-" on both sides.
    EXPECT_EQ(observer->only("NodeChanged").back(), "NodeChanged - > - 0");
}

// ---- step targets -----------------------------------------------------------------------------

TEST_F(NavigationFacadeTest, SiblingsChildrenAndParents) {
    EXPECT_EQ(navigation->getNextSibling(), nullptr) << "no active node";
    ASSERT_TRUE(go(last));
    // getNextSibling wraps from the last top-level node to the first. From a last child it climbs
    // to the parent's next sibling.
    EXPECT_EQ(name(navigation->getNextSibling()), "first") << "from the last topic to the first";
    ASSERT_TRUE(go(t2));
    EXPECT_EQ(name(navigation->getNextSibling()), "last") << "from a last child to the parent's next sibling";
    EXPECT_EQ(navigation->GetParentTopic(), topic);
    ASSERT_TRUE(go(topic));
    EXPECT_EQ(navigation->GetParentTopic(), nullptr) << "first level";
    EXPECT_EQ(navigation->getFirstChild(), t1);
    // Walking backwards from topic into the group lands on its record 0.
    EXPECT_EQ(navigation->getPrevSibling(), nodes.record(group, 0)) << "a group reached backwards, at its first record";

    ASSERT_TRUE(go(nodes.record(group, 0)));
    EXPECT_EQ(navigation->getPrevSibling(), first) << "from the first record: before the group";
    // GetParentTopic skips the group node itself; only a record counts as a parent (see record 1
    // below).
    EXPECT_EQ(navigation->GetParentTopic(), nullptr) << "the group is passed over";
    ASSERT_TRUE(go(group->GetChild(1)->GetFirstChild().GetPtr()));
    EXPECT_EQ(navigation->GetParentTopic(), nodes.record(group, 1));
    ASSERT_TRUE(go(first));
    // From first, both the next node and the right step enter the group at record 0. Nothing lies
    // to the left of first.
    EXPECT_EQ(navigation->getNextNode(), nodes.record(group, 0));
    EXPECT_EQ(navigation->GetGoRightNode(), nodes.record(group, 0));
    EXPECT_EQ(navigation->GetGoLeftNode(), nullptr);
    // For the group, getMultiSkippedNode with false gives its placeholder; for an ordinary node
    // like t1 it gives the node itself.
    EXPECT_EQ(navigation->getMultiSkippedNode(cRef<cTDLNode>(group), false), nodes.placeholder(group));
    EXPECT_EQ(navigation->getMultiSkippedNode(cRef<cTDLNode>(t1), false), t1);
}

TEST_F(NavigationFacadeTest, TheSpousesNode) {
    FixedGroup* hers = nodes.group("hers", nullptr, 1, 20);
    FixedNode* hersDialog = nodes.node("dialog", nodes.record(hers, 0), 21);
    // The spouse link is set in both directions between the two groups.
    group->SetSpouseNode(hers);
    hers->SetSpouseNode(group);
    ASSERT_TRUE(go(hersDialog));
    ASSERT_TRUE(go(group->GetChild(1)->GetFirstChild().GetPtr()));
    // Asked from group's record 1 dialog, GetSpouseNode answers with the node last shown in the
    // spouse group, not with the group itself.
    EXPECT_EQ(navigation->GetSpouseNode(), hersDialog) << "the spouse's group: the node it showed last";
    ASSERT_TRUE(go(first));
    EXPECT_EQ(navigation->GetSpouseNode(), nullptr);
    first->SetSpouseNode(last);
    hide(last);
    // A spouse that is hidden yields nullptr; once visible is set back to true, the same spouse is
    // returned.
    EXPECT_EQ(navigation->GetSpouseNode(), nullptr) << "a hidden spouse";
    last->visible = true;
    EXPECT_EQ(navigation->GetSpouseNode(), last);
}

// ---- searches and jumps -------------------------------------------------------------------------

TEST_F(NavigationFacadeTest, SearchesMoveOrSayWhyNot) {
    ASSERT_TRUE(go(t1));
    t2->display = cTDLNodeState(cTDLNodeState::HAS_DATA);
    // As this test shows, the search returns 0 when it found a match and moved there. It returns 1
    // when nothing matches, with no move. It returns 2 when the match is refused, here by
    // checking's CanChangeNode, also with no move.
    EXPECT_EQ(navigation->SearchDown(cTDLNodeSearchConditions::HAS_DATA, cRef<cTDLNode>()), 0);
    EXPECT_EQ(active(), t2);
    EXPECT_EQ(navigation->SearchDown(cTDLNodeSearchConditions::MARKED_READY, cRef<cTDLNode>()), 1);
    EXPECT_EQ(active(), t2);
    first->display = cTDLNodeState(cTDLNodeState::NOT_VISITED, cTDLNodeState::READY);
    checking->changes = false;
    EXPECT_EQ(navigation->SearchUp(cTDLNodeSearchConditions::MARKED_READY, cRef<cTDLNode>()), 2);
    EXPECT_EQ(active(), t2);
    checking->changes = true;
    // The overload without a condition uses the filter currently set. That filter is "all", so the
    // nearest node above, t1, is taken.
    EXPECT_EQ(navigation->SearchUp(cRef<cTDLNode>()), 0) << "the filter set now: all";
    EXPECT_EQ(active(), t1);
}

TEST_F(NavigationFacadeTest, FindingDialogsAndJumpTargets) {
    EXPECT_FALSE(navigation->FindDlgID(31)) << "no active node";
    GotoNavigation::GotoRepresentationInit target;
    GotoNavigation::TdlPathInit& path = target.newPath();
    GotoNavigation::TdlPathElement topicName;
    topicName.kind = GotoNavigation::E_ElementName;
    topicName.name = "topic";
    path.addElement(topicName);
    // A path with the single element name "topic" resolves to the topic node.
    EXPECT_EQ(navigation->findTdlNode(target), topic);
    // During that lookup the root is made active without any step protocol: no event is sent and
    // the root stays NOT_VISITED.
    EXPECT_EQ(active(), nodes.root().GetPtr()) << "the root stands in for the active node";
    EXPECT_TRUE(observer->events.empty());
    EXPECT_EQ(nodes.root()->GetOriginState().GetVisitState(), cTDLNodeState::NOT_VISITED);

    ASSERT_TRUE(go(topic));
    // From topic, dialog id 32 is found and t2 becomes active; an id that no node carries returns
    // false.
    EXPECT_TRUE(navigation->FindDlgID(32));
    EXPECT_EQ(active(), t2);
    EXPECT_FALSE(navigation->FindDlgID(77));
}

TEST_F(NavigationFacadeTest, FilterSetting) {
    navigation->setFilterCondition(cTDLNodeSearchConditions::VISITED);
    EXPECT_EQ(navigation->getFilterCondition(), cTDLNodeSearchConditions::VISITED);
    // The facade forwards the condition to the tree, which reports the same value.
    EXPECT_EQ(nodes.tree->GetFilterCondition(), cTDLNodeSearchConditions::VISITED);
    navigation->setFilterCondition(cTDLNodeSearchConditions::ALL);
}

// ---- history steps ------------------------------------------------------------------------------

TEST_F(NavigationFacadeTest, HistoryStepsAndTheirRefusal) {
    for (cTDLNode* node : {static_cast<cTDLNode*>(first), static_cast<cTDLNode*>(t1), static_cast<cTDLNode*>(t2)})
        ASSERT_TRUE(go(node));
    // HistoryGetLastNode gives the entry before the current one: after first, t1, t2 that is t1.
    EXPECT_EQ(navigation->HistoryGetLastNode(), t1);
    EXPECT_TRUE(navigation->HistoryGoBack(2));
    EXPECT_EQ(active(), first);
    // After going back two steps, the forward list holds the later entries oldest first, limited
    // to at most 5.
    EXPECT_EQ(navigation->getHistoryForwardList(5), (std::vector<cTDLNode*>{t1, t2}));
    EXPECT_TRUE(navigation->historyGoForward(1));
    EXPECT_EQ(active(), t1);
    // History moves change the position, not the entries: there are still 3.
    EXPECT_EQ(navigation->GetHistory().GetList().GetEntries().size(), 3u) << "a history step adds nothing";

    checking->changes = false;
    EXPECT_FALSE(navigation->HistoryGoBack(1));
    EXPECT_EQ(navigation->GetHistory().GetList().GetActiveNode(), t1) << "a refused step leaves the position";
    // A forward step of 5 from t1 is refused here as well, and the position is unchanged.
    EXPECT_FALSE(navigation->historyGoForward(5));
    EXPECT_EQ(navigation->GetHistory().GetList().GetActiveNode(), t1);
    checking->changes = true;
}

TEST_F(NavigationFacadeTest, AStepPastTheOldestEntryKeepsTheHistory) {
    for (cTDLNode* node : {static_cast<cTDLNode*>(first), static_cast<cTDLNode*>(t1), static_cast<cTDLNode*>(t2)})
        ASSERT_TRUE(go(node));
    // Going back 3 from t2 with only 3 entries would pass the oldest entry, so the step fails and
    // the position stays at t2.
    EXPECT_FALSE(navigation->HistoryGoBack(3));
    EXPECT_EQ(navigation->GetHistory().GetList().GetActiveNode(), t2);
    ASSERT_TRUE(go(last));
    // The entries before the current one come newest first, so the failed step truncated nothing
    // and last was appended after t2.
    EXPECT_EQ(navigation->GetHistoryList(10), (std::vector<cTDLNode*>{t2, t1, first}));
    // With nothing ahead, a forward step succeeds and stays on the newest entry.
    EXPECT_TRUE(navigation->historyGoForward(1)) << "nothing ahead: the newest entry, shown already";
    EXPECT_EQ(active(), last);
}

}  // namespace
