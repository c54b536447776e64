// Searches over the navigation tree beside a plain scan of the same nodes.
//
// - A downward search that finds nothing, over 20,000 nodes in memory, from
//   the root: one whole pass. Beside it, a scan of a vector holding the same
//   nodes in pre-order that asks each node the same questions (visible,
//   available, the condition). Goal: within 2 times. The search must ask
//   no node more than once whether it is visible or available (counted),
//   and both sides must test the condition on the same number of nodes.
// - A jump path that searches ("*") for a name no node has, over 10,000
//   nodes, beside the same scan. Goal: within 2 times.

#include "app/Navigation/NodeSearchVisitors.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"
#include "app/Navigation/TdlPathFinder.h"
#include "app/Core/DmInterpreterEx.h"
#include "bench/support/NavigationBenchTree.h"
#include "datamodel/goto/GotoRepresentation.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Counts the questions it is asked.
class CountingNode : public cTDLNode {
public:
    CountingNode(const std::string& name, cTDLTree* tree)
        : cTDLNode(cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", name, "", "", "", 0, 0, 1, "", "", 0, false,
                                name, "", ""),
                   tree) {}
    bool IsVisible() const override {
        ++visibleQuestions;
        return true;
    }
    bool IsAvailable() const override {
        ++availableQuestions;
        return true;
    }
    mutable long visibleQuestions = 0;
    mutable long availableQuestions = 0;
};

class NeverCondition : public cTDLNodeCondition {
public:
    bool operator()(cRef<cTDLNode> node) override {
        ++tested;
        return node->GetDialogId() == 0;
    }
    long tested = 0;
};

struct Tree : bench::NavigationBenchTree<CountingNode> {
    using NavigationBenchTree::NavigationBenchTree;
    long questions() const {
        long most = 0;
        for (const CountingNode* node : preOrder)
            most = std::max(most, std::max(node->visibleQuestions, node->availableQuestions));
        return most;
    }
};

long scan(const std::vector<CountingNode*>& nodes, NeverCondition& condition) {
    long found = 0;
    for (CountingNode* node : nodes)
        if (node->IsVisible() && node->IsAvailable() && condition(cRef<cTDLNode>(node))) ++found;
    return found;
}

void BM_FindDown_NoHit(benchmark::State& state) {
    Tree nodes(20000);
    auto* condition = new NeverCondition;
    cRef<cTDLNodeCondition> keep(condition);
    for (auto _ : state)
        benchmark::DoNotOptimize(cTDLNodeVisitorFindDown(keep)(nodes.tree->GetRootNode()).GetPtr());
    // Once per pass each.
    if (nodes.questions() > static_cast<long>(state.iterations())) state.SkipWithError("a node was asked twice");
    if (condition->tested != 20000 * static_cast<long>(state.iterations())) state.SkipWithError("nodes were missed");
    state.SetItemsProcessed(state.iterations() * 20000);
}

void BM_PlainScan_20000(benchmark::State& state) {
    Tree nodes(20000);
    NeverCondition condition;
    for (auto _ : state) benchmark::DoNotOptimize(scan(nodes.preOrder, condition));
    if (condition.tested != 20000 * static_cast<long>(state.iterations())) state.SkipWithError("nodes were missed");
    state.SetItemsProcessed(state.iterations() * 20000);
}

void BM_SearchPath_NoHit(benchmark::State& state) {
    Tree nodes(10000);
    GotoNavigation::TdlPathInit path;
    GotoNavigation::TdlPathElement search;
    search.kind = GotoNavigation::E_ElementSearch;
    GotoNavigation::TdlPathElement name;
    name.kind = GotoNavigation::E_ElementName;
    name.name = "keiner";
    path.addElement(search);
    path.addElement(name);
    TdlPathFinder finder;
    cTDLNode* root = nodes.tree->GetRootNode().GetPtr();
    for (auto _ : state)
        if (finder.findNode(path, root)) state.SkipWithError("found a name no node has");
    state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_PlainScan_10000(benchmark::State& state) {
    Tree nodes(10000);
    NeverCondition condition;
    for (auto _ : state) benchmark::DoNotOptimize(scan(nodes.preOrder, condition));
    state.SetItemsProcessed(state.iterations() * 10000);
}

}  // namespace

BENCHMARK(BM_FindDown_NoHit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainScan_20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchPath_NoHit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainScan_10000)->Unit(benchmark::kMicrosecond);
