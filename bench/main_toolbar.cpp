// The main toolbar with every button and the history group.
//
// - 1,000 refreshes of its buttons from their commands and the navigation,
//   beside setting the same QAction states by hand (goal: within 3 times).
//   Both sides leave the same tool tips and states.
// - The history popup at its largest (24 topics either side of the current
//   one), built 1,000 times, beside filling a QMenu with the same texts by
//   hand (goal: within 2 times). Both sides end with the same entries.

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/DmActionObjectFactory.h"
#include "app/ApplicationControl/MainToolbarFactoryUI.h"
#include "app/ApplicationControl/ToolbarAction.h"
#include "app/ApplicationControl/ToolbarActionObjectFactories.h"
#include "app/ApplicationControl/ToolbarMainWindow.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/TDLRoot.h"
#include "app/options/OptionsConst.h"
#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"
#include "bench/support/NamedTopic.h"
#include "bench/support/WidgetApplication.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/RecordingResponder.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QMenu>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using N = testkit::SchemaNode;

// Each timed iteration repeats the measured call this many times, so the items processed are
// iterations times 1,000.
constexpr int kRuns = 1000;
// Written to the configuration as the history's largest size; the popup check then expects 2 * 24
// + 1 = 49 entries.
constexpr int kHistorySize = 24;
// After going back thirty of the sixty steps, both sides of the current topic hold more than 24
// topics.
constexpr int kTopics = 60;

// Caption and CommandName values are written as quoted literals: quoted("Hilfe") gives
// "\"Hilfe\"".
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Each of these names is registered as a StandInCommand before the menu structures are built from
// the content.
const char* const kCommands[] = {"FileSave",     "FilePrint",      "ViewAnlage",     "ViewFormular",
                                 "ViewTaxForm",  "ShowTaxChecker", "ToggleTarbit",   "ShowLexor",
                                 "ViewSteuerbuch", "ViewDatabase", "ElsterTransfer", "ElsterGetBescheid"};

// Executable, in its normal state: what the buttons read on a refresh.
class StandInCommand : public Command {
public:
    explicit StandInCommand(const std::string& name) : Command(name, "Bench") {}
    // Always executable, so every command button ends a refresh enabled, the state the
    // hand-written side sets too.
    bool isExecutable() const override { return true; }
    bool execute() override { return true; }
};

// An installation whose content switches every button on, with the history
// size at its largest.
void loadContent() {
    // Static, so the folder and the files written into it outlive every benchmark in the process.
    static testkit::TempDir folder;
    // Runs the set-up once per process; later calls only read the flag, so commands are never
    // registered twice.
    static const bool loaded = [] {
        // The application folder is set first, because the ini file below is written into it and
        // then named.
        cApplicationInfo::theInstance().setAppDir(folder.path() + "/");
        folder.write("JVXKonf.ini", "[Settings]\r\nUserSettings=User\r\nHomeDataDir=Home/\r\n");
        // The mode is cleared before the global ini is named; if naming it fails nothing later can
        // load, so the run aborts.
        cWzqWinIni::theInstance().setModus("");
        if (!cWzqWinIni::theInstance().setGlobalIniName("JVXKonf.ini")) std::abort();
        cConfiguration::theInstance()->Write(OptionsConst::iniSecNavigation, OptionsConst::iniValHistoryMaxSize,
                                             kHistorySize);

        // Each of the five module switches gets the value "~T", the content that switches the
        // optional buttons on.
        std::vector<N> modules;
        for (const char* feature : {"VerlaufButtonsEnabled", "TaxBookSymbolEnabled", "RoterFadenEnabled",
                                    "InspectorEnabled", "RechtsdbEnabled"})
            modules.push_back(N::boolean(feature, "~T"));
        // Builds a menu entry record whose Caption and CommandName are both quoted literals.
        const auto entry = [](const std::string& name, const std::string& command) {
            return N::record(name, {N::string("Caption", quoted(name)), N::string("CommandName", quoted(command))});
        };
        const N filing = N::record(
            "Elster", {N::string("Caption", quoted("Versenden")),
                       N::record("SubMenu", {entry("Senden", "ElsterTransfer"), entry("Bescheid", "ElsterGetBescheid")})});
        const N form = N::record("AktuellesFormular", {N::string("Caption", quoted("Formular"))});
        const N menu = N::record(
            "Menu", {N::record("MainMenu", {N::record("SubMenu", {N::record("Hilfe", {N::string("Caption", quoted("Hilfe")),
                                                                                       N::record("SubMenu", {entry("Buch", "ViewSteuerbuch")})})})}),
                     N::record("ToolBar", {N::record("SubMenu", {filing, form})})});
        testkit::SchemaBuilder schema;
        schema.root().add(N::record("System", {N::record("Program", {N::record("AppModules", modules), menu})}));
        const std::string file = folder.file("main_toolbar.ddb");
        // Writes the schema and a conversion script into the folder; either failing aborts before
        // Init reads them.
        if (!schema.write(file) || !testkit::convert::program({}).writeFile(folder.file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(file.c_str());
        for (const char* name : kCommands) CommandRegistry::theInstance()->addCommand(new StandInCommand(name));
        DmActionObjectFactory menus;
        // The main menu and the toolbar structures are both created from the content, each under
        // its own id and with CMBASE_MRU.id as the third argument.
        menus.createMenuStructure(DmActionObjectFactory::MENUTYPE_MAIN, CMBASE_MENU.id, CMBASE_MRU.id);
        menus.createMenuStructure(DmActionObjectFactory::MENUTYPE_TOOLBAR, CMBASE_DMTOOLBAR.id, CMBASE_MRU.id);
        MainToolbarActionObjectFactory::theInstance()->createActionStructures();
        return true;
    }();
    (void)loaded;
}

using bench::NamedTopic;

// Sixty topics visited in turn, then thirty steps back: a full history on
// either side of the current topic.
struct History {
    // Each topic goes under the tree's root and is visited in order, so the history runs from
    // Thema 0 to Thema 59.
    History() : tree(new cTDLTree) {
        navigation = new Navigation(tree, 100);
        for (int topic = 0; topic < kTopics; ++topic) {
            auto* node = new NamedTopic("Thema " + std::to_string(topic), tree.GetPtr());
            tree->GetRootNode()->AddChild(cRef<cTDLNode>(node));
            navigation->Goto(cRef<cTDLNode>(node), false, false);
        }
        // Goes back kTopics / 2 = 30 steps; the benchmarks check afterwards that the back button
        // names Thema 28.
        navigation->HistoryGoBack(kTopics / 2);
    }
    cRef<cTDLTree> tree;
    cRef<Navigation> navigation;
};

// Members are constructed in declaration order, which the first member relies on.
struct Toolbar {
    Toolbar() {
        factory.setNavigation(history.navigation.GetPtr());
        factory.buildToolbar(&window, nullptr, 0);
        // Aborts unless the three content-dependent buttons were made, since both sides of each
        // comparison use them.
        if (!factory.lawDatabaseAction() || !factory.filingAction() || !factory.formAction()) std::abort();
    }

    // Declared first, so the widget application and the content exist before the responder,
    // history, window and factory are built.
    const bool ready = (bench::widgetApplication(), loadContent(), true);
    testkit::RecordingResponder responder;
    History history;
    ToolbarMainWindow window;
    MainToolbarFactoryUI factory;
};

void BM_MainToolbarRefresh(benchmark::State& state) {
    Toolbar toolbar;
    for (auto _ : state)
        for (int run = 0; run < kRuns; ++run) toolbar.factory.updateToolButtons();
    // Checked after timing: the refresh must leave the back tool tip naming the topic before the
    // current one.
    if (!toolbar.factory.backAction()->toolTip().endsWith("Thema 28")) state.SkipWithError("another back topic");
    state.SetItemsProcessed(state.iterations() * kRuns);
}
BENCHMARK(BM_MainToolbarRefresh)->Unit(benchmark::kMillisecond);

// The same states set directly: every command button enabled and not
// checked, the history buttons' tool tips, the window's marker.
void BM_MainToolbarRefresh_ByHand(benchmark::State& state) {
    Toolbar toolbar;
    MainToolbarFactoryUI& bar = toolbar.factory;
    // One real refresh first, so the tool tips copied below are the ones the factory writes and
    // both sides end equal.
    bar.updateToolButtons();
    const QString backTip = bar.backAction()->toolTip();
    const QString forwardTip = bar.forwardAction()->toolTip();
    // The eleven command buttons the loop enables and unchecks on each run.
    ToolbarAction* const buttons[] = {bar.saveAction(),     bar.printAction(),         bar.resultAction(),
                                      bar.filingAction(),   bar.attachmentAction(),    bar.formAction(),
                                      bar.referenceWorkAction(), bar.taxHandbookAction(), bar.taxCheckerAction(),
                                      bar.tourAction(),     bar.lawDatabaseAction()};
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            for (ToolbarAction* button : buttons) {
                button->setEnabled(true);
                button->setChecked(false);
            }
            toolbar.window.setWindowModified(true);
            bar.backAction()->setEnabled(true);
            bar.backAction()->setToolTip(backTip);
            bar.forwardAction()->setEnabled(true);
            bar.forwardAction()->setToolTip(forwardTip);
            bar.historyAction()->setEnabled(true);
        }
    }
    if (!bar.backAction()->toolTip().endsWith("Thema 28")) state.SkipWithError("another back topic");
    state.SetItemsProcessed(state.iterations() * kRuns);
}
BENCHMARK(BM_MainToolbarRefresh_ByHand)->Unit(benchmark::kMillisecond);

// Collects the menu's action texts in order, so the two popups can be compared entry by entry.
QStringList texts(const QMenu& menu) {
    QStringList result;
    for (const QAction* action : menu.actions()) result << action->text();
    return result;
}

void BM_HistoryPopup(benchmark::State& state) {
    Toolbar toolbar;
    for (auto _ : state)
        for (int run = 0; run < kRuns; ++run) toolbar.factory.buildHistoryPopup();
    const QStringList entries = texts(*toolbar.factory.historyPopup());
    // With 24 on each side plus the current topic, a full popup holds 2 * 24 + 1 = 49 entries.
    if (entries.size() != 2 * kHistorySize + 1) state.SkipWithError("not a full popup");
    state.counters["entries"] = entries.size();
    state.SetItemsProcessed(state.iterations() * kRuns);
}
BENCHMARK(BM_HistoryPopup)->Unit(benchmark::kMillisecond);

// The same texts, the current topic in bold, each entry calling the main
// window with its id.
void BM_HistoryPopup_ByHand(benchmark::State& state) {
    Toolbar toolbar;
    toolbar.factory.buildHistoryPopup();
    const QStringList expected = texts(*toolbar.factory.historyPopup());
    Navigation& navigation = *toolbar.history.navigation;
    QMenu menu;
    // Each entry stores its id as data and forwards it to the main window when triggered; the
    // window is the connection's context, so the connection goes with it.
    const auto addEntry = [&](const cTDLNode* node, int id) {
        QAction* action = menu.addAction(QString::fromLatin1(node->GetCaption().c_str()));
        action->setData(id);
        QObject::connect(action, &QAction::triggered, &toolbar.window, [&toolbar, id] { toolbar.window.evToolCommand(id); });
    };
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            // Removes the previous run's entries, so each run fills the menu from empty.
            menu.clear();
            const std::vector<cTDLNode*> forward = navigation.getHistoryForwardList(kHistorySize);
            const std::vector<cTDLNode*> back = navigation.GetHistoryList(kHistorySize);
            // Forward topics are added farthest first: with 24 of them k runs from 24 down to 1,
            // giving ids FORW.id + 24 down to FORW.id + 1.
            for (int k = static_cast<int>(forward.size()); k >= 1; --k)
                addEntry(forward[k - 1], CMBASE_TOOLBAR_HISTORY_FORW.id + k);
            // The current topic sits between the two lists, in bold and with no command attached.
            QAction* current = menu.addAction(QString::fromLatin1(navigation.GetActiveNode()->GetCaption().c_str()));
            QFont bold = current->font();
            bold.setBold(true);
            current->setFont(bold);
            // Back topics follow nearest first, with ids BACK.id + 1 upwards.
            for (int k = 1; k <= static_cast<int>(back.size()); ++k) addEntry(back[k - 1], CMBASE_TOOLBAR_HISTORY_BACK.id + k);
        }
    }
    // Compared once after timing, so a difference marks the run as an error without adding to its
    // time.
    if (texts(menu) != expected) state.SkipWithError("other entries than the toolbar's");
    state.counters["entries"] = menu.actions().size();
    state.SetItemsProcessed(state.iterations() * kRuns);
}
BENCHMARK(BM_HistoryPopup_ByHand)->Unit(benchmark::kMillisecond);

}  // namespace
