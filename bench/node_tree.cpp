// Recomputing the node tree after one edit, and working a large table.
// Every tree also holds a large block of unrelated leaves: the cost of a
// recompute should follow what depends on the edit, not the tree's size.

#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/NodeData.h"
#include "datamodel/model/NodeExpression.h"
#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeNameTable.h"
#include "datamodel/model/NodeTable.h"

#include "testkit/model/NodeTreeBuilding.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testkit::addChild;
using testkit::nameId;

// 100 lists of `leaves` / 100 INT leaves each, beside what is measured.
void addUnrelated(NodeList& root, int leaves) {
    NodeList* block = addChild<NodeList>(root, "Unrelated");
    for (int l = 0; l < 100; ++l) {
        NodeList* list = addChild<NodeList>(*block, "U" + std::to_string(l));
        for (int i = 0; i < leaves / 100; ++i) addChild<NodeInt>(*list, "X" + std::to_string(i));
    }
}

// One expression reads `n` leaves; one leaf changes, the sum is read again.
void BM_FanInRecompute(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    DMSchemaContext context;
    NodeList root(context);
    addUnrelated(root, 100000);
    NodeList* inputs = addChild<NodeList>(root, "Inputs");
    std::vector<NodeInt*> leaves;
    std::string text;
    for (int i = 0; i < n; ++i) {
        const std::string name = "L" + std::to_string(i);
        leaves.push_back(addChild<NodeInt>(*inputs, name));
        text += (i ? " + [Inputs." : "[Inputs.") + name + "]";
    }
    auto* sum = addChild<NodeExpression>(root, "Sum");
    sum->setExpressionText(text.c_str());
    root.setClean();
    int value = 0;
    for (auto _ : state) {
        ++value;
        leaves[static_cast<std::size_t>(value) % leaves.size()]->set(DataType(value), NDX(), 0);
        root.setClean();
        benchmark::DoNotOptimize(sum->get());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_FanInRecompute)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// A chain of `n` expressions below the root: C0 is an INT leaf, Ci is
// "[Ci-1] + 1". The expression texts live as long as the chain.
struct Chain {
    Chain(NodeList& root, int n) {
        start = addChild<NodeInt>(root, "C0");
        texts.reserve(static_cast<std::size_t>(n));
        for (int i = 1; i <= n; ++i) {
            texts.push_back("[C" + std::to_string(i - 1) + "] + 1");
            last = addChild<NodeExpression>(root, "C" + std::to_string(i));
            last->setExpressionText(texts.back().c_str());
        }
    }
    std::vector<std::string> texts;
    NodeInt* start = nullptr;
    NodeExpression* last = nullptr;
};

// A chain of `n` expressions, each one more than the one before; the leaf
// at its start changes and the whole chain is brought up to date.
void BM_ChainRecompute(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    DMSchemaContext context;
    NodeList root(context);
    addUnrelated(root, 100000);
    Chain chain(root, n);
    NodeInt* start = chain.start;
    NodeExpression* last = chain.last;
    root.setClean();
    int value = 0;
    for (auto _ : state) {
        start->set(DataType(++value), NDX(), 0);
        root.setClean();
        benchmark::DoNotOptimize(last->get());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ChainRecompute)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

// The same chain cleaned in idle-time steps by the schema context.
void BM_ChainIdleCleaning(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    DMSchemaContext context;
    NodeList root(context);
    addUnrelated(root, 100000);
    Chain chain(root, n);
    NodeInt* start = chain.start;
    context.m_root = &root;
    while (context.cleanDirtyNodes()) {
    }
    int value = 0;
    for (auto _ : state) {
        start->set(DataType(++value), NDX(), 0);
        while (context.cleanDirtyNodes()) {
        }
    }
    context.m_root = nullptr;
    state.SetComplexityN(n);
}
BENCHMARK(BM_ChainIdleCleaning)->Arg(100)->Arg(1000)->Complexity();

// A table of `n` rows with one INT cell "V" each, summed by the table.
struct TableFixture {
    explicit TableFixture(int rows) {
        table = new NodeTable(context);
        table->setIndex(nameId("T"));
        root.connect(table);
        nameId("V");
        table->setSummary(NDX("V"), DataType::INT);
        for (int i = 0; i < rows; ++i) {
            Node* row = table->append();
            addChild<NodeInt>(*row, "V")->set(DataType((i * 7919) % 1000), NDX(), 0);
        }
        root.setClean();
    }
    DMSchemaContext context;
    NodeList root{context};
    NodeTable* table = nullptr;
};

void BM_TablePositionalAccess(benchmark::State& state) {
    TableFixture fixture(static_cast<int>(state.range(0)));
    const std::uint16_t rows = fixture.table->count();
    std::uint16_t position = 1;
    for (auto _ : state) {
        position = static_cast<std::uint16_t>(position * 31 % rows + 1);
        benchmark::DoNotOptimize(fixture.table->getNodeNum(position));
    }
}
BENCHMARK(BM_TablePositionalAccess)->Arg(10000);

void BM_TableSumAfterOneEdit(benchmark::State& state) {
    TableFixture fixture(static_cast<int>(state.range(0)));
    Node* cell = fixture.table->getNode(NDX("5000.V"));
    int value = 0;
    for (auto _ : state) {
        cell->set(DataType(++value), NDX(), 0);
        benchmark::DoNotOptimize(fixture.table->get());
    }
}
BENCHMARK(BM_TableSumAfterOneEdit)->Arg(10000);

void BM_TableSort(benchmark::State& state) {
    TableFixture fixture(static_cast<int>(state.range(0)));
    bool ascending = true;
    for (auto _ : state) {
        fixture.table->sortBySubNode(NDX("V"), ascending);
        ascending = !ascending;
    }
}
BENCHMARK(BM_TableSort)->Arg(10000);

}  // namespace
