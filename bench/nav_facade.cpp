// The navigation facade in its daily work.
//
// - A downward search with the "data entered" filter that finds nothing,
//   over 5,000 nodes, beside a bare pre-order walk that reads each node's
//   display state (goal: within 2 times). Both sides look at every node.
// - Saving and loading a history of 99 entries on that tree, beside
//   resolving the 99 jump texts alone (goal: within 1.5 times). The loaded
//   history must hold the 99 nodes, and the resolution must find them all.
// - A step (Goto) told to six observers through the facade, beside calling
//   the six directly (goal: within 2 times). The observers do what the
//   program's do on a change: read the new node's caption and path.

#include "app/Core/DataManagement.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/TDLNodeSearchConditions.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TdlPathFinder.h"
#include "bench/support/NavigationBenchTree.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/values/DMIVariable.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using N = testkit::SchemaNode;

constexpr int kNodes = 5000;
constexpr int kHistory = 99;

// The history's table in the tax data.
void loadSchema() {
    static testkit::TempDir folder;
    static const bool loaded = [] {
        testkit::SchemaBuilder schema;
        testkit::SchemaTable rows;
        rows.rowTemplate = schema.definition(N::record("Eintrag", {N::string("GotoRep")}));
        schema.root().add(N::record("Navigator", {N::record("History", {N::table("History", rows),
                                                                         N::integer("HistoryPos")})}));
        const std::string file = folder.file("facade.ddb");
        if (!schema.write(file) || !testkit::convert::program({}).writeFile(folder.file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(file.c_str());
        return true;
    }();
    (void)loaded;
}

// Always shown, so the walks need no data model.
class ShownNode : public cTDLNode {
public:
    ShownNode(const std::string& name, cTDLTree* tree)
        : cTDLNode(cTDLNodeData(tree->GetInterpreter(), "", "", "", "\"" + name + "\"", "", "", "", 0, 0, 1, "", "",
                                0, false, name, "", ""),
                   tree) {}
    bool IsVisible() const override { return true; }
    bool IsAvailable() const override { return true; }
};

// Fifty topics of 99 dialogs each.
struct Tree : bench::NavigationBenchTree<ShownNode> {
    Tree() : NavigationBenchTree(kNodes) {}
};

void BM_SearchDown_DataFilter_NoHit(benchmark::State& state) {
    Tree nodes;
    cRef<Navigation> navigation(new Navigation(nodes.tree, 100));
    navigation->Goto(cRef<cTDLNode>(nodes.preOrder.front()), true, false);
    for (auto _ : state)
        if (navigation->SearchDown(cTDLNodeSearchConditions::HAS_DATA, cRef<cTDLNode>()) != 1)
            state.SkipWithError("the search found something");
    state.SetItemsProcessed(state.iterations() * kNodes);
}

long walkDisplayStates(cTDLNode* node) {
    long withData = node->GetDisplayState().GetVisitState() == cTDLNodeState::HAS_DATA;
    for (auto child = node->Begin(); child != node->End(); ++child) withData += walkDisplayStates(child->GetPtr());
    return withData;
}

void BM_PreOrderWalk_DisplayStates(benchmark::State& state) {
    Tree nodes;
    for (auto _ : state)
        if (walkDisplayStates(nodes.tree->GetRootNode().GetPtr()) != 0) state.SkipWithError("a node has data");
    state.SetItemsProcessed(state.iterations() * kNodes);
}

// The 99 nodes the history holds, visited oldest first.
std::vector<cTDLNode*> historyNodes(const Tree& nodes) {
    std::vector<cTDLNode*> visited;
    for (int i = 0; i < kHistory; ++i) visited.push_back(nodes.preOrder[static_cast<std::size_t>(i * 50 + 1)]);
    return visited;
}

void BM_History_SaveAndLoad(benchmark::State& state) {
    loadSchema();
    Tree nodes;
    cRef<Navigation> navigation(new Navigation(nodes.tree, 100));
    for (cTDLNode* node : historyNodes(nodes)) navigation->Goto(cRef<cTDLNode>(node), true, false);
    cHistoryList& history = navigation->GetHistory();
    for (auto _ : state) {
        history.saveHistory();
        if (!history.loadHistory()) state.SkipWithError("the history did not load");
    }
    if (history.GetList().GetEntries().size() != static_cast<std::size_t>(kHistory))
        state.SkipWithError("the history lost entries");
    state.SetItemsProcessed(state.iterations() * kHistory);
}

void BM_JumpTexts_ResolveAlone(benchmark::State& state) {
    loadSchema();
    Tree nodes;
    std::vector<std::string> texts;
    for (cTDLNode* node : historyNodes(nodes)) texts.push_back(cHistoryList::getGotoPath(cRef<cTDLNode>(node)));
    cTDLNode* root = nodes.tree->GetRootNode().GetPtr();
    for (auto _ : state) {
        int found = 0;
        for (const std::string& text : texts) {
            DMIVariable variables;
            GotoNavigation::GotoRepresentation target(
                text, GotoNavigation::ExecuteContext(&variables, cDataManagement::theInstance()->GetRoot()));
            TdlPathFinder finder;
            for (int i = 0; i < target.getPathCount(); ++i)
                if (finder.findNode(target.getPath(i), root)) {
                    ++found;
                    break;
                }
        }
        if (found != kHistory) state.SkipWithError("a jump text was not resolved");
    }
    state.SetItemsProcessed(state.iterations() * kHistory);
}

// What the program's observers read on a change of the active node.
class ReadingObserver : public cNavigationObserverNoOp {
public:
    explicit ReadingObserver(std::uint32_t priority) { m_priority = priority; }
    void NodeChanged(cTDLNode*, cTDLNode* current, bool) override {
        if (!current) return;
        read += current->GetCaption().size() + current->GetTDLPath().size();
        ++told;
    }
    std::size_t read = 0;
    long told = 0;
};

std::vector<cRef<ReadingObserver>> sixObservers() {
    std::vector<cRef<ReadingObserver>> observers;
    for (std::uint32_t priority : {50u, 50u, 70u, 70u, 90u, 90u}) observers.emplace_back(new ReadingObserver(priority));
    return observers;
}

void BM_Goto_SixObservers(benchmark::State& state) {
    Tree nodes;
    cRef<Navigation> navigation(new Navigation(nodes.tree, 100));
    std::vector<cRef<ReadingObserver>> observers = sixObservers();
    for (auto& observer : observers) navigation->GetObservers()->Register(cRef<cNavigationObserver>(observer));
    cRef<cTDLNode> a(nodes.preOrder[1]);
    cRef<cTDLNode> b(nodes.preOrder[2]);
    bool toA = true;
    for (auto _ : state) {
        navigation->Goto(toA ? a : b, true, false);
        toA = !toA;
    }
    for (auto& observer : observers)
        if (observer->told != static_cast<long>(state.iterations())) state.SkipWithError("an observer missed a step");
    state.SetItemsProcessed(state.iterations());
}

void BM_SixObservers_Direct(benchmark::State& state) {
    Tree nodes;
    std::vector<cRef<ReadingObserver>> observers = sixObservers();
    cTDLNode* a = nodes.preOrder[1];
    cTDLNode* b = nodes.preOrder[2];
    bool toA = true;
    for (auto _ : state) {
        for (auto& observer : observers) observer->NodeChanged(toA ? b : a, toA ? a : b, false);
        toA = !toA;
    }
    for (auto& observer : observers)
        if (observer->told != static_cast<long>(state.iterations())) state.SkipWithError("an observer missed a step");
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_SearchDown_DataFilter_NoHit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreOrderWalk_DisplayStates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_History_SaveAndLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JumpTexts_ResolveAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Goto_SixObservers)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SixObservers_Direct)->Unit(benchmark::kNanosecond);
