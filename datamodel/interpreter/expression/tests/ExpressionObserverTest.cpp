// Values computed once and values kept up to date by node notifications.

#include "testkit/model/InterpreterTestTree.h"

#include "datamodel/interpreter/expression/DMExpressionObserver.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/values/DMIVariable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using interptest::Tree;

// A null context behaves like no context, so a reference gives the invalid value. Incomplete,
// empty and exception-raising texts, and a null text, are all invalid too.
TEST(InterpreterExpression, ComputedAtConstruction) {
    Tree tree;
    DMIVariable vars;
    vars.defineValue("v", DataType(2));
    EXPECT_TRUE(Expression(tree.context, tree.root.get(), &vars, "[A] + v") == DataType(3));
    EXPECT_TRUE(Expression("v * 2", &vars) == DataType(4));
    EXPECT_FALSE(Expression(nullptr, nullptr, nullptr, "[A]").valid());
    for (const char* text : {"1 +", "", "1?"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Expression(text, nullptr).getType(), DataType::INVALID);
    }
    EXPECT_EQ(Expression(nullptr, nullptr).getType(), DataType::INVALID);
}

// The watched list stops at the first reference without a node, so "[Nowhere]" in first place
// leaves nothing watched; without a base node nothing is watched and the value is invalid.
TEST(InterpreterObserver, WatchesReferencesUpToTheFirstMissingNode) {
    Tree tree;
    DMExpressionObserver both("[A] + [B]", tree.root.get(), nullptr);
    EXPECT_EQ(both.nodes(), (std::vector<Node*>{tree.A, tree.B}));
    NodeNameTable::instance()->define("Nowhere");  // a name, but no child of the base
    DMExpressionObserver none("[Nowhere] + [A]", tree.root.get(), nullptr);
    EXPECT_TRUE(none.nodes().empty());
    DMExpressionObserver unbound("[A]", nullptr, nullptr);
    EXPECT_TRUE(unbound.nodes().empty());
    EXPECT_FALSE(unbound.get().valid());
}

// The node read counter shows that a clean observer answers without evaluating: two gets read A
// once, and after the change two more gets read it once more.
TEST(InterpreterObserver, EvaluatesOnlyWhenStale) {
    Tree tree;
    DMExpressionObserver observer("[A] + [B]", tree.root.get(), nullptr);
    EXPECT_TRUE(observer.isDirty());
    EXPECT_TRUE(observer.get() == DataType(3));
    EXPECT_TRUE(observer.isClean());
    EXPECT_TRUE(observer.get() == DataType(3));
    EXPECT_EQ(tree.A->m_reads, 1);

    // A change of the base node itself leaves the value alone.
    tree.root->setDirty();
    EXPECT_TRUE(observer.isClean());
    tree.root->setClean();

    ASSERT_TRUE(tree.A->set(DataType(5), NDX(), 0));
    EXPECT_TRUE(observer.isDirty());
    EXPECT_FALSE(observer.allRefsAreClean());
    EXPECT_TRUE(observer.get() == DataType(7));
    EXPECT_TRUE(observer.get() == DataType(7));
    EXPECT_EQ(tree.A->m_reads, 2);
    EXPECT_TRUE(observer.allRefsAreClean());
}

// A node that reports a change every time it is read.
class Restless : public NodeInt {
public:
    using NodeInt::NodeInt;
    // Marks itself changed after every read, so an observer watching it turns stale again during
    // its own evaluation.
    DataType get() override {
        ++m_reads;
        DataType value = NodeInt::get();
        setDirty();
        return value;
    }
    int m_reads = 0;
};

// get evaluates at most twice in a row, reading R twice, and then returns with the observer still
// dirty instead of looping.
TEST(InterpreterObserver, ChangesDuringEvaluationCannotKeepGetBusy) {
    Tree tree;
    Restless* restless = tree.root->add<Restless>("R");
    DMExpressionObserver observer("[R] + 1", tree.root.get(), nullptr);
    EXPECT_TRUE(observer.get() == DataType(1));
    EXPECT_EQ(restless->m_reads, 2);  // one more evaluation, then it stops
    EXPECT_TRUE(observer.isDirty());
}

// After reConnect the watched nodes are those of the new record, and changes in the old record no
// longer mark the observer.
TEST(InterpreterObserver, ReConnectToAnotherRecordShowsItsValue) {
    Tree first(1, 2), second(10, 20);
    DMExpressionObserver observer("[A] + [B]", first.root.get(), nullptr);
    EXPECT_TRUE(observer.get() == DataType(3));
    observer.reConnect(second.root.get());
    EXPECT_EQ(observer.baseNode(), second.root.get());
    EXPECT_EQ(observer.nodes(), (std::vector<Node*>{second.A, second.B}));
    EXPECT_TRUE(observer.get() == DataType(30));
    // The previous record no longer reaches the observer.
    ASSERT_TRUE(first.A->set(DataType(100), NDX(), 0));
    EXPECT_TRUE(observer.isClean());
    // The same base node again changes nothing.
    observer.reConnect(second.root.get());
    EXPECT_TRUE(observer.isClean());
}

// Deleting a watched node empties the list and makes the value invalid; deleting the whole tree
// also clears the observer's base node.
TEST(InterpreterObserver, DeletedNodes) {
    Tree tree;
    DMExpressionObserver observer("[A] + 1", tree.root.get(), nullptr);
    EXPECT_TRUE(observer.get() == DataType(2));
    tree.root->disconnect(tree.A);
    delete tree.A;
    EXPECT_TRUE(observer.isDirty());
    EXPECT_TRUE(observer.nodes().empty());
    EXPECT_FALSE(observer.get().valid());

    auto base = std::make_unique<Tree>();
    DMExpressionObserver orphan("[B]", base->root.get(), nullptr);
    EXPECT_TRUE(orphan.get() == DataType(2));
    base.reset();
    EXPECT_EQ(orphan.baseNode(), nullptr);
    EXPECT_TRUE(orphan.nodes().empty());
    EXPECT_FALSE(orphan.get().valid());
}

}  // namespace
