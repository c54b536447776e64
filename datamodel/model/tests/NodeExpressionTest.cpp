/*
 * Checks how expression nodes stay current: an expression reads other nodes by path, becomes an
 * owner of each node it resolves, turns dirty when one of them changes or is deleted, and
 * recomputes on the next read. Further tests bound the cleaning of dependency cycles and of a long
 * chain, and show which nodes a visitor enters. Event nodes are tested last: they fire into a
 * target node on later computations, gated by a condition or an option to fire every time.
 */
#include "CompositeNodeFixture.h"

#include "datamodel/model/DMNodeVisitor.h"
#include "datamodel/model/NodeEvent.h"
#include "datamodel/model/NodeExpression.h"
#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeRecord.h"
#include "datamodel/model/TransitiveNodeDependencyCollector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace comptest;

namespace {

class NodeExpressionTest : public ::testing::Test {
protected:
    // Adds a named expression under root with its text and declared kind; most callers leave the
    // kind at 0.
    NodeExpression* expression(const char* name, const char* text, std::uint8_t kind = 0) {
        auto* node = addChild<NodeExpression>(root, name);
        node->setExpressionText(text);
        node->setDeclaredKind(kind);
        return node;
    }

    // Declared before root, which is built from it, so it is constructed first and destroyed last.
    DMSchemaContext context;
    NodeList root{context};
};

TEST_F(NodeExpressionTest, RecomputesAfterADependencyChanges) {
    NodeInt* a = addChild<NodeInt>(root, "A");
    NodeInt* b = addChild<NodeInt>(root, "B");
    setInt(a, 2);
    setInt(b, 3);
    NodeExpression* sum = expression("Sum", "[A] + [B] * 10");
    // Reading computes 2 + 3 * 10 = 32 and leaves the expression clean.
    EXPECT_EQ(intOf(sum), 32);
    EXPECT_FALSE(sum->isDirty());
    EXPECT_EQ(sum->dependencyCount(), 2);

    setInt(b, 4);
    EXPECT_TRUE(sum->isDirty()) << "the expression is an owner of what it reads";
    EXPECT_TRUE(root.isDirty());
    // With B at 4 the next read gives 2 + 4 * 10 = 42.
    EXPECT_EQ(intOf(sum), 42);
}

TEST_F(NodeExpressionTest, DeclaredKindAndMissingTextGiveTheInvalidValue) {
    addChild<NodeString>(root, "Text");
    NodeExpression* typed = expression("Typed", "[Text]", DataType::INT);
    NodeExpression* empty = expression("Empty", nullptr);
    // Text is a string node, so an expression declared INT yields INVALID.
    EXPECT_EQ(typed->get().getType(), DataType::INVALID);
    EXPECT_EQ(empty->get().getType(), DataType::INVALID);
    EXPECT_EQ(empty->dependencyCount(), 0);
}

TEST_F(NodeExpressionTest, DuplicateReferencesGiveOneDependencyAndUnresolvedOnesEmptySlotsAtTheEnd) {
    NodeList* inner = addChild<NodeList>(root, "Inner");
    NodeInt* a = addChild<NodeInt>(*inner, "A");
    setInt(a, 1);
    // Makes Nowhere a known name without giving any element that name, so its path stays
    // unresolved.
    nameId("Nowhere");
    auto* node = addChild<NodeExpression>(*inner, "E");
    node->setExpressionText("[A] + [Nowhere] + [A] + [^.Inner.A]");
    node->get();
    // Three distinct paths; two name the same node.
    EXPECT_EQ(node->dependencyCount(), 2);
    // The resolved node comes first; the unresolved path leaves an empty slot after it.
    EXPECT_EQ(node->dependency(0), a);
    EXPECT_EQ(node->dependency(1), nullptr);
    EXPECT_EQ(a->owners().size(), 2u) << "the list and the expression, once";
}

TEST_F(NodeExpressionTest, ADeletedDependencyLeavesAnEmptySlotAndADirtyExpression) {
    NodeInt* a = addChild<NodeInt>(root, "A");
    NodeExpression* node = expression("E", "[A] + 1");
    node->get();
    // Deleting A empties its slot and marks the expression dirty.
    delete a;
    EXPECT_EQ(node->dependency(0), nullptr);
    EXPECT_TRUE(node->isDirty());
    EXPECT_EQ(node->get().getType(), DataType::INVALID);
}

TEST_F(NodeExpressionTest, DependencyCyclesEndWhenCleanedOnDemandAndInIdleTime) {
    NodeInt* a = addChild<NodeInt>(root, "A");
    NodeExpression* first = expression("First", "[Second] + [A]");
    NodeExpression* second = expression("Second", "[First] + 1");
    // A record that holds an expression reading the record itself.
    NodeRecord* record = addChild<NodeRecord>(root, "Rec");
    record->allocateFields(1);
    auto* self = addChild<NodeExpression>(*record, "Self");
    // [^] names the owner, so Self reads the record that contains it.
    self->setExpressionText("[^] + 1");

    setInt(a, 1);
    first->get();
    second->get();
    self->get();
    EXPECT_FALSE(first->isDirty());
    EXPECT_FALSE(second->isDirty());

    // Idle cleaning descends through findDirtySubNode; the descent must not
    // go round the cycles, and the cleaning loop must end with a clean tree.
    setInt(a, 2);
    Node* node = &root;
    int depth = 0;
    // Each step goes one level down; more than ten steps in this small tree can only mean the
    // descent loops.
    while (Node* next = node->findDirtySubNode()) {
        node = next;
        ASSERT_LT(++depth, 10) << "the descent goes round a cycle";
    }
    // cleanDirtyNodes starts from the context's root, so the root is set to the fixture's list for
    // the loop and cleared afterwards.
    context.m_root = &root;
    // The cap of 1000 steps turns endless cleaning into a failure rather than a hang.
    int steps = 0;
    while (context.cleanDirtyNodes() && steps < 1000) ++steps;
    EXPECT_LT(steps, 1000);
    EXPECT_FALSE(root.isDirty());
    context.m_root = nullptr;

    TransitiveNodeDependencyCollector collector;
    // A is a direct dependency of First; First itself is reached through Second.
    collector.findDependencies(first);
    EXPECT_TRUE(collector.isDependentOf(a));
    EXPECT_TRUE(collector.isDependentOf(first)) << "through the cycle";
}

TEST_F(NodeExpressionTest, ALongChainIsBroughtUpToDateFromItsEnd) {
    NodeInt* start = addChild<NodeInt>(root, "C0");
    std::vector<std::string> texts;
    // Reserving room for all 1000 texts keeps earlier strings in place while later ones are
    // pushed, so every c_str pointer handed on stays valid.
    texts.reserve(1000);
    NodeExpression* last = nullptr;
    for (int i = 1; i <= 1000; ++i) {
        texts.push_back("[C" + std::to_string(i - 1) + "] + 1");
        last = expression(("C" + std::to_string(i)).c_str(), texts.back().c_str());
    }
    setInt(start, 5);
    // Reading only the last link computes the whole chain: 5 plus one per link is 1005.
    EXPECT_EQ(intOf(last), 1005);
    setInt(start, 6);
    EXPECT_TRUE(last->isDirty());
    EXPECT_EQ(intOf(last), 1006);
}

TEST_F(NodeExpressionTest, VisitsSkipForeignElementsAndDependenciesUnlessFollowingLinks) {
    // Records each entered node; follow decides whether the visit also enters dependencies and
    // elements that other lists own.
    struct Collect : DMNodeVisitorInterface {
        void onEnter(Node* node) override { seen.push_back(node); }
        bool doFollowLinks() const override { return follow; }
        bool follow = false;
        std::vector<Node*> seen;
    };
    NodeInt* a = addChild<NodeInt>(root, "A");
    NodeExpression* e = expression("E", "[A] + 1");
    NodeList other(context);
    NodeInt* foreign = addChild<NodeInt>(other, "F");
    ASSERT_TRUE(root.connect(foreign));
    // Resolves E's dependency so there is a link to follow.
    e->get();

    Collect plain;
    plain.visit(&root);
    EXPECT_EQ(plain.seen, (std::vector<Node*>{&root, a, e}));
    Collect linked;
    linked.follow = true;
    linked.visit(&root);
    // Following links enters A a second time as E's dependency, then the foreign element.
    EXPECT_EQ(linked.seen, (std::vector<Node*>{&root, a, e, a, foreign}));

    root.setClean();
    root.forceRefresh();
    EXPECT_TRUE(e->isDirty());
}

TEST_F(NodeExpressionTest, AnExpressionWithoutOwnerEndsItsCleaning) {
    // Has no owner, so its cleaning has nowhere to climb.
    NodeExpression loose(context);
    loose.setExpressionText("1 + 2");
    EXPECT_EQ(intOf(&loose), 3);
    EXPECT_FALSE(loose.isDirty());
    EXPECT_TRUE(loose.bgSetClean());
}

// Adds an event that watches W through [W] and writes into T.
class NodeEventTest : public NodeExpressionTest {
protected:
    void SetUp() override {
        watched = addChild<NodeInt>(root, "W");
        target = addChild<NodeInt>(root, "T");
        event = addChild<NodeEvent>(root, "Ev");
        event->setExpressionText("[W]");
        event->setTargetPath(NDX("T"));
    }
    // Changes the watched value and cleans the event.
    void change(int value) {
        setInt(watched, value);
        // Cleaning after each change is what lets the event fire.
        event->setClean();
    }

    NodeInt* watched = nullptr;
    NodeInt* target = nullptr;
    NodeEvent* event = nullptr;
};

TEST_F(NodeEventTest, FiresOnChangesAfterTheFirstComputationWithOldCurrentAndTargetValues) {
    event->setValueText("lv * 100 + cv * 10 + dv");
    change(1);
    EXPECT_EQ(intOf(target), 0) << "no fire on the first computation";
    change(2);
    // lv is the last watched value, cv the current one and dv the target's: 1 * 100 + 2 * 10 + 0 =
    // 120.
    EXPECT_EQ(intOf(target), 120);
    event->setDirty();
    event->setClean();
    EXPECT_EQ(intOf(target), 120) << "the value stayed: no fire";
}

TEST_F(NodeEventTest, OptionFireAlwaysFiresOnEveryComputationAfterTheFirst) {
    event->setValueText("dv + 1");
    event->options(Node::OPT_FIRE_ALWAYS, true);
    change(5);
    EXPECT_EQ(intOf(target), 0);
    // Each forced recomputation fires though W is unchanged, adding one to the target.
    for (int expected = 1; expected <= 3; ++expected) {
        event->setDirty();
        event->setClean();
        EXPECT_EQ(intOf(target), expected);
    }
}

TEST_F(NodeEventTest, ConditionGatesTheFiringAndNoValueTextResetsTheTarget) {
    event->setConditionText("cv > lv");
    change(5);
    setInt(target, 9);
    // 3 > 5 is false.
    change(3);
    EXPECT_EQ(intOf(target), 9) << "condition false";
    // 4 > 3, so the event fires, and with no value text the 9 is replaced.
    change(4);
    EXPECT_EQ(intOf(target), 0) << "reset to its default";
}

TEST_F(NodeEventTest, AnEventThatFeedsItselfDoesNotSpin) {
    // Writing the watched node makes the event dirty again each time.
    event->setTargetPath(NDX("W"));
    event->setValueText("cv + 1");
    event->options(Node::OPT_FIRE_ALWAYS, true);
    change(1);
    change(2);
    EXPECT_FALSE(event->isDirty());
    // More than 2 shows the event wrote into W at least once before cleaning stopped.
    EXPECT_GT(intOf(watched), 2);
    root.setClean();
    EXPECT_FALSE(root.isDirty());
}

}  // namespace
