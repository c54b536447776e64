/*
 * Tests the dialog toolbar factory against the fixture's content and topic tree. The bar is built
 * into the recording window and the navigation is driven through the tree. The tests check the
 * buttons' order and tool tips, the ready-mark menu and its commands, and how a refresh follows
 * the active topic and each command's state. They also check the guide mode set by setLotse, and
 * that a missing main window or a deleted toolbar is tolerated. Buttons that run commands send ids
 * to the window, which records them.
 */
#include "DialogBarsFixture.h"

#include "app/ApplicationControl/DialogBarFactoryUI.h"
#include "app/ApplicationControl/ToolbarAction.h"
#include "app/CommandHandler/CommandRegistry.h"

#include <QMenu>
#include <QToolBar>

using namespace toolbartest;

namespace {

// Separators are skipped so that the lists compare only the buttons.
QStringList toolTips(const QList<QAction*>& actions) {
    QStringList tips;
    for (const QAction* action : actions)
        if (!action->isSeparator()) tips << action->toolTip();
    return tips;
}

class DialogBarFactoryTest : public DialogBarsFixture {
protected:
    // A bar built into the window, following the test's navigation.
    cRef<DialogBarFactoryUI> makeBar() {
        // The main window and navigation are set before buildToolbar. Without a window,
        // buildToolbar returns null, as a later test shows.
        cRef<DialogBarFactoryUI> bar(new DialogBarFactoryUI);
        bar->setMainWindow(&window);
        bar->setNavigation(topics.navigation.GetPtr());
        bar->buildToolbar(frame, nullptr, 0);
        return bar;
    }
    // The state is VISITED with the given mark. Tests assign it straight to a topic's origin to
    // set the mark without running a command.
    cTDLNodeState marked(cTDLNodeState::ReadyMark mark) { return cTDLNodeState(cTDLNodeState::VISITED, mark); }
};

}  // namespace

TEST_F(DialogBarFactoryTest, BuildsTheButtonsInOrderAndRegistersTheReadyMarkCommands) {
    cRef<DialogBarFactoryUI> bar = makeBar();
    QToolBar* toolbar = bar->getToolbar();
    ASSERT_NE(toolbar, nullptr);
    // Seven buttons in this order. The spouse switch is present because the fixture loads its
    // content with showSpouse true.
    EXPECT_EQ(toolTips(toolbar->actions()),
              QStringList({"Thema verlassen", "Wechsel zum Ehepartner", QString::fromUtf8("Löschen"),
                           "Rechner aufrufen", QString::fromUtf8("Erläuterungen für das Finanzamt hinzufügen"),
                           QString::fromUtf8("Persönliche Notizen hinzufügen"),
                           QString::fromUtf8("Dialogmarkierungen ändern")}));
    EXPECT_EQ(toolbar->windowTitle(), "DialogTools");
    EXPECT_FALSE(toolbar->isMovable());
    EXPECT_EQ(bar->homeBankingButton(), nullptr);
    EXPECT_EQ(bar->readyMarkButton()->menu(), bar->readyMarkMenu());
    EXPECT_EQ(toolTips(bar->readyMarkMenu()->actions()),
              QStringList({"Dialog als unfertig markieren", "Dialog als fertig markieren", "Dialogmarkierung entfernen"}));
    // Building the bar registers these commands. The fixture's destructor removes them by name.
    for (const char* name : {"NavMarkCurrentNodeReady", "NavMarkCurrentNodeNotReady", "NavUnMarkCurrentNode"})
        EXPECT_NE(CommandRegistry::theInstance()->getCommand(name), nullptr) << name;
    // The streamed message is built only when the assertion fails, so boxes()[0] is read only when
    // there is a box.
    EXPECT_TRUE(boxes().empty()) << boxes()[0].text;

    // The button does not run NavParent itself. It hands that command's registered id to the main
    // window.
    bar->leaveTopicButton()->trigger();
    EXPECT_EQ(window.ids, std::vector<int>{ActionStructureRegistry::theInstance()->getIDofCommand("NavParent")});
}

TEST_F(DialogBarFactoryTest, WithoutTheSpouseSwitchThereIsNoSpouseButton) {
    // Reloads the content without the spouse switch and the guide feature. The test commands are
    // registered again and appended to commands.
    loadContent(false, false);
    cRef<DialogBarFactoryUI> bar = makeBar();
    EXPECT_EQ(bar->spouseButton(), nullptr);
    EXPECT_FALSE(toolTips(bar->getToolbar()->actions()).contains("Wechsel zum Ehepartner"));
    // Guide mode and a refresh must cope with the missing spouse button.
    bar->setLotse(true);
    EXPECT_FALSE(bar->leaveTopicButton()->isVisible());
    bar->updateToolButtons();
}

// Without a window, building yields null. Refreshes, state changes (even with a null topic) and
// guide mode then do nothing, and the bar reports itself hidden.
TEST_F(DialogBarFactoryTest, WithoutAMainWindowBuildsNothingUntilOneIsSet) {
    cRef<DialogBarFactoryUI> bar(new DialogBarFactoryUI);
    bar->setMainWindow(nullptr);
    EXPECT_EQ(bar->buildToolbar(frame, nullptr, 0), nullptr);
    bar->updateToolButtons();
    bar->StateChanged(nullptr);
    bar->setLotse(true);
    EXPECT_FALSE(bar->isToolbarVisible());

    bar->setMainWindow(&window);
    EXPECT_NE(bar->buildToolbar(frame, nullptr, 0), nullptr);
}

TEST_F(DialogBarFactoryTest, RefreshFollowsTheTopicTextsParentAndSpouse) {
    TopicNode* parent = topics.add("Kinder");
    TopicNode* man = topics.add("Kind 1", parent, 0);
    TopicNode* woman = topics.add("Kind 1 (Frau)", parent, 1);
    cRef<DialogBarFactoryUI> bar = makeBar();

    // As the real command: executable only below a topic.
    auto* leave = static_cast<menutest::TestCommand*>(CommandRegistry::theInstance()->getCommand("NavParent"));
    leave->executable = false;
    // On the top-level topic the command is not executable, so the leave button is off and its
    // tool tip has no parent text. Both note buttons show their "off" icons.
    ASSERT_TRUE(topics.go(parent));
    EXPECT_FALSE(bar->leaveTopicButton()->isEnabled());
    EXPECT_EQ(bar->leaveTopicButton()->toolTip(), "Thema verlassen");
    EXPECT_EQ(bar->noteButton()->getIconSetName(), "notiz-off");
    EXPECT_EQ(bar->explanationButton()->getIconSetName(), "anmerkung-off");
    EXPECT_EQ(bar->spouseButton()->toolTip(), "Wechsel zum Ehepartner");

    // The spouse link is set in both directions. With man active, the tool tip names the other
    // person, "Erika" from PersonentextFrau, and the leave tool tip appends the parent's text
    // "Kinder".
    man->SetSpouseNode(woman);
    woman->SetSpouseNode(man);
    man->note = "Quittung fehlt";
    leave->executable = true;
    ASSERT_TRUE(topics.go(man));
    EXPECT_TRUE(bar->leaveTopicButton()->isEnabled());
    EXPECT_EQ(bar->leaveTopicButton()->toolTip(), "Thema verlassen: Kinder");
    EXPECT_EQ(bar->noteButton()->getIconSetName(), "notiz-on");
    EXPECT_EQ(bar->spouseButton()->getIconSetName(), "partner-mann");
    EXPECT_EQ(bar->spouseButton()->toolTip(), "Wechsel zu Erika");

    woman->explanation = "Siehe Anlage";
    ASSERT_TRUE(topics.go(woman));
    EXPECT_EQ(bar->explanationButton()->getIconSetName(), "anmerkung-on");
    EXPECT_EQ(bar->spouseButton()->getIconSetName(), "partner-frau");
    EXPECT_EQ(bar->spouseButton()->toolTip(), "Wechsel zu Max");
}

TEST_F(DialogBarFactoryTest, ButtonStatesFollowTheirCommandsOnEveryStateChange) {
    TopicNode* topic = topics.add("Kinder");
    cRef<DialogBarFactoryUI> bar = makeBar();
    ASSERT_TRUE(topics.go(topic));
    // The cast relies on "ShowPostIt" being a fixture TestCommand. Each notifyStateChanged pushes
    // the command's executable flag and state to the note button without any navigation.
    auto* calculator = static_cast<menutest::TestCommand*>(CommandRegistry::theInstance()->getCommand("ShowPostIt"));
    calculator->executable = false;
    calculator->notifyStateChanged();
    EXPECT_FALSE(bar->noteButton()->isEnabled());
    calculator->executable = true;
    calculator->state = 0;
    calculator->notifyStateChanged();
    EXPECT_TRUE(bar->noteButton()->isEnabled());
    EXPECT_TRUE(bar->noteButton()->isChecked());
}

TEST_F(DialogBarFactoryTest, ReadyMarkButtonAndMenuFollowTheActiveTopicsMark) {
    TopicNode* topic = topics.add("Kinder");
    TopicNode* other = topics.add("Haus");
    cRef<DialogBarFactoryUI> bar = makeBar();
    ASSERT_TRUE(topics.go(topic));

    struct Case {
        cTDLNodeState::ReadyMark mark;
        const char* icon;
        bool ready, notReady, remove;
    };
    // For each mark: the button icon and which menu items show. For example, READY gives
    // "mark_fertig", hides the ready item and shows not-ready and remove. UNMARKED and CHILD_READY
    // give the same row.
    for (const Case& c : {Case{cTDLNodeState::READY, "mark_fertig", false, true, true},
                          Case{cTDLNodeState::NOT_READY, "mark_unfertig", true, false, true},
                          Case{cTDLNodeState::UNMARKED, "mark_beide", true, true, false},
                          Case{cTDLNodeState::CHILD_READY, "mark_beide", true, true, false}}) {
        // The mark is set directly, and StateChanged alone must refresh the button and menu.
        topic->origin = marked(c.mark);
        bar->StateChanged(topic);
        SCOPED_TRACE(c.icon);
        EXPECT_EQ(bar->readyMarkButton()->getIconSetName(), c.icon);
        EXPECT_EQ(bar->readyItem()->isVisible(), c.ready);
        EXPECT_EQ(bar->readyItem()->isEnabled(), c.ready);
        EXPECT_EQ(bar->notReadyItem()->isVisible(), c.notReady);
        EXPECT_EQ(bar->removeMarkItem()->isVisible(), c.remove);
    }

    // Both topics carry READY. With true as the third argument, NodeChanged leaves the icon at
    // "mark_beide", and with false it shows "mark_fertig".
    other->origin = marked(cTDLNodeState::READY);
    bar->StateChanged(other);
    topic->origin = marked(cTDLNodeState::READY);
    bar->NodeChanged(other, topic, true);
    EXPECT_EQ(bar->readyMarkButton()->getIconSetName(), "mark_beide");
    bar->NodeChanged(other, topic, false);
    EXPECT_EQ(bar->readyMarkButton()->getIconSetName(), "mark_fertig");
}

TEST_F(DialogBarFactoryTest, APickLeavesTheCheckMarkToTheRefresh) {
    TopicNode* topic = topics.add("Kinder");
    cRef<DialogBarFactoryUI> bar = makeBar();
    ASSERT_TRUE(topics.go(topic));
    ASSERT_FALSE(bar->readyItem()->isChecked());

    // Picking the item only sends the command's id to the window. It stays unchecked until a
    // refresh finds the mark.
    bar->readyItem()->trigger();
    EXPECT_FALSE(bar->readyItem()->isChecked());
    EXPECT_EQ(window.ids,
              std::vector<int>{ActionStructureRegistry::theInstance()->getIDofCommand("NavMarkCurrentNodeReady")});

    // Run as the main window would: the mark is set, and the refresh checks
    // the item of the command whose mark the topic now has.
    CommandRegistry::theInstance()->getCommand("NavMarkCurrentNodeReady")->execute();
    bar->updateToolButtons();
    EXPECT_EQ(topic->GetOriginState().GetReadyMark(), cTDLNodeState::READY);
    EXPECT_TRUE(bar->readyItem()->isChecked());
}

TEST_F(DialogBarFactoryTest, TakeOverGuideHidesLeavingAndSpouseSwitch) {
    cRef<DialogBarFactoryUI> bar = makeBar();
    // Guide mode hides the leave button and disables the spouse switch. Turning it off restores
    // both.
    bar->setLotse(true);
    EXPECT_FALSE(bar->leaveTopicButton()->isVisible());
    EXPECT_FALSE(bar->spouseButton()->isEnabled());
    bar->setLotse(false);
    EXPECT_TRUE(bar->leaveTopicButton()->isVisible());
    EXPECT_TRUE(bar->spouseButton()->isEnabled());
}

TEST_F(DialogBarFactoryTest, AToolbarDeletedWithItsWindowIsNotReachedAgain) {
    TopicNode* topic = topics.add("Kinder");
    cRef<DialogBarFactoryUI> bar = makeBar();
    // After the toolbar is deleted from outside, the factory reports no toolbar and hidden.
    // Navigation, guide mode and icon updates must then leave the deleted buttons alone, and
    // building again creates a new toolbar.
    delete bar->getToolbar();
    EXPECT_EQ(bar->getToolbar(), nullptr);
    EXPECT_FALSE(bar->isToolbarVisible());
    // Each of these would reach the deleted buttons.
    ASSERT_TRUE(topics.go(topic));
    bar->setLotse(true);
    bar->updateIconSets(4);
    EXPECT_NE(bar->buildToolbar(frame, nullptr, 0), nullptr);
}
