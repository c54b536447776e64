/*
 * Checks that NodeAutoIterator takes a heap NodeIterator, forwards reset, next and value to it and
 * deletes it when the wrapper leaves its scope, and that without an iterator it reports no nodes.
 */
#include "datamodel/model/NodeAutoIterator.h"

#include "datamodel/model/NodeIterator.h"

#include <gtest/gtest.h>

namespace {

// Walks a fixed array of fake node addresses and reports its deletion.
class ArrayIterator : public NodeIterator {
public:
    ArrayIterator(Node* const* nodes, int count, bool& deleted) : m_nodes(nodes), m_count(count), m_deleted(deleted) {}
    ~ArrayIterator() override { m_deleted = true; }
    void reset() override { m_place = -1; }
    Node* operator()() override {
        // Stops one step past the last node, so value stays null there however often it is called.
        if (m_place < m_count) ++m_place;
        return value();
    }
    Node* value() const override { return m_place >= 0 && m_place < m_count ? m_nodes[m_place] : nullptr; }

private:
    Node* const* m_nodes;
    int m_count;
    int m_place = -1;
    bool& m_deleted;
};

TEST(NodeAutoIteratorTest, ForwardsToTheOwnedIteratorAndDeletesIt) {
    // The test only compares these addresses.
    Node* const nodes[] = {reinterpret_cast<Node*>(0x10), reinterpret_cast<Node*>(0x20)};
    bool deleted = false;
    {
        NodeAutoIterator it(new ArrayIterator(nodes, 2, deleted));
        // Before the first next there is no current node.
        EXPECT_EQ(it.value(), nullptr);
        EXPECT_TRUE(it.next());
        EXPECT_EQ(it.value(), nodes[0]);
        EXPECT_TRUE(it.next());
        EXPECT_EQ(it.value(), nodes[1]);
        // Stepping past the last node makes next report false.
        EXPECT_FALSE(it.next());
        it.reset();
        EXPECT_TRUE(it.next());
        EXPECT_EQ(it.value(), nodes[0]);
        EXPECT_FALSE(deleted);
    }
    // Leaving the scope deletes the owned iterator, which its destructor reports through the flag.
    EXPECT_TRUE(deleted);
}

TEST(NodeAutoIteratorTest, WithoutIteratorThereIsNothing) {
    NodeAutoIterator it;
    it.reset();
    EXPECT_FALSE(it.next());
    EXPECT_EQ(it.value(), nullptr);
}

}  // namespace
