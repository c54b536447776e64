// The history of visited nodes: entries and position, transactions, the
// placeholder replaced by its new record, and its storage in the tax data.

#include "FixedNodes.h"
#include "NavigationFixture.h"
#include "app/Core/DataManagement.h"
#include "app/Navigation/HistoryList.h"
#include "app/Navigation/Navigation.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/values/DataType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using List = cHistoryList::NoTransactionImplementation;

// Turns nodes into their name IDs, with "-" for a null entry, so a whole list compares in one
// expectation and a missing node still shows in the failure output.
Names namesOf(const std::vector<cTDLNode*>& nodes) {
    Names names;
    for (cTDLNode* node : nodes) names.push_back(node ? node->GetNodeNameID() : "-");
    return names;
}

// Works on the list alone, without a navigation: four plain nodes A to D come from a fixed tree
// and are looked up by name through node.
class HistoryListTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"A", "B", "C", "D"}) node[name] = nodes.node(name);
    }
    // Each name is added in turn, so the last one given ends up as the active entry.
    void visit(List& list, std::initializer_list<const char*> names) {
        for (const char* name : names) list.AddNode(cRef<cTDLNode>(node[name]));
    }
    // The list's entries as names, newest first, which is the order every expectation below uses.
    Names entries(const List& list) { return namesOf({list.GetEntries().begin(), list.GetEntries().end()}); }
    std::string current(const List& list) {
        return list.GetActiveNode() ? list.GetActiveNode()->GetNodeNameID() : "-";
    }

    FixedTree nodes;
    std::map<std::string, cTDLNode*> node;
};

// Trace: after A, B, C the entries are C, B, A, and two steps back reach A, so B and C are the
// future and nothing is older. Adding D then discards B and C, which leaves D before A, with A one
// step back and no step forward.
TEST_F(HistoryListTest, VisitingAfterStepsBackDropsTheFuture) {
    List list(100);
    visit(list, {"A", "B", "C"});
    EXPECT_EQ(list.HistoryGoBack(2), node["A"]);
    EXPECT_TRUE(list.hasFuture());
    EXPECT_FALSE(list.hasHistory());
    // Asks for up to five entries; only the two newer ones exist, nearest first.
    EXPECT_EQ(namesOf(list.getHistoryForwardList(5)), (Names{"B", "C"}));
    visit(list, {"D"});
    EXPECT_EQ(entries(list), (Names{"D", "A"}));
    EXPECT_EQ(current(list), "D");
    EXPECT_EQ(list.HistoryGetLastNode(), node["A"]);
    EXPECT_EQ(list.historyGetNextNode(), nullptr);
}

// Trace with capacity 3: the repeated A is recorded once, so A, B, C would be three entries, yet
// only C and B stay.
TEST_F(HistoryListTest, DuplicatesCapacityAndRemovals) {
    List list(3);
    visit(list, {"A", "A", "B", "C"});
    EXPECT_EQ(entries(list), (Names{"C", "B"})) << "a capacity of 3 keeps two";

    List wide(100);
    visit(wide, {"A", "B", "A", "C"});
    // The list is C, A, B, A with C current. The two entries behind C are A and B, and a count of
    // zero asks for none.
    EXPECT_EQ(namesOf(wide.GetHistoryList(2)), (Names{"A", "B"}));
    EXPECT_EQ(namesOf(wide.GetHistoryList(0)), Names{});
    // RemoveFromList answers how many entries went: A was visited twice, so 2; C once, so 1; D
    // never, so 0.
    EXPECT_EQ(wide.RemoveFromList(node["A"]), 2) << "every entry of the node";
    EXPECT_EQ(entries(wide), (Names{"C", "B"}));
    EXPECT_EQ(wide.RemoveFromList(node["C"]), 1);
    EXPECT_EQ(current(wide), "B") << "the next older entry becomes current";
    EXPECT_EQ(wide.RemoveFromList(node["D"]), 0);

    List back(100);
    visit(back, {"A", "B"});
    // The current entry is now A, the oldest; once A is removed, only B is left to become current.
    back.HistoryGoBack(1);
    back.RemoveFromList(node["A"]);
    EXPECT_EQ(current(back), "B") << "no older entry: the oldest left";
}

// An overshooting step back returns null yet moves past the oldest entry. One step forward then
// reaches A, and nine steps forward stop at the newest, B, rather than failing.
TEST_F(HistoryListTest, StepsPastTheEnds) {
    List list(100);
    visit(list, {"A", "B"});
    EXPECT_EQ(list.HistoryGoBack(5), nullptr) << "past the oldest entry";
    EXPECT_FALSE(list.hasHistory());
    EXPECT_TRUE(list.hasFuture());
    EXPECT_EQ(list.historyGoForward(1), node["A"]);
    EXPECT_EQ(list.historyGoForward(9), node["B"]);
    // An empty list answers null in both directions.
    List empty(100);
    EXPECT_EQ(empty.historyGoForward(1), nullptr);
    EXPECT_EQ(empty.HistoryGoBack(1), nullptr);
}

TEST_F(HistoryListTest, ANewRecordReplacesItsPlaceholder) {
    // G gets one record. The placeholder added after A is taken over by the record added next, so
    // the list keeps two entries, not three, with the record "(1)" newest and active.
    FixedGroup* group = nodes.group("G", nullptr, 1, 44);
    List list(100);
    list.AddNode(cRef<cTDLNode>(node["A"]));
    list.AddNode(cRef<cTDLNode>(nodes.placeholder(group)));
    list.AddNode(cRef<cTDLNode>(nodes.record(group, 0)));
    EXPECT_EQ(entries(list), (Names{"(1)", "A"}));
    EXPECT_EQ(list.GetActiveNode(), nodes.record(group, 0));
}

// As an observer, the history records a change at once outside a transaction. Inside one it stays
// at one entry until EndTransaction, which adds the last node, C, but never B.
TEST_F(HistoryListTest, AsAnObserverInsideAndOutsideTransactions) {
    cRef<cHistoryList> history(new cHistoryList(100));
    history->NodeChanged(nullptr, node["A"], false);
    history->StartTransaction();
    history->NodeChanged(node["A"], node["B"], false);
    history->NodeChanged(node["B"], node["C"], false);
    EXPECT_EQ(history->GetList().GetEntries().size(), 1u);
    history->EndTransaction();
    EXPECT_EQ(namesOf({history->GetList().GetEntries().begin(), history->GetList().GetEntries().end()}),
              (Names{"C", "A"}));
    // Once C is hidden, a data change on it removes its entry; clearing the tree empties the list
    // and leaves no active node.
    hide(static_cast<FixedNode*>(node["C"]));
    history->DataChanged(node["C"]);
    EXPECT_EQ(history->GetList().GetEntries().size(), 1u) << "a hidden node leaves the history";
    history->Clearing(nodes.tree.GetPtr());
    EXPECT_TRUE(history->GetList().GetEntries().empty());
    EXPECT_EQ(history->GetList().GetActiveNode(), nullptr);
}

// ---- storage in the tax data ---------------------------------------------------------------

class HistoryStorageTest : public NavigationFixture {
protected:
    // Four topics A to D and the spouse topic E sit under Allgemein; the tree is refreshed before
    // the Navigation is built over it.
    void SetUp() override {
        NavigationFixture::SetUp();
        allgemein = add(root(), Topic("/.T1").name("Allgemein"));
        for (const char* name : {"A", "B", "C", "D"}) node[name] = add(allgemein, Topic("/.T2").name(name));
        spouse = add(allgemein, Topic("/.T3").name("E").person(1));
        refreshTree();
        navigation = new Navigation(tree, 100);
    }
    void TearDown() override {
        // The navigation is released before the fixture's own teardown, since it was built over
        // the fixture's tree.
        navigation = nullptr;
        NavigationFixture::TearDown();
    }
    cHistoryList& history() { return navigation->GetHistory(); }
    Names entries() {
        const List& list = history().GetList();
        return namesOf({list.GetEntries().begin(), list.GetEntries().end()});
    }
    // Reads the GotoRep text of one 1-based row of the stored history table, or "<keine Zeile>"
    // when that cell does not exist.
    std::string row(unsigned int number) {
        Node* cell = dmNode("/.Navigator.History.History." + std::to_string(number) + ".GotoRep");
        return cell ? cell->get().asString() : "<keine Zeile>";
    }
    void goTo(std::initializer_list<const char*> names) {
        // An ASSERT inside a helper returns only from the helper, so the test goes on after a
        // failed Goto.
        for (const char* name : names) ASSERT_TRUE(navigation->Goto(node[name], true, false)) << name;
    }

    cRef<cTDLNode> allgemein;
    cRef<cTDLNode> spouse;
    std::map<std::string, cRef<cTDLNode>> node;
    cRef<Navigation> navigation;
};

// Trace: the visits B, A, D and one step back make the entries D, A, B with A current. Saving
// writes them newest first as goto paths in rows 1 to 3, and HistoryPos 2, the row of A. E's path
// carries its person index twice, and an empty reference gives an empty path. Clearing and loading
// restore the order and A as active.
TEST_F(HistoryStorageTest, SavedNewestFirstAndLoadedBack) {
    goTo({"B", "A", "D"});
    ASSERT_TRUE(navigation->HistoryGoBack(1));
    EXPECT_EQ(entries(), (Names{"D", "A", "B"}));
    history().saveHistory();
    EXPECT_EQ(row(1), "{@(0)/.Allgemein.D}");
    EXPECT_EQ(row(2), "{@(0)/.Allgemein.A}");
    EXPECT_EQ(row(3), "{@(0)/.Allgemein.B}");
    EXPECT_EQ(dmNode("/.Navigator.History.HistoryPos")->get(), DataType(2));
    EXPECT_EQ(cHistoryList::getGotoPath(spouse), "{@(1)/.Allgemein.@(1)E}");
    EXPECT_EQ(cHistoryList::getGotoPath(cRef<cTDLNode>()), "");

    history().GetList().Clear();
    ASSERT_TRUE(history().loadHistory());
    EXPECT_EQ(entries(), (Names{"D", "A", "B"}));
    EXPECT_EQ(history().GetList().GetActiveNode(), node["A"].GetPtr());
}

TEST_F(HistoryStorageTest, AnEmptyRowIsSkipped) {
    goTo({"A", "B", "C"});
    ASSERT_TRUE(navigation->HistoryGoBack(1));
    history().saveHistory();
    // Rows: 1 C, 2 B (current), 3 A; a new empty row 2 pushes them down.
    ASSERT_EQ(dynamic_cast<NodeTable*>(dmNode("/.Navigator.History.History"))->create(2), 2);
    // Loading skips the empty row. HistoryPos is still 2, which now names that empty row, so B,
    // which moved down to row 3, becomes current.
    ASSERT_TRUE(history().loadHistory());
    EXPECT_EQ(entries(), (Names{"C", "B", "A"}));
    EXPECT_EQ(history().GetList().GetActiveNode(), node["B"].GetPtr()) << "the entry of row 3, the next older";
}

TEST_F(HistoryStorageTest, ARowWithoutTextStopsTheLoad) {
    // GotoRep is an integer here, so the two rows added hold no text: loading fails and leaves the
    // new navigation's history empty.
    loadSchema([](testkit::SchemaBuilder& schema) {
        using N = testkit::SchemaNode;
        testkit::SchemaTable numbers;
        numbers.rowTemplate = schema.definition(N::record("Eintrag", {N::integer("GotoRep")}));
        schema.root().add(N::record("Navigator", {N::record("History", {N::table("History", numbers),
                                                                         N::integer("HistoryPos")})}));
    });
    addRows("/.Navigator.History.History", 2);
    cRef<Navigation> other(new Navigation(tree, 100));
    EXPECT_FALSE(other->GetHistory().loadHistory());
    EXPECT_TRUE(other->GetHistory().GetList().GetEntries().empty());
}

TEST_F(HistoryStorageTest, AGoneTargetDoesNotMoveThePosition) {
    goTo({"A", "B", "C", "D"});
    ASSERT_TRUE(navigation->HistoryGoBack(1));
    history().saveHistory();
    // Rows: 1 D, 2 C (current), 3 B, 4 A. C leaves the tree.
    node["C"]->RemoveYourselfFromTree();
    // C's row is dropped on load. HistoryPos 2 named C's row, so the position falls to B, the
    // entry of the next row kept.
    ASSERT_TRUE(history().loadHistory());
    EXPECT_EQ(entries(), (Names{"D", "B", "A"}));
    EXPECT_EQ(history().GetList().GetActiveNode(), node["B"].GetPtr()) << "the next older entry kept";

    // A stored position past every row kept selects the newest older one.
    set("/.Navigator.History.HistoryPos", DataType(9));
    // Position 9 lies past all four rows, and A, in the last row, becomes active.
    ASSERT_TRUE(history().loadHistory());
    EXPECT_EQ(history().GetList().GetActiveNode(), node["A"].GetPtr());
}

// History is a plain string instead of a table, so saving writes nothing into it and loading
// reports failure.
TEST_F(HistoryStorageTest, WithoutItsTableNothingIsStored) {
    loadSchema([](testkit::SchemaBuilder& schema) {
        schema.root().add(testkit::SchemaNode::record(
            "Navigator", {testkit::SchemaNode::record("History", {testkit::SchemaNode::string("History"),
                                                                  testkit::SchemaNode::integer("HistoryPos")})}));
    });
    cRef<Navigation> other(new Navigation(tree, 100));
    other->GetHistory().saveHistory();
    EXPECT_EQ(dmNode("/.Navigator.History.History")->get().asString(), "");
    EXPECT_FALSE(other->GetHistory().loadHistory());
}

}  // namespace
