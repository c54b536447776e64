// The navigator commands reach the main window's frames by name: the focus
// moves between the navigator's tree and the dialog's field (the guide in
// the guide view), a missing frame leaves it where it is, and the
// navigator frame's caption follows the topic filter.

#include "app/Main/WindowNavigatorAccess.h"

#include "ApplicationTestSupport.h"
#include "app/Navigation/NavigatorCommands.h"
#include "app/WindowLayout/FrameTitle.h"
#include "app/WindowLayout/NavigationFrame.h"
#include "app/WindowLayout/ViewManager.h"
#include "app/WindowLayout/WidgetManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

// Builds a window with three side-by-side frames and registers them with WidgetManager as
// "NavFrame", "TaxFrame" and "GuideFrame". The navigator frame holds the tree, the dialog frame
// holds a caption label and a field, and the guide frame holds one line edit.
class WindowNavigatorAccessTest : public testing::Test {
protected:
    // The window needs the application object.
    static void SetUpTestSuite() { maintest::application(); }

    WindowNavigatorAccessTest() {
        // Installed before the frames are registered. The first test checks that the installed
        // NavigatorAccess instance really is a WindowNavigatorAccess.
        WindowNavigatorAccess::install();
        // The layout belongs to the window, and each frame added to it becomes a child of the
        // window.
        auto* columns = new QHBoxLayout(&window);
        auto* navigator = new QWidget;
        tree = new QTreeWidget(navigator);
        auto* dialog = new QWidget;
        // The caption takes no focus: the field does.
        new QLabel("Allgemeine Angaben", dialog);
        field = new QLineEdit(dialog);
        // Moves the field below the label, which stays at the origin, so the field is the dialog's
        // visible focus target.
        field->move(0, 30);
        auto* guide = new QWidget;
        guidePage = new QLineEdit(guide);
        columns->addWidget(navigator);
        columns->addWidget(dialog);
        columns->addWidget(guide);
        WidgetManager::theInstance()->addWidget("NavFrame", navigator, true);
        WidgetManager::theInstance()->addWidget("TaxFrame", dialog, true);
        WidgetManager::theInstance()->addWidget("GuideFrame", guide, true);
        window.show();
        // Focus changes only take effect in the active window. Each test that relies on focus
        // first waits for qWaitForWindowActive.
        QApplication::setActiveWindow(&window);
    }
    // Clears the registered frames and the NavigatorAccess instance, so the next test's install
    // and registration start from nothing.
    ~WindowNavigatorAccessTest() override {
        WidgetManager::theInstance()->deleteAll();
        NavigatorAccess::setInstance(nullptr);
    }

    // The window is declared first. The three pointers only point into its widget tree and own
    // nothing.
    QWidget window;
    QTreeWidget* tree;
    QLineEdit* field;
    QLineEdit* guidePage;
};

// The command toggles the focus. From the field it goes to the tree, and the next run goes back to
// the field that had it before.
TEST_F(WindowNavigatorAccessTest, TreefocusMovesBetweenTheNavigatorsTreeAndTheDialog) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_NE(dynamic_cast<WindowNavigatorAccess*>(&NavigatorAccess::theInstance()), nullptr);
    field->setFocus();
    CommandSetTreeFocus treefocus;
    EXPECT_TRUE(treefocus.execute());
    EXPECT_EQ(QApplication::focusWidget(), tree);
    EXPECT_TRUE(NavigatorAccess::theInstance().frameHasFocus("NavFrame"));
    EXPECT_FALSE(NavigatorAccess::theInstance().frameHasFocus("TaxFrame"));
    EXPECT_TRUE(treefocus.execute());
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(NavigatorAccess::theInstance().frameHasFocus("TaxFrame"));
}

// The guide view mode is switched on, and then the focus leaves the tree for the guide page
// instead of the dialog's field.
TEST_F(WindowNavigatorAccessTest, InTheGuideViewTheFocusGoesBackToTheGuide) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ViewManager& views = *ViewManager::theInstance();
    views.setViewMode(2);
    tree->setFocus();
    EXPECT_TRUE(CommandSetTreeFocus().execute());
    EXPECT_EQ(QApplication::focusWidget(), guidePage);
    // Restores view mode 1 on the ViewManager singleton so later tests start in it. The EXPECT
    // checks do not stop the test before this line.
    views.setViewMode(1);
}

TEST_F(WindowNavigatorAccessTest, AMissingFrameLeavesTheFocusWhereItIs) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // No frame is registered under this name, so the call must change nothing.
    NavigatorAccess::theInstance().focusFrame("TarbitFrame");
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_FALSE(NavigatorAccess::theInstance().frameHasFocus("TarbitFrame"));

    // Deletes the widget while its name stays registered with WidgetManager. The command must then
    // cope with a frame that has gone and still report success.
    delete WidgetManager::theInstance()->getWidget("NavFrame");
    EXPECT_TRUE(CommandSetTreeFocus().execute()) << "a frame gone meanwhile";
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(WindowNavigatorAccessTest, TheNavigatorFramesCaptionFollowsTheTopicFilter) {
    // Replaces the plain navigator with a real NavigationFrame that has a FrameTitle. The caption
    // is given a known starting text so that any rewrite shows.
    auto* navigator = new NavigationFrame(nullptr, nullptr);
    auto* title = new FrameTitle(navigator, 30);
    navigator->setFrameTitle(title);
    navigator->setFrameTitleCaption("vorher");
    // The old frame is removed under the same name first, and the assertion shows that the new
    // frame is then accepted.
    WidgetManager::theInstance()->deleteWidget("NavFrame");
    ASSERT_TRUE(WidgetManager::theInstance()->addWidget("NavFrame", navigator, true));
    // Updating the filter icon must also rewrite the navigator frame's caption, so the starting
    // text is gone afterwards.
    NavigatorAccess::theInstance().updateNavFilterIcon();
    EXPECT_NE(title->getCaption(), "vorher");
}

}  // namespace
