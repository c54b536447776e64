// The navigator's commands: the topic filter shown after a new tax file,
// clearing it, the focus between navigator and dialog, and the bubbles.

#include "NavigationFixture.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/Configuration.h"
#include "app/Core/Themenfilter.h"
#include "app/Navigation/NavigatorAccess.h"
#include "app/Navigation/NavigatorCommands.h"
#include "app/options/OptionsConst.h"
#include "datamodel/values/DataType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fake navigator that the fixture installs as the NavigatorAccess instance. Queries answer from
// the public fields below, which tests change between calls. Each dialog show and icon update
// appends one entry to events in call order, so tests can compare the exact sequence. It always
// reports a topic filter dialog and a sliding navigator, so only edition, fixed state, view mode,
// focus and open state vary.
class RecordingNavigator : public NavigatorAccess {
public:
    bool isPmvEdition() const override { return pmv; }
    bool hasTopicFilterDialog() const override { return true; }
    void showTopicFilterDialog() override { events.push_back("Filterdialog"); }
    void updateNavFilterIcon() override { events.push_back("Icon"); }
    bool isNavigatorFixed() const override { return fixed; }
    int viewMode() const override { return mode; }
    // Focus is one frame name: frameHasFocus compares against it and focusFrame replaces it. It
    // starts on "TaxFrame", the dialog side for view mode 0.
    bool frameHasFocus(const std::string& frame) const override { return frame == focus; }
    void focusFrame(const std::string& frame) override { focus = frame; }
    bool hasSlidingNavigator() const override { return true; }
    bool isSlidingNavigatorOpen() const override { return open; }
    void setSlidingNavigatorOpen(bool value) override { open = value; }

    bool pmv = false;
    bool fixed = true;
    int mode = 0;
    bool open = false;
    std::string focus = "TaxFrame";
    std::vector<std::string> events;
};

// Counts its runs; stands for the dialog refresh.
class CountingRefresh : public Command {
public:
    // Registered under "RefreshDialog" by the first test and removed by that name at its end.
    // Every run returns true, so only the count tells whether the configure command reached it.
    CountingRefresh() : Command("RefreshDialog", "Test") {}
    bool isExecutable() const override { return true; }
    bool execute() override {
        ++runs;
        return true;
    }
    int runs = 0;
};

class NavigatorCommandsTest : public NavigationFixture {
protected:
    // The recording navigator is installed after the base setup, so every command built in a test
    // body finds it.
    void SetUp() override {
        NavigationFixture::SetUp();
        NavigatorAccess::setInstance(&navigator);
    }
    // The instance is cleared before the base teardown so no later test sees a pointer to this
    // fixture's destroyed member.
    void TearDown() override {
        NavigatorAccess::setInstance(nullptr);
        NavigationFixture::TearDown();
    }
    // The content's topic filter with three areas, the first two selected.
    void withFilter(bool feature = true) {
        // The feature flag becomes the boolean expression "~T" or "~F" under
        // AppModules.ThemenfilterEnabled. ShowSpouse is also declared, so the rest of the schema
        // matches the default one.
        loadSchema([feature](testkit::SchemaBuilder& schema) {
            testkit::SchemaTable rows;
            rows.rowTemplate = schema.definition(N::record("Zeile", {N::string("Caption"), N::boolean("Selected")}));
            schema.root().add(N::record(
                "System",
                {N::record("Program",
                           {N::record("Navigation", {N::boolean("ShowSpouse", "~T")}),
                            N::record("AppModules", {N::boolean("ThemenfilterEnabled", feature ? "~T" : "~F")}),
                            N::record("Dialogs", {N::record("Filter", {N::record("Properties", {N::string("Caption")}),
                                                                       N::table("Rows", rows)})})})}));
        });
        // Row numbers in the path start at 1: rows 1 and 2 are selected and row 3 stays
        // unselected, which selected() reports as {true, true, false}.
        addRows(std::string(cszThemenfilterPath) + ".Rows", 3);
        set(std::string(cszThemenfilterPath) + ".Rows.1.Selected", DataType(true));
        set(std::string(cszThemenfilterPath) + ".Rows.2.Selected", DataType(true));
    }
    // A fresh Themenfilter is loaded on each call, so the result is what is stored now, not a
    // cached copy. EXPECT is used instead of ASSERT so that a failed load still returns the flags
    // it has, possibly none.
    std::vector<bool> selected() {
        Themenfilter filter;
        EXPECT_TRUE(filter.load());
        std::vector<bool> flags;
        for (std::size_t i = 0; i < filter.size(); ++i) flags.push_back(filter[i].selected);
        return flags;
    }

    RecordingNavigator navigator;
};

// Enabled filter, no stored setting, not Pmv: a new file shows the dialog between two icon updates
// and runs the refresh command once. A stored 0, the Pmv edition, or a loaded rather than new file
// each leave only one icon update.
TEST_F(NavigatorCommandsTest, ANewFileShowsTheFilterUnlessSwitchedOffOrPmv) {
    withFilter();
    auto* refresh = new CountingRefresh;
    // The configure command finds the refresh through the registry by name, which is why it is
    // added here and removed at the end.
    ASSERT_TRUE(CommandRegistry::theInstance()->addCommand(refresh));
    CommandConfigureNavTree configure;
    EXPECT_TRUE(configure.isExecutable());

    configure.notifyNewFileSuccess(nullptr);  // setting absent: default 1
    EXPECT_EQ(navigator.events, (std::vector<std::string>{"Icon", "Filterdialog", "Icon"}));
    EXPECT_EQ(refresh->runs, 1);

    navigator.events.clear();
    // Writing 0 to this display setting switches the dialog off. Writing 1 below switches it on
    // again, so the Pmv case is the only thing that suppresses it there.
    cConfiguration::theInstance()->Write(OptionsConst::iniSecAnzeige, OptionsConst::iniValThemenfilter, 0);
    configure.notifyNewFileSuccess(nullptr);
    EXPECT_EQ(navigator.events, std::vector<std::string>{"Icon"});

    navigator.events.clear();
    cConfiguration::theInstance()->Write(OptionsConst::iniSecAnzeige, OptionsConst::iniValThemenfilter, 1);
    navigator.pmv = true;
    configure.notifyNewFileSuccess(nullptr);
    EXPECT_EQ(navigator.events, std::vector<std::string>{"Icon"}) << "never in the Pmv edition";

    navigator.events.clear();
    navigator.pmv = false;
    configure.notifyLoadFileSuccess(nullptr);
    EXPECT_EQ(navigator.events, std::vector<std::string>{"Icon"}) << "a loaded file only refreshes the icon";
    CommandRegistry::theInstance()->removeCommand("RefreshDialog");
}

// With ThemenfilterEnabled false, neither command is executable and a new file still updates the
// icon once. Next, with no navigator installed, configure stays unavailable even though the
// feature is back on.
TEST_F(NavigatorCommandsTest, WithoutTheContentsFilterNothingIsShown) {
    withFilter(false);
    CommandConfigureNavTree configure;
    CommandUnfilterNavTree unfilter;
    EXPECT_FALSE(configure.isExecutable());
    EXPECT_FALSE(unfilter.isExecutable());
    configure.notifyNewFileSuccess(nullptr);
    EXPECT_EQ(navigator.events, std::vector<std::string>{"Icon"});

    // Clearing the instance here is also safe for TearDown, which clears it again.
    NavigatorAccess::setInstance(nullptr);
    withFilter(true);
    EXPECT_FALSE(configure.isExecutable()) << "no window to show it in";
}

// Unfilter sets every row to selected. A second run over rows that are all selected already still
// returns true and updates the icon again, so two runs give two "Icon" events.
TEST_F(NavigatorCommandsTest, UnfilteringSelectsEveryAreaAlsoWhenAllWereSelected) {
    withFilter();
    CommandUnfilterNavTree unfilter;
    ASSERT_TRUE(unfilter.isExecutable());
    ASSERT_EQ(selected(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(unfilter.execute());
    EXPECT_EQ(selected(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(unfilter.execute());
    EXPECT_EQ(selected(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(navigator.events, (std::vector<std::string>{"Icon", "Icon"}));
}

// In a fixed navigator each run moves focus between "NavFrame" and the dialog side. In mode 2 the
// dialog side is "GuideFrame": from "TaxFrame" the first run goes to "NavFrame" and the second to
// "GuideFrame". Once the navigator is not fixed, runs toggle the slide-open state and leave focus
// where it was.
TEST_F(NavigatorCommandsTest, TreeFocusAlternatesOrSlidesTheNavigator) {
    CommandSetTreeFocus focus;
    EXPECT_TRUE(focus.execute());
    EXPECT_EQ(navigator.focus, "NavFrame");
    EXPECT_TRUE(focus.execute());
    EXPECT_EQ(navigator.focus, "TaxFrame");

    navigator.mode = 2;
    focus.execute();
    focus.execute();
    EXPECT_EQ(navigator.focus, "GuideFrame") << "the guide is the dialog side in view mode 2";

    navigator.fixed = false;
    focus.execute();
    EXPECT_TRUE(navigator.open);
    focus.execute();
    EXPECT_FALSE(navigator.open);
    EXPECT_EQ(navigator.focus, "GuideFrame");
}

// The bubble switch reports not executable both before and after it runs, but execute still works.
// It flips the integer DEBUG/ShowNavTreeBubble between 0 and 1. getState is the inverse: 1 while
// the setting is 0 and 0 while it is 1.
TEST_F(NavigatorCommandsTest, TheBubbleSwitchIsNeverExecutableAndTogglesTheSetting) {
    CommandShowNavTreeBubble bubble;
    // The default 0 makes an absent setting read as off, which matches the first getState of 1.
    const auto setting = [] { return cConfiguration::theInstance()->GetInt("DEBUG", "ShowNavTreeBubble", 0); };
    EXPECT_FALSE(bubble.isExecutable());
    EXPECT_EQ(bubble.getState(), 1);
    EXPECT_TRUE(bubble.execute());
    EXPECT_EQ(setting(), 1);
    EXPECT_EQ(bubble.getState(), 0) << "shown checked while the bubbles are on";
    EXPECT_FALSE(bubble.isExecutable());
    EXPECT_TRUE(bubble.execute());
    EXPECT_EQ(setting(), 0);
    EXPECT_EQ(bubble.getState(), 1);
}

}  // namespace
