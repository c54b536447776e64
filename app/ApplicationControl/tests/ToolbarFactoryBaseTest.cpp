/*
 * Tests the shared toolbar factory base through a subclass whose buildToolbar only creates an
 * empty bar and whose two refresh hooks just count calls. This lets each test see how often a
 * change reaches the buttons without any real button work. The fixture loads an empty program,
 * creates the dialog bar's action structures, and builds the bar on a window that records the ids
 * it receives. Tests then create buttons with createAction and feed them command states, topic
 * nodes, configuration notices and navigation steps. They check enablement, tooltips, popup menus,
 * layout and the refresh counts, and reset the static screen-height override after each use.
 */
#include "ContentFixture.h"
#include "TestCommands.h"
#include "ToolbarTestSupport.h"

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/IdMenuItems.h"
#include "app/ApplicationControl/JVXToolBar.h"
#include "app/ApplicationControl/QTToolbarFactoryUI.h"
#include "app/ApplicationControl/ToolbarAction.h"
#include "app/ApplicationControl/ToolbarActionObjectFactories.h"
#include "app/ApplicationControl/ToolbarOptionObserver.h"
#include "app/Core/Configuration.h"
#include "app/QtExtensions/JVXFonts.h"
#include "app/options/OptionsConst.h"

#include <QApplication>
#include <QMenu>
#include <QToolButton>

using namespace menutest;
using toolbartest::TopicTree;

namespace {

// A toolbar with the buttons a test makes; counts its refreshes.
class CountingToolbarFactory : public QTToolbarFactoryUI {
public:
    // Stores the window in m_commandWindow and gives it a plain bar; the structure and the last
    // argument are ignored, so buttons come only from the test's own createAction calls.
    QToolBar* buildToolbar(QMainWindow* window, ActionStructure*, unsigned int) override {
        m_commandWindow = window;
        m_toolbar = new JVXToolBar("Test", window);
        return m_toolbar;
    }
    // Counts refreshes of the button states in place of updating them.
    void updateToolButtons() override { ++refreshes; }
    // Counts full rebuilds, which the style and link settings trigger.
    void refreshAll() override { ++rebuilds; }

    int refreshes = 0;
    int rebuilds = 0;
};

class ToolbarFactoryBaseTest : public ContentFixture {
protected:
    ToolbarFactoryBaseTest() {
        // The structures must exist before buildToolbar, and the bar must be built here because
        // the factory's operations do nothing while no bar exists.
        loadProgram({});
        DialogBarActionObjectFactory::theInstance()->createActionStructures();
        factory.buildToolbar(&window, nullptr, 0);
    }
    // Sets the override back to -1 so a height a test set does not reach the next test.
    ~ToolbarFactoryBaseTest() override { QTToolbarFactoryUI::setScreenHeightForTesting(-1); }

    toolbartest::CommandWindow window;
    CountingToolbarFactory factory;
};

}  // namespace

TEST(ToolbarStyleTest, AutomaticStyleFollowsTheScreenHeightAndDropsOtherBits) {
    struct Case {
        int style, height, expected;
    };
    // Bit 1 asks for the automatic choice: above 800 pixels it yields 20, at 800 and below 68, and
    // other bits set with it are dropped, e.g. 1+8+32 at 800 gives 68; without bit 1 the style
    // comes back unchanged whatever the height.
    for (const Case& c : {Case{1, 801, 20}, Case{1, 800, 68}, Case{1 + 2, 801, 20}, Case{1 + 8 + 32, 800, 68},
                          Case{2 + 16, 600, 2 + 16}, Case{8, 1200, 8}}) {
        QTToolbarFactoryUI::setScreenHeightForTesting(c.height);
        EXPECT_EQ(QTToolbarFactoryUI::translateAutomaticStyle(c.style), c.expected)
            << "style " << c.style << " at " << c.height;
    }
    QTToolbarFactoryUI::setScreenHeightForTesting(-1);
}

TEST_F(ToolbarFactoryBaseTest, LayoutTakesButtonStyleFontPaletteAndIconSizeFromTheBits) {
    QToolBar* toolbar = factory.getToolbar();
    // SymbolsText wins over TitlesBottom: the buttons show text only, in the "Toolbar" font, with
    // 24-pixel icons.
    factory.setLayout(OptionsConst::SymbolsText | OptionsConst::TitlesBottom);
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_EQ(toolbar->font().toString(), JVXFonts::theInstance()->getFont("Toolbar").toString());
    EXPECT_EQ(toolbar->iconSize(), QSize(24, 24));
    const QPalette textPalette = toolbar->palette();

    // SymbolsBig raises the icon size to 32 by 32.
    factory.setLayout(OptionsConst::SymbolsText | OptionsConst::SymbolsBig);
    EXPECT_EQ(toolbar->iconSize(), QSize(32, 32));

    struct Case {
        int style;
        Qt::ToolButtonStyle expected;
    };
    // With small symbols the title bits pick the Qt style: bottom puts text under the icon, right
    // or no title bit puts it beside, and TitlesOff shows the icon alone.
    for (const Case& c : {Case{OptionsConst::SymbolsSmall | OptionsConst::TitlesBottom, Qt::ToolButtonTextUnderIcon},
                          Case{OptionsConst::SymbolsSmall, Qt::ToolButtonTextBesideIcon},
                          Case{OptionsConst::SymbolsSmall | OptionsConst::TitlesRight, Qt::ToolButtonTextBesideIcon},
                          Case{OptionsConst::SymbolsSmall | OptionsConst::TitlesOff, Qt::ToolButtonIconOnly}}) {
        factory.setLayout(c.style);
        EXPECT_EQ(toolbar->toolButtonStyle(), c.expected) << "style " << c.style;
    }
    // Text and symbol palettes carry the same colours: the gradient in the
    // button roles.
    EXPECT_EQ(toolbar->palette().color(QPalette::Button), textPalette.color(QPalette::Button));
    EXPECT_EQ(toolbar->palette().color(QPalette::Button), QColor(68, 122, 210));
}

TEST(ToolbarFactoryBeforeBuildTest, ToolbarOperationsDoNothingBeforeTheToolbarExists) {
    CountingToolbarFactory factory;
    // None of these may fail on a factory whose bar was never built.
    factory.showToolbar(true);
    factory.toggleToolbar();
    factory.enableToolbar(true);
    factory.clearButtons();
    factory.setLayout(OptionsConst::SymbolsSmall);
    // Without a bar the queries give their empty answers: not visible, no UI, width 0.
    EXPECT_FALSE(factory.isToolbarVisible());
    EXPECT_FALSE(factory.initUI());
    EXPECT_EQ(factory.getNormalizedButtonWidth(), 0);
}

TEST_F(ToolbarFactoryBaseTest, ButtonsFollowTheirCommands) {
    auto* command = registerCommand("Calculator");
    // The tooltip is taken from the first argument, and the button is bound to its command by
    // name.
    ToolbarAction* button = factory.createAction("Rechner", "", "Calculator", 0, "rechner", 4);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Rechner");
    button->setCheckable(true);
    button->setWhatsThis("vorher");

    struct Case {
        bool executable;
        int state;
    };
    // Enabled follows the executable flag, and the button is checked exactly when the state is 0,
    // so states 1 and 2 both uncheck it.
    for (const Case& c : {Case{true, 0}, Case{false, 1}, Case{true, 2}, Case{false, 0}}) {
        command->executable = c.executable;
        command->state = c.state;
        factory.updateButtonState(button, "Calculator");
        EXPECT_EQ(button->isEnabled(), c.executable);
        EXPECT_EQ(button->isChecked(), c.state == 0) << "state " << c.state;
    }
    // The test command has no what's-this text.
    EXPECT_EQ(button->whatsThis(), "vorher");

    // Once the command is gone, updateButtonState leaves the button as it is instead of disabling
    // it.
    CommandRegistry::theInstance()->removeCommand("Calculator");
    command = nullptr;
    button->setEnabled(true);
    factory.updateButtonState(button, "Calculator");
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(ToolbarFactoryBaseTest, UnknownCommandWarnsAndGetsIdMinusOne) {
    // No command is registered in this test, yet the id comes out one above CMBASE_DIALOGBAR and
    // no message box appears.
    ToolbarAction* known = factory.createAction("", "", "Calculator", 0, "rechner", 4);
    EXPECT_EQ(known->getId(), CMBASE_DIALOGBAR.id + 1);
    EXPECT_TRUE(boxes().empty());

    // An unregistered command name still yields a button, with id -1, and exactly one message box
    // naming the command.
    ToolbarAction* unknown = factory.createAction("X", "", "Unbekannt", 5, "x", 4);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->getId(), -1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Das ActionItem 'Unbekannt' ist noch nicht registriert.");
}

TEST_F(ToolbarFactoryBaseTest, ActionTableKeepsTheFirstActionOfAnIconSetName) {
    // The table is keyed by the icon set name, so the second action is returned but not stored,
    // and the first one stays.
    ToolbarAction* first = factory.createAction("Eins", "", "", 1, "weiter", 4);
    ToolbarAction* second = factory.createAction("Zwei", "", "", 2, "weiter", 4);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(factory.getActions().size(), 1u);
    EXPECT_EQ(factory.getActions().at("weiter"), first);
}

TEST_F(ToolbarFactoryBaseTest, TopicButtonNamesItsTopicAndIsOffWithout) {
    TopicTree topics;
    cTDLNode* node = topics.add("Kinder");
    ToolbarAction* button = factory.createAction("", "", "", 1, "parent", 4);

    // A non-empty prefix is joined to the topic caption by a colon and a space; the button is
    // enabled and the node put under watch so its data changes refresh the bar.
    factory.updateButtonByNode(button, node, "Thema verlassen");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), "Thema verlassen: Kinder");
    EXPECT_TRUE(factory.getNavigationObserver()->isMonitored(node));

    factory.updateButtonByNode(button, node, "");
    EXPECT_EQ(button->toolTip(), "Kinder");

    // Without a node the button is disabled and the tooltip falls back to the prefix alone.
    factory.updateButtonByNode(button, cRef<cTDLNode>(), "Thema verlassen");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), "Thema verlassen");
}

TEST_F(ToolbarFactoryBaseTest, PopupItemsShowALoneAmpersandOnce) {
    TopicTree topics;
    QMenu menu;
    // Two items with ids 10 and 11 that the updates below fill in.
    IdMenu::insertItem(&menu, "", nullptr, nullptr, QKeySequence(), QActionParameter(10, 0));
    IdMenu::insertItem(&menu, "", nullptr, nullptr, QKeySequence(), QActionParameter(11, 0));

    // Only an ampersand standing alone, as in "Haus & Garten", is doubled so the menu shows it
    // instead of taking it as a mnemonic; "a&b" keeps its single one, and the prefix goes before
    // the caption.
    factory.updatePopupItemByNode(&menu, 10, topics.add("Haus & Garten"), "Vor: ");
    factory.updatePopupItemByNode(&menu, 11, topics.add("a&b"), "");
    EXPECT_EQ(IdMenu::text(&menu, 10), "Vor: Haus && Garten");
    EXPECT_EQ(IdMenu::text(&menu, 11), "a&b");
    EXPECT_TRUE(IdMenu::isItemVisible(&menu, 10));
    // The check compares the whole item text, so a prefix of it does not match.
    EXPECT_TRUE(QTToolbarFactoryUI::checkItemAlreadyExists(&menu, "a&b"));
    EXPECT_FALSE(QTToolbarFactoryUI::checkItemAlreadyExists(&menu, "a"));

    // A null node hides its item; clearing the popup texts empties and hides the other items too.
    factory.updatePopupItemByNode(&menu, 11, cRef<cTDLNode>(), "");
    EXPECT_FALSE(IdMenu::isItemVisible(&menu, 11));
    QTToolbarFactoryUI::clearPopupMenuTexts(&menu);
    EXPECT_EQ(IdMenu::text(&menu, 10), "");
    EXPECT_FALSE(IdMenu::isItemVisible(&menu, 10));
}

TEST_F(ToolbarFactoryBaseTest, PopupOfTopicsNumbersItsItemsFromTheBase) {
    TopicTree topics;
    ToolbarAction* button = factory.createAction("", "", "", 1, "verlauf", 4);
    // Items are numbered from the history-back base: the second topic's item carries 26452, and
    // triggering it sends that id to the window's evToolCommand slot.
    factory.buildPopupMenu(nullptr, button, {topics.add("Eins"), topics.add("Zwei")}, CMBASE_TOOLBAR_HISTORY_BACK);
    QMenu* menu = button->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "QTToolbarPopupMenu");
    EXPECT_EQ(IdMenu::text(menu, 26452), "Zwei");
    menu->actions().at(1)->trigger();
    EXPECT_EQ(window.ids, std::vector<int>{26452});
    delete menu;
}

TEST_F(ToolbarFactoryBaseTest, StyleAndLinkSettingsRebuildObservingToolbarsOnly) {
    CountingToolbarFactory unobserved;
    // Only factory gets an observer; unobserved must never rebuild.
    cRef<ToolbarOptionObserver> observer(new ToolbarOptionObserver(&factory));
    struct Case {
        const char* section;
        const char* key;
        int rebuilds;
    };
    // The toolbar property and the help link type and search bar settings rebuild the observed bar
    // once; the help font size and the main toolbar visibility key do not.
    for (const Case& c : {Case{"ToolBar", "Property", 1}, Case{"Help", "FontSize", 0}, Case{"Help", "LexorLinkType", 1},
                          Case{"Help", "SearchbarVisible", 1}, Case{"ToolBar", "MainToolbarVisible", 0}}) {
        factory.rebuilds = 0;
        cConfiguration::theInstance()->NotifyObservers(c.section, c.key);
        EXPECT_EQ(factory.rebuilds, c.rebuilds) << c.section << "/" << c.key;
    }
    EXPECT_EQ(unobserved.rebuilds, 0);
}

TEST_F(ToolbarFactoryBaseTest, VisibilityIsStoredAtItsLocation) {
    window.show();
    // The section and key under which the bar's visibility is written.
    factory.setConfigurationLocation("ToolBar", "TestbarVisible");
    factory.showToolbar(false);
    factory.saveToolBarVisibility();
    // The default 7 is neither 0 nor 1, so a stored 0 is told apart from a missing entry.
    EXPECT_EQ(cConfiguration::theInstance()->GetInt("ToolBar", "TestbarVisible", 7), 0);
    // updateVisibility reads the stored 0 back and keeps the bar hidden.
    factory.updateVisibility();
    EXPECT_FALSE(factory.isToolbarVisible());
}

TEST_F(ToolbarFactoryBaseTest, NormalisedWidthIsTheWidestVisibleButton) {
    window.show();
    QToolBar* toolbar = factory.getToolbar();
    ToolbarAction* narrow = factory.createAction("A", "", "", 1, "a", 8);
    ToolbarAction* wide = factory.createAction("Ein langer Knopf", "", "", 2, "b", 8);
    toolbar->addAction(narrow);
    toolbar->addAction(wide);
    // Text only, so the button widths differ with the length of their titles.
    factory.setLayout(OptionsConst::SymbolsText);
    // Wide enough that no button moves into the overflow menu.
    toolbar->resize(400, 40);
    toolbar->show();
    // Lets the bar lay out its buttons before the widths are read.
    QApplication::processEvents();
    // The width is the largest size hint among the visible buttons, here the long title's.
    EXPECT_EQ(factory.getNormalizedButtonWidth(), toolbar->widgetForAction(wide)->sizeHint().width());
    narrow->setVisible(false);
    wide->setVisible(false);
    QApplication::processEvents();
    // With no visible button the result is 0.
    EXPECT_EQ(factory.getNormalizedButtonWidth(), 0);
}

TEST_F(ToolbarFactoryBaseTest, CommandStateChangesRefreshAllButtonsOnce) {
    auto* command = registerCommand("Calculator");
    // Two buttons on the same command, under two icon set names so both are stored.
    factory.createAction("", "", "Calculator", 0, "rechner", 4);
    factory.createAction("", "", "Calculator", 0, "rechner-klein", 4);
    command->notifyStateChanged();
    // One state notice refreshes the whole bar once, not once per button.
    EXPECT_EQ(factory.refreshes, 1);
}

TEST_F(ToolbarFactoryBaseTest, NavigationRefreshesOncePerStepAndOncePerBatch) {
    cNavigationObserverUpdateToolBar* observer = factory.getNavigationObserver();
    // The bar's navigation observer runs with priority 70.
    EXPECT_EQ(observer->GetPriority(), 70u);
    TopicTree topics;
    cTDLNode* first = topics.add("Eins");
    cTDLNode* second = topics.add("Zwei");

    // A step outside any transaction refreshes at once.
    observer->NodeChanged(first, second, false);
    EXPECT_EQ(factory.refreshes, 1);

    // Transactions nest: ten steps inside two of them cause no refresh until the outer one ends,
    // and then exactly one.
    observer->StartTransaction();
    observer->StartTransaction();
    for (int step = 0; step < 10; ++step) observer->NodeChanged(first, second, false);
    observer->EndTransaction();
    EXPECT_EQ(factory.refreshes, 1);
    observer->EndTransaction();
    EXPECT_EQ(factory.refreshes, 2);

    // Data of topics the bar shows, and only those.
    observer->DataChanged(first);
    // first is not watched yet, so its data change is ignored.
    EXPECT_EQ(factory.refreshes, 2);
    factory.monitorNode(first);
    // Once watched, the data change and the removal each refresh, and the removal ends the watch.
    observer->DataChanged(first);
    observer->Removing(first);
    EXPECT_EQ(factory.refreshes, 4);
    EXPECT_FALSE(observer->isMonitored(first));
}
