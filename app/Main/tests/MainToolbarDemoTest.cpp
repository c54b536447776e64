// The main toolbar as the main window builds it on the demo installation:
// after the menus, with the buttons the demo switches on, the search field
// taken from the menu bar, and without a message on the way.

#include "app/Main/MainLayoutWindow.h"

#include "ApplicationTestSupport.h"
#include "app/ApplicationControl/MainToolbarFactoryUI.h"
#include "app/ApplicationControl/SearchBarWidget.h"
#include "app/ApplicationControl/ToolbarAction.h"
#include "testkit/RecordingResponder.h"

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QToolBar>

#include <memory>
#include <optional>

namespace {

TEST(MainToolbarDemoTest, TheWindowBuildsTheDemosToolbarAfterItsMenus) {
    maintest::useDemoInstallation();
    maintest::loadDemoSchema();
    maintest::application();
    // Declared before the window, so the built-in commands stay registered until after the window
    // has been destroyed; emplace registers them before the window is built.
    std::optional<maintest::ScopedBuiltInCommands> builtIns;
    builtIns.emplace();
    testkit::RecordingResponder responder;
    // Building the window builds the toolbar through the factory singleton, which the checks below
    // read.
    auto window = std::make_unique<MainLayoutWindow>();

    const MainToolbarFactoryUI& factory = *MainToolbarFactoryUI::theInstance();
    QToolBar* toolbar = window->findChild<QToolBar*>("Symbolleiste");
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(factory.getToolbar(), toolbar);
    EXPECT_EQ(window->toolBarArea(toolbar), Qt::TopToolBarArea);
    ASSERT_NE(factory.historyBox(), nullptr);
    for (const ToolbarAction* button : {factory.saveAction(), factory.printAction(), factory.filingAction(),
                                        factory.attachmentAction(), factory.formAction(), factory.resultAction(),
                                        factory.taxCheckerAction(), factory.tourAction(), factory.taxHandbookAction()})
        EXPECT_NE(button, nullptr);
    EXPECT_EQ(factory.filingAction()->text(), "Versenden");
    EXPECT_EQ(factory.filingAction()->menu()->actions().size(), 3);
    EXPECT_EQ(factory.tourAction()->text(), "Roter Faden");

    // The search field must not sit in the menu bar's corner; the test expects it inside the
    // factory's search box instead.
    EXPECT_EQ(window->menuBar()->cornerWidget(Qt::TopRightCorner), nullptr);
    ASSERT_NE(factory.searchBox(), nullptr);
    EXPECT_NE(factory.searchBox()->findChild<SearchBarWidget*>(), nullptr);
    // The streamed text is only evaluated when the expectation fails, that is when the list is not
    // empty, so it names the first unexpected message.
    EXPECT_TRUE(responder.requests().empty()) << responder.requests()[0].text;

    window.reset();
    // Flushing the deferred deletes completes the window's teardown before the test checks that
    // the factory has dropped its toolbar.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(factory.getToolbar(), nullptr);
}

}  // namespace
