// The menu bar built from the content's menu structure, and the popups that
// bring their entries up to date each time they open.

#include "ContentFixture.h"

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/CommandShowMenu.h"
#include "app/ApplicationControl/DmActionObjectFactory.h"
#include "app/ApplicationControl/PopupMenu.h"
#include "app/ApplicationControl/QTMenuFactoryUI.h"
#include "app/ApplicationControl/SearchBarWidget.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <memory>

namespace menutest {
namespace {

// A search-dialog command that takes the field it is given.
class SearchCommand : public TestCommand, public SearchBarUser {
public:
    explicit SearchCommand(const std::string& name) : TestCommand(name) {}
    void setSearchBar(SearchBarWidget* searchBar) override { field = searchBar; }
    QPointer<SearchBarWidget> field;
};

// Builds the "AppModules" record whose boolean "SuFiBarAnzeigeEnabled" carries the search-field
// switch, written as "~T" when on and "~F" when off.
N searchSwitch(bool on) { return N::record("AppModules", {N::boolean("SuFiBarAnzeigeEnabled", on ? "~T" : "~F")}); }

class MenuFactoryTest : public ContentFixture {
protected:
    // Loads the main menu and builds its structure.
    void loadMainMenu(const std::vector<N>& menus, bool searchBar = false) {
        // The content must be loaded before the structure is built, because createMenuStructure
        // reads the main menu from it; the search switch is reloaded with each call, so a loop can
        // change it between builds.
        loadMenus({mainMenu(menus)}, {searchSwitch(searchBar)});
        DmActionObjectFactory().createMenuStructure(DmActionObjectFactory::MENUTYPE_MAIN, CMBASE_MENU.id,
                                                    CMBASE_MRU.id);
    }
    // The argument only decides whether an existing search field is visible; whether the field
    // exists at all follows the switch given to loadMainMenu, as the search-field test shows.
    bool showMainMenu(bool searchBar = true) {
        return factory.createUI(&window, "MainMenu", CMBASE_MENU.id, searchBar);
    }
    QMenuBar* bar() const { return factory.getMenuBar(); }
    // The menu of the bar's entry with that text.
    QMenu* menuOf(const QString& text) const {
        for (QAction* action : bar()->actions())
            if (action->text() == text) return action->menu();
        return nullptr;
    }
    // Lists entry texts in order, with "-" for each separator, so {Neu, separator, Beenden}
    // compares as {"&Neu", "-", "&Beenden..."}.
    static QStringList texts(const QWidget* widget) {
        QStringList result;
        for (const QAction* action : widget->actions()) result << (action->isSeparator() ? "-" : action->text());
        return result;
    }
    // Only emits the signal the popups refresh on, without showing anything on screen; the popup
    // tests rely on each call doing one full refresh.
    static void open(QMenu* menu) { emit menu->aboutToShow(); }

    QMainWindow window;
    QTMenuFactoryUI factory;
};

TEST_F(MenuFactoryTest, ShowMainMenuMakesTheBuiltBarTheWindowsVisibleBar) {
    registerCommand("FileNew");
    loadMainMenu({submenu("Datei", "&Datei", {entry("Neu", "&Neu", "FileNew"), entry("Strich", "-", ""),
                                              entry("Ende", "&Beenden", "CloseApplication",
                                                    {N::string("AccKey", quoted("Alt+F4"))})}),
                  submenu("Hilfe", "&Hilfe", {submenu("Mehr", "&Mehr", {entry("Info", "&Info", "HelpAbout")})})});
    registerMenuCommands(*CommandRegistry::theInstance(), kGroup, &window);
    window.show();

    // ShowMainMenu builds through the shared factory instance, not the fixture's own factory, so
    // this test reads the bar from the instance.
    QTMenuFactoryUI& shown = *QTMenuFactoryUI::theInstance();
    Command* showMainMenu = CommandRegistry::theInstance()->getCommand("ShowMainMenu");
    ASSERT_TRUE(showMainMenu->execute());
    QPointer<QMenuBar> first = shown.getMenuBar();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(window.menuBar(), first);
    EXPECT_TRUE(first->isVisible());
    // The bar is expected to be drawn inside the window, not handed to the platform's native menu
    // bar.
    EXPECT_FALSE(first->isNativeMenuBar());
    EXPECT_EQ(texts(first), (QStringList{"&Datei", "&Hilfe"}));
    QMenu* file = first->actions().at(0)->menu();
    // The exit entry shows "Ctrl+Q" in its text, not the "Alt+F4" given as its AccKey.
    EXPECT_EQ(texts(file), (QStringList{"&Neu", "-", "&Beenden\tCtrl+Q"}));
    EXPECT_EQ(file->objectName(), "&Datei");
    QMenu* help = first->actions().at(1)->menu();
    ASSERT_EQ(texts(help), (QStringList{"&Mehr"}));
    ASSERT_NE(help->actions().at(0)->menu(), nullptr);
    EXPECT_EQ(texts(help->actions().at(0)->menu()), (QStringList{"&Info"}));
    EXPECT_NE(qobject_cast<PopupMenu*>(help->actions().at(0)->menu()), nullptr);
    EXPECT_EQ(shown.getMenuName(), "MainMenu");

    // Running the command a second time replaces the bar. The old bar is hidden at once but
    // deleted only later, so the deferred deletions must be flushed before the QPointer reads
    // null.
    ASSERT_TRUE(showMainMenu->execute());
    EXPECT_EQ(window.findChildren<QMenuBar*>().size(), 1);
    EXPECT_FALSE(first->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "the bar built before is gone";
    EXPECT_EQ(window.menuBar(), shown.getMenuBar());
    EXPECT_EQ(texts(shown.getMenuBar()), (QStringList{"&Datei", "&Hilfe"}));
    EXPECT_TRUE(boxes().empty());
}

// The entry rebuilds the very bar whose menu is open and running. The test checks that the old bar
// goes away only once deferred deletions are processed and that the new bar is the window's bar.
TEST_F(MenuFactoryTest, AnEntryShowsTheMenuBarAnewFromItsOwnMenu) {
    loadMainMenu({submenu("Ansicht", "&Ansicht", {entry("Neu", "&Neu aufbauen", "ShowMainMenu")})});
    registerMenuCommands(*CommandRegistry::theInstance(), kGroup, &window);
    window.show();
    ASSERT_TRUE(CommandRegistry::theInstance()->getCommand("ShowMainMenu")->execute());
    QPointer<QMenuBar> first = QTMenuFactoryUI::theInstance()->getMenuBar();
    QMenu* view = first->actions().at(0)->menu();
    // Refreshing first binds the entry to its registered command, so the entry is enabled when
    // Return is pressed on it.
    emit view->aboutToShow();
    view->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    view->setActiveAction(view->actions().at(0));
    QTest::keyClick(view, Qt::Key_Return);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(QTMenuFactoryUI::theInstance()->getMenuBar(), nullptr);
    EXPECT_EQ(window.menuBar(), QTMenuFactoryUI::theInstance()->getMenuBar());
    EXPECT_EQ(texts(window.menuBar()), (QStringList{"&Ansicht"}));
}

// Each role text keeps only its first entry in bar order. "&Optionen..." stays in Datei and gains
// the "Ctrl+," shortcut text, while the one in Extras is dropped. "&Info" stays in Extras, so the
// one in Hilfe is dropped and Hilfe ends up empty.
TEST_F(MenuFactoryTest, EachSpecialRoleStaysWithItsFirstEntry) {
    loadMainMenu({submenu("Datei", "&Datei", {entry("Opt1", "&Optionen...", ""), entry("Neu", "&Neu", "")}),
                  submenu("Extras", "&Extras", {entry("Opt2", "&Optionen...", ""), entry("Info", "&Info", "")}),
                  submenu("Hilfe", "&Hilfe", {entry("Info2", "&Info", "")})});
    ASSERT_TRUE(showMainMenu());
    EXPECT_EQ(texts(menuOf("&Datei")), (QStringList{"&Optionen...\tCtrl+,", "&Neu"}));
    EXPECT_EQ(texts(menuOf("&Extras")), (QStringList{"&Info"}));
    EXPECT_EQ(texts(menuOf("&Hilfe")), (QStringList{}));

    // The result must repeat on a second build, so placing the roles must not depend on what an
    // earlier build left behind.
    ASSERT_TRUE(showMainMenu()) << "every build places the roles anew";
    EXPECT_EQ(texts(menuOf("&Datei")), (QStringList{"&Optionen...\tCtrl+,", "&Neu"}));
    EXPECT_EQ(texts(menuOf("&Extras")), (QStringList{"&Info"}));
}

// A menu or submenu carrying a CommandName gets one message box each and is still built with its
// entries. Triggering it must not run the command.
TEST_F(MenuFactoryTest, AMenuHeaderWithACommandIsReportedAndRunsNothing) {
    TestCommand* command = registerCommand("Kopf");
    const N headerCommand = N::string("CommandName", quoted("Kopf"));
    loadMainMenu({submenu("Datei", "&Datei", {submenu("Unter", "&Unter", {entry("A", "a", "")}, {headerCommand})},
                          {headerCommand}),
                  submenu("Weg", "&Weg", {entry("B", "b", "")}, {headerCommand, N::boolean("Visible", "~F")})});
    ASSERT_TRUE(showMainMenu());
    ASSERT_EQ(boxes().size(), 2u) << "once for the menu, once for the submenu; the invisible menu says nothing";
    // The expected text is converted with w1252 to match the encoding in which the box text is
    // compared.
    EXPECT_EQ(boxes()[0].text, w1252("Der Menüeintrag '&Datei' ist ein Popup-Menü und darf keinen Command-Namen haben!"));
    EXPECT_EQ(boxes()[1].text, w1252("Der Menüeintrag '&Unter' ist ein Popup-Menü und darf keinen Command-Namen haben!"));
    EXPECT_EQ(texts(bar()), (QStringList{"&Datei"}));

    QMenu* file = menuOf("&Datei");
    open(file);
    file->actions().at(0)->trigger();
    bar()->actions().at(0)->trigger();
    EXPECT_EQ(command->runs, 0);
    EXPECT_EQ(texts(file->actions().at(0)->menu()), (QStringList{"a"}));
}

// An entry without a submenu at the top level of the bar is dropped without a message box.
TEST_F(MenuFactoryTest, APlainEntryWhereAMenuBelongsIsSkipped) {
    loadMainMenu({entry("Lose", "&Lose", ""), submenu("Datei", "&Datei", {entry("A", "a", "")})});
    ASSERT_TRUE(showMainMenu());
    EXPECT_EQ(texts(bar()), (QStringList{"&Datei"}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(MenuFactoryTest, TheSearchFieldFollowsTheSwitchAndTheArgument) {
    auto* search = registerCommand<SearchCommand>("ShowSearchDlg");
    // Each case is a pair of the feature switch and the argument to createUI; the trace shows it
    // as, for example, "10" for switch on and argument off.
    const struct {
        bool feature;
        bool shown;
    } cases[] = {{true, true}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.feature) + std::to_string(c.shown));
        // Reset each round so that only a field handed over by this round's build can pass the
        // check.
        search->field = nullptr;
        loadMainMenu({submenu("Datei", "&Datei", {entry("A", "a", "")})}, c.feature);
        ASSERT_TRUE(showMainMenu(c.shown));
        auto* field = qobject_cast<SearchBarWidget*>(bar()->cornerWidget(Qt::TopRightCorner));
        // With the switch off, no corner widget is made and the command receives nothing, whatever
        // the argument says.
        if (!c.feature) {
            EXPECT_EQ(bar()->cornerWidget(Qt::TopRightCorner), nullptr);
            EXPECT_EQ(search->field, nullptr);
            continue;
        }
        ASSERT_NE(field, nullptr);
        // The field exists whenever the switch is on, but it is visible within the bar only when
        // the argument asks for it.
        EXPECT_EQ(field->isVisibleTo(bar()), c.shown);
        EXPECT_FALSE(field->isEnabled()) << "the program has no search yet";
        EXPECT_EQ(search->field, field);
    }
}

TEST_F(MenuFactoryTest, TheBarHasTheProgramsColours) {
    loadMainMenu({submenu("Datei", "&Datei", {entry("A", "a", "")})});
    ASSERT_TRUE(showMainMenu());
    const QPalette palette = bar()->palette();
    // The Button, Window, Mid, Light and Dark colours are the same in all three colour groups.
    // Light and Dark are derived from the base with factor 200, while ButtonText differs between
    // Active and Disabled.
    const QColor base(30, 71, 144);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        SCOPED_TRACE(group);
        EXPECT_EQ(palette.color(group, QPalette::Button), base);
        EXPECT_EQ(palette.color(group, QPalette::Window), base);
        EXPECT_EQ(palette.color(group, QPalette::Mid), QColor(Qt::black));
        EXPECT_EQ(palette.color(group, QPalette::Light), base.lighter(200));
        EXPECT_EQ(palette.color(group, QPalette::Dark), base.darker(200));
    }
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), QColor(Qt::white));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText), QColor(Qt::black));
}

TEST_F(MenuFactoryTest, WhatCannotBeBuiltLeavesTheBarAsItWas) {
    // A factory that has built nothing reports an empty menu name.
    QTMenuFactoryUI fresh;
    EXPECT_EQ(fresh.getMenuName(), "") << "before the first build by name";
    loadMainMenu({submenu("Datei", "&Datei", {entry("A", "a", "")})});
    ASSERT_TRUE(showMainMenu());
    QPointer<QMenuBar> built = bar();

    // Only the main menu's structure was created, so building "UebernahmeMenu" fails and the
    // previous name stays.
    EXPECT_FALSE(factory.createUI(&window, "UebernahmeMenu", CMBASE_DATENUEBERNAHME_MENU.id, false));
    EXPECT_EQ(factory.getMenuName(), "MainMenu");
    // A null window fails even with a valid structure. None of these failed calls may replace or
    // detach the bar already built.
    EXPECT_FALSE(factory.createUI(nullptr, ActionStructureRegistry::theInstance()->get("MainMenu"), 0, true));
    EXPECT_EQ(bar(), built);
    EXPECT_EQ(window.menuBar(), built);
    EXPECT_FALSE(factory.buildQtMenu(nullptr, menuOf("&Datei")));
    EXPECT_FALSE(factory.buildMenuBar(nullptr, bar()));
}

class PopupMenuTest : public MenuFactoryTest {
protected:
    // The entries of the one menu "&Datei", after building the bar.
    QMenu* buildFile(const std::vector<N>& entries) {
        loadMainMenu({submenu("Datei", "&Datei", entries)});
        EXPECT_TRUE(showMainMenu());
        return menuOf("&Datei");
    }
};

TEST_F(PopupMenuTest, AnEntryBindsItsCommandOnceItExists) {
    QMenu* file = buildFile({entry("Spaet", "&Später", "Spaeter")});
    QAction* late = file->actions().at(0);
    // An entry whose command is not registered stores the negated id, here -25001. A refresh turns
    // it positive only once the command exists.
    EXPECT_EQ(late->data().toInt(), -25001);
    open(file);
    EXPECT_EQ(late->data().toInt(), -25001) << "still no command";
    EXPECT_FALSE(late->isEnabled());
    EXPECT_TRUE(late->isVisible()) << "an entry without its command is disabled, not hidden";

    TestCommand* command = registerCommand("Spaeter");
    open(file);
    // Two refreshes after registering must still leave just one binding, so triggering runs the
    // command once.
    open(file);
    EXPECT_EQ(late->data().toInt(), 25001);
    EXPECT_TRUE(late->isEnabled());
    late->trigger();
    EXPECT_EQ(command->runs, 1) << "bound once";
}

TEST_F(PopupMenuTest, OpeningBringsEveryEntryUpToDate) {
    TestCommand* toggle = registerCommand("Umschalten");
    TestCommand* plain = registerCommand("Einfach");
    QMenu* file = buildFile({entry("Schalter", "&Schalter", "Umschalten"),
                             entry("Namenlos", "&Namenlos", "Einfach"),
                             entry("Strich", "-", ""),
                             entry("Versteckt", "&Versteckt", "Einfach", {N::boolean("Visible", "~T")})});
    const QList<QAction*> actions = file->actions();
    // With state 0 the toggle entry reads as checkable and checked; with state 1 it reads as
    // unchecked.
    toggle->state = 0;
    open(file);
    EXPECT_TRUE(actions[0]->isCheckable());
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_TRUE(actions[2]->isVisible());
    EXPECT_TRUE(actions[2]->isSeparator());

    toggle->state = 1;
    cDataManagement& gateway = *cDataManagement::theInstance();
    // Captions are read again from the data model on each opening, so changing the entry's Caption
    // shows on the next open.
    ASSERT_TRUE(gateway.Set(NDX("/.System.Program.Menu.MainMenu.SubMenu.Datei.SubMenu.Schalter.Caption"),
                            std::string("&Anders")));
    ASSERT_TRUE(gateway.Set(NDX("/.System.Program.Menu.MainMenu.SubMenu.Datei.SubMenu.Namenlos.Caption"),
                            std::string()));
    // The enabled state follows isExecutable on each opening. The empty-caption entry and the
    // entry marked Visible take the value false here.
    plain->executable = false;
    open(file);
    EXPECT_EQ(actions[0]->text(), "&Anders");
    EXPECT_FALSE(actions[0]->isChecked());
    EXPECT_FALSE(actions[1]->isVisible()) << "an empty caption hides the entry";
    EXPECT_FALSE(actions[1]->isEnabled()) << "while its enabled state still follows";
    EXPECT_FALSE(actions[3]->isEnabled());

    // Once Visible is false the entry is hidden and no longer refreshed, so it stays disabled even
    // though the command is executable again.
    ASSERT_TRUE(gateway.Set(NDX("/.System.Program.Menu.MainMenu.SubMenu.Datei.SubMenu.Versteckt.Visible"), false));
    plain->executable = true;
    open(file);
    EXPECT_FALSE(actions[3]->isVisible());
    EXPECT_FALSE(actions[3]->isEnabled()) << "a hidden entry keeps its last states";
    EXPECT_TRUE(actions[2]->isVisible()) << "the separator stays";
}

}  // namespace
}  // namespace menutest
