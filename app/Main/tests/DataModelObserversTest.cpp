/*
 * Checks the three observers that tie data-model nodes to the window. The caption observer copies
 * a text node into the window title when the node turns clean. The root observer turns a burst of
 * dirty or structure notices into one idle "RefreshDMIdle" request, and on clean it refreshes the
 * "FileSave" state and runs "RefreshNavTree". The menu observer calls buildMenu on clean. The root
 * tests keep idle processing off so requests pile up until runIdleRequests counts them.
 */
#include "app/Main/CaptionNodeObserver.h"
#include "app/Main/DMMenuObserver.h"
#include "app/Main/DMRootNodeObserver.h"

#include "ApplicationTestSupport.h"
#include "app/CommandHandler/CommandStateObserver.h"
#include "app/Main/MainWindowInterface.h"
#include "datamodel/model/NodeData.h"
#include "services/Encoding.h"
#include "testkit/model/NodeTestTree.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using maintest::processEventsFor;

// Attaching reads nothing, and a dirty notice alone changes nothing; only the clean notice copies
// the value. The node holds the w1252 form of the text while the title must equal its UTF-8
// reading, so the observer converts between the two.
TEST(CaptionNodeObserverTest, TheTitleFollowsTheNodeEachTimeItTurnsClean) {
    maintest::application();
    DMSchemaContext context;
    NodeString caption(context);
    caption.set(DataType(w1252("Steuerfall Müller 2024")), NDX(), 0);
    QWidget window;
    window.setWindowTitle("taxapp");

    CaptionNodeObserver observer(&window, &caption);
    EXPECT_EQ(window.windowTitle(), "taxapp") << "not read when attached";
    caption.setDirty();
    EXPECT_EQ(window.windowTitle(), "taxapp") << "a change alone does not set the title";
    caption.setClean();
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Steuerfall Müller 2024"));

    NodeInt number(context);
    number.set(DataType(2024), NDX(), 0);
    // An integer node is not taken as a caption: when it turns clean, the title becomes the
    // fallback text.
    CaptionNodeObserver onNumber(&window, &number);
    number.setDirty();
    number.setClean();
    EXPECT_EQ(window.windowTitle(), "No DM-Caption found!");
}

TEST(CaptionNodeObserverTest, AVanishedNodeGivesTheFallbackTitle) {
    maintest::application();
    DMSchemaContext context;
    QWidget window;
    auto* caption = new NodeString(context);
    caption->set(DataType("Titel"), NDX(), 0);
    CaptionNodeObserver observer(&window, caption);
    delete caption;
    // After the node is deleted, refreshing must give the fallback title instead of reading the
    // node.
    observer.refreshCaption();
    EXPECT_EQ(window.windowTitle(), "No DM-Caption found!");
}

// Counts the state notices of the save command.
class SaveStateRecorder : public CommandStateObserver {
public:
    void notifyCommandStateChanged(const std::string& name) override { told.push_back(name); }
    Log told;
};

// The root of a tax file with its observer, the idle work off (so requests
// collect) and the commands the observer reaches.
class DMRootNodeObserverTest : public testing::Test {
protected:
    // Idle processing goes off at once, so every request waits in the idle list. registerLogging
    // returns the registered command, which lets saveState watch the state notices of "FileSave".
    DMRootNodeObserverTest() : app(maintest::application()), root(context) {
        app.setIdleEnabled(false);
        maintest::registerLogging("RefreshDMIdle", log);
        maintest::registerLogging("FileSave", log)->attach(&saveState);
    }
    ~DMRootNodeObserverTest() override {
        app.setIdleEnabled(false);
        // Ending the commands here, before the members are destroyed, keeps them from outliving
        // saveState, which is attached to "FileSave", and log, which they write to.
        commands.reset();
    }

    // Runs the requested idle commands; how many ran.
    std::size_t runIdleRequests() {
        // Counts only the entries added during these 40 ms, then switches idle off again so later
        // requests collect anew.
        const std::size_t before = log.size();
        app.setIdleEnabled(true);
        processEventsFor(40);
        app.setIdleEnabled(false);
        return log.size() - before;
    }

    JVX_Application& app;
    Log log;
    std::optional<maintest::ScopedTestCommands> commands{std::in_place};
    SaveStateRecorder saveState;
    DMSchemaContext context;
    nodetest::Composite root;
};

TEST_F(DMRootNodeObserverTest, ABurstOfChangesAsksForOneRefresh) {
    DMRootNodeObserver observer(&root);
    // Ten dirty notices in one burst leave a single request.
    for (int i = 0; i < 10; ++i) root.notifyDirty(&root);
    EXPECT_EQ(runIdleRequests(), 1u);
    EXPECT_EQ(log.back(), "RefreshDMIdle");
}

TEST_F(DMRootNodeObserverTest, AStructureChangeAsksLikeAValueChange) {
    DMRootNodeObserver observer(&root);
    root.notifyStructureChanged(&root);
    root.notifyDirty(&root);
    EXPECT_EQ(runIdleRequests(), 1u);
}

TEST_F(DMRootNodeObserverTest, TurningCleanRefreshesSaveAndTreeAndEndsTheBurst) {
    maintest::registerLogging("RefreshNavTree", log);
    DMRootNodeObserver observer(&root);
    root.notifyDirty(&root);
    // The clean notice acts at once, with idle off: "FileSave" is told and "RefreshNavTree" runs
    // directly.
    root.notifyClean(&root);
    EXPECT_EQ(saveState.told, Log{"FileSave"});
    EXPECT_EQ(log, Log{"RefreshNavTree"});

    root.notifyDirty(&root);
    // Two runs: the first burst's request is still listed because idle stayed off, and the dirty
    // notice after the clean one starts a new burst with a request of its own.
    EXPECT_EQ(runIdleRequests(), 2u) << "the next change asks again";
}

TEST_F(DMRootNodeObserverTest, WithoutTheTreeCommandOnlyTheSaveStateIsRefreshed) {
    DMRootNodeObserver observer(&root);
    // With "RefreshNavTree" unregistered, the clean notice only tells "FileSave" and nothing is
    // logged.
    root.notifyClean(&root);
    EXPECT_EQ(saveState.told, Log{"FileSave"});
    EXPECT_TRUE(log.empty());
}

class MainWindow : public QWidget, public MainWindowInterface {
public:
    bool buildMenu() override {
        ++menusBuilt;
        return true;
    }
    QStatusBar* getMainStatusBar() const override { return nullptr; }
    int menusBuilt = 0;
};

TEST(DMMenuObserverTest, TheMenuIsRebuiltWhenItsNodeTurnsClean) {
    maintest::application();
    DMSchemaContext context;
    nodetest::Composite menu(context);
    MainWindow window;
    DMMenuObserver observer(&menu, &window);
    menu.notifyDirty(&menu);
    menu.notifyStructureChanged(&menu);
    EXPECT_EQ(window.menusBuilt, 0);
    menu.notifyClean(&menu);
    EXPECT_EQ(window.menusBuilt, 1);

    // The count rises by exactly one, from the first observer, so the observer without a window
    // calls nothing.
    DMMenuObserver withoutWindow(&menu, nullptr);
    menu.notifyClean(&menu);
    EXPECT_EQ(window.menusBuilt, 2);
}

}  // namespace
