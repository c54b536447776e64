#pragma once
// A small tax-data tree for the interpreter tests:
//   root > A (INT 1), B (INT 2), S (STRING "x"),
//          T (a table of two rows, each with F: INT 10 and 20)

#include "testkit/model/NodeTestTree.h"

#include "datamodel/model/NodeData.h"

#include <memory>

namespace interptest {

// An INT leaf that counts how often its value is read.
class CountingInt : public NodeInt {
public:
    using NodeInt::NodeInt;
    DataType get() override {
        ++m_reads;
        return NodeInt::get();
    }
    int m_reads = 0;
};

struct Tree {
    explicit Tree(int a = 1, int b = 2) {
        context.getDataFile().m_newFile = false;
        root.reset(new nodetest::Composite(context));
        root->setIndex(Node::ID_ROOT);
        A = root->add<CountingInt>("A");
        B = root->add<CountingInt>("B");
        S = root->add<NodeString>("S");
        T = root->add<nodetest::Composite>("T");
        for (int row = 1; row <= 2; ++row) {
            auto* record = T->add<nodetest::Composite>("Row");
            record->add<NodeInt>("F")->set(DataType(row * 10), NDX(), 0);
        }
        A->set(DataType(a), NDX(), 0);
        B->set(DataType(b), NDX(), 0);
        S->set(DataType("x"), NDX(), 0);
        root->setClean();
        A->status(Node::STATUS_READ, false);
        B->status(Node::STATUS_READ, false);
        A->m_reads = B->m_reads = 0;
    }

    DMSchemaContext context;
    std::unique_ptr<nodetest::Composite> root;
    CountingInt* A = nullptr;
    CountingInt* B = nullptr;
    NodeString* S = nullptr;
    nodetest::Composite* T = nullptr;
};

}  // namespace interptest
