// The last node shown below each repeated topic, borrowed from the spouse's
// topic when there is none, and the guard against cycles between spouses.

#include "FixedNodes.h"
#include "app/Navigation/Sentry.h"
#include "app/Navigation/TDLNodeMultiLastActiveMap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Map = cTDLNodeMultiLastActiveMap;

// Each test gets a fresh map, and entries reads its table of group entries directly.
class LastActiveMapTest : public ::testing::Test {
protected:
    Map::Implementation& entries() { return map->GetImplementation(); }
    FixedTree nodes;
    cRef<Map> map{new Map};
};

// deep lies in record 0 of inner, which itself sits in record 1 of outer. The change is filed
// under outer only, together with outer's record 1, the record that leads to deep.
TEST_F(LastActiveMapTest, TheOutermostGroupRemembersWithItsRecord) {
    FixedGroup* outer = nodes.group("outer", nullptr, 2);
    FixedRecord* outerRecord = nodes.record(outer, 1);
    FixedGroup* inner = nodes.group("inner", outerRecord, 1);
    FixedNode* deep = nodes.node("deep", nodes.record(inner, 0));
    map->NodeChanged(nullptr, deep, false);
    EXPECT_TRUE(entries().HasEntry(outer));
    EXPECT_FALSE(entries().HasEntry(inner));
    EXPECT_EQ(entries().Lookup(outer).lastActiveNode, deep);
    EXPECT_EQ(entries().Lookup(outer).lastActiveMultiChild, outerRecord);

    map->NodeChanged(deep, nullptr, false);
    EXPECT_EQ(entries()[outer], deep) << "a change to no node is ignored";

    // Removing another record leaves the entry; the stored one takes it.
    map->Removing(nodes.record(outer, 0));
    // Record 0 is not the stored record, so the entry stays; removing record 1 drops it.
    EXPECT_TRUE(entries().HasEntry(outer));
    map->Removing(outerRecord);
    EXPECT_FALSE(entries().HasEntry(outer));
}

// Removing the node an entry points to drops the entry; with no entry and no spouse set, the
// lookup gives null.
TEST_F(LastActiveMapTest, AnEntryGoesWithItsLastActiveNode) {
    FixedGroup* group = nodes.group("g", nullptr, 1);
    FixedNode* inside = nodes.node("in", nodes.record(group, 0));
    map->NodeChanged(nullptr, inside, false);
    map->Removing(inside);
    EXPECT_FALSE(entries().HasEntry(group));
    EXPECT_EQ(entries()[group], nullptr);
}

// his and hers are spouses. Visiting shown in his first record fills hers' entry with a node of
// hers made with the same value, 123. The hidden one is passed over, so target in record 1 is
// stored in both fields.
TEST_F(LastActiveMapTest, BorrowedFromTheSpousesGroup) {
    FixedGroup* his = nodes.group("his", nullptr, 1, 100);
    FixedGroup* hers = nodes.group("hers", nullptr, 2, 100);
    his->SetSpouseNode(hers);
    hers->SetSpouseNode(his);
    FixedNode* shown = nodes.node("shown", nodes.record(his, 0), 123);
    FixedNode* hidden123 = nodes.node("hidden", nodes.record(hers, 0), 123);
    hide(hidden123);
    FixedNode* target = nodes.node("target", nodes.record(hers, 1), 123);
    map->NodeChanged(nullptr, shown, false);
    EXPECT_EQ(entries().Lookup(hers).lastActiveNode, target);
    EXPECT_EQ(entries().Lookup(hers).lastActiveMultiChild, target);

    // Nothing of that dialog: the group's first child.
    FixedGroup* other = nodes.group("other", nullptr, 1, 100);
    other->SetSpouseNode(his);
    // other holds no node made with 123, so its lookup falls back to its first child.
    EXPECT_EQ(entries()[other], other->GetFirstChild().GetPtr());
}

// Each spouse refers to the other and neither has an entry, yet both lookups end with null.
TEST_F(LastActiveMapTest, SpousesNeverVisitedEndTheirCycle) {
    FixedGroup* his = nodes.group("his", nullptr, 1);
    FixedGroup* hers = nodes.group("hers", nullptr, 1);
    his->SetSpouseNode(hers);
    hers->SetSpouseNode(his);
    EXPECT_EQ(entries()[his], nullptr);
    EXPECT_EQ(entries()[hers], nullptr);
    // Clearing the tree leaves his without an entry.
    map->Clearing(nodes.tree.GetPtr());
    EXPECT_FALSE(entries().HasEntry(his));
}

// Sentries on one coordinator share the values under survey. While outer surveys 1, inner and
// third are refused 1, but third may still take 2, and adding outer by hand throws xCycleExc. Once
// outer and third are destroyed at the end of the block, 1 can be surveyed again.
TEST(SentryTest, ASurveyedValueIsRefusedUntilItsGuardGoes) {
    cSentryCoordinator<cSentry<int>> coordinator;
    {
        cSentry<int> outer(&coordinator);
        EXPECT_TRUE(outer.StartSurvey(1));
        {
            cSentry<int> inner(&coordinator);
            EXPECT_FALSE(inner.StartSurvey(1));
        }
        cSentry<int> third(&coordinator);
        EXPECT_FALSE(third.StartSurvey(1)) << "a refused guard leaves the outer survey in place";
        EXPECT_TRUE(third.StartSurvey(2));
        EXPECT_THROW(coordinator.Add(outer), xCycleExc);
    }
    cSentry<int> again(&coordinator);
    EXPECT_TRUE(again.StartSurvey(1));
    EXPECT_STREQ(xCycleExc().what(), "Zyklus gefunden.");
}

}  // namespace
