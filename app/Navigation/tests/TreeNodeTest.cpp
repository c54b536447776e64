// The tree's nodes: their places, paths and kinds, notes and explanations
// with their counts, the refresh, the walks, the tree's events and
// transactions.

#include "FakeNavigationProvider.h"
#include "NavigationFixture.h"
#include "RecordingObserver.h"
#include "app/Core/UndoRedo.h"
#include "app/Navigation/ExplainNodeObserver.h"
#include "app/Navigation/NavigationObserverDialogChanged.h"
#include "app/Navigation/Transaction.h"
#include "app/Navigation/TreeWalks.h"
#include "datamodel/model/DMUndoStack.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Fixture for the node tests, built on NavigationFixture, which supplies the tree, root(), add(),
// Topic and the data-model helpers used here.
class TreeNodeTest : public NavigationFixture {
protected:
    // Lists a parent's children by name in iteration order and checks, for each one, that its
    // stored index equals its position and that its parent pointer is this parent. Every insert or
    // remove the tests check through this helper therefore also checks the renumbering.
    std::vector<std::string> childNames(const cRef<cTDLNode>& parent) const {
        std::vector<std::string> names;
        for (auto child = parent->Begin(); child != parent->End(); ++child) {
            EXPECT_EQ((*child)->GetIndex(), names.size());
            EXPECT_EQ((*child)->GetParent(), parent);
            names.push_back((*child)->GetNodeNameID());
        }
        return names;
    }
    // Each call builds a new parentless node from a topic at /.T1 that carries the given name.
    // Several children can therefore share one topic path and still be told apart by name.
    cRef<cTDLNode> detached(const std::string& name) {
        return cRef<cTDLNode>(new cTDLNode(data(Topic("/.T1").name(name)), tree.GetPtr()));
    }
    // The stack that JVXUndoRedo hands out. The tests compare its description list before and
    // after edits.
    DMUndoStack& undoStack() { return *JVXUndoRedo().getUndoStack(); }
};

using Names = std::vector<std::string>;

// Trace of the list: a and b are appended, c goes in at 0, giving c,a,b. Index 3 equals the count,
// so d is appended, and NO_INDEX appends e too. x goes before child 1 (a), so GetChild(1) is then
// x, and y goes right after it.
TEST_F(TreeNodeTest, ChildrenAreInsertedAndRenumbered) {
    cRef<cTDLNode> parent = add(root(), Topic("/.T1").name("P"));
    parent->AddChild(detached("a"));
    parent->AddChild(detached("b"));
    parent->AddChild(detached("c"), 0);
    EXPECT_EQ(childNames(parent), (Names{"c", "a", "b"}));
    parent->AddChild(detached("d"), 3);
    parent->AddChild(detached("e"), cTDLNode::NO_INDEX);
    EXPECT_EQ(childNames(parent), (Names{"c", "a", "b", "d", "e"}));
    parent->GetChild(1)->InsertBefore(detached("x"));
    parent->GetChild(1)->InsertAfter(detached("y"));
    EXPECT_EQ(childNames(parent), (Names{"c", "x", "y", "a", "b", "d", "e"}));
    // Index 0 drops c. Index 99 lies past the end and changes nothing, as the next check shows.
    parent->RemoveChild(0);
    parent->RemoveChild(99);
    EXPECT_EQ(childNames(parent), (Names{"x", "y", "a", "b", "d", "e"}));

    // The root has no parent, so sibling inserts on it are dropped and it keeps its single child
    // P.
    root()->InsertBefore(detached("r"));
    root()->InsertAfter(detached("r"));
    EXPECT_EQ(root()->GetChildCount(), 1u);
    // The list is now x,y,a,b,d,e. Its ends have no neighbours, child 2 (a) is followed by b, and
    // index 6 equals the count, so it gives nullptr.
    EXPECT_EQ(parent->GetFirstChild()->GetPredecessor(), nullptr);
    EXPECT_EQ(parent->GetLastChild()->GetSuccessor(), nullptr);
    EXPECT_EQ(parent->GetChild(2)->GetSuccessor()->GetNodeNameID(), "b");
    EXPECT_FALSE(root()->HasPredecessor());
    EXPECT_FALSE(detached("z")->HasPredecessor());
    EXPECT_EQ(parent->GetChild(6), nullptr);
}

// Two children named Kind are linked as spouses, for person 0 and person 1, while Haus has no
// spouse.
TEST_F(TreeNodeTest, ChildrenByNameAndPerson) {
    cRef<cTDLNode> parent = add(root(), Topic("/.T1").name("P"));
    cRef<cTDLNode> his = add(parent, Topic("/.T2").name("Kind").person(0));
    cRef<cTDLNode> hers = add(parent, Topic("/.T3").name("Kind").person(1));
    cRef<cTDLNode> ours = add(parent, Topic("/.T4").name("Haus").person(0));
    his->SetSpouseNode(hers.GetPtr());
    hers->SetSpouseNode(his.GetPtr());
    // Person -1 takes the first name match. A name that no child has gives nullptr.
    EXPECT_EQ(parent->GetChild("Kind", 1), hers) << "a person-0 child with a spouse is passed over";
    EXPECT_EQ(parent->GetChild("Kind", 0), his);
    EXPECT_EQ(parent->GetChild("Kind", -1), his);
    EXPECT_EQ(parent->GetChild("Haus", 1), ours) << "a child without spouse fits every person";
    EXPECT_EQ(parent->GetChild("Garten", -1), nullptr);
}

// TDL paths join names with dots after "/". The expectations show the @(n) marker only where a
// node's person differs from its parent's: Person (1 under the top node), not Name (1 under 1),
// and again Zurueck (0 under 1).
TEST_F(TreeNodeTest, PathsInJumpsAndForPeople) {
    cRef<cTDLNode> top = add(root(), Topic("/.T1").name("Allgemein").caption("Allgemeine Angaben"));
    cRef<cTDLNode> spouse = add(top, Topic("/.T2").name("Person").person(1).caption("Ehefrau"));
    cRef<cTDLNode> below = add(spouse, Topic("/.T3").name("Name").person(1).caption("Name"));
    cRef<cTDLNode> back = add(below, Topic("/.T4").name("Zurueck").person(0).caption("Er"));
    EXPECT_EQ(root()->GetTDLPath(), "/");
    EXPECT_EQ(top->GetTDLPath(), "/.Allgemein");
    EXPECT_EQ(spouse->GetTDLPath(), "/.Allgemein.@(1)Person");
    EXPECT_EQ(below->GetTDLPath(), "/.Allgemein.@(1)Person.Name");
    EXPECT_EQ(back->GetTDLPath(), "/.Allgemein.@(1)Person.Name.@(0)Zurueck");
    // Tree paths join captions with "/". The root's path is empty and adds no leading separator.
    EXPECT_EQ(root()->GetTreePath(), "");
    EXPECT_EQ(top->GetTreePath(), "Allgemeine Angaben");
    EXPECT_EQ(below->GetTreePath(), "Allgemeine Angaben/Ehefrau/Name");
}

// The root is visible and available from the start, while a plain node stays hidden until its
// first refresh.
TEST_F(TreeNodeTest, KindsAndTheRoot) {
    EXPECT_TRUE(root()->IsVisible());
    EXPECT_TRUE(root()->IsAvailable());
    EXPECT_EQ(root()->GetTypeName(), "Wurzel");
    cRef<cTDLNode> plain = add(root(), Topic("/.T1"));
    cRef<cTDLNode> guide = addGuide(plain, Topic("/.T2"));
    EXPECT_EQ(plain->GetTypeName(), "Normaler Knoten");
    EXPECT_EQ(guide->GetTypeName(), "Guide Knoten");
    EXPECT_FALSE(plain->IsVisible()) << "nothing is shown before the first refresh";
    EXPECT_EQ(guide->Clone()->GetTypeName(), "Guide Knoten");
    // Clone keeps the kind but not the children. DeepCopy copies the whole branch, and the copy
    // has no parent.
    cRef<cTDLNode> rootCopy = root()->Clone();
    EXPECT_EQ(rootCopy->GetTypeName(), "Wurzel");
    EXPECT_FALSE(rootCopy->HasChildren());
    cRef<cTDLNode> deep = plain->DeepCopy();
    ASSERT_EQ(deep->GetChildCount(), 1u);
    EXPECT_EQ(deep->GetFirstChild()->GetTypeName(), "Guide Knoten");
    EXPECT_FALSE(deep->HasParent());
}

TEST_F(TreeNodeTest, RemovingABranchTakesItsNotesFromEveryAncestor) {
    set("/.T3.Notiz", DataType("a"));
    set("/.T4.Notiz", DataType("b"));
    set("/.T5.Notiz", DataType("c"));
    set("/.T5.Erklaerung", DataType("d"));
    // Four values hang below the branch: the notes of T3, T4 and T5 and the explanation of T5. T6
    // and T7 have none, so after the refresh top and middle each count 4.
    cRef<cTDLNode> top = add(root(), Topic("/.T1"));
    cRef<cTDLNode> middle = add(top, Topic("/.T2"));
    cRef<cTDLNode> branch = add(middle, Topic("/.T6"));
    add(branch, Topic("/.T3"));
    add(branch, Topic("/.T4"));
    add(add(branch, Topic("/.T7")), Topic("/.T5"));
    CallAndRecurse(root(), True, Refresh);
    EXPECT_EQ(top->getBranchNoteExplainCount(), 4);
    EXPECT_EQ(middle->getBranchNoteExplainCount(), 4);

    RecordingObserver* observer = new RecordingObserver;
    tree->Register(cRef<cTDLNodeObserver>(observer));
    // Removing the branch takes all 4 from every ancestor. It reports five Removing events, for
    // T6, T3, T4, T7 and T5, and the branch itself comes first.
    branch->RemoveYourselfFromTree();
    EXPECT_EQ(top->getBranchNoteExplainCount(), 0);
    EXPECT_EQ(middle->getBranchNoteExplainCount(), 0);
    EXPECT_EQ(middle->getNoteExplainState(), 0);
    EXPECT_EQ(observer->only("Removing").size(), 5u) << "parent before children";
    EXPECT_EQ(observer->events.front(), "Removing /.T6");

    // Counts never go below 0.
    middle->childChangedNoteExplainState(-3, false);
    EXPECT_EQ(middle->getBranchNoteExplainCount(), 0);
    EXPECT_EQ(top->getBranchNoteExplainCount(), 0);
}

// The same note set twice adds one undo step, not two. The list therefore grows by exactly the
// note step and the explanation step, newest first. The descriptions go through w1252 because they
// hold non-ASCII characters.
TEST_F(TreeNodeTest, NotesAndExplanationsAreUndoableEdits) {
    cRef<cTDLNode> node = add(root(), Topic("/.T1").caption("Zinsen"));
    cRef<cTDLNode> parent = node;
    node->Refresh();
    DMUndoStack& stack = undoStack();
    const std::string before = stack.getUndoDescriptionList();
    node->SetNote("Bitte prüfen");
    node->SetNote("Bitte prüfen");
    EXPECT_EQ(stack.getUndoDescription(), w1252("Notiz einfügen in: Zinsen"));
    node->SetExplanation("Belege folgen");
    EXPECT_EQ(stack.getUndoDescription(), w1252("Erläuterung einfügen in: Zinsen"));
    EXPECT_EQ(stack.getUndoDescriptionList(),
              w1252("Erläuterung einfügen in: Zinsen\r\nNotiz einfügen in: Zinsen\r\n") + before);
    // With one note and one explanation the node counts 2 and its state is 1. The root's branch
    // count takes up the same 2.
    EXPECT_EQ(node->getNoteExplainCount(), 2);
    EXPECT_EQ(node->getNoteExplainState(), 1);
    EXPECT_EQ(root()->getBranchNoteExplainCount(), 2);

    // Undo takes back the newest step, the explanation, and leaves the note.
    ASSERT_TRUE(stack.undo());
    EXPECT_EQ(node->GetExplanation(), "");

    // A topic without note node takes no note.
    cRef<cTDLNode> noNote = add(root(), Topic("/.Person.Name"));
    noNote->Refresh();
    const std::string withoutNote = stack.getUndoDescriptionList();
    noNote->SetNote("verloren");
    noNote->SetExplanation("verloren");
    // Neither setter added an undo step.
    EXPECT_EQ(stack.getUndoDescriptionList(), withoutNote);
    EXPECT_EQ(noNote->getNoteExplainCount(), 0);
}

// Refresh evaluates each visibleIf with the node's record number and person. Of the two children
// with recnum == 2, only the one at index 1 passes. The spouse child passes person == 1. T6's own
// expression holds, but it stays hidden under T5, which is hidden.
TEST_F(TreeNodeTest, RefreshSetsRecordAndPersonForTheExpressions) {
    cRef<cTDLNode> parent = add(root(), Topic("/.T1"));
    cRef<cTDLNode> first = add(parent, Topic("/.T2").visibleIf("recnum == 2"));
    cRef<cTDLNode> second = add(parent, Topic("/.T3").visibleIf("recnum == 2"));
    cRef<cTDLNode> spouse = add(parent, Topic("/.T4").person(1).visibleIf("person == 1"));
    cRef<cTDLNode> hidden = add(root(), Topic("/.T5").visibleIf("~F"));
    cRef<cTDLNode> belowHidden = add(hidden, Topic("/.T6").visibleIf("~T"));
    CallAndRecurse(root(), True, Refresh);
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());
    EXPECT_TRUE(spouse->IsVisible());
    EXPECT_FALSE(belowHidden->IsVisible()) << "a node under a hidden parent is hidden";
    // A second refresh with nothing changed returns false.
    EXPECT_FALSE(parent->Refresh()) << "nothing changed";
}

// The mark is kept as the DeleteOnImport meta on the data-model node at the topic's path. Setting
// it writes true or false, and clearing it removes the meta, so getMeta then returns an invalid
// value.
TEST_F(TreeNodeTest, TheTakeOverMarkOnTheStateNode) {
    cRef<cTDLNode> node = add(root(), Topic("/.T1"));
    Node* state = dmNode("/.T1");
    node->setDontConvertMark(true);
    EXPECT_EQ(state->getMeta("DeleteOnImport"), DataType(true));
    node->setDontConvertMark(false);
    EXPECT_EQ(state->getMeta("DeleteOnImport"), DataType(false));
    node->clearDontConvertMark();
    EXPECT_FALSE(state->getMeta("DeleteOnImport").valid());
    node->setMeta("Eigen", DataType(3));
    EXPECT_EQ(node->getMeta("Eigen"), DataType(3));
}

// SetVisited returns true only when the state changes. The repeat returns false and raises no
// second StateChanged. Visited and ready are written as IsVisited and IsMarkedAsReady metas on the
// data-model node.
TEST_F(TreeNodeTest, StatesAreStoredAndReported) {
    cRef<cTDLNode> node = add(root(), Topic("/.T1"));
    RecordingObserver* observer = new RecordingObserver;
    tree->Register(cRef<cTDLNodeObserver>(observer));
    EXPECT_TRUE(node->SetVisited());
    EXPECT_FALSE(node->SetVisited());
    EXPECT_EQ(observer->only("StateChanged").size(), 1u);
    EXPECT_EQ(dmNode("/.T1")->getMeta("IsVisited"), DataType(true));
    EXPECT_TRUE(node->MarkReady());
    EXPECT_EQ(dmNode("/.T1")->getMeta("IsMarkedAsReady"), DataType(true));
    EXPECT_TRUE(node->SetDataExists(true));
    EXPECT_EQ(dmNode("/.T1")->getMeta("IsVisited"), DataType(true)) << "having data is not stored";
}

// ---- walks ------------------------------------------------------------------------

TEST_F(TreeNodeTest, WalksInTheirOrderAndBySight) {
    // The tree is a(a1, h hidden(h1)), b. The root's name is "".
    cRef<cTDLNode> a = add(root(), Topic("/.T1").name("a"));
    add(a, Topic("/.T2").name("a1"));
    cRef<cTDLNode> hidden = add(a, Topic("/.T3").name("h").visibleIf("~F"));
    add(hidden, Topic("/.T4").name("h1"));
    add(root(), Topic("/.T5").name("b"));
    CallAndRecurse(root(), True, Refresh);

    Names order;
    const auto note = [&order](cRef<cTDLNode> node) { order.push_back(node->GetNodeNameID()); };
    // RecurseAndCall visits in post-order, children before their parent and the root last. The
    // True condition includes the hidden h and h1.
    RecurseAndCall(root(), True, note);
    EXPECT_EQ(order, (Names{"a1", "h1", "h", "a", "b", ""}));
    order.clear();
    // CallAndRecurse visits the parent before its children. Under VisibleAndAvailable it skips h
    // and everything below it.
    CallAndRecurse(root(), VisibleAndAvailable, note);
    EXPECT_EQ(order, (Names{"", "a", "a1", "b"}));
    order.clear();
    // Children an action adds are walked.
    CallAndRecurse(a, True, [&](cRef<cTDLNode> node) {
        order.push_back(node->GetNodeNameID());
        // Adding under a while a itself is being visited: "neu" is still visited, after a's
        // earlier children, so the walk reads a's children only after the action has run.
        if (node == a) node->AddChild(detached("neu"));
    });
    EXPECT_EQ(order, (Names{"a", "a1", "h", "h1", "neu"}));
}

TEST_F(TreeNodeTest, TheRollUpCountsVisibleChildrenOnly) {
    set("/.T2.Wert", DataType(1));
    // T2 has data (Wert is 1 > 0) but is hidden, and T3 has data and is shown. The group adds an
    // empty branch.
    cRef<cTDLNode> parent = add(root(), Topic("/.T1"));
    add(parent, Topic("/.T2").dataIf("[/.T2.Wert] > 0").visibleIf("~F"));
    cRef<cTDLNode> shown = add(parent, Topic("/.T3").dataIf("~T"));
    addGroup(parent, Topic("/.Kinder"), Topic(""));
    refreshTree();
    EXPECT_EQ(shown->GetOriginState().GetVisitState(), cTDLNodeState::HAS_DATA);
    // The hidden child with data counts nowhere.
    EXPECT_EQ(parent->GetInheritState().GetDataCount(), 1);
    EXPECT_EQ(parent->GetDisplayState().GetVisitState(), cTDLNodeState::CHILD_HAS_DATA);
    EXPECT_EQ(root()->GetInheritState().GetDataCount(), 1);

    // The fused roll-up left what the generic walk computes: nothing moves.
    cRef<RecordingObserver> observer(new RecordingObserver);
    tree->Register(cRef<cTDLNodeObserver>(observer));
    // Running UpdateStates again over the visible nodes raises no event, so refreshTree already
    // left those states.
    RecurseAndCall(root(), VisibleAndAvailable, UpdateStates);
    EXPECT_TRUE(observer->events.empty());
    shown->MarkReady();
    // After T3 is marked ready, each node from T3 up to the root reports StateChanged once, bottom
    // up. The root's path is empty.
    RollUpStates(root().GetPtr());
    EXPECT_EQ(observer->only("StateChanged"), (Names{"StateChanged /.T3", "StateChanged /.T1", "StateChanged "}));
}

// A transaction built without the second argument starts nothing and ends nothing. Built with
// true, it starts once, so the later StartTransaction is not counted. EndTransaction ends once,
// later ends and the destructor add nothing, and an exception still ends it through the
// destructor.
TEST(TransactionTest, EndsWhatItStartedOnceAlsoOnAnException) {
    struct Counter {
        void StartTransaction() { ++starts; }
        void EndTransaction() { ++ends; }
        int starts = 0;
        int ends = 0;
    } counter;
    { cTransaction<Counter*> idle(&counter); }
    EXPECT_EQ(counter.ends, 0);
    {
        cTransaction<Counter*> twice(&counter, true);
        twice.StartTransaction();
        twice.EndTransaction();
        twice.EndTransaction();
    }
    EXPECT_EQ(counter.starts, 1);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_THROW(
        {
            cTransaction<Counter*> thrown(&counter, true);
            throw std::runtime_error("weg");
        },
        std::runtime_error);
    EXPECT_EQ(counter.starts, 2);
    EXPECT_EQ(counter.ends, 2);
}

// ---- the tree's events ------------------------------------------------------------------

TEST_F(TreeNodeTest, ClearingTellsOnceAndMakesAFreshRoot) {
    // The same observer is registered twice. Clear tells it once, puts a new empty root in place
    // and empties the old root.
    add(add(root(), Topic("/.T1")), Topic("/.T2"));
    // The test keeps its own reference: the tree lets go of the observer.
    cRef<RecordingObserver> observer(new RecordingObserver);
    tree->Register(cRef<cTDLNodeObserver>(observer));
    tree->Register(cRef<cTDLNodeObserver>(observer));
    cRef<cTDLNode> oldRoot = root();
    tree->Clear();
    EXPECT_EQ(observer->events, (Names{"Clearing"}));
    EXPECT_NE(root(), oldRoot);
    EXPECT_FALSE(root()->HasChildren());
    EXPECT_FALSE(oldRoot->HasChildren());
    // One Unregister removes both registrations, so adding a child afterwards records nothing
    // more.
    tree->Unregister(cRef<cTDLNodeObserver>(observer));
    root()->AddChild(detached("x"));
    EXPECT_EQ(observer->events.size(), 1u) << "registered twice, unregistered once: gone";
}

// Each observer unregisters itself inside its first event. Both still get the Added event, so
// leaving during a notification does not skip the other observer.
TEST_F(TreeNodeTest, AnObserverMayLeaveWhileItIsTold) {
    cRef<RecordingObserver> first(new RecordingObserver(50, "1"));
    cRef<RecordingObserver> second(new RecordingObserver(50, "2"));
    const auto leave = [this](RecordingObserver* observer) {
        observer->onEvent = [this, observer](const std::string&) {
            tree->Unregister(cRef<cTDLNodeObserver>(observer));
        };
    };
    leave(first.GetPtr());
    leave(second.GetPtr());
    tree->Register(cRef<cTDLNodeObserver>(first));
    tree->Register(cRef<cTDLNodeObserver>(second));
    cRef<cTDLNode> node = add(root(), Topic("/.T1"));
    node->SetIndex(0);
    EXPECT_EQ(first->events, (Names{"Added /.T1"}));
    EXPECT_EQ(second->events, (Names{"Added /.T1"}));
}

// Records each dialog change as the node's name from nameOf, which here gives the topic path,
// followed by 1 or 0 for the flag.
class DialogChangeRecorder : public NavigationObserverDialogChanged {
public:
    void notifyDialogChanged(cTDLNode* node, bool flag) override {
        changes.push_back(nameOf(node) + (flag ? " 1" : " 0"));
    }
    std::vector<std::string> changes;
};

// Outside a transaction a change is reported at once. Inside nested transactions nothing is
// reported until the outermost EndTransaction, and then only the last changed node, b, is
// reported.
TEST_F(TreeNodeTest, DialogChangesAreReportedOnceAtTheOutermostEnd) {
    cRef<cTDLNode> a = add(root(), Topic("/.T1"));
    cRef<cTDLNode> b = add(root(), Topic("/.T2"));
    DialogChangeRecorder recorder;
    EXPECT_EQ(recorder.GetPriority(), 90u);
    recorder.NodeChanged(nullptr, a.GetPtr(), true);
    EXPECT_EQ(recorder.changes, (Names{"/.T1 1"}));

    recorder.StartTransaction();
    recorder.StartTransaction();
    recorder.NodeChanged(nullptr, a.GetPtr(), true);
    recorder.NodeChanged(a.GetPtr(), b.GetPtr(), true);
    recorder.EndTransaction();
    EXPECT_EQ(recorder.changes.size(), 1u);
    recorder.EndTransaction();
    EXPECT_EQ(recorder.changes, (Names{"/.T1 1", "/.T2 0"}));

    // A pending change is dropped when the node is removed or the tree is cleared before the end,
    // so the count stays at 2.
    recorder.StartTransaction();
    recorder.NodeChanged(nullptr, b.GetPtr(), false);
    recorder.Removing(b.GetPtr());
    recorder.EndTransaction();
    recorder.StartTransaction();
    recorder.NodeChanged(nullptr, a.GetPtr(), false);
    recorder.Clearing(tree.GetPtr());
    recorder.EndTransaction();
    EXPECT_EQ(recorder.changes.size(), 2u);
}

class ExplainWindow : public cNavigationObserverUpdateExplainText {
public:
    // Only records which node the explanation was reloaded for.
    void loadExplain(cTDLNode* node) override { loaded.push_back(node); }
    std::vector<cTDLNode*> loaded;
};

// The observer watches the explanation's data-model node. A dirty-then-clean cycle reloads the
// window only while the navigation's active node is the watched one, so the first cycle, with T2
// active, loads nothing.
TEST_F(TreeNodeTest, TheExplanationReloadsOnlyForTheActiveNode) {
    cRef<cTDLNode> shown = add(root(), Topic("/.T1"));
    cRef<cTDLNode> other = add(root(), Topic("/.T2"));
    FakeNavigationProvider navigation;
    navigation.activeNode = other;
    cRef<ExplainWindow> window(new ExplainWindow);
    Node* explanation = shown->GetDMExplainNode();
    ASSERT_NE(explanation, nullptr);
    ExplainNodeObserver observer(window.GetPtr(), shown.GetPtr(), explanation);
    explanation->setDirty();
    explanation->setClean();
    EXPECT_TRUE(window->loaded.empty());
    navigation.activeNode = shown;
    explanation->setDirty();
    explanation->setClean();
    EXPECT_EQ(window->loaded, (std::vector<cTDLNode*>{shown.GetPtr()}));
}

}  // namespace
