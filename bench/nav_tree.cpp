// The topic tree of a tax case, built, refreshed and rolled up.
//
// - A navigation-tree file of 5,000 nodes built into nodes, beside reading
//   the same bytes with the data model's reader alone (goal: within 3
//   times). Both sides read every record; the built tree must hold them all.
// - One refresh of the whole tree with no expression and with four
//   expressions per node, reported as they are.
// - After one leaf's state changed, the roll-up of the tree (RollUpStates:
//   UpdateStates, children first) beside a bare post-order walk over plain structs adding
//   seven counters (goal: within 2 times). Only the leaf and its ancestors
//   may report a change; a run that hears any other report is an error.

#include "app/Core/DataManagement.h"
#include "app/Navigation/NavigationObserver.h"
#include "app/Navigation/TDLNodeFactory.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"
#include "app/Navigation/TreeWalks.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/TdbTreeBuilder.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/NavigationTreeWriter.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using N = testkit::SchemaNode;

// The program builds a tree into a heap that has held one before. Freed
// pages stay with the process, so each run measures the build, not the
// system handing out fresh pages (which costs more than the build here).
const bool kWarmHeap = [] {
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    return true;
}();

constexpr int kTopics = 50;
constexpr int kPerTopic = 99;  // 50 topics with 99 dialogs each, and the root: 5,000 nodes
constexpr int kNodes = 1 + kTopics * (1 + kPerTopic);

// Fifty topic records for the nodes to select.
void loadSchema() {
    static testkit::TempDir folder;
    static const bool loaded = [] {
        testkit::SchemaBuilder schema;
        for (int i = 0; i < kTopics; ++i)
            schema.root().add(N::record("T" + std::to_string(i), {N::integer("Wert", "1"), N::string("Notiz")}));
        const std::string file = folder.file("tree.ddb");
        if (!schema.write(file) || !testkit::convert::program({}).writeFile(folder.file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(file.c_str());
        return true;
    }();
    (void)loaded;
}

testkit::NavigationNode record(int number, const std::string& select, int expressions) {
    testkit::NavigationNode node;
    node.nodeNumber = static_cast<std::uint16_t>(number);
    node.nodeName = "N" + std::to_string(number);
    node.maleDMNodeName = select;
    node.showDialogID = static_cast<std::uint16_t>(number);
    node.caption = "\"Thema\"";
    if (expressions >= 4) {
        node.availableExpression = "~T";
        node.dataExistsExpression = "[Wert] > 0";
        node.visibleExpression = "[Wert] == 1";
    }
    return node;
}

std::string fileBytes(int expressions) {
    testkit::NavigationTreeWriter writer;
    testkit::NavigationNode root = record(0, "", 0);
    int number = 1;
    for (int topic = 0; topic < kTopics; ++topic) {
        const std::string select = "/.T" + std::to_string(topic);
        testkit::NavigationNode parent = record(number++, select, expressions);
        for (int dialog = 0; dialog < kPerTopic; ++dialog) parent.children.push_back(record(number++, "", expressions));
        root.children.push_back(parent);
    }
    writer.topLevel = {root};
    writer.storedTotal = static_cast<std::uint32_t>(number + 1);
    return writer.bytes();
}

class Builder : public TdbService::TdbTreeBuilder<cTDLNode> {
public:
    Builder(DMStringRes& strings, TdbService::TdbFileHeader& header, cTDLTree& tree)
        : TdbTreeBuilder(strings, header), m_tree(tree) {}

protected:
    cTDLNode* createNode(const TdbService::TdlNodeProperties& record, cTDLNode* parent) override {
        if (!parent) {
            cTDLNode* root = m_tree.GetRootNode().GetPtr();
            *root = TDLNodeFactory::createNodeData(record, m_tree.GetInterpreter(), false);
            return root;
        }
        return TDLNodeFactory::buildNode(record, parent, m_tree.GetInterpreter()).childrenParent;
    }

private:
    cTDLTree& m_tree;
};

int countNodes(const cRef<cTDLNode>& node) {
    int count = 1;
    for (auto child = node->Begin(); child != node->End(); ++child) count += countNodes(*child);
    return count;
}

cRef<cTDLTree> buildTree(const std::string& bytes) {
    cRef<cTDLTree> tree(new cTDLTree);
    DMStringRes strings;
    TdbService::TdbFileHeader header;
    Builder builder(strings, header, *tree);
    std::istringstream in(bytes);
    if (!builder.read(in)) return nullptr;
    return tree;
}

void BM_BuildTree_FromFile(benchmark::State& state) {
    loadSchema();
    const std::string bytes = fileBytes(4);
    int built = 0;
    for (auto _ : state) {
        cRef<cTDLTree> tree = buildTree(bytes);
        state.PauseTiming();
        if (tree == nullptr) {
            state.SkipWithError("the file did not build");
            return;
        }
        built = countNodes(tree->GetRootNode());
        tree = nullptr;
        state.ResumeTiming();
    }
    if (built != kNodes) state.SkipWithError("the tree lacks records");
    state.SetItemsProcessed(state.iterations() * kNodes);
}

// Every record read and walked, nothing kept.
void BM_ReadFile_TdbFileAlone(benchmark::State& state) {
    const std::string bytes = fileBytes(4);
    for (auto _ : state) {
        DMStringRes strings;
        TdbService::TdbFileHeader header;
        TdbService::TdbFile file(strings, header);
        std::istringstream in(bytes);
        if (!file.read(in)) {
            state.SkipWithError("the file did not read");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}

void BM_Refresh_WholeTree(benchmark::State& state) {
    loadSchema();
    cRef<cTDLTree> tree = buildTree(fileBytes(static_cast<int>(state.range(0))));
    cRef<cTDLNode> root = tree->GetRootNode();
    for (auto _ : state) CallAndRecurse(root, True, Refresh);
    if (!root->GetLastChild()->GetLastChild()->IsVisible()) state.SkipWithError("a node stayed hidden");
    state.SetItemsProcessed(state.iterations() * kNodes);
}

// Counts the state reports and who made them.
class StateCounter : public cNavigationObserverNoOp {
public:
    void StateChanged(cTDLNode* node) override {
        ++reports;
        if (!allowed(node)) ++strays;
    }
    bool allowed(const cTDLNode* node) const {
        for (const cTDLNode* n = leaf; n; n = n->GetParent().GetPtr())
            if (n == node) return true;
        return false;
    }
    cTDLNode* leaf = nullptr;
    long reports = 0;
    long strays = 0;
};

void BM_UpdateStates_AfterOneLeafChange(benchmark::State& state) {
    loadSchema();
    cRef<cTDLTree> tree = buildTree(fileBytes(0));
    cRef<cTDLNode> root = tree->GetRootNode();
    CallAndRecurse(root, True, Refresh);
    RecurseAndCall(root, VisibleAndAvailable, UpdateStates);
    cRef<StateCounter> counter(new StateCounter);
    counter->leaf = root->GetChild(kTopics / 2)->GetChild(kPerTopic / 2).GetPtr();
    // A mark stored by an earlier run would make the first change none.
    counter->leaf->UnMark();
    RecurseAndCall(root, VisibleAndAvailable, UpdateStates);
    tree->Register(cRef<cTDLNodeObserver>(counter));
    bool ready = false;
    for (auto _ : state) {
        state.PauseTiming();
        ready = !ready;
        if (ready)
            counter->leaf->MarkReady();
        else
            counter->leaf->UnMark();
        state.ResumeTiming();
        RollUpStates(root.GetPtr());
    }
    // The leaf's own change, its topic and the root each time.
    if (counter->strays != 0 || counter->reports != 3 * static_cast<long>(state.iterations()))
        state.SkipWithError("nodes off the leaf's path reported a change");
    state.SetItemsProcessed(state.iterations() * kNodes);
}

// The same shape as plain structs: a post-order walk adding seven counters.
struct PlainNode {
    std::array<int, 7> own{};
    std::array<int, 7> sum{};
    std::vector<PlainNode> children;
};

void addUp(PlainNode& node) {
    std::array<int, 7> sum{};
    for (PlainNode& child : node.children) {
        addUp(child);
        for (int i = 0; i < 7; ++i) sum[i] += child.sum[i];
    }
    for (int i = 0; i < 7; ++i) node.sum[i] = sum[i] + node.own[i];
}

void BM_PostOrderWalk_SevenCounters(benchmark::State& state) {
    PlainNode root;
    root.own[0] = 1;
    root.children.resize(kTopics);
    for (PlainNode& topic : root.children) {
        topic.own[0] = 1;
        topic.children.resize(kPerTopic);
        for (PlainNode& dialog : topic.children) dialog.own[0] = 1;
    }
    for (auto _ : state) {
        addUp(root);
        benchmark::DoNotOptimize(root.sum);
    }
    if (root.sum[0] != kNodes) state.SkipWithError("the walk missed nodes");
    state.SetItemsProcessed(state.iterations() * kNodes);
}

}  // namespace

BENCHMARK(BM_BuildTree_FromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFile_TdbFileAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh_WholeTree)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateStates_AfterOneLeafChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostOrderWalk_SevenCounters)->Unit(benchmark::kMicrosecond);
