// The layouts and the layout manager over a window in miniature: the trees
// the five layouts build, what hiding leaves behind, shared pane sizes, the
// lock, and a switch asked for while another one runs.

#include "WindowFixture.h"

#include "app/WindowLayout/JVXMainSplitter.h"

#include <QCoreApplication>
#include <QSplitter>
#include <QTimer>

using namespace layouttest;

namespace {

// Checks the layout manager singleton against a small window: before each test SetUp registers the
// main frames and adds the layouts. Tests switch layouts by name through activate. They then read
// back the splitter tree, frame parents, visibility and the pane sizes kept in cConfiguration.
// Several tests pass through more than one layout to see what carries over: wanted visibility,
// sizes saved under a section name two layouts share, the lock, and switch requests that arrive
// while another switch runs.
class LayoutTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        registerMainFrames();
        addLayouts();
    }
    // Returns false whenever the manager refuses the switch: the name is unknown or already
    // active, or a lock is held, as the lock test shows.
    static bool activate(const char* name) { return LayoutStrategyManager::theInstance()->activateLayoutStrategy(name); }
    // The object names of a splitter's panes, in order.
    static QStringList panes(const QSplitter* splitter) {
        QStringList names;
        for (int i = 0; i < splitter->count(); ++i) names << splitter->widget(i)->objectName();
        return names;
    }
};

TEST_F(LayoutTest, NavRightBuildsItsTreeWithoutTheUnregisteredSearchBar) {
    ASSERT_TRUE(activate("Layout_NavRight"));
    LayoutStrategy& layout = *active();
    // GlobalSection is the outer vertical splitter; with the search bar not registered it keeps a
    // single pane, NR_MainSection.
    JVXMainSplitter* global = layout.findSplitter("GlobalSection");
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->orientation(), Qt::Vertical);
    EXPECT_EQ(panes(global), QStringList{"NR_MainSection"}) << "search off: one outer pane";
    JVXMainSplitter* main = layout.findSplitter("NR_MainSection");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->orientation(), Qt::Horizontal);
    EXPECT_EQ(panes(main), (QStringList{"TaxFrame", "NR_InfoSection", "NavFrame"}));
    JVXMainSplitter* info = layout.findSplitter("NR_InfoSection");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->orientation(), Qt::Vertical);
    ASSERT_EQ(info->count(), 2);
    // NR_InfoSection holds TarbitFrame directly, while HelpFrame sits one level down inside the
    // NR_HelpGuide box, not in the splitter itself.
    EXPECT_EQ(info->widget(0), frame("TarbitFrame"));
    EXPECT_EQ(info->widget(1), layout.findBox("NR_HelpGuide"));
    EXPECT_EQ(frame("HelpFrame")->parentWidget(), layout.findBox("NR_HelpGuide"));
    // An empty parent name resolves to the layout's container.
    EXPECT_EQ(layout.findParent(""), layout.getContainer());
    // Each insert into a section the layout does not have returns nullptr and creates nothing.
    EXPECT_EQ(layout.insertLayoutWidget("TaxFrame", "NoSuchSection"), nullptr);
    EXPECT_EQ(layout.insertSplitter("X", "NoSuchSection", 'H', "1,1", false), nullptr);
    EXPECT_EQ(layout.insertLayoutBox("Y", "NoSuchSection", 'V'), nullptr);
    EXPECT_EQ(frame("TaxFrame")->parentWidget(), main) << "a refused insert leaves the frame where it was";
    EXPECT_TRUE(frame("TaxFrame")->isVisible());
    EXPECT_FALSE(frame("TarbitFrame")->isVisible()) << "wanted hidden";
    EXPECT_TRUE(host->isVisible());
}

TEST_F(LayoutTest, TheOtherLayoutsPlaceTheirFramesInOrder) {
    LayoutStrategyManager& layouts = *LayoutStrategyManager::theInstance();
    ASSERT_TRUE(activate("Layout_NavLeft"));
    // NavLeft and NavFlip both build a splitter named NL_MainSection, which is what lets them
    // share saved sizes in a later test.
    EXPECT_EQ(panes(active()->findSplitter("NL_MainSection")), (QStringList{"NavFrame", "TaxFrame", "NL_InfoSection"}));
    ASSERT_TRUE(activate("Layout_NavFlip"));
    EXPECT_EQ(panes(active()->findSplitter("NL_MainSection")), (QStringList{"TaxFrame", "NF_InfoSection"}))
        << "no take-over guide, no navigator";
    // FlipButtonFrame is placed straight into the container rather than into a splitter.
    EXPECT_EQ(frame("FlipButtonFrame")->parentWidget(), active()->getContainer());
    EXPECT_FALSE(active()->hasWindow("NavFrame"));
    ASSERT_TRUE(activate("Layout_ConvertTree"));
    EXPECT_EQ(panes(active()->findSplitter("IDU_MainSection")), (QStringList{"IDU_NavSection", "TaxFrame"}));
    EXPECT_EQ(panes(active()->findSplitter("IDU_NavSection")),
              (QStringList{"GuideFrame", "InteraktiveDatenuebernahmeFrame"}));
    // The next name wraps from the last layout back to NavRight, an empty name also gives
    // NavRight, and an unknown name gives an empty string.
    EXPECT_EQ(layouts.getNextLayoutStrategyName("Layout_ConvertTree"), "Layout_NavRight");
    EXPECT_EQ(layouts.getNextLayoutStrategyName(""), "Layout_NavRight");
    EXPECT_EQ(layouts.getNextLayoutStrategyName("Layout_Unknown"), "");
}

TEST_F(LayoutTest, HidingParksEveryFrameAndForgetsTheTree) {
    ASSERT_TRUE(activate("Layout_NavRight"));
    LayoutStrategy* layout = active();
    // Closing hides the layout, and afterwards it answers every lookup as if it had no tree.
    LayoutStrategyManager::theInstance()->closeCurrentLayoutStrategy();
    EXPECT_EQ(active(), nullptr);
    EXPECT_FALSE(layout->isVisible());
    EXPECT_EQ(layout->findParent(""), nullptr);
    EXPECT_EQ(layout->findSplitter("NR_MainSection"), nullptr);
    // Every registered frame ends up parked and hidden under the widget manager's store widget,
    // and the host window is hidden too.
    for (const std::string& name : WidgetManager::theInstance()->getWidgetList()) {
        EXPECT_FALSE(layout->hasWindow(name)) << name;
        EXPECT_EQ(frame(name)->parentWidget(), WidgetManager::theInstance()->getStoreWidget()) << name;
        EXPECT_FALSE(frame(name)->isVisible()) << name;
    }
    EXPECT_FALSE(host->isVisible());
}

TEST_F(LayoutTest, AFrameWantedHiddenKeepsItsPaneSize) {
    cConfiguration& settings = *cConfiguration::theInstance();
    // Three saved sizes for NR_MainSection, where NavFrame is the third pane (index 2), as the
    // first test shows.
    ASSERT_TRUE(settings.Write("NR_MainSection", "Count", 3));
    for (const auto& [key, size] : {std::pair{"Size1", 440}, {"Size2", 250}, {"Size3", 308}})
        ASSERT_TRUE(settings.Write("NR_MainSection", key, size));
    // NavFrame is wanted hidden before NavRight is built, so the layout places it but keeps it
    // hidden.
    WidgetManager::theInstance()->setWidgetVisible("NavFrame", false);
    ASSERT_TRUE(activate("Layout_NavRight"));
    EXPECT_TRUE(frame("NavFrame")->isHidden());
    LayoutStrategyManager::theInstance()->setWindowVisible("NavFrame", true);
    QCoreApplication::processEvents();
    // Showing the frame gives its pane the saved 308 rather than a share of the other two panes.
    EXPECT_EQ(active()->findSplitter("NR_MainSection")->sizes().at(2), 308);
}

TEST_F(LayoutTest, SizesMovedInNavLeftComeBackInNavFlip) {
    ASSERT_TRUE(activate("Layout_NavLeft"));
    QCoreApplication::processEvents();
    JVXMainSplitter* main = active()->findSplitter("NL_MainSection");
    // 150 and 500 for the first two panes; the third gets the splitter's width less 652.
    const QList<int> moved{150, 500, main->width() - 652};
    main->setSizes(moved);
    // Emitting splitterMoved makes the splitter react to setSizes as to a move, so leaving NavLeft
    // writes Size1 and Size2 under NL_MainSection.
    emit main->splitterMoved(150, 1);
    ASSERT_TRUE(activate("Layout_NavFlip"));
    cConfiguration& settings = *cConfiguration::theInstance();
    EXPECT_EQ(settings.GetInt("NL_MainSection", "Size1", -1), 150);
    EXPECT_EQ(settings.GetInt("NL_MainSection", "Size2", -1), 500);
    // The flip layout has two panes of the three saved.
    QCoreApplication::processEvents();
    // NavFlip builds two panes under the same section name and starts from the saved first size,
    // 150.
    EXPECT_EQ(active()->findSplitter("NL_MainSection")->sizes().at(0), 150);
}

TEST_F(LayoutTest, GuideOnlyShowsTheGuideAndConvertTreeKeepsItsFramesWanted) {
    ASSERT_FALSE(WidgetManager::theInstance()->isWidgetVisible("GuideFrame"));
    // GuideFrame starts not wanted visible; activating GuideOnly both shows it and records it as
    // wanted.
    ASSERT_TRUE(activate("Layout_GuideOnly"));
    EXPECT_TRUE(frame("GuideFrame")->isVisible());
    EXPECT_TRUE(WidgetManager::theInstance()->isWidgetVisible("GuideFrame"));
    // TaxFrame is wanted hidden before ConvertTree; after ConvertTree and a switch on to NavRight,
    // the three frames ConvertTree places are all wanted visible.
    WidgetManager::theInstance()->setWidgetVisible("TaxFrame", false);
    ASSERT_TRUE(activate("Layout_ConvertTree"));
    ASSERT_TRUE(activate("Layout_NavRight"));
    for (const char* name : {"TaxFrame", "GuideFrame", "InteraktiveDatenuebernahmeFrame"})
        EXPECT_TRUE(WidgetManager::theInstance()->isWidgetVisible(name)) << name;
}

TEST_F(LayoutTest, ManagerRefusesTheActiveAndUnknownLayoutsAndHonoursTheLock) {
    LayoutStrategyManager& layouts = *LayoutStrategyManager::theInstance();
    // A name that is already registered is refused, even with a null layout.
    EXPECT_FALSE(layouts.addLayoutStrategy("Layout_NavRight", nullptr));
    // With no active layout every frame reports 2, the same value given for a frame the active
    // layout does not place.
    EXPECT_EQ(layouts.getWindowState("TaxFrame"), 2) << "no layout active";
    ASSERT_TRUE(activate("Layout_NavRight"));
    LayoutStrategy* right = active();
    EXPECT_FALSE(activate("Layout_NavRight"));
    EXPECT_FALSE(activate("Layout_Unknown"));
    EXPECT_EQ(active(), right);
    EXPECT_EQ(layouts.getWindowState("TaxFrame"), 0);
    // TarbitFrame, which NavRight places but wants hidden, reports 1; TaxFrame, placed and shown,
    // reports 0.
    EXPECT_EQ(layouts.getWindowState("TarbitFrame"), 1);
    EXPECT_EQ(layouts.getWindowState("FlipButtonFrame"), 2) << "not placed";

    // Locking switches to GuideOnly and remembers NavRight; while the lock holds, a second lock
    // and a switch are refused and a close is ignored; unlocking returns to the remembered layout.
    ASSERT_TRUE(layouts.lockLayoutStrategy("Layout_GuideOnly"));
    EXPECT_TRUE(layouts.isLayoutLocked());
    EXPECT_FALSE(layouts.lockLayoutStrategy("Layout_NavLeft"));
    EXPECT_FALSE(activate("Layout_NavLeft"));
    layouts.closeCurrentLayoutStrategy();
    EXPECT_EQ(layouts.getActiveLayoutStrategyName(), "Layout_GuideOnly");
    ASSERT_TRUE(layouts.unlockLayoutStrategy());
    EXPECT_EQ(layouts.getActiveLayoutStrategyName(), "Layout_NavRight");
    EXPECT_FALSE(layouts.isLayoutLocked());
}

TEST_F(LayoutTest, ALockTakenWithNoLayoutActiveDoesNotLock) {
    LayoutStrategyManager& layouts = *LayoutStrategyManager::theInstance();
    // With nothing active the lock call still returns true but takes no lock, so the next
    // activation goes through.
    EXPECT_TRUE(layouts.lockLayoutStrategy("Layout_NavLeft"));
    EXPECT_FALSE(layouts.isLayoutLocked());
    EXPECT_TRUE(activate("Layout_NavRight"));
}

TEST_F(LayoutTest, SetWindowVisibleOutsideTheActiveLayoutWaitsForALayoutWithTheFrame) {
    ASSERT_TRUE(activate("Layout_NavFlip"));
    // NavFlip has no NavFrame; the hide request is kept and then applied when NavRight places the
    // frame.
    LayoutStrategyManager::theInstance()->setWindowVisible("NavFrame", false);
    EXPECT_FALSE(frame("NavFrame")->isVisible());
    ASSERT_TRUE(activate("Layout_NavRight"));
    EXPECT_TRUE(frame("NavFrame")->isHidden());
    // The toggle flips that kept state, so the frame now shows.
    LayoutStrategyManager::theInstance()->toggleWindowVisible("NavFrame");
    EXPECT_TRUE(frame("NavFrame")->isVisible());
}

TEST_F(LayoutTest, ASwitchAskedDuringASwitchRunsAfterItAndTheLastRequestWins) {
    ASSERT_TRUE(activate("Layout_NavRight"));
    // Hiding NavRight lets queued events run while it saves its sizes.
    QTimer::singleShot(0, [] { activate("Layout_NavFlip"); });
    // Both timers fire during the NavLeft switch; each request waits until the running switch
    // ends, and the last one, ConvertTree, is the layout left active.
    QTimer::singleShot(0, [] { activate("Layout_ConvertTree"); });
    // The switch that was running when the requests came in still reports success.
    ASSERT_TRUE(activate("Layout_NavLeft"));
    EXPECT_EQ(LayoutStrategyManager::theInstance()->getActiveLayoutStrategyName(), "Layout_ConvertTree");
    EXPECT_TRUE(active()->isVisible());
    // The active tree is ConvertTree's complete tree.
    EXPECT_EQ(panes(active()->findSplitter("IDU_MainSection")), (QStringList{"IDU_NavSection", "TaxFrame"}));
}

}  // namespace
