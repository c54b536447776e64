// The tips: which tip a start opens on, stepping around the list and what
// is remembered, and the check box of showing them at start.

#include "AssistentFixture.h"

#include "app/Assistenten/AssistentTippsDialog.h"
#include "app/QtExtensions/CheckBox.h"
#include "app/WindowLayout/FrameTitle.h"
#include "datamodel/model/NDX.h"

#include <QPushButton>

using namespace assisttest;

namespace {

class TippsTest : public AssistentFixture {
protected:
    void loadTips(const std::string& topics, const std::string& last) {
        loadModel({N::record("AppModules", {N::boolean("TippsTricksEnabled", "~T")}), tips(topics, last)});
    }
    static std::string lastTopic() {
        std::string last = "(keiner)";
        cDataManagement::theInstance()->Get(NDX("/.System.Program.Dialogs.TippsTricks.LastTopic"), last);
        return last;
    }
    static std::string shown(const AssistentTippsDialog& dialog) {
        return dialog.getViewer()->currentTopic().getTopicName().toStdString();
    }
    static std::vector<bool> buttons(const AssistentTippsDialog& dialog) {
        const AssistentButtons::History& b = dialog.tipButtons();
        return {b.first->isEnabled(), b.previous->isEnabled(), b.next->isEnabled()};
    }
};

}  // namespace

TEST_F(TippsTest, AStartOpensOnTheTipAfterTheLastOne) {
    const struct {
        const char* last;
        const char* opens;
    } cases[] = {{"B", "C"}, {"C", "A"}, {"A", "B"}, {"", "A"}, {"Fremd", "A"}, {"b", "A"}};
    for (const auto& c : cases) {
        loadTips(quoted("A,B,C"), quoted(c.last));
        AssistentTippsDialog dialog(nullptr, "", "assist");
        EXPECT_EQ(shown(dialog), c.opens) << "last " << c.last;
        EXPECT_EQ(dialog.getFrameTitle()->getCaption(), c.opens) << "the page's title";
        EXPECT_EQ(buttons(dialog), (std::vector<bool>{true, true, true}));
    }
}

TEST_F(TippsTest, StepsGoAroundAndAreWrittenTheFirstTipOnlyWhenClosing) {
    loadTips(quoted("A,B,C"), quoted("B"));
    {
        AssistentTippsDialog dialog(nullptr, "", "assist");
        ASSERT_EQ(shown(dialog), "C");
        EXPECT_EQ(lastTopic(), "B") << "opening writes nothing";
        dialog.tipButtons().next->click();
        EXPECT_EQ(shown(dialog), "A");
        EXPECT_EQ(lastTopic(), "A");
        dialog.tipButtons().previous->click();
        EXPECT_EQ(shown(dialog), "C");
        EXPECT_EQ(lastTopic(), "C");
        dialog.tipButtons().first->click();
        EXPECT_EQ(shown(dialog), "A");
        EXPECT_EQ(lastTopic(), "C") << "the first tip is not written at once";
        EXPECT_EQ(dialog.tipButtons().next->toolTip(), QStringLiteral("Nächster Tipp"));
    }
    EXPECT_EQ(lastTopic(), "A") << "closing stores the current tip";
    AssistentTippsDialog next(nullptr, "", "assist");
    EXPECT_EQ(shown(next), "B");
}

TEST_F(TippsTest, OddListsGiveNoEmptyTipsAndFewButtons) {
    loadTips(quoted(",,A,, B"), quoted(""));
    {
        AssistentTippsDialog dialog(nullptr, "", "assist");
        EXPECT_EQ(dialog.tips().getTopics(), (QStringList{"A", " B"})) << "a blank stays part of the name";
        dialog.tipButtons().next->click();
        EXPECT_EQ(shown(dialog), " B");
    }
    loadTips(quoted(" Einziger "), quoted(""));
    {
        AssistentTippsDialog dialog(nullptr, "", "assist");
        EXPECT_EQ(buttons(dialog), (std::vector<bool>{true, false, false}));
        dialog.tipButtons().first->click();
        EXPECT_EQ(shown(dialog), " Einziger ");
    }
    // Without a topic list: nothing to step to and nothing written.
    loadModel({N::record("Dialogs", {N::record("TippsTricks", {N::string("LastTopic", quoted("alt"))})})});
    {
        AssistentTippsDialog dialog(nullptr, "", "assist");
        EXPECT_EQ(buttons(dialog), (std::vector<bool>{false, false, false}));
        EXPECT_EQ(dialog.tips().getCurrentTopic(), "");
        dialog.tipButtons().next->click();
    }
    EXPECT_EQ(lastTopic(), "alt");
}

TEST_F(TippsTest, TheManagerShowsTipsByFeatureAndSettingAndStoresTheBox) {
    std::vector<QWidget*> shown;
    testkit::ModalDialogDriver driver;
    driver.act([&](QWidget& window) {
        auto& dialog = dynamic_cast<AssistentTippsDialog&>(window);
        EXPECT_EQ(dialog.getCheckbox()->text(), QStringLiteral("Tipps && Tricks bei jedem Programmstart anzeigen."));
        EXPECT_TRUE(dialog.isCheckboxOn());
        EXPECT_EQ(dialog.getFrameTitle()->getCaption(), "A");
        dialog.setCheckbox(false);
        shown.push_back(&window);
        dialog.closeButton()->click();
    });
    EXPECT_TRUE(manager.showTippsAssistent("", nullptr, false));
    EXPECT_TRUE(driver.finished()) << driver.report();
    EXPECT_EQ(settings().GetInt("TipsTricks", "ShowTip", -1), 0);

    closeNext(driver, shown);
    EXPECT_FALSE(manager.showTippsAssistent("", nullptr, false)) << "switched off for the start";
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(manager.showTippsAssistent("", nullptr, true)) << "asked for";
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(settings().GetInt("TipsTricks", "ShowTip", -1), 0) << "the box came unticked";

    loadModel({N::record("AppModules", {N::boolean("TippsTricksEnabled", "~F")}), tips(quoted("A"), quoted(""))});
    EXPECT_FALSE(manager.showTippsAssistent("", nullptr, true));
    EXPECT_TRUE(driver.finished()) << driver.report();
}
