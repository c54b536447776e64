// The tree refresh that runs before every navigation step, and the
// navigator view over a large tree.
//
// - "RefreshNavTree" (records, refresh, state roll-up in one transaction)
//   on 1,000, 5,000 and 20,000 topic nodes with four expressions each
//   (caption, availability, data, visibility) and a group of 100 records,
//   beside a bare recursive walk that evaluates the same expressions on the
//   same nodes. Goal: within 1.5 times. Both sides must reach every node;
//   the observer calls per refresh are reported ("observer_calls").
// - The navigator over 5,000 mirrored nodes, expanded fully and
//   painted once, beside a QTreeView over a QStandardItemModel of the same
//   shape. Goal: within 2 times. Both must show the same number of rows.

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DataManagement.h"
#include "app/Core/Mode.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/NavigationObserver.h"
#include "app/Navigation/TDLRoot.h"
#include "app/WindowLayout/NavTree.h"
#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"
#include "datamodel/model/BinaryTdlNode.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/NodeTable.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/NavigationTreeWriter.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <QApplication>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

using N = testkit::SchemaNode;

// A run over 5,000 nodes therefore has 5,000 / 100 = 50 topics.
constexpr int kPerTopic = 100;  // a topic and its 99 dialogs
// Rows appended to the Kinder table, each shown through the group's template node.
constexpr int kRecords = 100;

// One QApplication for the process, made on first call by the view benchmarks.
QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_nav_commands";
    // Static, because QApplication keeps referring to argc and argv for its whole lifetime.
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // The offscreen platform is chosen before the application exists, so views render without
        // a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Gives the node the current number and advances it, so consecutive calls number nodes 2, 3, 4 and
// so on.
testkit::NavigationNode topicNode(int& number, const std::string& select) {
    testkit::NavigationNode node;
    // The largest run, 20,000 nodes plus root, group and template, stays below 65,536.
    node.nodeNumber = static_cast<std::uint16_t>(number);
    node.nodeName = "N" + std::to_string(number);
    // Keeps the dialog id between 1 and 60,000, never 0.
    node.showDialogID = static_cast<std::uint16_t>(number % 60000 + 1);
    node.maleDMNodeName = select;
    node.caption = "[Notiz]";
    // The refresh and the bare walk evaluate these same four expressions on every topic node.
    node.availableExpression = "~T";
    node.dataExistsExpression = "[Wert] > 0";
    node.visibleExpression = "[Wert] == 1";
    ++number;
    return node;
}

// An installation of its own with a case of `topics` topic records and 100
// children, and a navigation manager over its tree file.
class Installation {
public:
    // nodes / 100 topics: 1,000 gives 10, 20,000 gives 200.
    explicit Installation(int nodes) : m_topics(nodes / kPerTopic) {
        cApplicationInfo::theInstance().setAppDir(m_folder.path());
        m_folder.write("JVXKonf.ini", "[Settings]\r\nUserSettings=User\r\nHomeDataDir=Home/\r\n"
                                      "[Modus]\r\nnormal=normal.ini\r\n[Modes]\r\nValidModes=normal\r\n");
        m_folder.write("normal.ini", "[ModusEinstellungen]\r\nTDB=tdl\\normal.tdb\r\n");
        cWzqWinIni& settings = cWzqWinIni::theInstance();
        // The mode is cleared while the global ini is named, then set to normal so the tree path
        // from normal.ini applies.
        settings.setModus("");
        if (!settings.setGlobalIniName("JVXKonf.ini")) std::abort();
        settings.setModus("normal");
        loadSchema();
        // The schema's Kinder table gets 100 empty rows; a missing table aborts.
        auto* children = dynamic_cast<NodeTable*>(cDataManagement::theInstance()->GetNode(NDX("/.Kinder")));
        if (!children) std::abort();
        for (int i = 0; i < kRecords; ++i) children->append();
        // Written where normal.ini points, before the manager is made and rebuilds its tree from
        // it.
        m_folder.write("tdl/normal.tdb", treeFile());
        manager = std::make_unique<cNavMan>();
        if (!manager->rebuildTree(nullptr)) std::abort();
    }
    ~Installation() {
        // The manager is declared before the folder, so without this reset it would be destroyed
        // after the folder; the mode is cleared for the next installation.
        manager.reset();
        cWzqWinIni::theInstance().setModus("");
    }

    int countNodes(const cTDLNode& node) const {
        int count = 1;
        // Counts the node itself and all its descendants.
        for (auto child = node.Begin(); child != node.End(); ++child) count += countNodes(**child);
        return count;
    }

    std::unique_ptr<cNavMan> manager;

private:
    void loadSchema() {
        testkit::SchemaBuilder schema;
        for (int i = 0; i < m_topics; ++i)
            schema.root().add(N::record("T" + std::to_string(i), {N::integer("Wert", "1"), N::string("Notiz")}));
        testkit::SchemaTable rows;
        rows.rowTemplate = schema.definition(N::record("Kind", {N::string("Vorname"), N::integer("Wert", "1")}));
        schema.root().add(N::table("Kinder", rows));
        const std::string file = m_folder.file("normal.ddb");
        if (!schema.write(file) || !testkit::convert::program({}).writeFile(m_folder.file("adjust.cnb")))
            std::abort();
        cDataManagement::theInstance()->Init(file.c_str());
    }

    std::string treeFile() const {
        int number = 1;
        testkit::NavigationNode root;
        // The root takes number 1; topics and their dialogs follow in depth-first order.
        root.nodeNumber = static_cast<std::uint16_t>(number++);
        for (int topic = 0; topic < m_topics; ++topic) {
            testkit::NavigationNode parent = topicNode(number, "/.T" + std::to_string(topic));
            // Each topic gets 99 dialogs with no selection of their own, 100 nodes in all.
            for (int dialog = 1; dialog < kPerTopic; ++dialog) parent.children.push_back(topicNode(number, ""));
            root.children.push_back(parent);
        }
        testkit::NavigationNode group = topicNode(number, "/.Kinder");
        // The group repeats over the Kinder table; its visibility and data expressions are cleared
        // and its caption is a literal.
        group.nodeType = TdbService::BinaryTdlNode::RepeatingNode;
        group.visibleExpression.clear();
        group.dataExistsExpression.clear();
        group.caption = "\"Kinder\"";
        testkit::NavigationNode child = topicNode(number, "");
        // The single template child stands for the records, captioned by the Vorname field.
        child.nodeType = TdbService::BinaryTdlNode::RepeatingTemplateNode;
        child.caption = "[Vorname]";
        child.defaultCaption = "\"Neues Kind\"";
        group.children = {child};
        root.children.push_back(group);
        testkit::NavigationTreeWriter writer;
        writer.topLevel = {root};
        // With 10 topics they take 2 to 1001, the group 1002 and its child 1003, so number ends at
        // 1004 and 1005 is stored.
        writer.storedTotal = static_cast<std::uint32_t>(number + 1);
        return writer.bytes();
    }

    testkit::TempDir m_folder;
    int m_topics;
};

// Counts every call the navigation makes to its observers.
class CallCounter : public cNavigationObserver {
public:
    // Every override adds to the same count, so the counter reports all observer traffic together.
    void DataChanged(cTDLNode*) override { ++calls; }
    void StateChanged(cTDLNode*) override { ++calls; }
    void Removing(cTDLNode*) override { ++calls; }
    void Added(cTDLNode*) override { ++calls; }
    void Clearing(cTDLTree*) override { ++calls; }
    void StartTransaction() override { ++calls; }
    void EndTransaction() override { ++calls; }
    void NodeChanged(cTDLNode*, cTDLNode*, bool) override { ++calls; }
    void ShutDown() override { ++calls; }
    long calls = 0;
};

// The expressions of every node, evaluated on a plain recursion.
int evaluateAll(cTDLNode& node) {
    // The qualified call runs cTDLNodeData's Refresh directly, bypassing virtual dispatch, on each
    // node before its children.
    node.cTDLNodeData::Refresh();
    int count = 1;
    for (auto child = node.Begin(); child != node.End(); ++child)
        count += evaluateAll(*const_cast<cTDLNode*>(child->GetPtr()));
    return count;
}

void BM_RefreshNavTree(benchmark::State& state) {
    Installation installation(static_cast<int>(state.range(0)));
    // The refresh runs through its registered command, as a navigation step would.
    Command* refresh = CommandRegistry::theInstance()->getCommand("RefreshNavTree");
    cRef<CallCounter> counter(new CallCounter);
    installation.manager->Register(cRef<cNavigationObserver>(counter));
    for (auto _ : state) refresh->execute();
    const cTDLNode& root = *installation.manager->GetTree()->GetRootNode();
    // The first topic's last dialog must be visible afterwards, which needs its [Wert] == 1
    // expression evaluated.
    if (root.GetChildCount() == 0 || !root.GetChild(0)->GetLastChild()->IsVisible())
        state.SkipWithError("the refresh did not reach the last dialog");
    // Calls per refresh: the total divided by the number of iterations.
    state.counters["observer_calls"] = static_cast<double>(counter->calls) / static_cast<double>(state.iterations());
    state.counters["nodes"] = installation.countNodes(root);
    // Removed while both the manager and the counter still exist.
    installation.manager->unregisterNavigationObserver(counter.GetPtr());
}

void BM_BareExpressionWalk(benchmark::State& state) {
    Installation installation(static_cast<int>(state.range(0)));
    cTDLNode& root = *installation.manager->GetTree()->GetRootNode();
    int walked = 0;
    // Only the last walk's count is kept; every walk visits the same nodes.
    for (auto _ : state) walked = evaluateAll(root);
    if (walked != installation.countNodes(root)) state.SkipWithError("the walk missed nodes");
    state.counters["nodes"] = walked;
}

int visibleRows(QTreeView& view) {
    int rows = 0;
    // Steps down from the first index, so only rows under expanded parents are counted.
    for (QModelIndex index = view.model()->index(0, 0); index.isValid(); index = view.indexBelow(index)) ++rows;
    return rows;
}

void paintExpanded(QTreeView& view, QPixmap& canvas) {
    // Collapsing first makes every iteration expand the whole tree anew before rendering.
    view.collapseAll();
    view.expandAll();
    view.render(&canvas);
}

void BM_NavigatorView_5000(benchmark::State& state) {
    application();
    Installation installation(5000);
    NavTree view(nullptr, installation.manager->GetNavigation(), installation.manager->getClipboardContainer());
    // Fills the view's model from the navigation before timing.
    view.createItems();
    view.resize(600, 800);
    QPixmap canvas(view.size());
    for (auto _ : state) paintExpanded(view, canvas);
    state.counters["rows"] = visibleRows(view);
}

// The same shape: topics of a hundred rows, the group with its records.
void fillLike(QStandardItem& parent, const QModelIndex& mirror, const QAbstractItemModel& shape) {
    // Copies each column's display text and recurses under the row's first item, reproducing the
    // navigator model's shape.
    for (int row = 0; row < shape.rowCount(mirror); ++row) {
        QList<QStandardItem*> items;
        for (int column = 0; column < shape.columnCount(mirror); ++column)
            items << new QStandardItem(shape.index(row, column, mirror).data().toString());
        parent.appendRow(items);
        fillLike(*items.front(), shape.index(row, 0, mirror), shape);
    }
}

void BM_StandardModelView_5000(benchmark::State& state) {
    application();
    Installation installation(5000);
    // This second navigator only supplies the shape to copy and the row count to match.
    NavTree mirror(nullptr, installation.manager->GetNavigation(), installation.manager->getClipboardContainer());
    mirror.createItems();
    QStandardItemModel model;
    fillLike(*model.invisibleRootItem(), QModelIndex(), *mirror.model());
    QTreeView view;
    view.setModel(&model);
    // Uniform row heights let the view skip measuring each row.
    view.setUniformRowHeights(true);
    view.resize(600, 800);
    QPixmap canvas(view.size());
    for (auto _ : state) paintExpanded(view, canvas);
    state.counters["rows"] = visibleRows(view);
    // Both views are fully expanded by the timed loop, so equal row counts mean the same shape.
    if (visibleRows(view) != visibleRows(mirror)) state.SkipWithError("the models differ in shape");
}

}  // namespace

// The argument is the node count handed to Installation.
BENCHMARK(BM_RefreshNavTree)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareExpressionWalk)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigatorView_5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StandardModelView_5000)->Unit(benchmark::kMillisecond);
