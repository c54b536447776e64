// Stepping back and forth through the overview, and counting the topics of
// the guided reading path read and unread.

#include "FixedNodes.h"
#include "app/Navigation/OverviewStepping.h"
#include "app/Navigation/RedThreadCounts.h"
#include "app/Core/DmInterpreterEx.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// first, group (records r1, r2, placeholder), middle (m1, m2), last
class SteppingTest : public ::testing::Test {
protected:
    // Top-level order is first, group, middle, last; the group has two records plus its
    // placeholder, and middle has m1 and m2.
    void SetUp() override {
        first = nodes.node("first");
        group = nodes.group("group", nullptr, 2);
        middle = nodes.node("middle");
        m1 = nodes.node("m1", middle);
        m2 = nodes.node("m2", middle);
        last = nodes.node("last");
    }
    // Runs one step of the overview walk from start and returns the node it reaches, or null if
    // there is none.
    cTDLNode* right(cTDLNode* start) { return cTDLNodeVisitorGoRight()(cRef<cTDLNode>(start)).GetPtr(); }
    cTDLNode* left(cTDLNode* start) { return cTDLNodeVisitorGoLeft()(cRef<cTDLNode>(start)).GetPtr(); }

    FixedTree nodes;
    FixedNode *first, *middle, *m1, *m2, *last;
    FixedGroup* group;
};

TEST_F(SteppingTest, OntoAndIntoGroups) {
    FixedRecord* r1 = nodes.record(group, 0);
    FixedRecord* r2 = nodes.record(group, 1);
    FixedPlaceholder* placeholder = nodes.placeholder(group);
    EXPECT_EQ(right(first), r1) << "right onto a group: its first visible record";
    // The placeholder counts as the group's last record when stepping left onto the group.
    EXPECT_EQ(left(middle), placeholder) << "left onto a group: its last visible record";
    EXPECT_EQ(right(placeholder), middle) << "the last child leaves for the group's next sibling";
    hide(placeholder);
    // With the placeholder hidden, the last visible record is r2.
    EXPECT_EQ(left(middle), r2);
    EXPECT_EQ(right(group), r1) << "from the group itself";
    EXPECT_EQ(right(r1), r2);
    EXPECT_EQ(right(r2), r1) << "only a hidden child follows: back to the group's first record";
    EXPECT_EQ(left(r1), first) << "the first record leaves for the group's previous sibling";
    hide(r1);
    hide(r2);
    EXPECT_EQ(right(first), nullptr) << "a group without visible records";
}

TEST_F(SteppingTest, AlongALevelAndUp) {
    EXPECT_EQ(right(m1), m2);
    EXPECT_EQ(right(m2), middle) << "the end of a level gives its parent";
    EXPECT_EQ(left(m1), middle);
    EXPECT_EQ(right(last), nullptr) << "from the last topic";
    EXPECT_EQ(left(first), nullptr) << "from the first topic";
    // From the root, left gives the first topic, while right gives nothing.
    EXPECT_EQ(left(nodes.root().GetPtr()), first);
    EXPECT_EQ(right(nodes.root().GetPtr()), nullptr);
    hide(m2);
    EXPECT_EQ(right(m1), middle) << "hidden following siblings: the parent";
    EXPECT_EQ(right(nullptr), nullptr);
    EXPECT_EQ(left(nullptr), nullptr);
}

TEST_F(SteppingTest, LeavingTheLastRecordWhenNothingFollowsTheGroup) {
    FixedNode* outer = nodes.node("outer");
    // inner is outer's only child, so nothing follows the group on its level and a step right from
    // its placeholder must go past outer.
    FixedGroup* inner = nodes.group("inner", outer, 1);
    FixedNode* after = nodes.node("after");
    FixedPlaceholder* placeholder = nodes.placeholder(inner);
    EXPECT_EQ(right(placeholder), after) << "from the group's parent onwards";
    hide(after);
    EXPECT_EQ(right(placeholder), nullptr);
    EXPECT_EQ(left(nodes.record(inner, 0)), outer) << "before the first record: the group's parent";
}

// ---- guided topics ----------------------------------------------------------------

class RedThreadTest : public ::testing::Test {
protected:
    // Makes a topic with the given own and spouse guided-reading names, which go into the last two
    // fields of the node data, gives it the visit state, and attaches it under parent.
    FixedNode* topic(const std::string& own, const std::string& spouse, cTDLNodeState::VisitState state,
                     cTDLNode* parent) {
        auto* node = new FixedNode(cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", "", "", "", "", 0, 0, 1, "",
                                                "", 0, false, "n", own, spouse),
                                   nodes.tree.GetPtr());
        node->origin = cTDLNodeState(state);
        parent->AddChild(cRef<cTDLNode>(node));
        return node;
    }
    FixedTree nodes;
};

TEST_F(RedThreadTest, ReadAndUnreadTopics) {
    cTDLNode* top = nodes.node("top");
    topic("Einkommen", "", cTDLNodeState::VISITED, top);
    topic("Kinder", "", cTDLNodeState::NOT_VISITED, top);
    topic("", "Ehefrau", cTDLNodeState::VISITED, top);
    topic("", "Ehefrau", cTDLNodeState::NOT_VISITED, top);
    topic("Daten", "", cTDLNodeState::HAS_DATA, top);
    FixedNode* hiddenBranch = nodes.node("hidden", top);
    topic("Versteckt", "", cTDLNodeState::VISITED, hiddenBranch);
    hide(hiddenBranch);

    TDLNodeVisitorGetRedThreadReadTopicCount read;
    TDLNodeVisitorGetRedThreadUnreadTopicCount unread;
    // Of the five topics under top, read counts 2 and unread counts 1.
    EXPECT_EQ(read(top), 2);
    EXPECT_EQ(unread(top), 1);
    EXPECT_EQ(read(top), 4) << "the read counter adds up";
    // Unlike read, unread gives the same count on a second call with the same object.
    EXPECT_EQ(unread(top), 1);
    // A null start gives 0 even though this counter already stands at 4.
    EXPECT_EQ(read(nullptr), 0);

    // Once top itself is hidden, fresh counters find nothing below it.
    hide(static_cast<FixedNode*>(top));
    EXPECT_EQ(TDLNodeVisitorGetRedThreadReadTopicCount()(top), 0);
    EXPECT_EQ(TDLNodeVisitorGetRedThreadUnreadTopicCount()(top), 0);
}

}  // namespace
