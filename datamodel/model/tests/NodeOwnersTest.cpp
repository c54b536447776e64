// The owner container of nodes: order, removal with the primary owner kept
// first, and letting go of all owners even when one refuses.

#include "testkit/model/NodeTestTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using nodetest::Composite;

namespace {

std::vector<Node*> ownersOf(const ParentNodeRefContainer& owners) {
    std::vector<Node*> result;
    ParentNodeRefContainer::iterator it(owners);
    while (Node* owner = it.next()) result.push_back(owner);
    EXPECT_EQ(it.next(), nullptr);
    EXPECT_EQ(it.current(), nullptr);
    return result;
}

class NodeOwnersTest : public ::testing::Test {
protected:
    NodeOwnersTest() {
        for (auto& n : nodes) n.reset(new Composite(ctx));
    }
    Node* node(char name) { return nodes[name - 'A'].get(); }
    std::vector<Node*> list(const char* names) {
        std::vector<Node*> result;
        for (const char* p = names; *p; ++p) result.push_back(node(*p));
        return result;
    }

    DMSchemaContext ctx;
    std::unique_ptr<Composite> nodes[6];
};

}  // namespace

TEST_F(NodeOwnersTest, FurtherOwnersChainAtTheHeadAndMoveUpOnRemoval) {
    ParentNodeRefContainer owners;
    EXPECT_FALSE(owners.add(nullptr));
    EXPECT_TRUE(ownersOf(owners).empty());
    for (char c = 'A'; c <= 'F'; ++c) ASSERT_TRUE(owners.add(node(c)));
    EXPECT_EQ(ownersOf(owners), list("ABCDFE"));
    EXPECT_EQ(owners.size(), 6u);

    const struct {
        char removed;
        const char* left;
    } steps[] = {{'B', "ACDFE"}, {'E', "ACDF"}, {'A', "CDF"}, {'F', "CD"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.removed);
        EXPECT_TRUE(owners.remove(node(step.removed)));
        EXPECT_EQ(ownersOf(owners), list(step.left));
        EXPECT_EQ(owners.size(), std::string(step.left).size());
        EXPECT_EQ(owners.first(), node(step.left[0]));
    }
    EXPECT_FALSE(owners.remove(node('A')));
    EXPECT_FALSE(owners.remove(nullptr));
}

TEST_F(NodeOwnersTest, AnOwnerMayStandTwiceAndLeavesOneEntryAtATime) {
    ParentNodeRefContainer owners;
    for (const char* p = "ABABCA"; *p; ++p) owners.add(node(*p));
    EXPECT_EQ(ownersOf(owners), list("ABABAC"));
    EXPECT_TRUE(owners.remove(node('A')));
    EXPECT_EQ(ownersOf(owners), list("BABAC"));
    EXPECT_EQ(owners.first(), node('B'));
    EXPECT_TRUE(owners.remove(node('A')));
    EXPECT_EQ(ownersOf(owners), list("BBAC"));
    EXPECT_TRUE(owners.contains(node('A')));
    EXPECT_TRUE(owners.remove(node('A')));
    EXPECT_FALSE(owners.contains(node('A')));
    EXPECT_EQ(ownersOf(owners), list("BBC"));
}

TEST_F(NodeOwnersTest, DisconnectingAllOwnersEndsWhenOneRefuses) {
    // Six owners, so that both the inline slots and the chain hold one that
    // refuses to let go.
    auto* child = new Composite(ctx);
    for (char c = 'A'; c <= 'F'; ++c) ASSERT_TRUE(static_cast<Composite*>(node(c))->connect(child));
    nodes[3]->m_refuseDisconnect = true;  // the last inline owner
    nodes[5]->m_refuseDisconnect = true;  // at the head of the chain
    ParentNodeRefContainer& owners = const_cast<ParentNodeRefContainer&>(child->owners());

    // The last owner asked refused: the answer says so, and none is left.
    EXPECT_FALSE(owners.disconnectAllParentsFromNode(child));
    EXPECT_TRUE(owners.empty());
    EXPECT_EQ(nodes[0]->count(), 0);
    EXPECT_EQ(nodes[4]->count(), 0);
    // The refusing owners still list the child; let them go before it dies.
    for (int refuser : {3, 5}) {
        nodes[refuser]->m_refuseDisconnect = false;
        EXPECT_TRUE(nodes[refuser]->disconnect(child));
    }
    delete child;

    ParentNodeRefContainer none;
    EXPECT_TRUE(none.disconnectAllParentsFromNode(child));
}
