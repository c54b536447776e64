// The view settings: which layout the choices give, what the settings and
// the tax file set, overriding and releasing the layout, and the frames'
// wanted visibilities.

#include "WindowFixture.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/WindowLayout/ViewManager.h"

using namespace layouttest;

namespace {

// Counts its runs.
class CountingCommand : public Command {
public:
    // Keeps a reference to the caller's counter, so the counter must outlive the command; the
    // group name lets TearDown remove it with removeCommands.
    CountingCommand(const std::string& name, int& runs) : Command(name, "ViewManagerTest"), m_runs(runs) {}
    bool isExecutable() const override { return true; }
    // Counting from 0, the incremented value is at least 1, so every run reports success.
    bool execute() override { return ++m_runs > 0; }

private:
    int& m_runs;
};

class ViewManagerTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        registerMainFrames();
        addLayouts();
    }
    void TearDown() override {
        // This test's command group is removed before the base fixture takes down the layouts and
        // frames.
        CommandRegistry::theInstance()->removeCommands("ViewManagerTest");
        WindowFixture::TearDown();
    }
    static std::string activeName() { return LayoutStrategyManager::theInstance()->getActiveLayoutStrategyName(); }
    static void writeSetting(const char* key, int value) {
        ASSERT_TRUE(cConfiguration::theInstance()->Write(cSecViewManager, key, value));
    }
    static bool wanted(const char* frame) { return WidgetManager::theInstance()->isWidgetVisible(frame); }
};

TEST_F(ViewManagerTest, TheChoicesGiveTheirLayout) {
    const struct {
        int type;
        bool fixed;
        bool flip;
        int side;
        const char* layout;
    } cases[] = {
        {0, true, false, 1, "Layout_NavRight"}, {0, true, true, 0, "Layout_NavLeft"},
        {1, true, true, 1, "Layout_NavRight"},  {1, true, false, 7, "Layout_NavLeft"},
        {0, false, true, 1, "Layout_NavFlip"},  {1, false, true, 0, "Layout_NavFlip"},
        {1, false, false, 1, "Layout_NavRight"}, {1, false, false, 0, "Layout_NavLeft"},
        {2, true, true, 1, "Layout_NavFlip"},   {2, true, false, 0, "Layout_NavLeft"},
        {2, false, false, 1, "Layout_NavRight"},
    };
    // Each row gets a fresh ViewManager after its flip feature is set, so no row inherits an
    // earlier row's choices through the manager object.
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << " fixed " << row.fixed << " flip " << row.flip
                                        << " side " << row.side);
        setFeature("FlipEnabled", row.flip);
        ViewManager views;
        views.setNavType(row.type);
        views.setNavMode(row.side);
        views.setNavFixed(row.fixed);
        // The computed name is checked before applyLayout, then must become the active layout;
        // e.g. row {1, fixed, no flip, side 7} gives Layout_NavLeft, since a side other than 1
        // does.
        EXPECT_EQ(views.computedLayoutName(), row.layout);
        views.applyLayout();
        EXPECT_EQ(activeName(), row.layout);
        // Compared with getNavFixed rather than row.fixed, so the check holds whatever the manager
        // made of the request.
        EXPECT_EQ(wanted("NavFrame"), views.getNavFixed());
        EXPECT_EQ(wanted("FlipButtonFrame"), !views.getNavFixed());
        EXPECT_EQ(wanted("TarbitFrame"), row.type == 1);
    }
}

TEST_F(ViewManagerTest, SettingsReadAsTheirFieldsAndAreWrittenBack) {
    writeSetting(cValNavType, 2);
    writeSetting(cValNavFixed, 0);
    writeSetting(cValNavMode, 0);
    writeSetting(cValRFNavFixed, 1);
    ViewManager views;
    // initLayout reads the stored values and applies the result: type 2 comes back as 0 with the
    // tree fixed, giving Layout_NavLeft for NavMode 0.
    views.initLayout();
    EXPECT_EQ(views.getNavType(), 0) << "the take-over guide is no start navigator";
    EXPECT_TRUE(views.getNavFixed()) << "without the sliding navigator the tree stands fixed";
    EXPECT_EQ(activeName(), "Layout_NavLeft");

    setFeature("FlipEnabled", true);
    writeSetting(cValNavFixed, 5);
    writeSetting(cValNavType, 7);
    // Out-of-range stored values, NavFixed 5 and NavType 7, read back as fixed and type 0.
    views.loadSettings();
    EXPECT_TRUE(views.getNavFixed());
    EXPECT_EQ(views.getNavType(), 0);

    views.setNavMode(1);
    // All five keys are written, ViewMode included, though this test never sets a view mode.
    views.saveSettings();
    cConfiguration& settings = *cConfiguration::theInstance();
    EXPECT_EQ(settings.GetInt(cSecViewManager, cValViewMode, -1), 1);
    EXPECT_EQ(settings.GetInt(cSecViewManager, cValNavMode, -1), 1);
    EXPECT_EQ(settings.GetInt(cSecViewManager, cValNavType, -1), 0);
    EXPECT_EQ(settings.GetInt(cSecViewManager, cValNavFixed, -1), 1);
    EXPECT_EQ(settings.GetInt(cSecViewManager, cValRFNavFixed, -1), 1);
}

TEST_F(ViewManagerTest, UnfixingTheTourLeavesTheTreeFixed) {
    setFeature("FlipEnabled", true);
    ViewManager views;
    views.setNavType(1);
    views.setNavFixed(true);
    // With flip on and type 1 the tree can be unfixed, giving Layout_NavFlip; switching to type 0
    // fixes it again and selects Layout_NavRight.
    views.setNavFixed(false);
    EXPECT_FALSE(views.getNavFixed());
    EXPECT_EQ(activeName(), "Layout_NavFlip");
    views.setNavType(0);
    EXPECT_TRUE(views.getNavFixed());
    EXPECT_EQ(activeName(), "Layout_NavRight");
}

TEST_F(ViewManagerTest, TheSearchFrameSwitchesNoLayout) {
    registerFrames({{"SearchFrame", false}});
    ViewManager views;
    views.applyLayout();
    LayoutStrategy* before = active();
    // Showing the search frame changes only that frame's visibility; the active layout stays the
    // same object.
    views.showSearchFrame(true);
    EXPECT_EQ(active(), before);
    EXPECT_TRUE(frame("SearchFrame")->isVisible());
    views.showSearchFrame(false);
    EXPECT_FALSE(frame("SearchFrame")->isVisible());
}

TEST_F(ViewManagerTest, AnOverrideHoldsItsLayoutUntilReleased) {
    ViewManager views;
    views.setViewMode(2);
    EXPECT_FALSE(wanted("TaxFrame"));
    // The override stays active through setViewMode(1) and also decides the frames, so TaxFrame
    // stays unwanted until unlockLayout restores the computed layout.
    views.overrideLayout("Layout_GuideOnly");
    EXPECT_EQ(activeName(), "Layout_GuideOnly");
    views.setViewMode(1);
    EXPECT_EQ(activeName(), "Layout_GuideOnly");
    EXPECT_FALSE(wanted("TaxFrame")) << "the overriding layout sets the frames";
    views.unlockLayout();
    EXPECT_EQ(activeName(), "Layout_NavRight");
    EXPECT_TRUE(frame("TaxFrame")->isVisible());

    // An unknown layout name leaves the active layout as it is.
    views.overrideLayout("Layout_Unknown");
    EXPECT_EQ(activeName(), "Layout_NavRight");
}

TEST_F(ViewManagerTest, ApplyingTwiceSwitchesOnce) {
    ViewManager views;
    // applyLayout is true when it switches; the second call keeps the layout and returns false but
    // still reapplies the wanted visibilities.
    EXPECT_TRUE(views.applyLayout());
    WidgetManager::theInstance()->setWidgetVisible("TaxFrame", false);
    EXPECT_FALSE(views.applyLayout());
    EXPECT_TRUE(wanted("TaxFrame")) << "the visibilities are applied again";
}

TEST_F(ViewManagerTest, ALoadedFileBringsItsNavigator) {
    int convertGuideRuns = 0;
    // The registry is handed the new command; TearDown removes it by group.
    CommandRegistry::theInstance()->addCommand(new CountingCommand("ShowConvertGuide", convertGuideRuns));
    ViewManager views;
    views.applyLayout();
    const NDX navType(dmPathNavType);
    cDataManagement& data = *cDataManagement::theInstance();

    // Each load reads the navigator type from this data model path; 1 becomes the navigator type
    // and shows TarbitFrame.
    ASSERT_TRUE(data.Set(navType, 1));
    views.notifyLoadFileSuccess(nullptr);
    EXPECT_EQ(views.getNavType(), 1);
    EXPECT_TRUE(frame("TarbitFrame")->isVisible());

    // A value no navigator has keeps the one in use.
    ASSERT_TRUE(data.Set(navType, 7));
    views.notifyLoadFileSuccess(nullptr);
    EXPECT_EQ(views.getNavType(), 1);
    EXPECT_TRUE(frame("NavFrame")->isVisible() || frame("TarbitFrame")->isVisible());

    // Type 2 runs the ShowConvertGuide command once instead of switching; the counting command
    // switches nothing, so type 1 stays.
    ASSERT_TRUE(data.Set(navType, 2));
    views.notifyLoadFileSuccess(nullptr);
    EXPECT_EQ(convertGuideRuns, 1);
    EXPECT_EQ(views.getNavType(), 1) << "the take-over guide's command switches";

    // A new file resets the type to 0 and writes 0 back to the data model.
    views.notifyNewFileSuccess(nullptr);
    EXPECT_EQ(views.getNavType(), 0);
    int stored = -1;
    ASSERT_TRUE(data.Get(navType, stored));
    EXPECT_EQ(stored, 0);
}

}  // namespace
