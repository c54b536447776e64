// The navigator over 5,000 hand-built topics (50 topics of 99 dialogs):
// - filling by Added events in one transaction, beside a QTreeWidget filled
//   with the same texts and icons (goal: within 3 times);
// - updateTree after a filter change, beside refilling the tree
//   (createItems; goal: within 2 times).
// - one StateChanged event, and the nodes alone without a navigator (the
//   model's own share of the fill).
// Both sides must end with the same number of rows; "state_changes"
// reports how often the navigator announced a change of its visible rows.

#include "app/Core/Configuration.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/Transaction.h"
#include "bench/support/BenchTopic.h"
#include "app/WindowLayout/NavTree.h"

#include <QApplication>
#include <QTreeWidgetItemIterator>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kTopics = 50;
constexpr int kDialogs = 99;

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_navigator";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

using Topic = bench::BenchTopic;

void fill(cNavMan& manager) {
    cTransaction<cTDLTree*> transaction(manager.GetTree().GetPtr(), true);
    cTDLNode* root = manager.GetTree()->GetRootNode().GetPtr();
    for (int t = 0; t < kTopics; ++t) {
        auto* topic = new Topic("Thema " + std::to_string(t), manager.GetTree().GetPtr());
        root->AddChild(cRef<cTDLNode>(topic));
        for (int d = 0; d < kDialogs; ++d) {
            auto* dialog = new Topic("Dialog " + std::to_string(d), manager.GetTree().GetPtr());
            dialog->hidden = d % 2 == 1;
            topic->AddChild(cRef<cTDLNode>(dialog));
        }
    }
}

int rowCount(QTreeWidget& tree) {
    int rows = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) ++rows;
    return rows;
}

void BM_NavTreeFillByEvents(benchmark::State& state) {
    application();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = std::make_unique<cNavMan>();
        NavTree tree(nullptr, manager->GetNavigation(), manager->getClipboardContainer());
        state.ResumeTiming();
        fill(*manager);
        rows = rowCount(tree);
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    if (rows != kTopics * (kDialogs + 1)) state.SkipWithError("the navigator missed nodes");
    state.counters["rows"] = rows;
}

// The nodes alone, without a navigator watching: the share of the fill
// above that is the model's own.
void BM_NodesWithoutNavigator(benchmark::State& state) {
    application();
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = std::make_unique<cNavMan>();
        state.ResumeTiming();
        fill(*manager);
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
}

void BM_PlainTreeWidgetFill(benchmark::State& state) {
    application();
    NavTreePixmapManager icons(true);
    const QIcon icon(icons.getPixmap(0, 0, 0, true));
    int rows = 0;
    for (auto _ : state) {
        QTreeWidget tree;
        for (int t = 0; t < kTopics; ++t) {
            auto* topic = new QTreeWidgetItem(&tree, QStringList(QStringLiteral(" Thema %1").arg(t)));
            topic->setIcon(0, icon);
            for (int d = 0; d < kDialogs; ++d)
                new QTreeWidgetItem(topic, QStringList(QStringLiteral(" Dialog %1").arg(d)));
            for (int d = 0; d < kDialogs; ++d) topic->child(d)->setIcon(0, icon);
        }
        tree.resizeColumnToContents(0);
        rows = rowCount(tree);
    }
    if (rows != kTopics * (kDialogs + 1)) state.SkipWithError("the plain tree missed rows");
    state.counters["rows"] = rows;
}

void BM_NavTreeUpdateAfterFilter(benchmark::State& state) {
    application();
    cNavMan manager;
    NavTree tree(nullptr, manager.GetNavigation(), manager.getClipboardContainer());
    fill(manager);
    int changes = 0;
    QObject::connect(&tree, &NavTree::visibleItemsStateChanged, [&changes] { ++changes; });
    for (auto _ : state) tree.updateTree();
    state.counters["rows"] = rowCount(tree);
    state.counters["state_changes"] = changes;
}

// One node's state change as the navigation reports it.
void BM_NavTreeOneStateChanged(benchmark::State& state) {
    application();
    cNavMan manager;
    NavTree tree(nullptr, manager.GetNavigation(), manager.getClipboardContainer());
    fill(manager);
    cTDLNode* node = manager.GetTree()->GetRootNode()->GetChild(kTopics / 2)->GetChild(0).GetPtr();
    for (auto _ : state) manager.GetNavigation()->GetObservers()->StateChanged(node);
}

void BM_NavTreeRefill(benchmark::State& state) {
    application();
    cNavMan manager;
    NavTree tree(nullptr, manager.GetNavigation(), manager.getClipboardContainer());
    fill(manager);
    for (auto _ : state) tree.createItems();
    state.counters["rows"] = rowCount(tree);
}

}  // namespace

BENCHMARK(BM_NavTreeFillByEvents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodesWithoutNavigator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTreeWidgetFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavTreeUpdateAfterFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavTreeOneStateChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavTreeRefill)->Unit(benchmark::kMillisecond);
