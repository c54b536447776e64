// The bars above the input dialog as the user steps through the topics.
//
// - 1,000 steps through a demo-sized tree (five topics of six dialogs) with
//   the navigation bar and the dialog toolbar built, beside the same steps
//   without bars (goal: the bars add at most half). Both sides end on the
//   same node; the bars' side reports its refreshes per step (one per bar
//   expected).
// - The dialog toolbar's refresh beside setting the same QAction states by
//   hand (goal: within 3 times). Both sides leave the same tool tips.

#include "app/ApplicationControl/DialogBarFactoryUI.h"
#include "app/ApplicationControl/DialogNavBarFactoryUI.h"
#include "app/ApplicationControl/ToolbarAction.h"
#include "app/ApplicationControl/ToolbarActionObjectFactories.h"
#include "app/ApplicationControl/ToolbarMainWindow.h"
#include "app/ApplicationControl/ToolbarPixMapper.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DataManagement.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/TDLRoot.h"
#include "bench/support/NamedTopic.h"
#include "bench/support/WidgetApplication.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/RecordingResponder.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <benchmark/benchmark.h>

#include <QToolBar>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using N = testkit::SchemaNode;

constexpr int kSteps = 1000;
constexpr int kTopics = 5;
constexpr int kDialogsPerTopic = 6;

// The spouse switch on.
void loadContent() {
    static testkit::TempDir folder;
    static const bool loaded = [] {
        testkit::SchemaBuilder schema;
        schema.root().add(N::record(
            "System", {N::record("Program", {N::record("Modus", {N::boolean("ShowEhepartner", "~T")})})}));
        const std::string file = folder.file("toolbars.ddb");
        if (!schema.write(file) || !testkit::convert::program({}).writeFile(folder.file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(file.c_str());
        DialogBarActionObjectFactory::theInstance()->createActionStructures();
        MainToolbarActionObjectFactory::theInstance()->createActionStructures();
        return true;
    }();
    (void)loaded;
}

using bench::NamedTopic;

// Executable, in its normal state: what the buttons read on a refresh.
class StandInCommand : public Command {
public:
    explicit StandInCommand(const std::string& name) : Command(name, "Bench") {}
    bool isExecutable() const override { return true; }
    bool execute() override { return true; }
};

struct Topics {
    Topics() : tree(new cTDLTree) {
        for (int topic = 0; topic < kTopics; ++topic) {
            auto* parent = add("Thema " + std::to_string(topic), tree->GetRootNode().GetPtr());
            for (int dialog = 0; dialog < kDialogsPerTopic; ++dialog)
                add("Dialog " + std::to_string(topic) + "." + std::to_string(dialog), parent);
        }
        navigation = new Navigation(tree, 100);
    }
    NamedTopic* add(const std::string& caption, cTDLNode* parent) {
        auto* node = new NamedTopic(caption, tree.GetPtr());
        parent->AddChild(cRef<cTDLNode>(node));
        preOrder.push_back(node);
        return node;
    }
    // Each step goes to the next node of the tree, round and round.
    cTDLNode* walk(int steps) {
        for (int step = 0; step < steps; ++step)
            navigation->Goto(cRef<cTDLNode>(preOrder[(step + 1) % preOrder.size()]), false, false);
        return navigation->GetActiveNode();
    }

    cRef<cTDLTree> tree;
    cRef<Navigation> navigation;
    std::vector<NamedTopic*> preOrder;
};

template <class Bar>
class Counting : public Bar {
public:
    void updateToolButtons() override {
        ++refreshes;
        Bar::updateToolButtons();
    }
    long refreshes = 0;
};

struct Bars {
    explicit Bars(Topics& topics) : toolbar(new Counting<DialogBarFactoryUI>) {
        for (const char* name : {"NavParent", "SpouseChange", "ViewSetDefault", "Calculator", "ShowExplain",
                                 "ShowPostIt", "NavNextNode", "NavNextSibling", "NavPrevSibling", "NavChild",
                                 "NavHistoryForward"})
            CommandRegistry::theInstance()->addCommand(new StandInCommand(name));
        for (QTToolbarFactoryUI* bar : {static_cast<QTToolbarFactoryUI*>(&navigationBar),
                                        static_cast<QTToolbarFactoryUI*>(toolbar.GetPtr())}) {
            topics.navigation->GetObservers()->Register(cRef<cNavigationObserver>(bar->getNavigationObserver()));
        }
        topics.navigation->GetObservers()->Register(cRef<cNavigationObserver>(toolbar.GetPtr()));
        navigationBar.setMainWindow(&window);
        navigationBar.setNavigation(topics.navigation.GetPtr());
        navigationBar.buildToolbar(&frame, nullptr, 0);
        toolbar->setMainWindow(&window);
        toolbar->setNavigation(topics.navigation.GetPtr());
        toolbar->buildToolbar(&frame, nullptr, 0);
    }
    ~Bars() { CommandRegistry::theInstance()->removeCommands("Bench"); }

    // The application and the content before any widget or bar.
    const bool ready = (bench::widgetApplication(), loadContent(), true);
    testkit::RecordingResponder responder;
    ToolbarMainWindow window;
    QWidget frame;
    Counting<DialogNavBarFactoryUI> navigationBar;
    cRef<Counting<DialogBarFactoryUI>> toolbar;
};

void BM_Steps_WithBars(benchmark::State& state) {
    Topics topics;
    Bars bars(topics);
    cTDLNode* last = nullptr;
    for (auto _ : state) last = topics.walk(kSteps);
    if (last != topics.preOrder[kSteps % topics.preOrder.size()]) state.SkipWithError("the steps ended elsewhere");
    const double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["navbar_refreshes_per_step"] = bars.navigationBar.refreshes / steps;
    state.counters["toolbar_refreshes_per_step"] = bars.toolbar->refreshes / steps;
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_Steps_WithBars)->Unit(benchmark::kMillisecond);

void BM_Steps_WithoutBars(benchmark::State& state) {
    bench::widgetApplication();
    loadContent();
    Topics topics;
    cTDLNode* last = nullptr;
    for (auto _ : state) last = topics.walk(kSteps);
    if (last != topics.preOrder[kSteps % topics.preOrder.size()]) state.SkipWithError("the steps ended elsewhere");
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_Steps_WithoutBars)->Unit(benchmark::kMillisecond);

void BM_DialogToolbarRefresh(benchmark::State& state) {
    Topics topics;
    Bars bars(topics);
    topics.walk(3);
    for (auto _ : state) bars.toolbar->updateToolButtons();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DialogToolbarRefresh);

// The same states set directly: the leave-topic tool tip, the three icons
// and the commands' enabled and checked states of the updated buttons.
void BM_DialogToolbarRefresh_ByHand(benchmark::State& state) {
    Topics topics;
    Bars bars(topics);
    topics.walk(3);
    DialogBarFactoryUI& bar = *bars.toolbar;
    bar.updateToolButtons();
    const QString leaveTip = bar.leaveTopicButton()->toolTip();
    const QString spouseTip = bar.spouseButton()->toolTip();
    ToolbarPixMapper& pictures = *ToolbarPixMapper::theInstance();
    ToolbarAction* const updated[] = {bar.leaveTopicButton(), bar.explanationButton(), bar.noteButton(),
                                      bar.spouseButton(), bar.readyItem(), bar.notReadyItem()};
    for (auto _ : state) {
        bar.leaveTopicButton()->setToolTip(leaveTip);
        bar.explanationButton()->setIcon(pictures.getIconSet("anmerkung-off", 4));
        bar.noteButton()->setIcon(pictures.getIconSet("notiz-off", 4));
        bar.spouseButton()->setIcon(pictures.getIconSet("partner-mann", 4));
        bar.spouseButton()->setToolTip(spouseTip);
        for (ToolbarAction* action : updated) {
            action->setEnabled(true);
            action->setChecked(false);
        }
    }
    if (bar.leaveTopicButton()->toolTip() != leaveTip) state.SkipWithError("the tool tips differ");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DialogToolbarRefresh_ByHand);

}  // namespace
