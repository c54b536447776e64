/*
 * Tests the navigation toolbar factory: a back button and a next button whose drop-down is the
 * move menu. The tests check which moves the menu offers and in which order, and which command the
 * next button is bound to. That order depends on the "NextButtonBehavior" setting and on whether
 * history lies ahead. Further tests cover guide mode with its close button, a missing main window,
 * and a navigation that has been destroyed. The setting is written to the global configuration and
 * set back to 0 after each test, so later tests start from the default order.
 */
#include "DialogBarsFixture.h"

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/DialogNavBarFactoryUI.h"
#include "app/ApplicationControl/IdMenuItems.h"
#include "app/ApplicationControl/ToolbarAction.h"
#include "app/Core/Configuration.h"

#include <QMenu>
#include <QToolBar>

using namespace toolbartest;

namespace {

class DialogNavBarFactoryTest : public DialogBarsFixture {
protected:
    ~DialogNavBarFactoryTest() override { setBehavior(0); }

    // Unlike the dialog bar tests, the bar is owned by a unique_ptr. The window and navigation are
    // set before building, as buildToolbar needs the window.
    std::unique_ptr<DialogNavBarFactoryUI> makeBar() {
        auto bar = std::make_unique<DialogNavBarFactoryUI>();
        bar->setMainWindow(&window);
        bar->setNavigation(topics.navigation.GetPtr());
        bar->buildToolbar(frame, nullptr, 0);
        return bar;
    }
    // Takes effect for bars built afterwards, so tests call it before makeBar.
    static void setBehavior(int behavior) {
        cConfiguration::theInstance()->Write("Navigation", "NextButtonBehavior", behavior);
    }
    static int idOf(const char* command) { return ActionStructureRegistry::theInstance()->getIDofCommand(command); }

    // The texts of the visible menu entries, separators as "-".
    static QStringList shownEntries(QMenu* menu) {
        QStringList shown;
        for (const QAction* action : menu->actions())
            if (action->isVisible()) shown << (action->isSeparator() ? "-" : action->text());
        return shown;
    }
};

}  // namespace

TEST_F(DialogNavBarFactoryTest, BuildsBackAndNextWithTheMoveMenu) {
    auto bar = makeBar();
    QToolBar* toolbar = bar->getToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->windowTitle(), "DialogNavigation");
    EXPECT_FALSE(toolbar->isMovable());
    // The back button has a fixed id. The next button takes the registry's id of the command it
    // runs.
    EXPECT_EQ(bar->backButton()->getId(), 26451);
    EXPECT_EQ(bar->backButton()->toolTip(), "Gehe zum letzten Dialog");
    EXPECT_EQ(bar->nextButton()->toolTip(), QString::fromUtf8("Gehe zum nächsten Dialog"));
    EXPECT_EQ(bar->nextButton()->getId(), idOf("NavNextNode"));
    EXPECT_EQ(bar->nextButton()->menu(), bar->moveMenu());
    EXPECT_EQ(bar->moveMenu()->objectName(), "DialogNavBarPopupWeiter");
    // Pixel widths of the three buttons as laid out in the toolbar.
    EXPECT_EQ(toolbar->widgetForAction(bar->backButton())->width(), 66);
    EXPECT_EQ(toolbar->widgetForAction(bar->nextButton())->width(), 78);
    EXPECT_EQ(toolbar->widgetForAction(bar->closeGuideButton())->width(), 101);
    // The move-menu item has its own id, and its parameter holds the id of the command it stands
    // for.
    EXPECT_EQ(IdMenu::itemParameter(bar->moveMenu(), POPUPID_VORNODE.id), idOf("NavHistoryForward"));
    EXPECT_TRUE(boxes().empty()) << boxes()[0].text;

    // The back button sends its own id to the window.
    bar->backButton()->trigger();
    EXPECT_EQ(window.ids, std::vector<int>{26451});
}

TEST_F(DialogNavBarFactoryTest, OnlyANextDialogIsOfferedOnceAndRunByTheNextButton) {
    TopicNode* first = topics.add("Allgemeines");
    topics.add("Kinder");
    auto bar = makeBar();
    ASSERT_TRUE(topics.go(first));

    // The next dialog is also the next sibling: offered once, as the next
    // dialog, which comes first in the order.
    EXPECT_EQ(shownEntries(bar->moveMenu()), QStringList{"Kinder"});
    EXPECT_TRUE(IdMenu::isItemVisible(bar->moveMenu(), POPUPID_NEXT_NODE.id));
    EXPECT_TRUE(bar->nextButton()->isEnabled());
    EXPECT_EQ(bar->nextButton()->getId(), idOf("NavNextNode"));
    EXPECT_EQ(bar->nextButton()->toolTip(), "Kinder");
    EXPECT_FALSE(bar->backButton()->isEnabled());
}

TEST_F(DialogNavBarFactoryTest, SiblingFirstOrderPutsTheNextSiblingFirst) {
    // Behavior 1 binds the next button to NavNextSibling as soon as it is built, before any topic
    // is active.
    setBehavior(1);
    TopicNode* parent = topics.add("Kinder");
    TopicNode* child = topics.add("Kind 1", parent);
    topics.add("Kind 2", parent);
    auto bar = makeBar();
    EXPECT_EQ(bar->nextButton()->getId(), idOf("NavNextSibling"));
    ASSERT_TRUE(topics.go(child));

    // From "Kind 1", the sibling "Kind 2" is listed before "Kinder".
    EXPECT_EQ(shownEntries(bar->moveMenu()), QStringList({"Kind 2", "Kinder"}));
    EXPECT_EQ(bar->nextButton()->getId(), idOf("NavNextSibling"));
}

TEST_F(DialogNavBarFactoryTest, AfterGoingBackTheHistoryForwardMoveComesFirst) {
    TopicNode* first = topics.add("Allgemeines");
    TopicNode* second = topics.add("Haus & Garten");
    auto bar = makeBar();
    ASSERT_TRUE(topics.go(first));
    ASSERT_TRUE(topics.go(second));
    EXPECT_TRUE(bar->backButton()->isEnabled());
    // The back tool tip names the previous topic after "Zurück: ".
    EXPECT_EQ(bar->backButton()->toolTip(), QString::fromUtf8("Zurück: Allgemeines"));

    // Stepping back leaves history ahead. Its entry comes first, followed by a separator, and the
    // next button switches to NavHistoryForward. The tool tip keeps a single "&".
    ASSERT_TRUE(topics.navigation->HistoryGoBack(1));
    const QStringList shown = shownEntries(bar->moveMenu());
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[0], "History vor: Haus && Garten");
    EXPECT_EQ(shown[1], "-");
    EXPECT_EQ(bar->nextButton()->getId(), idOf("NavHistoryForward"));
    EXPECT_EQ(bar->nextButton()->toolTip(), "History vor: Haus & Garten");

    // The menu entry sends the move item's own id, not the command's id.
    bar->moveMenu()->actions().at(0)->trigger();
    EXPECT_EQ(window.ids, std::vector<int>{POPUPID_VORNODE.id});
}

TEST_F(DialogNavBarFactoryTest, WithoutAnyMoveTheNextButtonIsOff) {
    // With no topics there is no move, so next and back are off and the menu shows nothing.
    auto bar = makeBar();
    bar->updateToolButtons();
    EXPECT_FALSE(bar->nextButton()->isEnabled());
    // Qt shows the text of an action whose tool tip is empty.
    EXPECT_EQ(bar->nextButton()->toolTip(), "Weiter");
    EXPECT_FALSE(bar->backButton()->isEnabled());
    EXPECT_TRUE(shownEntries(bar->moveMenu()).isEmpty());
}

TEST_F(DialogNavBarFactoryTest, TakeOverGuideShowsOnlyTheButtonThatClosesIt) {
    auto bar = makeBar();
    bar->setLotse(true);
    EXPECT_TRUE(bar->closeGuideButton()->isVisible());
    EXPECT_FALSE(bar->backButton()->isVisible());
    EXPECT_FALSE(bar->nextButton()->isVisible());
    // The icon size changes with the mode: 97 by 20 in guide mode, 62 by 20 otherwise.
    EXPECT_EQ(bar->getToolbar()->iconSize(), QSize(97, 20));

    bar->setLotse(false);
    EXPECT_FALSE(bar->closeGuideButton()->isVisible());
    EXPECT_TRUE(bar->backButton()->isVisible());
    EXPECT_TRUE(bar->nextButton()->isVisible());
    EXPECT_EQ(bar->getToolbar()->iconSize(), QSize(62, 20));
}

TEST_F(DialogNavBarFactoryTest, WithoutTheGuideFeatureTheGuideModeOnlyHidesBackAndNext) {
    // Reloads the content without the guide feature, so no close button is built, yet guide mode
    // still hides back and next.
    loadContent(true, false);
    auto bar = makeBar();
    EXPECT_EQ(bar->closeGuideButton(), nullptr);
    bar->setLotse(true);
    EXPECT_FALSE(bar->backButton()->isVisible());
    EXPECT_FALSE(bar->nextButton()->isVisible());
}

TEST_F(DialogNavBarFactoryTest, WithoutAMainWindowBuildsNothingUntilOneIsSet) {
    // Without a window nothing is built. Setting navigation, refreshing and guide mode must work
    // on the missing buttons.
    DialogNavBarFactoryUI bar;
    bar.setMainWindow(nullptr);
    EXPECT_EQ(bar.buildToolbar(frame, nullptr, 0), nullptr);
    bar.setNavigation(topics.navigation.GetPtr());
    bar.updateToolButtons();
    bar.setLotse(true);
    bar.setMainWindow(&window);
    EXPECT_NE(bar.buildToolbar(frame, nullptr, 0), nullptr);
}

TEST_F(DialogNavBarFactoryTest, AnEndedNavigationIsNotReachedAgain) {
    auto bar = makeBar();
    {
        // The second tree and its navigation are destroyed at the end of the block, with the bar
        // still following it as an observer.
        TopicTree ending;
        ending.add("Allgemeines");
        bar->setNavigation(ending.navigation.GetPtr());
        ending.navigation->GetObservers()->Register(cRef<cNavigationObserver>(bar->getNavigationObserver()));
    }
    // The refresh must leave the tool tip at "vorher" rather than read the destroyed navigation.
    bar->backButton()->setToolTip("vorher");
    bar->updateToolButtons();
    EXPECT_EQ(bar->backButton()->toolTip(), "vorher");
}
