// Walks and searches over the tree: whole-branch traversals, the searches
// by dialog id and by condition up and down, the enclosing record and
// group, and the sibling steps that pass over hidden nodes.

#include "FixedNodes.h"
#include "app/Navigation/NodeSearchVisitors.h"
#include "app/Navigation/NodeTraversals.h"
#include "app/Navigation/TDLNodeConditions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Writes down the name of every node it visits.
class NameVisitor : public cTDLNodeVisitor {
public:
    // Root nodes are logged as "root". Each node-kind overload passes on to the plain-node one, so
    // every kind is logged by name.
    void Visit(cTDLNode* node) override { names.push_back(node->GetNodeNameID()); }
    void Visit(cTDLRoot*) override { names.push_back("root"); }
    void Visit(cTDLNodeGuide* node) override { Visit(static_cast<cTDLNode*>(node)); }
    void Visit(cTDLNodeMulti* node) override { Visit(static_cast<cTDLNode*>(node)); }
    void Visit(cTDLNodeMultiChild* node) override { Visit(static_cast<cTDLNode*>(node)); }
    void Visit(cTDLNodeMultiVirtual* node) override { Visit(static_cast<cTDLNode*>(node)); }
    Names names;
};

// Matches nodes whose names are in the list and counts every question. A null node never matches.
class NamedCondition : public cTDLNodeCondition {
public:
    explicit NamedCondition(Names wanted) : m_wanted(std::move(wanted)) {}
    bool operator()(cRef<cTDLNode> node) override {
        ++questions;
        for (const std::string& name : m_wanted)
            if (node != nullptr && node->GetNodeNameID() == name) return true;
        return false;
    }
    int questions = 0;

private:
    Names m_wanted;
};

// a (a1, a2 (a21)), b hidden (b1), c (c1)
class WalkTest : public ::testing::Test {
protected:
    // b is hidden, which leaves the visible pre-order a, a1, a2, a21, c, c1 below the root.
    void SetUp() override {
        a = nodes.node("a");
        a1 = nodes.node("a1", a);
        a2 = nodes.node("a2", a);
        a21 = nodes.node("a21", a2);
        b = nodes.node("b");
        b1 = nodes.node("b1", b);
        c = nodes.node("c");
        c1 = nodes.node("c1", c);
        hide(b);
    }
    // Runs one downward search from start with a new condition and returns the hit's name or
    // "null". up does the same upwards.
    std::string down(cTDLNode* start, Names wanted) {
        return nameOrNull(cTDLNodeVisitorFindDown(cRef<cTDLNodeCondition>(new NamedCondition(wanted)))(start));
    }
    std::string up(cTDLNode* start, Names wanted) {
        return nameOrNull(cTDLNodeVisitorFindUp(cRef<cTDLNodeCondition>(new NamedCondition(wanted)))(start));
    }
    static std::string nameOrNull(const cRef<cTDLNode>& node) {
        return node != nullptr ? node->GetNodeNameID() : "null";
    }

    FixedTree nodes;
    FixedNode *a, *a1, *a2, *a21, *b, *b1, *c, *c1;
};

// Pre-order visits the parent before its children and post-order after them. The
// visible-and-available walks skip b and b1. Started at the hidden b, they visit nothing, not even
// b itself.
TEST_F(WalkTest, TraversalsInPreOrderAndPostOrder) {
    NameVisitor pre;
    VisitAndRecurse(cRef<cTDLNode>(a), pre);
    EXPECT_EQ(pre.names, (Names{"a", "a1", "a2", "a21"}));
    NameVisitor post;
    RecurseAndVisit(cRef<cTDLNode>(a), post);
    EXPECT_EQ(post.names, (Names{"a1", "a21", "a2", "a"}));
    NameVisitor shown;
    VisitAndRecurseVisibleAvailable(nodes.root(), shown);
    EXPECT_EQ(shown.names, (Names{"root", "a", "a1", "a2", "a21", "c", "c1"}));
    NameVisitor fromHidden;
    VisitAndRecurseVisibleAvailable(cRef<cTDLNode>(b), fromHidden);
    EXPECT_TRUE(fromHidden.names.empty());
    NameVisitor shownPost;
    RecurseAndVisitVisibleAvailable(nodes.root(), shownPost);
    EXPECT_EQ(shownPost.names, (Names{"a1", "a21", "a2", "a", "c1", "c", "root"}));
}

// From a1 the search passes a2 and stops at a21, before c. From a21 it goes c, c1, wraps to a and
// finds a1. The start itself is never tested, so a finds no a.
TEST_F(WalkTest, SearchingDownwards) {
    EXPECT_EQ(down(a1, {"a21", "c"}), "a21");
    EXPECT_EQ(down(a21, {"a1"}), "a1") << "past the end it wraps to the first topic";
    EXPECT_EQ(down(c1, {"a"}), "a");
    EXPECT_EQ(down(a, {"a"}), "null") << "only the start matches";
    EXPECT_EQ(down(a, {"b1"}), "null") << "the only match is hidden";
    // Starting on the hidden b still enters its own child b1. With c unavailable, the search from
    // a21 skips c and c1 and wraps to a1.
    EXPECT_EQ(down(b, {"b1", "c"}), "b1") << "a hidden start's own children are entered";
    c->available = false;
    EXPECT_EQ(down(a21, {"c1", "a1"}), "a1") << "an unavailable branch is passed";
}

// Upwards from c the previous topic is entered at its deepest last node, a21. From a the search
// wraps to the last topic's deepest node, c1. Neither a start nor the root finds a.
TEST_F(WalkTest, SearchingUpwards) {
    EXPECT_EQ(up(c1, {"a21", "c"}), "c");
    EXPECT_EQ(up(c, {"a21", "a"}), "a21") << "the previous topic's deepest last node";
    EXPECT_EQ(up(a, {"c1"}), "c1") << "before the first topic it wraps to the deepest last node";
    EXPECT_EQ(up(a, {"a"}), "null");
    EXPECT_EQ(up(nodes.root().GetPtr(), {"a"}), "null");
}

// From the root the six visible nodes are asked once each and the root is not asked. Upwards from
// c1 that leaves five: c, a21, a2, a1, a.
TEST_F(WalkTest, SearchesWithoutAHitEndAfterOnePass) {
    auto* condition = new NamedCondition({"none"});
    cRef<cTDLNodeCondition> keep(condition);
    EXPECT_EQ(cTDLNodeVisitorFindDown(keep)(nodes.root()), nullptr);
    EXPECT_EQ(condition->questions, 6) << "every visible node once, from the root";
    // From inside a hidden branch the walk cannot come back to its start:
    // it ends on its second time at the top, having seen a node at most
    // twice.
    condition->questions = 0;
    EXPECT_EQ(cTDLNodeVisitorFindDown(keep)(cRef<cTDLNode>(b1)), nullptr);
    EXPECT_GE(condition->questions, 6);
    EXPECT_LE(condition->questions, 12);
    condition->questions = 0;
    EXPECT_EQ(cTDLNodeVisitorFindUp(keep)(cRef<cTDLNode>(b1)), nullptr);
    EXPECT_GE(condition->questions, 6);
    EXPECT_LE(condition->questions, 14);
    condition->questions = 0;
    EXPECT_EQ(cTDLNodeVisitorFindUp(keep)(cRef<cTDLNode>(c1)), nullptr);
    EXPECT_EQ(condition->questions, 5) << "from a visible start, once each";
    // An empty start gives nullptr in both directions.
    EXPECT_EQ(cTDLNodeVisitorFindDown(keep)(cRef<cTDLNode>()), nullptr);
    EXPECT_EQ(cTDLNodeVisitorFindUp(keep)(cRef<cTDLNode>()), nullptr);
}

// The tree holds a 5000-deep chain k0..k4999, 950 topics with 99 leaves each and a hidden topic
// with one child, 100002 nodes in all. Every search from the root, from inside the hidden topic
// and from the deepest chain node must end without a hit.
TEST(HugeTreeTest, SearchesEndWithoutDeepCallsOnAHundredThousandNodes) {
    FixedTree nodes;
    cTDLNode* deepest = nodes.root().GetPtr();
    for (int level = 0; level < 5000; ++level) deepest = nodes.node("k" + std::to_string(level), deepest);
    for (int topic = 0; topic < 950; ++topic) {
        FixedNode* top = nodes.node("t" + std::to_string(topic));
        for (int leaf = 0; leaf < 99; ++leaf) nodes.node("l", top);
    }
    FixedNode* hidden = nodes.node("versteckt");
    hide(hidden);
    FixedNode* inside = nodes.node("drinnen", hidden);
    auto* condition = new NamedCondition({"none"});
    cRef<cTDLNodeCondition> keep(condition);
    for (cTDLNode* start : {nodes.root().GetPtr(), static_cast<cTDLNode*>(inside), deepest}) {
        EXPECT_EQ(cTDLNodeVisitorFindDown(keep)(cRef<cTDLNode>(start)), nullptr);
        EXPECT_EQ(cTDLNodeVisitorFindUp(keep)(cRef<cTDLNode>(start)), nullptr);
    }
    // The deepest chain node is found downwards from the root and upwards from inside the hidden
    // topic.
    EXPECT_EQ(cTDLNodeVisitorFindDown(cRef<cTDLNodeCondition>(new NamedCondition({"k4999"})))(nodes.root())->GetNodeNameID(),
              "k4999");
    EXPECT_EQ(cTDLNodeVisitorFindUp(cRef<cTDLNodeCondition>(new NamedCondition({"k4999"})))(cRef<cTDLNode>(inside))->GetNodeNameID(),
              "k4999");
}

// Searching by dialog id from a guide finds nothing. From s, its own child s1 is searched (id 0),
// but the id 5 hit is the later sibling last, not later's child. From the root the search reaches
// g1 inside the guide.
TEST_F(WalkTest, SearchingByDialogId) {
    FixedTree tree;
    FixedGuide* guide = tree.guide("g", nullptr, 0);
    tree.node("g1", guide, 5);
    FixedNode* start = tree.node("s", nullptr, 0);
    tree.node("s1", start, 0);
    FixedNode* later = tree.node("later", nullptr, 9);
    tree.node("laterChild", later, 5);
    tree.node("last", nullptr, 5);
    const auto find = [](cTDLNode* from, unsigned int id) {
        return nameOrNull(cTDLNodeVisitorFindDlgId(id)(cRef<cTDLNode>(from)));
    };
    EXPECT_EQ(find(guide, 5), "null") << "a guide start finds nothing";
    EXPECT_EQ(find(start, 9), "later");
    EXPECT_EQ(find(start, 5), "last") << "a later sibling, not that sibling's child";
    EXPECT_EQ(find(tree.root().GetPtr(), 5), "g1");
    EXPECT_EQ(find(start, 0), "s1");
    EXPECT_EQ(find(start, 77), "null");
}

// FindParent tests ancestors, so a21 reaches a, while c1 has no ancestor named a. FindSuccessors
// tests following siblings only while the run condition holds: the hidden b stops it before c, and
// once b is visible it reaches c.
TEST_F(WalkTest, ParentsAndFollowingSiblings) {
    cRef<cTDLNodeCondition> isA(new NamedCondition({"a"}));
    EXPECT_EQ(nameOrNull(cTDLNodeVisitorFindParent(isA)(cRef<cTDLNode>(a21))), "a");
    EXPECT_EQ(nameOrNull(cTDLNodeVisitorFindParent(isA)(cRef<cTDLNode>(c1))), "null");
    cRef<cTDLNodeCondition> wantC(new NamedCondition({"c"}));
    cRef<cTDLNodeCondition> shown(new cTDLNodeConditionIsVisible);
    EXPECT_EQ(nameOrNull(cTDLNodeVisitorFindSuccessors(wantC, shown)(cRef<cTDLNode>(a))), "null")
        << "the first following sibling fails the run condition";
    b->visible = true;
    EXPECT_EQ(nameOrNull(cTDLNodeVisitorFindSuccessors(wantC, shown)(cRef<cTDLNode>(a))), "c");
}

// The enclosing record of a record is the record itself. A node inside it leads to the record, and
// a group's placeholder is its own record. A node outside any record, and null, give nullptr. The
// enclosing group of a group is the group itself, and FindMultiParent from inside the record
// reaches the group.
TEST_F(WalkTest, TheEnclosingRecordAndGroup) {
    FixedGroup* group = nodes.group("gruppe", a, 2);
    FixedRecord* record = nodes.record(group, 1);
    FixedNode* insideRecord = nodes.node("im", record);
    const auto record_of = [](cTDLNode* node) {
        return cTDLNodeVisitorFindMultiChildParent()(cRef<cTDLNode>(node));
    };
    const auto group_of = [](cTDLNode* node) { return cTDLNodeVisitorFindParentMultiNode()(cRef<cTDLNode>(node)); };
    EXPECT_EQ(record_of(record), record);
    EXPECT_EQ(record_of(insideRecord), record);
    EXPECT_EQ(record_of(nodes.placeholder(group)), nodes.placeholder(group));
    EXPECT_EQ(record_of(a1), nullptr);
    EXPECT_EQ(record_of(nullptr), nullptr);
    EXPECT_EQ(group_of(group), group);
    EXPECT_EQ(group_of(insideRecord), group);
    EXPECT_EQ(group_of(a1), nullptr);
    EXPECT_EQ(cTDLNodeVisitorFindMultiParent()(cRef<cTDLNode>(insideRecord)), group);
    EXPECT_EQ(insideRecord->GetRecNum(), 2);
}

// The sibling steps skip the hidden b in both directions. Once a and c are hidden too, no visible
// child is left, every step gives nullptr, and so does an empty start.
TEST_F(WalkTest, SiblingStepsPassHiddenNodes) {
    EXPECT_EQ(nameOrNull(cTDLNodeGetVisibleAvailableSuccessor()(cRef<cTDLNode>(a))), "c");
    EXPECT_EQ(nameOrNull(cTDLNodeGetVisibleAvailablePredecessor()(cRef<cTDLNode>(c))), "a");
    EXPECT_EQ(nameOrNull(cTDLNodeGetFirstVisibleAvailableChild()(nodes.root())), "a");
    EXPECT_EQ(nameOrNull(cTDLNodeGetLastVisibleAvailableChild()(nodes.root())), "c");
    hide(a);
    hide(c);
    EXPECT_EQ(cTDLNodeGetFirstVisibleAvailableChild()(nodes.root()), nullptr);
    EXPECT_EQ(cTDLNodeGetLastVisibleAvailableChild()(nodes.root()), nullptr);
    EXPECT_EQ(cTDLNodeGetVisibleAvailableSuccessor()(cRef<cTDLNode>(a)), nullptr);
    EXPECT_EQ(cTDLNodeGetVisibleAvailablePredecessor()(cRef<cTDLNode>(c)), nullptr);
    EXPECT_EQ(cTDLNodeGetVisibleAvailableSuccessor()(cRef<cTDLNode>()), nullptr);
}

}  // namespace
