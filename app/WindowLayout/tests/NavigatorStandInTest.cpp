// The navigator stand-in over the navigation manager's tree: what it shows,
// when it follows the tree, where a click goes and what its menu marks.

#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DmInterpreterEx.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/NavigationValidation.h"
#include "app/Navigation/ReadyMarkCommands.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/Transaction.h"
#include "app/WindowLayout/NavigatorStandIn.h"
#include "services/Encoding.h"
#include "testkit/Environment.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A topic whose caption and visibility the test sets; it needs no tax data.
class Topic : public cTDLNode {
public:
    // Checks NavigatorStandIn and its NavigatorTreeModel over a cNavMan without a loader. SetUp
    // adds Steuerpflichtiger with its child Arbeit and a hidden Verborgen before the view exists,
    // so the view has to mirror a tree that is already there when it is built. The model maps
    // nodes to indexes and back and counts its full rebuilds. The tests use that count to tell a
    // single row update from a rebuild, and to see when a rebuild waits for the event loop or for
    // a transaction to end. A Topic can report its destruction through a flag, which shows whether
    // the view still holds a node that has left the tree.
    Topic(const std::string& caption, cTDLTree* tree)
        : cTDLNode(cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", "", "", "", "", 0, 0, 1, "", "", 0, false,
                                caption, "", ""),
                   tree),
          m_caption(caption) {}

    // Sets the flag the test handed in, so the test can see the moment the topic is destroyed.
    ~Topic() override {
        if (destroyed) *destroyed = true;
    }

    std::string GetCaption() const override { return m_caption; }
    bool IsVisible() const override { return visible; }
    bool IsAvailable() const override { return true; }

    bool visible = true;
    bool* destroyed = nullptr;

private:
    std::string m_caption;
};

class Refuse : public cNavigationValidation {
public:
    bool SaveData(cTDLNode*) override { return true; }
    bool CanChangeNode(cTDLNode*, cTDLNode*) override { return false; }
};

class NavigatorStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = std::make_unique<cNavMan>();
        ASSERT_FALSE(manager->hasLoader()) << "the test builds its own topics";
        steuer = add("Steuerpflichtiger");
        arbeit = add("Arbeit", steuer);
        verborgen = add("Verborgen");
        verborgen->visible = false;
        view = std::make_unique<NavigatorStandIn>(*manager);
        // The topics came before the view; it mirrors them as it is built.
    }
    void TearDown() override {
        view.reset();
        manager.reset();
    }

    Topic* add(const std::string& caption, cTDLNode* parent = nullptr) {
        auto* topic = new Topic(caption, manager->GetTree().GetPtr());
        cTDLNode* above = parent ? parent : manager->GetTree()->GetRootNode().GetPtr();
        above->AddChild(cRef<cTDLNode>(topic));
        return topic;
    }
    NavigatorTreeModel& model() { return view->treeModel(); }
    QString text(cTDLNode* node, int column) {
        // Reads the given column of the node's row, under the row's own parent so that child rows
        // resolve.
        return model().index(model().indexOf(node).row(), column, model().indexOf(node).parent()).data().toString();
    }
    cTDLNode* selected() { return model().nodeAt(view->currentIndex()); }

    testkit::IsolatedHome home;
    std::unique_ptr<cNavMan> manager;
    std::unique_ptr<NavigatorStandIn> view;
    Topic* steuer = nullptr;
    Topic* arbeit = nullptr;
    Topic* verborgen = nullptr;
};

TEST_F(NavigatorStandInTest, ShowsTheShownTopicsWithTheirStates) {
    ASSERT_EQ(model().rowCount(), 1) << "the hidden topic is left out";
    EXPECT_EQ(model().nodeAt(model().index(0, 0)), steuer);
    EXPECT_EQ(model().rowCount(model().index(0, 0)), 1);
    EXPECT_FALSE(model().indexOf(verborgen).isValid());
    EXPECT_EQ(text(arbeit, NavigatorTreeModel::CaptionColumn), "Arbeit");
    // A fresh topic reads Nicht besucht and shows - for its ready mark.
    EXPECT_EQ(text(arbeit, NavigatorTreeModel::VisitStateColumn), "Nicht besucht");
    EXPECT_EQ(text(arbeit, NavigatorTreeModel::ReadyMarkColumn), "-");

    const int rebuilds = model().rebuildCount();
    // gotoDialog changes Arbeit's state; its row updates and is selected without a rebuild.
    ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(arbeit), true));
    EXPECT_EQ(text(arbeit, NavigatorTreeModel::VisitStateColumn), "Besucht");
    EXPECT_EQ(selected(), arbeit) << "the active topic is selected";
    EXPECT_EQ(model().rebuildCount(), rebuilds) << "a state changes its row only";
}

TEST_F(NavigatorStandInTest, FollowsNewTopicsOncePerTransaction) {
    const int rebuilds = model().rebuildCount();
    // A topic added outside a transaction waits for the event loop, and then a single rebuild adds
    // its row.
    Topic* spaeter = add("Später");
    EXPECT_EQ(model().rowCount(), 1) << "not while the tree is changing";
    QCoreApplication::processEvents();
    EXPECT_EQ(model().rowCount(), 2);
    EXPECT_EQ(model().nodeAt(model().index(1, 0)), spaeter);
    EXPECT_EQ(model().rebuildCount(), rebuilds + 1);

    {
        // Inside a transaction, two adds and a change of visibility cause one rebuild when it
        // ends, without the event loop, and leave nothing queued for later.
        cTransaction<cTDLTree*> transaction(manager->GetTree().GetPtr(), true);
        add("Eins");
        add("Zwei");
        verborgen->visible = true;
        manager->GetTree()->DataChanged(verborgen);
    }
    EXPECT_EQ(model().rebuildCount(), rebuilds + 2) << "once, at the end";
    // Five top-level rows: Steuerpflichtiger, Später, Eins, Zwei and Verborgen, which is now
    // shown.
    EXPECT_EQ(model().rowCount(), 5);
    QCoreApplication::processEvents();
    EXPECT_EQ(model().rebuildCount(), rebuilds + 2);
}

TEST_F(NavigatorStandInTest, ALeavingTopicLeavesTheViewAtOnce) {
    bool destroyed = false;
    Topic* weg = add("Weg", steuer);
    weg->destroyed = &destroyed;
    QCoreApplication::processEvents();
    ASSERT_EQ(model().rowCount(model().indexOf(steuer)), 2);
    // Removal takes effect at once: the row goes and nothing keeps the topic alive, so its
    // destructor has already run.
    weg->RemoveYourselfFromTree();
    EXPECT_TRUE(destroyed) << "the view holds no topic that left the tree";
    EXPECT_EQ(model().rowCount(model().indexOf(steuer)), 1);
    EXPECT_FALSE(model().indexOf(weg).isValid());
    // Later events do not bring the row back.
    QCoreApplication::processEvents();
    EXPECT_EQ(model().rowCount(model().indexOf(steuer)), 1);

    manager->GetTree()->Clear();
    EXPECT_EQ(model().rowCount(), 0) << "a cleared tree empties the view at once";
}

TEST_F(NavigatorStandInTest, AClickGoesThereAndARefusalKeepsTheActiveTopicSelected) {
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    const auto click = [&](cTDLNode* node) {
        const QRect row = view->visualRect(model().indexOf(node));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    };
    click(steuer);
    EXPECT_EQ(manager->getActiveNode(), steuer);

    cRef<cNavigationValidation> refuse(new Refuse);
    manager->registerNavValidationObserver(refuse.GetPtr(), true);
    // The refusal keeps both the active node and the view's selection on Steuerpflichtiger.
    click(arbeit);
    EXPECT_EQ(manager->getActiveNode(), steuer);
    EXPECT_EQ(selected(), steuer);
    manager->unregisterNavValidationObserver(refuse.GetPtr());
}

TEST_F(NavigatorStandInTest, TheMenuMarksTheActiveTopicByCommandName) {
    // The marks work on the program's active topic, as in the running program.
    SystemFunctions::theInstance()->setNavigationInterface(manager.get());
    ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(arbeit), true));
    {
        std::unique_ptr<QMenu> menu(view->createMarkMenu(nullptr));
        for (QAction* action : menu->actions()) EXPECT_FALSE(action->isEnabled()) << "no mark is registered";
    }
    std::vector<std::string> names;
    // release() hands each ready-mark command to the registry; the names are kept so the commands
    // can be removed at the end.
    for (auto& mark : createReadyMarkCommands()) {
        names.push_back(mark->getName());
        CommandRegistry::theInstance()->addCommand(mark.release());
    }
    std::unique_ptr<QMenu> menu(view->createMarkMenu(nullptr));
    // The action is found by the command's name, which is its object name.
    QAction* ready = menu->findChild<QAction*>("NavMarkCurrentNodeReady");
    ASSERT_NE(ready, nullptr);
    EXPECT_TRUE(ready->isEnabled());
    EXPECT_FALSE(ready->isChecked());
    // Triggering marks the active topic, Arbeit, as READY, and its row then reads Fertig.
    ready->trigger();
    EXPECT_EQ(arbeit->GetOriginState().GetReadyMark(), cTDLNodeState::READY);
    EXPECT_EQ(text(arbeit, NavigatorTreeModel::ReadyMarkColumn), "Fertig");
    // Takes the commands and the navigation interface back out of the singletons, so later tests
    // start without them.
    for (const std::string& name : names) CommandRegistry::theInstance()->removeCommand(name);
    SystemFunctions::theInstance()->setNavigationInterface(nullptr);
}

TEST_F(NavigatorStandInTest, AManagerThatGoesLeavesAnEmptyDetachedView) {
    ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(arbeit), true));
    // The manager goes first; the model detaches and empties, and the view stays usable until
    // TearDown.
    manager.reset();
    EXPECT_FALSE(model().isAttached());
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_EQ(model().activeNode(), nullptr);
}

}  // namespace
