// Observers of nodes: attach order, duplicates, detaching while notified
// and the two adapters.

#include "testkit/model/NodeTestTree.h"

#include "datamodel/model/NodeData.h"

#include <gtest/gtest.h>

using nodetest::Recorder;

namespace {

// Detaches the given observers (itself included, if listed) when told that
// the node became dirty.
class Detacher : public DMSingleNodeObserverAdapter {
public:
    using DMSingleNodeObserverAdapter::DMSingleNodeObserverAdapter;
    // The node calls this while walking its own observer list, so each detach here changes that
    // list in the middle of the walk.
    void notifyDirty(Node* node) override {
        ++m_calls;
        for (DMNodeObserver* other : m_toDetach) node->detach(other);
    }
    // Set by a test after construction and may hold this object itself; the pointers are not
    // owned.
    std::vector<DMNodeObserver*> m_toDetach;
    // Counts the dirty notices, so a test can show that an observer removed during the walk is not
    // called again.
    int m_calls = 0;
};

class NodeObserverTest : public ::testing::Test {
protected:
    // Gives the leaf a registered name so events read "dirty:leaf", and starts it clean so the
    // first setDirty is a change that gets reported.
    NodeObserverTest() : leaf(ctx) {
        leaf.setIndex(NodeNameTable::instance()->define("leaf"));
        leaf.setClean();
    }
    DMSchemaContext ctx;
    NodeInt leaf;
};

}  // namespace

TEST_F(NodeObserverTest, AnObserverAttachedTwiceIsToldTwiceAndLeavesAtOnce) {
    Recorder rec;
    EXPECT_EQ(leaf.numberOfConnectedObservers(), 0u);
    leaf.attach(&rec);
    leaf.attach(&rec);
    // A null attach is ignored, so the count below stays at two.
    leaf.attach(nullptr);
    EXPECT_EQ(leaf.numberOfConnectedObservers(), 2u);
    leaf.setDirty();
    leaf.setClean();
    // Each attachment is its own entry, so one recorder hears every event twice.
    EXPECT_EQ(rec.m_events, (std::vector<std::string>{"dirty:leaf", "dirty:leaf", "clean:leaf", "clean:leaf"}));
    // A single detach removes both entries of the recorder, and the count falls from 2 to 0.
    leaf.detach(&rec);
    EXPECT_EQ(leaf.numberOfConnectedObservers(), 0u);
    leaf.setDirty();
    // Still four: the setDirty after detaching reaches nobody.
    EXPECT_EQ(rec.m_events.size(), 4u);
}

TEST_F(NodeObserverTest, DetachingWhileNotifiedIsSafe) {
    Recorder before, after;
    leaf.attach(&before);
    // Attached between the two recorders, so the list order is before, detacher, after.
    Detacher detacher(&leaf);
    leaf.attach(&after);
    // The detacher removes itself and the observer after it, which must
    // then not be called.
    detacher.m_toDetach = {&detacher, &after};
    // before is told first; then the detacher removes itself and after, so after must be skipped.
    leaf.setDirty();
    EXPECT_EQ(detacher.m_calls, 1);
    EXPECT_EQ(before.m_events.size(), 1u);
    EXPECT_TRUE(after.m_events.empty());
    EXPECT_EQ(leaf.numberOfConnectedObservers(), 1u);

    // The last observer leaving frees the list in the middle of the loop.
    Detacher last(&leaf);
    // Leaves last as the only observer, so its self-detach empties the list during the walk.
    leaf.detach(&before);
    last.m_toDetach = {&last};
    // The leaf is still dirty, so it is cleaned first to make the next setDirty a change that
    // notifies.
    leaf.setClean();
    leaf.setDirty();
    EXPECT_EQ(last.m_calls, 1);
    EXPECT_EQ(leaf.numberOfConnectedObservers(), 0u);
}

TEST_F(NodeObserverTest, SingleAdapterFollowsItsNode) {
    NodeInt other(ctx);
    DMSingleNodeObserverAdapter first(&leaf);
    // A copied adapter attaches itself to the same node, so leaf now has two observers.
    DMSingleNodeObserverAdapter copy(first);
    EXPECT_EQ(copy.getNode(), &leaf);
    EXPECT_EQ(leaf.numberOfConnectedObservers(), 2u);

    copy.setNode(&other);
    EXPECT_EQ(leaf.numberOfConnectedObservers(), 1u);
    EXPECT_EQ(other.numberOfConnectedObservers(), 1u);
    // Setting the same node again does not attach a second time.
    copy.setNode(&other);
    EXPECT_EQ(other.numberOfConnectedObservers(), 1u);

    // Assigning moves copy from other back to leaf.
    copy = first;
    EXPECT_EQ(other.numberOfConnectedObservers(), 0u);
    EXPECT_EQ(leaf.numberOfConnectedObservers(), 2u);
    {
        // A default-built adapter has no node, and setting null keeps it that way.
        DMSingleNodeObserverAdapter none;
        none.setNode(nullptr);
        EXPECT_EQ(none.getNode(), nullptr);
    }
    // Setting null detaches the adapter from leaf.
    copy.setNode(nullptr);
    EXPECT_EQ(leaf.numberOfConnectedObservers(), 1u);
}

TEST_F(NodeObserverTest, MultiAdapterWatchesEachNodeOnce) {
    NodeInt other(ctx);
    {
        Recorder rec;
        // True only when a node is newly watched; null and a node already watched give false.
        EXPECT_FALSE(rec.attachToNode(nullptr));
        EXPECT_TRUE(rec.attachToNode(&leaf));
        EXPECT_FALSE(rec.attachToNode(&leaf));
        EXPECT_TRUE(rec.attachToNode(&other));
        EXPECT_TRUE(rec.isAttachedToNode(&other));
        EXPECT_EQ(leaf.numberOfConnectedObservers(), 1u);
        EXPECT_TRUE(rec.detachFromNode(&other));
        EXPECT_FALSE(rec.detachFromNode(&other));
        EXPECT_EQ(other.numberOfConnectedObservers(), 0u);
        rec.attachToNode(&other);
        // Leaves every node and empties the list of watched nodes.
        rec.detachAll();
        EXPECT_TRUE(rec.nodes().empty());
        EXPECT_EQ(leaf.numberOfConnectedObservers(), 0u);
        // Left attached on purpose, so leaving the scope shows that the destructor detaches.
        rec.attachToNode(&leaf);
    }
    // The destructor detached it.
    EXPECT_EQ(leaf.numberOfConnectedObservers(), 0u);

    Recorder rec;
    auto* doomed = new NodeInt(ctx);
    rec.attachToNode(doomed);
    rec.attachToNode(&leaf);
    // Deleting a watched node removes it from the recorder's list without any detach call from the
    // test.
    delete doomed;
    EXPECT_EQ(rec.nodes(), std::vector<Node*>{&leaf});
}

TEST_F(NodeObserverTest, AnObserverAttachingAgainOnDeletionIsToldOnce) {
    struct Clinger : DMNodeObserver {
        void notifyDirty(Node*) override {}
        void notifyClean(Node*) override {}
        bool notifyStructureChanged(Node*) override { return false; }
        // Attaching again from inside the delete notice must not bring a second notice; the test
        // expects one call.
        void notifyDelete(Node* node) override {
            ++calls;
            node->attach(this);
        }
        int calls = 0;
    } clinger;
    auto* doomed = new NodeInt(ctx);
    doomed->attach(&clinger);
    delete doomed;
    EXPECT_EQ(clinger.calls, 1);
}
