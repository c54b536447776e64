// Topics repeated per record: record children kept in line with the
// record table, records added and deleted with their undo commands, the
// placeholder, the spouse link handed down, and pasting record data.

#include "FakeNavigationProvider.h"
#include "NavigationFixture.h"
#include "RecordingObserver.h"
#include "app/Core/UndoRedo.h"
#include "app/Navigation/TDLTreeModification.h"
#include "app/Navigation/TreeWalks.h"
#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/DMUndoStack.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The fixture holds one topic, Familie, containing a repeated group Kinder on the /.Kinder table;
// each record child is captioned Kind and gets one child, Angaben.
class RepeatedRecordTest : public NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        topic = add(root(), Topic("/.T1").name("Familie").caption("Familie"));
        children = addGroup(topic, Topic("/.Kinder").name("Kinder").caption("Kinder"),
                            Topic("").caption("Kind").dialog(7),
                            {Topic("").name("Angaben").caption("Angaben zum Kind").dialog(8)});
    }

    // Lists the group's children by name part and checks on the way that each child's index equals
    // its position; the placeholder comes last, as (0).
    Names names() const {
        Names parts;
        for (auto child = children->Begin(); child != children->End(); ++child) {
            EXPECT_EQ((*child)->GetIndex(), parts.size());
            parts.push_back((*child)->GetNodeNameID());
        }
        return parts;
    }
    // Reads Vorname from the row behind the child; a child without a select node gives "<kein
    // Datensatz>".
    std::string firstName(unsigned int child) const {
        Node* row = children->GetChild(child)->GetDMSelectNode();
        return row ? row->getNode(NDX("Vorname"))->get().asString() : "<kein Datensatz>";
    }
    DMUndoStack& undoStack() { return *JVXUndoRedo().getUndoStack(); }

    cRef<cTDLNode> topic;
    cRef<cTDLNodeMulti> children;
};

TEST_F(RepeatedRecordTest, RecordChildrenFollowTheTable) {
    addRows("/.Kinder", 2);
    set("/.Kinder.1.Vorname", DataType("Lena"));
    set("/.Kinder.2.Vorname", DataType("Paul"));
    // Record children appear only after UpdateTree: two rows give (1), (2) and then the
    // placeholder (0) at index 2.
    UpdateTree(cRef<cTDLNode>(children));
    EXPECT_EQ(names(), (Names{"(1)", "(2)", "(0)"}));
    EXPECT_EQ(children->GetVirtualNode()->GetIndex(), 2u);
    EXPECT_EQ(firstName(0), "Lena");
    EXPECT_EQ(firstName(1), "Paul");
    // Paths of nodes inside a record use the record's name part, (1), between the group and the
    // child.
    EXPECT_EQ(children->GetChild(0)->GetFirstChild()->GetTDLPath(), "/.Familie.Kinder.(1).Angaben");
    EXPECT_EQ(children->GetChild(1)->GetFirstChild()->GetRecNum(), 2);
    EXPECT_EQ(topic->GetRecNum(), 1);
    EXPECT_EQ(children->GetTypeName(), "Multiknoten");
    EXPECT_EQ(children->GetChild(0)->GetTypeName(), "Multikindknoten");
    EXPECT_EQ(children->GetVirtualNode()->GetTypeName(), "Virtuelle Knoten");

    addRows("/.Kinder", 1);
    UpdateTree(cRef<cTDLNode>(children));
    EXPECT_EQ(names(), (Names{"(1)", "(2)", "(3)", "(0)"}));
    // One record left: the first two record children go.
    cRef<cTDLNode> last = children->GetChild(2);
    set("/.Kinder.3.Vorname", DataType("Mia"));
    // Each destroy call returns 1. After both, the record child that held the third row is the
    // same object as before, now named (1) and showing Mia.
    ASSERT_EQ(dynamic_cast<NodeTable*>(dmNode("/.Kinder"))->destroy(1, false), 1);
    ASSERT_EQ(dynamic_cast<NodeTable*>(dmNode("/.Kinder"))->destroy(1, false), 1);
    UpdateTree(cRef<cTDLNode>(children));
    EXPECT_EQ(names(), (Names{"(1)", "(0)"}));
    EXPECT_EQ(children->GetChild(0), last);
    EXPECT_EQ(firstName(0), "Mia");

    cTDLTreeModification modification;
    // GetVirtualNode climbs from a node inside a record to its group's placeholder; for a node
    // outside any group it gives null.
    EXPECT_EQ(modification.GetVirtualNode(children->GetChild(0)->GetFirstChild()), children->GetVirtualNode());
    EXPECT_EQ(modification.GetVirtualNode(topic), nullptr);
}

TEST_F(RepeatedRecordTest, AddingARecordMakesItsChildWithOneUndoStep) {
    addRows("/.Kinder", 3);
    set("/.Kinder.1.Vorname", DataType("Lena"));
    refreshTree();
    cRef<cTDLNode> formerFirst = children->GetChild(0);
    // Inserting at index 0 shifts the existing children up by one and gives the new record an
    // empty Vorname; the whole insertion is one undo step, so a single undo brings the table back
    // to three rows.
    cRef<cTDLNode> added = children->AddMultiChild(0, nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(children->GetChild(0), added);
    EXPECT_EQ(formerFirst->GetIndex(), 1u);
    EXPECT_EQ(names(), (Names{"(1)", "(2)", "(3)", "(4)", "(0)"}));
    EXPECT_EQ(firstName(0), "");
    EXPECT_EQ(firstName(1), "Lena");
    EXPECT_TRUE(added->IsVisible()) << "the new branch is refreshed";
    EXPECT_EQ(undoStack().getUndoDescription(), "Datensatz anlegen: Kind");

    ASSERT_TRUE(undoStack().undo());
    EXPECT_EQ(dmNode("/.Kinder")->count(), 3u);
}

TEST_F(RepeatedRecordTest, PastedRecordsAndThePlaceholder) {
    addRows("/.Kinder", 1);
    set("/.Kinder.1.Vorname", DataType("Lena"));
    refreshTree();
    DMNodeValueContainer copied;
    // copy returns how many values it took; more than zero means the record has data to paste.
    ASSERT_GT(copied.copy(children->GetChild(0)->GetDMSelectNode()), 0u);

    cRef<cTDLNode> placeholder(children->GetVirtualNode());
    // Pasting onto the placeholder makes a new record after the existing one, holding the copied
    // Vorname, and pushes its own undo entry.
    EXPECT_TRUE(placeholder->SetData(&copied));
    EXPECT_EQ(names(), (Names{"(1)", "(2)", "(0)"}));
    EXPECT_EQ(firstName(1), "Lena");
    EXPECT_EQ(undoStack().getUndoDescription(), w1252("Datensatz aus Zwischenablage einfügen: Kind"));

    // A placeholder whose group has no record table makes no record, and
    // says so.
    cRef<cTDLNodeMulti> noTable = addGroup(topic, Topic("/.T2"), Topic("").caption("X"));
    // The undo list is compared before and after to show that the refused calls push nothing.
    const std::string before = undoStack().getUndoDescriptionList();
    EXPECT_FALSE(noTable->GetVirtualNode()->SetData(&copied));
    EXPECT_EQ(noTable->AddMultiChild(0, nullptr), nullptr);
    EXPECT_EQ(undoStack().getUndoDescriptionList(), before);
}

TEST_F(RepeatedRecordTest, ThePlaceholderKeepsNoState) {
    refreshTree();
    cRef<cTDLNode> placeholder(children->GetVirtualNode());
    // The placeholder takes no visit, ready or data flags, has the default state and no note, and
    // the group stores no IsVisited meta on its table.
    EXPECT_FALSE(placeholder->SetVisited());
    EXPECT_FALSE(placeholder->MarkReady());
    EXPECT_FALSE(placeholder->SetDataExists(true));
    EXPECT_EQ(placeholder->GetOriginState(), cTDLNodeState());
    EXPECT_EQ(placeholder->GetNodeNameID(), "(0)");
    EXPECT_FALSE(placeholder->HasNote());
    EXPECT_FALSE(children->SetVisited()) << "a group records no visit of its own";
    Node* table = dmNode("/.Kinder");
    EXPECT_FALSE(table->getMeta("IsVisited").valid());
}

TEST_F(RepeatedRecordTest, DeletingARecordTakesItsChildAlong) {
    addRows("/.Kinder", 3);
    for (int i = 1; i <= 3; ++i) set("/.Kinder." + std::to_string(i) + ".Vorname", DataType("K" + std::to_string(i)));
    refreshTree();
    FakeNavigationProvider navigation;
    // The active topic lies inside the record that is about to be deleted.
    navigation.activeNode = children->GetChild(1)->GetFirstChild();
    cRef<cTDLNode> second = children->GetChild(1);
    auto* record = dynamic_cast<cTDLNodeMultiChild*>(second.GetPtr());
    // Delete removes the row and its record child: the third record moves up to (2), and the
    // deleted child is detached from the tree.
    ASSERT_TRUE(record->Delete());
    EXPECT_EQ(names(), (Names{"(1)", "(2)", "(0)"}));
    EXPECT_EQ(firstName(1), "K3");
    EXPECT_FALSE(second->HasParent());
    EXPECT_EQ(undoStack().getUndoDescription(), w1252("Datensatz löschen: Angaben zum Kind"));
}

TEST_F(RepeatedRecordTest, RefusedChangesLeaveTreeDataAndUndoStackAlone) {
    // "Autos" keeps one to three rows.
    cRef<cTDLNodeMulti> cars = addGroup(topic, Topic("/.Autos"), Topic("").caption("Auto"));
    refreshTree();
    // One record plus the placeholder.
    ASSERT_EQ(cars->GetChildCount(), 2u);
    const std::string undo = undoStack().getUndoDescriptionList();
    auto* only = dynamic_cast<cTDLNodeMultiChild*>(cars->GetChild(0).GetPtr());
    EXPECT_FALSE(only->Delete()) << "the minimum";
    EXPECT_EQ(cars->GetChild(0).GetPtr(), only) << "the record child stays where it was";
    EXPECT_EQ(only->GetIndex(), 0u);
    // Two appends reach the maximum of three rows; the third append is refused, the count stays at
    // three records plus the placeholder, and the undo list is unchanged.
    EXPECT_NE(cars->AddMultiChild(cTDLNode::NO_INDEX, nullptr), nullptr);
    EXPECT_NE(cars->AddMultiChild(cTDLNode::NO_INDEX, nullptr), nullptr);
    const std::string full = undoStack().getUndoDescriptionList();
    EXPECT_EQ(cars->AddMultiChild(cTDLNode::NO_INDEX, nullptr), nullptr) << "the maximum";
    EXPECT_EQ(cars->GetChildCount(), 4u);
    EXPECT_EQ(undoStack().getUndoDescriptionList(), full);
    EXPECT_NE(full, undo);
    // A tree that ran ahead of its table takes no record after its end.
    addRows("/.Kinder", 2);
    UpdateTree(cRef<cTDLNode>(children));
    // After the destroy the table keeps one row, checked below, while the tree still has two
    // record children, so adding at index 2 is refused and no row is added.
    ASSERT_EQ(dynamic_cast<NodeTable*>(dmNode("/.Kinder"))->destroy(2, false), 2);
    EXPECT_EQ(children->AddMultiChild(2, nullptr), nullptr);
    EXPECT_EQ(dmNode("/.Kinder")->count(), 1u);
}

TEST_F(RepeatedRecordTest, PastingNothingPutsTheBranchBack) {
    cRef<cTDLNode> single = add(topic, Topic("/.T3").caption("Drei"));
    set("/.T3.Wert", DataType(42));
    set("/.T3.Notiz", DataType("bleibt"));
    refreshTree();
    const std::string undo = undoStack().getUndoDescriptionList();
    DMNodeValueContainer empty;
    // Pasting an empty container fails and leaves Wert, Notiz and the undo list as they were.
    EXPECT_FALSE(single->SetData(&empty));
    EXPECT_EQ(dmNode("/.T3.Wert")->get(), DataType(42));
    EXPECT_EQ(dmNode("/.T3.Notiz")->get(), DataType("bleibt"));
    EXPECT_EQ(undoStack().getUndoDescriptionList(), undo);

    DMNodeValueContainer values;
    // A whole topic's values are copied, then pasted onto another topic; Wert arrives, and the
    // undo entry names the target's caption, Vier.
    ASSERT_GT(values.copy(dmNode("/.T3")), 0u);
    cRef<cTDLNode> other = add(topic, Topic("/.T4").caption("Vier"));
    FakeNavigationProvider navigation;
    navigation.activeNode = other;
    EXPECT_TRUE(other->SetData(&values));
    EXPECT_EQ(dmNode("/.T4.Wert")->get(), DataType(42));
    EXPECT_EQ(undoStack().getUndoDescription(), w1252("Datensatz aus Zwischenablage einfügen: Vier"));
}

TEST_F(RepeatedRecordTest, AFailedRecordCopyPushesNothing) {
    // The group is assembled by hand with a placeholder given nullptr as its last argument; adding
    // a record fails through both AddMultiChild and AddChild(0u), and no undo step is pushed.
    cRef<cTDLNodeMulti> broken(new cTDLNodeMulti(data(Topic("/.Kinder")), tree.GetPtr()));
    topic->AddChild(cRef<cTDLNode>(broken));
    broken->AddChild(cRef<cTDLNode>(new cTDLNodeMultiVirtual(data(Topic("")), tree.GetPtr(), nullptr)));
    const std::string undo = undoStack().getUndoDescriptionList();
    EXPECT_EQ(broken->AddMultiChild(0, nullptr), nullptr);
    EXPECT_EQ(broken->AddChild(0u), nullptr);
    EXPECT_EQ(undoStack().getUndoDescriptionList(), undo);
}

// Counts how often its spouse link is set.
class CountingNode : public cTDLNode {
public:
    using cTDLNode::cTDLNode;
    // Counts each call before passing it on, so the test can see how often the link reached this
    // node.
    void SetSpouseNode(cTDLNode* spouse) override {
        ++settings;
        cTDLNode::SetSpouseNode(spouse);
    }
    int settings = 0;
};

TEST_F(RepeatedRecordTest, TheSpouseLinkGoesDownTheGroupOnce) {
    // A second group on the same /.Kinder table, marked with person(1), which serves as the spouse
    // target.
    cRef<cTDLNodeMulti> hers = addGroup(topic, Topic("/.Kinder").person(1), Topic(""));
    addRows("/.Kinder", 1);
    UpdateTree(cRef<cTDLNode>(children));
    auto* counted = new CountingNode(data(Topic("/.T5")), tree.GetPtr());
    children->GetChild(0)->AddChild(cRef<cTDLNode>(counted));
    // Setting the same spouse twice reaches the node inside the record only once, and the
    // placeholder gets the link as well.
    children->SetSpouseNode(hers.GetPtr());
    children->SetSpouseNode(hers.GetPtr());
    EXPECT_EQ(counted->settings, 1);
    EXPECT_EQ(counted->GetSpouseNode(), hers.GetPtr());
    EXPECT_EQ(children->GetVirtualNode()->GetSpouseNode(), hers.GetPtr());

    // A record child added later takes the link too.
    addRows("/.Kinder", 1);
    UpdateTree(cRef<cTDLNode>(children));
    EXPECT_EQ(children->GetChild(1)->GetFirstChild()->GetSpouseNode(), hers.GetPtr());

    // The links of a group that goes do not outlive it.
    hers->SetSpouseNode(children.GetPtr());
    hers->RemoveYourselfFromTree();
    hers = nullptr;
    EXPECT_EQ(counted->GetSpouseNode(), nullptr);
    EXPECT_EQ(children->GetSpouseNode(), nullptr);
}

}  // namespace
