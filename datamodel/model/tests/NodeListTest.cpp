/*
 * Tests the list and record containers. Covered are connecting and removing elements by 1-based
 * position, finding elements by name in long lists after every kind of change, deleting only the
 * children a list owns, and dropping a deleted element from every list that holds it. Also covered
 * are finding and cleaning dirty sub nodes. Records add a fixed number of slots, addressed by name
 * and position, which a full record does not exceed, and they forward a set along a path.
 */
#include "CompositeNodeFixture.h"

#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeRecord.h"

#include <gtest/gtest.h>

using namespace comptest;

namespace {

class NodeListTest : public ::testing::Test {
protected:
    DMSchemaContext context;
};

TEST_F(NodeListTest, ConnectAtRefusesPositionZeroAndAppendsPastTheEnd) {
    NodeList list(context);
    NodeInt* a = addChild<NodeInt>(list, "A");
    NodeInt* b = addChild<NodeInt>(list, "B");
    // Adding children marks the context's data file changed.
    EXPECT_EQ(context.getDataFile().getDataState(), DataFile::DataChanged);

    NodeInt* c = new NodeInt(context);
    // Positions start at 1; position 0 and a null node are both refused with 0 as the result.
    EXPECT_EQ(list.connectAt(c, 0), 0);
    EXPECT_EQ(list.connectAt(nullptr, 1), 0);
    EXPECT_FALSE(c->getOwner()) << "a refused insertion leaves the node alone";
    // A position past the end appends and returns where the node landed, here 3.
    EXPECT_EQ(list.connectAt(c, 9), 3);
    EXPECT_EQ(list.getNodeFromPos(3), c);
    EXPECT_TRUE(c->isOwner(&list));

    NodeInt* d = new NodeInt(context);
    EXPECT_EQ(list.connectAt(d, 1), 1);
    EXPECT_EQ(list.getNodeFromPos(1), d);
    EXPECT_EQ(list.getNodeFromPos(2), a);
    EXPECT_EQ(list.getNode(NDX("B")), b);
    // After D was inserted at 1, C sits at 4, the last position; 5 is past the end.
    EXPECT_EQ(list.getNodeNum(4), c);
    EXPECT_EQ(list.getNodeNum(5), nullptr);
    EXPECT_EQ(list.count(), 4);
}

TEST_F(NodeListTest, NamesResolveInLongListsAfterChanges) {
    NodeList list(context);
    std::vector<NodeInt*> children;
    for (int i = 0; i < 40; ++i) children.push_back(addChild<NodeInt>(list, "N" + std::to_string(i)));
    EXPECT_EQ(list.getNode(NDX("N35")), children[35]);

    delete children[35];
    // Deleting an element takes its name out of the look-up.
    EXPECT_EQ(list.getNode(NDX("N35")), nullptr);
    children[3]->setIndex(nameId("N35"));
    EXPECT_EQ(list.getNode(NDX("N35")), children[3]) << "a renamed element";
    EXPECT_EQ(list.getNode(NDX("N3")), nullptr);
    NodeInt* front = new NodeInt(context);
    // N7 is also the name of children[7], which now sits behind front.
    front->setIndex(nameId("N7"));
    ASSERT_EQ(list.connectAt(front, 1), 1);
    EXPECT_EQ(list.getNode(NDX("N7")), front) << "the first element of a name";
}

// The look-up by name answers a miss without searching the list, so every
// change must reach it: elements named after they were connected (as the
// schema loader names them), renamed onto a name an earlier element has,
// appended beyond the index's size, or removed while a later one shares
// their name.
TEST_F(NodeListTest, TheNameLookupFollowsEveryChangeOfALongList) {
    NodeList list(context);
    std::vector<NodeInt*> children;
    for (int i = 0; i < 40; ++i) children.push_back(addChild<NodeInt>(list, "L" + std::to_string(i)));
    ASSERT_EQ(list.getNode(NDX("L1")), children[1]);

    NodeInt* late = new NodeInt(context);
    ASSERT_TRUE(list.connect(late));
    EXPECT_EQ(list.getNode(NDX("Spaet")), nullptr);
    late->setIndex(nameId("Spaet"));
    EXPECT_EQ(list.getNode(NDX("Spaet")), late) << "named after it was connected";

    // Two elements now share L5; children[30] is the later one.
    children[30]->setIndex(nameId("L5"));
    EXPECT_EQ(list.getNode(NDX("L5")), children[5]) << "the earlier element of a name stays first";
    EXPECT_EQ(list.getNode(NDX("L30")), nullptr);
    children[2]->setIndex(nameId("L6"));
    EXPECT_EQ(list.getNode(NDX("L6")), children[2]) << "renamed onto the name of a later element";

    // Once children[5] leaves, the look-up must move on to children[30] instead of answering a
    // miss.
    ASSERT_TRUE(list.disconnect(children[5]));
    EXPECT_EQ(list.getNode(NDX("L5")), children[30]) << "the next element of the name";
    // A disconnected node has no owner left, so the test deletes it itself.
    delete children[5];

    // Grows the list from 40 to 300 elements; the probes lie either side of 64 and 128 and at both
    // ends of the appended run.
    for (int i = 40; i < 300; ++i) children.push_back(addChild<NodeInt>(list, "L" + std::to_string(i)));
    for (int i : {40, 63, 64, 127, 128, 299}) EXPECT_EQ(list.getNode(NDX("L" + std::to_string(i))), children[i]) << i;
    EXPECT_EQ(list.getNode(NDX("L300")), nullptr);
}

TEST_F(NodeListTest, DisconnectAtOutsideTheListChangesNothing) {
    NodeList list(context);
    addChild<NodeInt>(list, "A");
    list.setClean();
    // Resets the state that adding A set, so any change made by disconnectAt would show.
    context.getDataFile().setDataState(DataFile::Unchanged);
    // 0 lies before the first position, 2 just past the single element and 300 far beyond.
    for (std::uint16_t position : {0, 2, 300}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(list.disconnectAt(position), 0);
        EXPECT_EQ(list.count(), 1);
        EXPECT_FALSE(list.isDirty());
        EXPECT_EQ(context.getDataFile().getDataState(), DataFile::Unchanged);
    }
}

TEST_F(NodeListTest, DeletingAListDeletesOnlyTheChildrenItOwns) {
    auto* owner = new NodeList(context);
    NodeInt* shared = addChild<NodeInt>(*owner, "Shared");
    auto* borrower = new NodeList(context);
    NodeInt* own = addChild<NodeInt>(*borrower, "Own");
    // shared is owned by owner; borrower only holds it.
    ASSERT_TRUE(borrower->connect(shared));
    // An element may stand twice; it is still let go of once per entry.
    ASSERT_TRUE(borrower->connect(own));
    Counter sharedWatch(shared), ownWatch(own);
    const int nodesBefore = context.nodeCount();

    delete borrower;
    EXPECT_EQ(ownWatch.deletes, 1);
    EXPECT_EQ(sharedWatch.deletes, 0);
    // Two nodes go: borrower itself and own, deleted once although it stands twice.
    EXPECT_EQ(context.nodeCount(), nodesBefore - 2);
    EXPECT_EQ(shared->owners().size(), 1u);
    EXPECT_TRUE(shared->isOwner(owner));

    delete owner;
    EXPECT_EQ(sharedWatch.deletes, 1);
}

TEST_F(NodeListTest, DeletingAnElementRemovesItFromEveryList) {
    NodeList first(context), second(context);
    NodeInt* value = addChild<NodeInt>(first, "V");
    ASSERT_TRUE(second.connect(value));
    // value is owned by first and also held by second; deleting it must leave neither list with a
    // dangling entry.
    delete value;
    EXPECT_EQ(first.count(), 0);
    EXPECT_EQ(second.count(), 0);
    EXPECT_TRUE(first.isDirty());
}

TEST_F(NodeListTest, DirtyChildrenAreFoundAndCleaned) {
    NodeList list(context);
    NodeInt* leaf = addChild<NodeInt>(list, "A");
    NodeList* inner = addChild<NodeList>(list, "Inner");
    addChild<NodeInt>(*inner, "B");

    EXPECT_EQ(list.findDirtySubNode(), inner) << "dirty data nodes are cleaned on the way";
    EXPECT_FALSE(leaf->isDirty());

    Counter watch(&list);
    // Cleaning the list cleans inner too, and the list's own clean is counted once.
    list.setClean();
    EXPECT_FALSE(list.isDirty());
    EXPECT_FALSE(inner->isDirty());
    EXPECT_EQ(watch.cleans, 1);
    EXPECT_EQ(list.findDirtySubNode(), nullptr);

    setInt(inner->getNodeNum(1), 4);
    EXPECT_TRUE(list.isDirty()) << "a change climbs to every owner";
}

TEST_F(NodeListTest, TheSearchForDirtyElementsSeesElementsThatTurnDirtyAgain) {
    NodeList list(context);
    std::vector<NodeList*> inner;
    for (const char* name : {"P", "Q", "R"}) {
        inner.push_back(addChild<NodeList>(list, name));
        addChild<NodeInt>(*inner.back(), "X");
    }
    ASSERT_EQ(list.findDirtySubNode(), inner[0]);
    inner[0]->setClean();
    ASSERT_EQ(list.findDirtySubNode(), inner[1]);
    inner[1]->setClean();
    // P turns dirty again after the search has moved on to Q, so the search must look from the
    // front again.
    setInt(inner[0]->getNodeNum(1), 3);
    EXPECT_EQ(list.findDirtySubNode(), inner[0]);
    inner[0]->setClean();
    NodeList* front = new NodeList(context);
    // A new list inserted at the front is dirty and is found before the rest.
    ASSERT_EQ(list.connectAt(front, 1), 1);
    EXPECT_EQ(list.findDirtySubNode(), front);
}

TEST_F(NodeListTest, DefaultsReachOwnedElementsOnlyAndTheRootMakesTheFileUnchanged) {
    NodeList root(context);
    NodeInt* owned = addChild<NodeInt>(root, "A");
    NodeList other(context);
    NodeInt* foreign = addChild<NodeInt>(other, "B");
    ASSERT_TRUE(root.connect(foreign));
    setInt(owned, 5);
    setInt(foreign, 6);

    // Resets only the owned A; B belongs to other and keeps 6, and the data file returns to
    // Unchanged.
    root.setDefault();
    EXPECT_EQ(intOf(owned), 0);
    EXPECT_EQ(intOf(foreign), 6);
    EXPECT_EQ(context.getDataFile().getDataState(), DataFile::Unchanged);
}

class NodeRecordTest : public ::testing::Test {
protected:
    DMSchemaContext context;
};

TEST_F(NodeRecordTest, SlotsAreAddressedByNameAndPosition) {
    NodeRecord record(context);
    // Three slots, two of them filled, so count reports the three slots.
    record.allocateFields(3);
    NodeInt* a = addChild<NodeInt>(record, "A");
    NodeInt* b = addChild<NodeInt>(record, "B");
    EXPECT_EQ(record.count(), 3);
    EXPECT_EQ(record.getNode(NDX("B")), b);
    EXPECT_EQ(record.getNodeNum(1), a);
    EXPECT_EQ(record.getNodeNum(3), nullptr) << "an empty slot";
    EXPECT_EQ(record.getNodeNum(4), nullptr) << "beyond the field count";

    // Disconnecting empties slot 1, and the test then deletes the node the record no longer owns.
    ASSERT_TRUE(record.disconnect(a));
    EXPECT_EQ(record.getNodeNum(1), nullptr);
    delete a;
}

TEST_F(NodeRecordTest, AFullRecordRefusesWithoutKeepingTheOwner) {
    NodeRecord record(context);
    record.allocateFields(1);
    addChild<NodeInt>(record, "A");
    // Lives on the stack, so it must stay unowned when the record refuses it.
    NodeInt extra(context);
    EXPECT_FALSE(record.connect(&extra));
    EXPECT_EQ(extra.owners().size(), 0u);
}

TEST_F(NodeRecordTest, SetForwardsAlongThePath) {
    NodeRecord record(context);
    record.allocateFields(1);
    NodeRecord* inner = addChild<NodeRecord>(record, "Inner");
    inner->allocateFields(1);
    NodeInt* leaf = addChild<NodeInt>(*inner, "A");
    // Sets 7 into A through Inner; a path ending in a name no field carries returns false.
    EXPECT_TRUE(record.set(DataType(7), NDX("Inner.A"), 0));
    EXPECT_EQ(intOf(leaf), 7);
    EXPECT_FALSE(record.set(DataType(7), NDX("Inner.Missing"), 0));
}

}  // namespace
