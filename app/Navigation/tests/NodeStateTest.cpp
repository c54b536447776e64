// Visit states and ready marks: the transitions, the number form, the
// stored form and the roll-up to what the navigator shows.

#include "NavigationFixture.h"
#include "app/Navigation/TDLNodeState.h"
#include "app/Navigation/TDLNodeStateSet.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DataType.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using S = cTDLNodeState;

// Each row gives a start state and the result of each of the five operations, in the order of the
// operations list. Every operation runs on a fresh copy marked READY, and the mark must survive.
// For example, HAS_OLD_DATA ignores SetVisited and becomes HAS_DATA on ResetOldData. HAS_DATA
// becomes VISITED when its data go, and HAS_OLD_DATA on SetOldData.
TEST(NodeStateTest, EveryVisitStateTransitionFollowsTheTable) {
    struct Row {
        S::VisitState from;
        S::VisitState visited, dataGone, dataFound, oldData, oldDataReset;
    };
    const Row table[] = {
        {S::NOT_VISITED, S::VISITED, S::NOT_VISITED, S::HAS_DATA, S::NOT_VISITED, S::NOT_VISITED},
        {S::HAS_OLD_DATA, S::HAS_OLD_DATA, S::VISITED, S::HAS_OLD_DATA, S::HAS_OLD_DATA, S::HAS_DATA},
        {S::CHILD_HAS_OLD_DATA, S::VISITED, S::CHILD_HAS_OLD_DATA, S::HAS_DATA, S::CHILD_HAS_OLD_DATA,
         S::CHILD_HAS_OLD_DATA},
        {S::VISITED, S::VISITED, S::VISITED, S::HAS_DATA, S::VISITED, S::VISITED},
        {S::CHILD_VISITED, S::VISITED, S::CHILD_VISITED, S::HAS_DATA, S::CHILD_VISITED, S::CHILD_VISITED},
        {S::HAS_DATA, S::HAS_DATA, S::VISITED, S::HAS_DATA, S::HAS_OLD_DATA, S::HAS_DATA},
        {S::CHILD_HAS_DATA, S::VISITED, S::CHILD_HAS_DATA, S::HAS_DATA, S::CHILD_HAS_DATA, S::CHILD_HAS_DATA},
    };
    const std::vector<std::pair<const char*, std::function<void(S&)>>> operations = {
        {"SetVisited", [](S& s) { s.SetVisited(); }},
        {"SetDataExists(false)", [](S& s) { s.SetDataExists(false); }},
        {"SetDataExists(true)", [](S& s) { s.SetDataExists(true); }},
        {"SetOldData", [](S& s) { s.SetOldData(); }},
        {"ResetOldData", [](S& s) { s.ResetOldData(); }},
    };
    for (const Row& row : table) {
        // This array must stay in the same column order as the operations list, because it is
        // indexed by i.
        const S::VisitState expected[] = {row.visited, row.dataGone, row.dataFound, row.oldData, row.oldDataReset};
        for (std::size_t i = 0; i < operations.size(); ++i) {
            S state(row.from, S::READY);
            operations[i].second(state);
            EXPECT_EQ(state.GetVisitState(), expected[i]) << operations[i].first << " from " << row.from;
            EXPECT_EQ(state.GetReadyMark(), S::READY) << operations[i].first << " keeps the mark";
        }
    }
}

// The set's setters return whether the origin state changed. SetVisited on HAS_OLD_DATA returns
// false and changes nothing. MarkReady and MarkNotReady both turn HAS_OLD_DATA into HAS_DATA and
// set the mark, and setting the same state again returns false.
TEST(NodeStateTest, SequencesOfOperationsOnTheStateSet) {
    cTDLNodeStateSet set;
    EXPECT_TRUE(set.SetDataExists(true));
    EXPECT_EQ(set.GetOriginState(), S(S::HAS_DATA));
    EXPECT_TRUE(set.SetDataExists(false));
    EXPECT_EQ(set.GetOriginState(), S(S::VISITED));

    cTDLNodeStateSet old;
    old.SetOriginState(S(S::HAS_OLD_DATA));
    EXPECT_FALSE(old.SetVisited());
    EXPECT_EQ(old.GetOriginState(), S(S::HAS_OLD_DATA));
    EXPECT_TRUE(old.MarkReady());
    EXPECT_EQ(old.GetOriginState(), S(S::HAS_DATA, S::READY));
    EXPECT_TRUE(old.UnMark());
    EXPECT_EQ(old.GetOriginState(), S(S::HAS_DATA, S::UNMARKED));

    cTDLNodeStateSet notReady;
    notReady.SetOriginState(S(S::HAS_OLD_DATA));
    EXPECT_TRUE(notReady.MarkNotReady());
    EXPECT_EQ(notReady.GetOriginState(), S(S::HAS_DATA, S::NOT_READY));
    EXPECT_FALSE(notReady.SetOriginState(S(S::HAS_DATA, S::NOT_READY)));
}

TEST(NodeStateTest, NumberFormAndOutOfRangeValues) {
    // 771 is 3·256 + 3, the number form of VISITED with READY.
    EXPECT_EQ(S(S::VISITED, S::READY).ToInt(), 771);
    S state(S::HAS_DATA, S::READY);
    // 2055 is out of range and reads as NOT_VISITED with UNMARKED, discarding the earlier HAS_DATA
    // and READY.
    state.FromInt(2055);
    EXPECT_EQ(state, S(S::NOT_VISITED, S::UNMARKED));
    state.FromInt(0x0604);
    EXPECT_EQ(state, S(S::CHILD_HAS_DATA, S::CHILD_READY));
    // A constructor given a value outside either enumeration yields the default pair.
    EXPECT_EQ(S(static_cast<S::VisitState>(7), static_cast<S::ReadyMark>(5)), S());
    // An out-of-range visit state falls back to NOT_VISITED but leaves the mark: CHILD_READY from
    // 0x0604 stays.
    state.Set(static_cast<S::VisitState>(99));
    EXPECT_EQ(state.GetVisitState(), S::NOT_VISITED);
    EXPECT_EQ(state.GetReadyMark(), S::CHILD_READY);
}

TEST(NodeStateTest, WhatTheNavigatorShowsOverItsChildren) {
    // Each child state is copied into its own inherit state and added to a running sum, the
    // roll-up that the set then combines with its own origin state.
    const auto childrenOf = [](std::vector<S> states) {
        cTDLNodeInheritState sum;
        for (const S& state : states) {
            cTDLNodeInheritState one;
            one = state;
            sum.addInheritState(one);
        }
        return sum;
    };
    struct Case {
        const char* what;
        S own;
        std::vector<S> children;
        S shown;
    };
    // From the cases, old data below outrank own data, data below outrank an own visit, and own
    // data outrank visited children. An own mark is kept over marks below, and not ready below
    // outranks ready below.
    const Case cases[] = {
        {"taken-over data below win over own data", S(S::HAS_DATA), {S(S::HAS_OLD_DATA)},
         S(S::CHILD_HAS_OLD_DATA)},
        {"data below win over a visit", S(S::VISITED), {S(S::HAS_DATA)}, S(S::CHILD_HAS_DATA)},
        {"own data over visited children", S(S::HAS_DATA), {S(S::VISITED)}, S(S::HAS_DATA)},
        {"visited children", S(), {S(S::VISITED), S()}, S(S::CHILD_VISITED)},
        {"an own mark stays", S(S::NOT_VISITED, S::NOT_READY), {S(S::NOT_VISITED, S::READY)},
         S(S::NOT_VISITED, S::NOT_READY)},
        {"not ready below wins over ready below", S(), {S(S::NOT_VISITED, S::READY), S(S::NOT_VISITED, S::NOT_READY)},
         S(S::NOT_VISITED, S::CHILD_NOT_READY)},
        {"ready below", S(), {S(S::NOT_VISITED, S::READY)}, S(S::NOT_VISITED, S::CHILD_READY)},
    };
    for (const Case& c : cases) {
        cTDLNodeStateSet set;
        set.SetOriginState(c.own);
        set.SetInheritedState(childrenOf(c.children));
        EXPECT_EQ(set.GetDisplayState(), c.shown) << c.what;
        // The visited count is 1 when the node's own state is VISITED, plus the count summed over
        // its children.
        EXPECT_EQ(set.GetInheritState().GetVisitedCount(),
                  (c.own.GetVisitState() == S::VISITED) + childrenOf(c.children).GetVisitedCount())
            << c.what;
    }
}

class StoredStateTest : public NavigationFixture {};

// HAS_DATA with NOT_READY is written as four booleans, with only IsMarkedAsUnready true, and the
// node becomes dirty. Reading back gives NOT_VISITED because HAS_DATA is not stored. Writing to a
// null node returns false.
TEST_F(StoredStateTest, WritesFourBooleansAndMarksTheNodeDirty) {
    Node* node = dmNode("/.T1");
    ASSERT_NE(node, nullptr);
    node->setClean();
    cTDLNodeStateSet set;
    set.SetOriginState(S(S::HAS_DATA, S::NOT_READY));
    ASSERT_TRUE(set.WriteOriginState(node));
    EXPECT_TRUE(node->isDirty());
    const std::pair<const char*, bool> stored[] = {{"IsVisited", false},
                                                   {"HasOldData", false},
                                                   {"IsMarkedAsReady", false},
                                                   {"IsMarkedAsUnready", true}};
    for (const auto& meta : stored) EXPECT_EQ(node->getMeta(meta.first), DataType(meta.second)) << meta.first;
    // "Has data" is not stored: it reads back as not visited.
    cTDLNodeStateSet read;
    read.SetOriginState(S(S::HAS_DATA));
    EXPECT_TRUE(read.ReadOriginState(node));
    EXPECT_EQ(read.GetOriginState(), S(S::NOT_VISITED, S::NOT_READY));
    EXPECT_FALSE(set.WriteOriginState(nullptr));
}

TEST_F(StoredStateTest, ReadingStoredFlags) {
    Node* node = dmNode("/.T2");
    ASSERT_NE(node, nullptr);
    struct Case {
        DataType visited, oldData, ready, notReady;
        S expected;
    };
    // IsVisited with IsMarkedAsReady gives VISITED and READY. HasOldData wins over IsVisited, and
    // both marks set together cancel to UNMARKED.
    const Case cases[] = {
        {DataType(true), DataType(false), DataType(true), DataType(false), S(S::VISITED, S::READY)},
        {DataType(false), DataType(true), DataType(false), DataType(true), S(S::HAS_OLD_DATA, S::NOT_READY)},
        {DataType(true), DataType(true), DataType(true), DataType(true), S(S::HAS_OLD_DATA, S::UNMARKED)},
        // Values of another kind read as false.
        {DataType(1), DataType("ja"), DataType(1), DataType(false), S(S::NOT_VISITED, S::UNMARKED)},
    };
    for (const Case& c : cases) {
        node->setMeta("IsVisited", c.visited);
        node->setMeta("HasOldData", c.oldData);
        node->setMeta("IsMarkedAsReady", c.ready);
        node->setMeta("IsMarkedAsUnready", c.notReady);
        cTDLNodeStateSet set;
        // A child state is preset so that any part the read failed to overwrite would show in the
        // result.
        set.SetOriginState(S(S::CHILD_VISITED, S::CHILD_READY));
        set.ReadOriginState(node);
        EXPECT_EQ(set.GetOriginState(), c.expected) << c.expected.ToInt();
    }
    cTDLNodeStateSet set;
    set.SetOriginState(S(S::VISITED, S::READY));
    // A null node still reads successfully and resets the origin state to the default pair.
    EXPECT_TRUE(set.ReadOriginState(nullptr));
    EXPECT_EQ(set.GetOriginState(), S());
}

}  // namespace
