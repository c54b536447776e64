// The menu bar built from the content beside the same bar built by hand,
// and a popup's refresh on opening beside a loop setting the same states.
//
// Goals: the "MainMenu" structure and its bar from a content tree of 300
// entries within 3 times QMenu::addAction by hand; 1,000 openings of a
// 60-entry PopupMenu within 2 times setting the same QAction states. Each
// side counts the entries it made or the states it asked, and a run whose
// count differs from the other side's is reported as an error.

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/ActionStructureRegistry.h"
#include "app/ApplicationControl/DmActionObjectFactory.h"
#include "app/ApplicationControl/PopupMenu.h"
#include "app/ApplicationControl/QTMenuFactoryUI.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DataManagement.h"
#include "bench/support/WidgetApplication.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using N = testkit::SchemaNode;

// Ten menus of 30 entries: each bar build must yield 10 * 30 = 300 entries.
constexpr int kMenus = 10;
constexpr int kEntriesPerMenu = 30;
// Entries in the popup; each opening must ask each of these 60 commands once.
constexpr int kPopupEntries = 60;

// Counts how often menus ask whether it can run.
class BenchCommand : public Command {
public:
    // Held by reference, so every command adds to the one total that the content owns.
    BenchCommand(const std::string& name, long& asked) : Command(name, "Bench"), m_asked(asked) {}
    bool isExecutable() const override {
        // Allowed in a const method because only the referenced long changes, not the command.
        ++m_asked;
        return true;
    }
    // State 1 by default; the hand-written popup side treats only state 0 as checked.
    int getState() const override { return m_state; }
    bool execute() override { return true; }
    int m_state = 1;

private:
    long& m_asked;
};

// Combines menu and entry as menu * 100 + entry: menu 3, entry 7 gives "Befehl307"; the popup's
// menu index 10 gives Befehl1000 to Befehl1059.
std::string commandName(int menu, int entry) { return "Befehl" + std::to_string(menu * 100 + entry); }
// In Qt menu text "&" marks the next character as the mnemonic; caption(2, 5) gives "Eintrag
// &2.5".
std::string caption(int menu, int entry) { return "Eintrag &" + std::to_string(menu) + "." + std::to_string(entry); }
std::string menuCaption(int menu) { return "Menue &" + std::to_string(menu); }

// Ten menus of thirty entries below "/.System.Program.Menu.MainMenu.SubMenu"
// and one menu of sixty in "Popup", each entry bound to a registered
// command.
class Content {
public:
    Content() {
        // The application object comes first, before any window or menu is made from the content.
        bench::widgetApplication();
        const auto entry = [](int menu, int number) {
            return N::record("E" + std::to_string(number),
                             {N::string("Caption", "\"" + caption(menu, number) + "\""),
                              N::string("CommandName", "\"" + commandName(menu, number) + "\""),
                              N::string("Hint", "\"Hinweis\"")});
        };
        std::vector<N> menus;
        for (int menu = 0; menu < kMenus; ++menu) {
            std::vector<N> entries;
            for (int number = 0; number < kEntriesPerMenu; ++number) entries.push_back(entry(menu, number));
            menus.push_back(N::record("M" + std::to_string(menu), {N::string("Caption", "\"" + menuCaption(menu) + "\""),
                                                                   N::record("SubMenu", entries)}));
        }
        std::vector<N> popup;
        // The popup's entries use menu index kMenus, so their command names cannot clash with the
        // main menus' names.
        for (int number = 0; number < kPopupEntries; ++number) popup.push_back(entry(kMenus, number));
        const N popupMenu = N::record("P", {N::string("Caption", "\"Popup\""), N::record("SubMenu", popup)});
        testkit::SchemaBuilder schema;
        schema.root().add(N::record(
            "System",
            {N::record("Program", {N::record("Menu", {N::record("MainMenu", {N::record("SubMenu", menus)}),
                                                      N::record("Popup", {popupMenu})})})}));
        const std::string file = m_folder.file("menus.ddb");
        if (!schema.write(file) || !testkit::convert::program({}).writeFile(m_folder.file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(file.c_str());
        // Sixty names for each menu index 0 to 10, so the 30-entry menus and the 60-entry popup
        // all find their commands, every one sharing the asked counter.
        for (int menu = 0; menu <= kMenus; ++menu)
            for (int number = 0; number < kPopupEntries; ++number)
                CommandRegistry::theInstance()->addCommand(new BenchCommand(commandName(menu, number), asked));
    }

    long asked = 0;

private:
    // Constructed before the constructor body runs, so the schema files can be written into it
    // there.
    testkit::TempDir m_folder;
};

Content& content() {
    // Built on first use and kept for the process, so every benchmark shares one loaded content
    // and one counter.
    static Content instance;
    return instance;
}

// The entries of the bar's menus.
long entriesOf(const QMenuBar* bar) {
    long entries = 0;
    // Counts only the actions inside each top-level menu, not the top-level actions themselves.
    for (const QAction* menu : bar->actions()) entries += menu->menu() ? menu->menu()->actions().size() : 0;
    return entries;
}

void checkEntries(benchmark::State& state, long entries) {
    // Each iteration builds the whole bar, so the running total must equal iterations * 300.
    if (entries != static_cast<long>(state.iterations()) * kMenus * kEntriesPerMenu)
        state.SkipWithError("the bar does not hold the content's entries");
    state.SetItemsProcessed(state.iterations() * kMenus * kEntriesPerMenu);
}

void BM_MenuBar_FromContent(benchmark::State& state) {
    content();
    QMainWindow window;
    QTMenuFactoryUI factory;
    long entries = 0;
    for (auto _ : state) {
        // The structure and the bar are both rebuilt inside the timed loop, as the hand-built side
        // makes all its actions anew.
        DmActionObjectFactory().createMenuStructure(DmActionObjectFactory::MENUTYPE_MAIN, CMBASE_MENU.id,
                                                    CMBASE_MRU.id);
        factory.createUI(&window, "MainMenu", CMBASE_MENU.id, false);
        entries += entriesOf(factory.getMenuBar());
        // Runs pending deleteLater deletions, so objects dropped in this round are freed inside
        // the timed loop, as on the hand-built side.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    checkEntries(state, entries);
}

void BM_MenuBar_ByHand(benchmark::State& state) {
    content();
    // What the content's tree holds, as a program would keep it compiled in.
    std::vector<QString> menus;
    std::vector<std::vector<QString>> captions(kMenus);
    std::vector<std::vector<Command*>> commands(kMenus);
    for (int menu = 0; menu < kMenus; ++menu) {
        menus.push_back(QString::fromLatin1(menuCaption(menu).c_str()));
        for (int number = 0; number < kEntriesPerMenu; ++number) {
            captions[menu].push_back(QString::fromLatin1(caption(menu, number).c_str()));
            commands[menu].push_back(CommandRegistry::theInstance()->getCommand(commandName(menu, number)));
        }
    }
    QMainWindow window;
    QPointer<QMenuBar> bar;
    long entries = 0;
    for (auto _ : state) {
        // Actions belong to the structure there, so they are made anew here.
        std::vector<std::unique_ptr<QObject>> owners;
        // The old bar is queued for deletion; the QPointer turns null once it is gone.
        if (bar) bar->deleteLater();
        bar = new QMenuBar;
        // Keeps the bar a widget inside the window instead of a platform menu bar.
        bar->setNativeMenuBar(false);
        window.setMenuBar(bar);
        for (int menu = 0; menu < kMenus; ++menu) {
            QMenu* popup = bar->addMenu(menus[menu]);
            for (int number = 0; number < kEntriesPerMenu; ++number) {
                QAction* action = popup->addAction(captions[menu][number]);
                action->setStatusTip(QStringLiteral("Hinweis"));
                // Data holds the same menu * 100 + entry number that the command's name carries.
                action->setData(menu * 100 + number);
                QObject::connect(action, &QAction::triggered, commands[menu][number], &Command::execute);
            }
        }
        entries += entriesOf(bar);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    checkEntries(state, entries);
}

// The popup built from the content, and the commands of its entries.
struct BuiltPopup {
    // First: the application object and the content.
    Content& loaded = content();
    QMainWindow window;
    QTMenuFactoryUI factory;
    QMenu* popup = nullptr;

    BuiltPopup() {
        // Builds a structure from the Popup record alone and registers it as "MainMenu", so
        // createUI makes a bar whose first menu is the 60-entry popup.
        auto* structure = DmActionObjectFactory().CreateStructure("/.System.Program.Menu.Popup", CMBASE_MENU.id);
        ActionStructureRegistry::theInstance()->add(structure, "MainMenu");
        factory.createUI(&window, "MainMenu", CMBASE_MENU.id, false);
        // Only the first menu is taken; the benchmarks check its type and entry count before
        // timing.
        popup = factory.getMenuBar()->actions().at(0)->menu();
    }
};

void checkAsked(benchmark::State& state, long asked) {
    // Each opening asks each of the 60 commands once: 1,000 iterations give 60,000 per repetition.
    if (asked != static_cast<long>(state.iterations()) * kPopupEntries)
        state.SkipWithError("not every entry asked its command");
    state.SetItemsProcessed(state.iterations() * kPopupEntries);
}

void BM_PopupOpening_PopupMenu(benchmark::State& state) {
    BuiltPopup built;
    // A menu of another type, or one with another entry count, stops the benchmark before timing.
    auto* popup = qobject_cast<PopupMenu*>(built.popup);
    if (!popup || popup->actions().size() != kPopupEntries) {
        state.SkipWithError("the popup was not built");
        return;
    }
    // The shared counter already holds the questions asked while building, so only the difference
    // from here counts.
    const long before = content().asked;
    // Emitting aboutToShow runs the refresh of an opening without showing the menu.
    for (auto _ : state) emit popup->aboutToShow();
    checkAsked(state, content().asked - before);
}

void BM_PopupOpening_SettingStates(benchmark::State& state) {
    BuiltPopup built;
    const QList<QAction*> actions = built.popup->actions();
    std::vector<const Command*> commands;
    std::vector<QString> captions;
    for (int number = 0; number < kPopupEntries; ++number) {
        commands.push_back(CommandRegistry::theInstance()->getCommand(commandName(kMenus, number)));
        captions.push_back(QString::fromLatin1(caption(kMenus, number).c_str()));
    }
    const long before = content().asked;
    for (auto _ : state) {
        for (int number = 0; number < kPopupEntries; ++number) {
            QAction* action = actions[number];
            action->setVisible(true);
            // Text is set only when it differs, so a matching entry gets no change.
            if (action->text() != captions[number]) action->setText(captions[number]);
            action->setEnabled(commands[number]->isExecutable());
            // Only state 0 counts as checked; with m_state at 1 every entry ends unchecked.
            const bool on = commands[number]->getState() == 0;
            // An action once made checkable stays checkable.
            action->setCheckable(on || action->isCheckable());
            action->setChecked(on);
        }
    }
    checkAsked(state, content().asked - before);
}

}  // namespace

BENCHMARK(BM_MenuBar_FromContent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuBar_ByHand)->Unit(benchmark::kMicrosecond);
// A fixed 1,000 openings per run, repeated five times, keeps the expected question count exact.
BENCHMARK(BM_PopupOpening_PopupMenu)->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(5);
BENCHMARK(BM_PopupOpening_SettingStates)->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(5);
