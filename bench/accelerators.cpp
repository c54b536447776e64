// Keyboard shortcuts from the content beside the same shortcuts made by
// hand, and the main window's id dispatch beside a hash of commands.
//
// Goals: a set of 200 keys created from a structure within 2 times 200
// QShortcuts made from parsed key sequences; 10^4 ids dispatched through
// ToolbarMainWindow::evToolCommand over all the program's structures
// within 3 times a QHash<int, Command*> lookup and execute. Each side
// counts the shortcuts it made or the commands it ran, and a run whose
// count differs from the other side's is reported as an error.

#include "app/ApplicationControl/Accel.h"
#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/ActionItem.h"
#include "app/ApplicationControl/ActionStructure.h"
#include "app/ApplicationControl/ActionStructureRegistry.h"
#include "app/ApplicationControl/DmActionObjectFactory.h"
#include "app/ApplicationControl/QTAcceleratorFactory.h"
#include "app/ApplicationControl/ToolbarActionObjectFactories.h"
#include "app/ApplicationControl/ToolbarMainWindow.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DataManagement.h"
#include "bench/support/WidgetApplication.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <QHash>
#include <QKeySequence>
#include <QShortcut>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using N = testkit::SchemaNode;

// Matches the 8 modifier sets times the 25 keys built in Keys.
constexpr int kKeys = 200;
// Split into menus of 30 entries, so only whole multiples of 30 are built; 300 gives 10 menus.
constexpr int kMenuEntries = 300;
constexpr int kDispatched = 10000;

// Counts each execute in a counter owned by Content, so the dispatch benchmarks can check how many
// commands ran.
class BenchCommand : public Command {
public:
    BenchCommand(const std::string& name, long& runs) : Command(name, "Bench"), m_runs(runs) {}
    bool isExecutable() const override { return true; }
    bool execute() override {
        ++m_runs;
        return true;
    }

private:
    long& m_runs;
};

// 200 different keys: eight modifier sets of 25 keys, in the content's
// names and in Qt's.
struct Keys {
    std::vector<std::string> content;
    std::vector<QString> qt;
    // Entry i pairs content[i] with qt[i]: i / 25 picks the modifier set and i % 25 the key, so 27
    // is "Alt+C".
    Keys() {
        const std::pair<const char*, const char*> modifiers[] = {
            {"Strg+", "Ctrl+"},          {"Alt+", "Alt+"},
            {"Umschalt+Strg+", "Shift+Ctrl+"}, {"Strg+Alt+", "Ctrl+Alt+"},
            {"Umschalt+Alt+", "Shift+Alt+"}, {"Umschalt+Strg+Alt+", "Shift+Ctrl+Alt+"},
            {"", ""},                   {"Umschalt+", "Shift+"}};
        const char* keys[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                              "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "F5"};
        for (const auto& modifier : modifiers)
            for (const char* key : keys) {
                content.push_back(std::string(modifier.first) + key);
                qt.push_back(QString::fromLatin1(modifier.second) + QString::fromLatin1(key));
            }
    }
};

// Built on first use and shared by Content and both shortcut benchmarks.
const Keys& keys() {
    static const Keys instance;
    return instance;
}

// Accelerator i and menu entry i both use command i, so commands 0 to 199 can be reached both ways
// and 200 to 299 only through the menu.
std::string commandName(int i) { return "Befehl" + std::to_string(i); }

// The content: the key names, 200 accelerators and a main menu of 300
// entries, each bound to a registered command; the structures the main
// window builds.
class Content {
public:
    // Sets up the widget application first, writes a schema file to the temp folder and loads it
    // as the data management's document. Then it registers 300 commands and has the factories
    // build the menu, accelerator, dialog bar and toolbar structures. A failed write aborts the
    // process.
    Content() {
        bench::widgetApplication();
        std::vector<N> accelerators;
        // Values in the schema are quoted strings, hence the added quotes.
        for (int i = 0; i < kKeys; ++i)
            accelerators.push_back(N::record("A" + std::to_string(i),
                                             {N::string("CommandName", "\"" + commandName(i) + "\""),
                                              N::string("AccKey", "\"" + keys().content[i] + "\"")}));
        std::vector<N> menus;
        for (int menu = 0; menu < kMenuEntries / 30; ++menu) {
            std::vector<N> entries;
            for (int i = 0; i < 30; ++i)
                entries.push_back(N::record("E" + std::to_string(i),
                                            {N::string("Caption", "\"Eintrag\""),
                                             N::string("CommandName", "\"" + commandName(menu * 30 + i) + "\"")}));
            menus.push_back(N::record("M" + std::to_string(menu),
                                      {N::string("Caption", "\"Menue\""), N::record("SubMenu", entries)}));
        }
        // Gives the content's modifier names, Strg, Umschalt and Alt, which the key names in Keys
        // use.
        const N keyDefs = N::record("KeyDefs", {N::string("CTRL", "\"Strg\""), N::string("SHIFT", "\"Umschalt\""),
                                                N::string("ALT", "\"Alt\"")});
        testkit::SchemaBuilder schema;
        schema.root().add(N::record(
            "System",
            {N::record("Program", {N::record("Accelerators", accelerators),
                                   N::record("Menu", {N::record("MainMenu", {keyDefs, N::record("SubMenu", menus)})})})}));
        const std::string file = m_folder.file("accelerators.ddb");
        if (!schema.write(file) || !testkit::convert::program({}).writeFile(m_folder.file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(file.c_str());
        for (int i = 0; i < kMenuEntries; ++i)
            CommandRegistry::theInstance()->addCommand(new BenchCommand(commandName(i), runs));

        DmActionObjectFactory factory;
        factory.createMenuStructure(DmActionObjectFactory::MENUTYPE_MAIN, CMBASE_MENU.id, CMBASE_MRU.id);
        factory.createAcceleratorStructures();
        DialogBarActionObjectFactory::theInstance()->createActionStructures();
        MainToolbarActionObjectFactory::theInstance()->createActionStructures();
    }

    // Raised by every BenchCommand::execute; the dispatch benchmarks take differences of it, since
    // earlier runs leave it above zero.
    long runs = 0;

private:
    testkit::TempDir m_folder;
};

// A function-local static, so the content is built once, by the first benchmark that asks for it,
// outside any timed loop.
Content& content() {
    static Content instance;
    return instance;
}

// Each iteration should make kKeys shortcuts; any other total than iterations times 200 marks the
// run as an error.
void checkShortcuts(benchmark::State& state, long made) {
    if (made != static_cast<long>(state.iterations()) * kKeys) state.SkipWithError("not every key became a shortcut");
    state.SetItemsProcessed(state.iterations() * kKeys);
}

// Each iteration builds the MainAccelerators set from the structure, counts it and deletes it, so
// the next creation starts from nothing.
void BM_ShortcutSet_FromStructure(benchmark::State& state) {
    content();
    ToolbarMainWindow window;
    QTAcceleratorFactory factory;
    factory.initialize(&window);
    long made = 0;
    for (auto _ : state) {
        factory.createAccelerators("MainAccelerators");
        made += static_cast<long>(factory.getAccelerators("MainAccelerators")->count());
        factory.deleteAccelerators("MainAccelerators");
    }
    checkShortcuts(state, made);
}

// The floor: a receiver that takes the shortcuts' signals as Accel does.
class Receiver : public QObject {
public:
    void take() { ++taken; }
    long taken = 0;
};

// Makes the same 200 shortcuts from Qt's key names and wires both activation signals to a
// receiver. Deleting them each iteration mirrors the deleteAccelerators step.
void BM_ShortcutSet_ByHand(benchmark::State& state) {
    content();
    ToolbarMainWindow window;
    Receiver receiver;
    long made = 0;
    for (auto _ : state) {
        std::vector<QShortcut*> shortcuts;
        shortcuts.reserve(kKeys);
        for (const QString& text : keys().qt) {
            auto* shortcut = new QShortcut(QKeySequence(text), &window, nullptr, nullptr, Qt::WindowShortcut);
            QObject::connect(shortcut, &QShortcut::activated, &receiver, &Receiver::take);
            QObject::connect(shortcut, &QShortcut::activatedAmbiguously, &receiver, &Receiver::take);
            shortcuts.push_back(shortcut);
        }
        made += static_cast<long>(shortcuts.size());
        for (QShortcut* shortcut : shortcuts) delete shortcut;
    }
    checkShortcuts(state, made);
}

// Ids of entries bound to commands, spread over the menu and the
// accelerators, in a fixed shuffled order.
std::vector<int> dispatchedIds() {
    std::vector<int> ids;
    for (int i = 0; i < kDispatched; ++i) {
        // 7919 shares no factor with 500, so the pick runs through all 500 values every 500 steps;
        // i = 1 gives 419, which is menu command 219. Picks below 200 become accelerator ids
        // counted from CMBASE_ACCELERATORS.id, and the rest become the id of the menu entry for
        // command pick - 200.
        const int pick = (i * 7919) % (kMenuEntries + kKeys);
        ids.push_back(pick < kKeys ? CMBASE_ACCELERATORS.id + pick
                                   : ActionStructureRegistry::theInstance()->getIDofCommand(commandName(pick - kKeys)));
    }
    return ids;
}

// Each iteration should run kDispatched commands; any other count marks the run as an error.
void checkRuns(benchmark::State& state, long runs) {
    if (runs != static_cast<long>(state.iterations()) * kDispatched) state.SkipWithError("not every id ran its command");
    state.SetItemsProcessed(state.iterations() * kDispatched);
}

void BM_Dispatch_EvToolCommand(benchmark::State& state) {
    Content& loaded = content();
    ToolbarMainWindow window;
    const std::vector<int> ids = dispatchedIds();
    // Counting from here leaves out runs made by earlier benchmarks.
    const long before = loaded.runs;
    for (auto _ : state)
        for (int id : ids) window.evToolCommand(id);
    checkRuns(state, loaded.runs - before);
}

void BM_Dispatch_QHash(benchmark::State& state) {
    Content& loaded = content();
    const std::vector<int> ids = dispatchedIds();
    QHash<int, Command*> commands;
    // Filled outside the timed loop: each id's action object gives the command name, and the
    // registry gives the command.
    for (int id : ids) {
        const ActionObject* entry = ActionStructureRegistry::theInstance()->getActionObject(id);
        commands.insert(id, CommandRegistry::theInstance()->getCommand(entry->getCommandName()));
    }
    const long before = loaded.runs;
    for (auto _ : state)
        for (int id : ids) commands.value(id)->execute();
    checkRuns(state, loaded.runs - before);
}

}  // namespace

// Times are in microseconds per iteration, and each iteration covers the full key set or id list.
BENCHMARK(BM_ShortcutSet_FromStructure)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShortcutSet_ByHand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dispatch_EvToolCommand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dispatch_QHash)->Unit(benchmark::kMicrosecond);
