// Loading the topic tree from its file, as a new or loaded case does.
//
// - The loader's build of generated 5,000- and 20,000-node files plus the
//   rebuild passes over the result (records, refresh, state roll-up),
//   beside the data model's own reader walking the same file without
//   building anything. Goals: the 20,000-node load within 4.5 times the
//   5,000-node one (linear), and within 10 times the bare walk of the same
//   file. Both sides read every record of the file from disk; the built
//   tree must hold them all.

#include "app/Core/DataManagement.h"
#include "app/Navigation/TDBLoader.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"
#include "app/Navigation/TreeWalks.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/TdbFile.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/NavigationTreeWriter.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

using N = testkit::SchemaNode;

// The program builds each tree into a heap that has held one before: freed
// pages stay with the process, so a run measures the build, not the system
// handing out fresh pages.
const bool kWarmHeap = [] {
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    return true;
}();

constexpr int kTopicRecords = 50;
constexpr int kPerTopic = 99;  // a topic with 99 dialogs: 100 nodes

testkit::TempDir& folder() {
    static testkit::TempDir dir;
    return dir;
}

void loadSchema() {
    static const bool loaded = [] {
        testkit::SchemaBuilder schema;
        for (int i = 0; i < kTopicRecords; ++i)
            schema.root().add(N::record("T" + std::to_string(i), {N::integer("Wert", "1"), N::string("Notiz")}));
        const std::string file = folder().file("tree.ddb");
        if (!schema.write(file) || !testkit::convert::program({}).writeFile(folder().file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(file.c_str());
        return true;
    }();
    (void)loaded;
}

testkit::NavigationNode record(int number, const std::string& select) {
    testkit::NavigationNode node;
    node.nodeNumber = static_cast<std::uint16_t>(number);
    node.nodeName = "N" + std::to_string(number);
    node.maleDMNodeName = select;
    node.showDialogID = static_cast<std::uint16_t>(number);
    node.caption = "\"Thema\"";
    node.availableExpression = "~T";
    node.dataExistsExpression = "[Wert] > 0";
    node.visibleExpression = "[Wert] == 1";
    return node;
}

// The file of a tree of `nodes` nodes (root included), written once.
const std::string& treeFile(int nodes) {
    static std::map<int, std::string> files;
    auto found = files.find(nodes);
    if (found != files.end()) return found->second;
    testkit::NavigationTreeWriter writer;
    testkit::NavigationNode root = record(1, "");
    int number = 2;
    for (int topic = 0; number <= nodes; ++topic) {
        testkit::NavigationNode parent = record(number++, "/.T" + std::to_string(topic % kTopicRecords));
        for (int dialog = 0; dialog < kPerTopic && number <= nodes; ++dialog)
            parent.children.push_back(record(number++, ""));
        root.children.push_back(parent);
    }
    writer.topLevel = {root};
    writer.storedTotal = static_cast<std::uint32_t>(number);
    return files.emplace(nodes, folder().write("tree" + std::to_string(nodes) + ".tdb", writer.bytes()))
        .first->second;
}

int countNodes(const cRef<cTDLNode>& node) {
    int count = 1;
    for (auto child = node->Begin(); child != node->End(); ++child) count += countNodes(*child);
    return count;
}

void BM_LoadTree_BuildAndRebuildPasses(benchmark::State& state) {
    loadSchema();
    const int nodes = static_cast<int>(state.range(0));
    TDBLoader loader(treeFile(nodes));
    cRef<cTDLTree> tree(new cTDLTree);
    for (auto _ : state) {
        if (!loader.buildNavTree(tree.GetPtr())) {
            state.SkipWithError(loader.getLastErrorMsg().c_str());
            return;
        }
        const cRef<cTDLNode> root(tree->GetRootNode());
        CallAndRecurse(root, True, UpdateTree);
        CallAndRecurse(root, True, Refresh);
        RollUpStates(tree->GetRootNode().GetPtr());
    }
    if (countNodes(cRef<cTDLNode>(tree->GetRootNode())) != nodes) state.SkipWithError("the tree lacks records");
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_LoadTree_BuildAndRebuildPasses)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Every record of the same file read and walked, nothing kept.
void BM_ReadFile_TdbFileAlone(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    const std::string& file = treeFile(nodes);
    for (auto _ : state) {
        DMStringRes strings;
        TdbService::TdbFileHeader header;
        TdbService::TdbFile reader(strings, header);
        if (!reader.read(file)) {
            state.SkipWithError("the file did not read");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_ReadFile_TdbFileAlone)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
