// The frame registry: registrations, wanted visibilities, the store widget
// and parking a frame that sits in a splitter.

#include "app/Core/Configuration.h"
#include "app/WindowLayout/WidgetManager.h"
#include "testkit/Environment.h"

#include <QPointer>
#include <QSplitter>

#include <gtest/gtest.h>

namespace {

// The fixture uses its own registry, not the shared instance. deleteAll in the destructor body
// removes the frames and the store widget before the members, the isolated home among them, are
// destroyed.
class FrameRegistryTest : public ::testing::Test {
protected:
    ~FrameRegistryTest() override { registry.deleteAll(); }

    // Frames start as children of the registry's store widget, which the first call makes. Any
    // frame a test leaves unregistered goes with that widget unless the test deletes it itself.
    QWidget* newFrame() { return new QWidget(registry.getStoreWidget()); }

    testkit::IsolatedHome home;
    WidgetManager registry;
};

// The first registration of a name wins. A duplicate name, the empty name and a null frame are
// each refused and leave the list with one name.
TEST_F(FrameRegistryTest, RefusesNullEmptyAndDuplicateRegistrationsAndKeepsTheFirst) {
    QWidget* first = newFrame();
    ASSERT_TRUE(registry.addWidget("TaxFrame", first, true));
    QWidget* second = newFrame();
    EXPECT_FALSE(registry.addWidget("TaxFrame", second, false));
    EXPECT_FALSE(registry.addWidget("", second, true));
    EXPECT_FALSE(registry.addWidget("NavFrame", nullptr, true));
    EXPECT_EQ(registry.getWidget("TaxFrame"), first);
    EXPECT_TRUE(registry.isWidgetVisible("TaxFrame"));
    EXPECT_EQ(registry.getWidget("NavFrame"), nullptr);
    EXPECT_EQ(registry.getWidgetList(), std::vector<std::string>{"TaxFrame"});
    // This frame was never registered, so the test deletes it itself.
    delete second;
}

TEST_F(FrameRegistryTest, UnregisteredNamesGiveNoFrameAndRefuseVisibility) {
    EXPECT_FALSE(registry.setWidgetVisible("ValidationFrame", true));
    EXPECT_FALSE(registry.isWidgetVisible("ValidationFrame"));
    const WidgetInfo& none = registry.getWidgetInfo("ValidationFrame");
    EXPECT_EQ(none.frame, nullptr);
    EXPECT_FALSE(none.visible);
    EXPECT_FALSE(registry.deleteWidget("ValidationFrame"));
    EXPECT_FALSE(registry.deleteWidget(""));
}

TEST_F(FrameRegistryTest, ListsNamesInByteOrder) {
    // The map keeps names in byte order, so F, G, H, T come out sorted whatever the insertion
    // order.
    for (const char* name : {"HelpFrame", "GuideFrame", "FlipButtonFrame", "TaxFrame"})
        registry.addWidget(name, newFrame(), false);
    EXPECT_EQ(registry.getWidgetList(),
              (std::vector<std::string>{"FlipButtonFrame", "GuideFrame", "HelpFrame", "TaxFrame"}));
}

// Adding the frame to the splitter reparents it there, and showing the window shows it. Parking
// reparents it under the store widget, so the splitter count drops from 1 to 0. The frame is
// hidden and moved from (30, 40) to the origin, while its wanted visibility stays true. A null
// pointer and an unregistered name must pass without effect.
TEST_F(FrameRegistryTest, ParkingTakesAFrameOutOfItsSplitterHiddenAtTheOrigin) {
    QWidget window;
    auto* splitter = new QSplitter(&window);
    QWidget* frame = newFrame();
    registry.addWidget("NavFrame", frame, true);
    splitter->addWidget(frame);
    frame->setGeometry(30, 40, 200, 300);
    window.show();
    ASSERT_EQ(splitter->count(), 1);

    registry.unuseWidget("NavFrame");
    EXPECT_EQ(splitter->count(), 0);
    EXPECT_EQ(frame->parentWidget(), registry.getStoreWidget());
    EXPECT_EQ(registry.getStoreWidget()->objectName(), "StoreWidget");
    EXPECT_TRUE(frame->isHidden());
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    EXPECT_TRUE(registry.isWidgetVisible("NavFrame")) << "the wanted visibility stays";
    registry.unuseWidget(static_cast<QWidget*>(nullptr));
    registry.unuseWidget("ValidationFrame");
}

TEST_F(FrameRegistryTest, ReadsAndWritesWantedVisibilities) {
    registry.addWidget("HelpFrame", newFrame(), true);
    registry.addWidget("GuideFrame", newFrame(), false);
    registry.addWidget("TaxFrame", newFrame(), true);
    cConfiguration& settings = *cConfiguration::theInstance();
    // Worked case: GuideFrame starts false and reads 5, so it becomes visible. TaxFrame starts
    // true and reads 0, so it becomes hidden. HelpFrame has no key and stays true.
    ASSERT_TRUE(settings.Write("FrameStatesIn", "GuideFrame", 5));
    ASSERT_TRUE(settings.Write("FrameStatesIn", "TaxFrame", 0));
    registry.readWidgetStates("FrameStatesIn");
    EXPECT_TRUE(registry.isWidgetVisible("HelpFrame")) << "a missing key keeps the visibility";
    EXPECT_TRUE(registry.isWidgetVisible("GuideFrame")) << "any value but 0 is visible";
    EXPECT_FALSE(registry.isWidgetVisible("TaxFrame"));

    registry.writeWidgetStates("FrameStatesOut");
    // The default of -1 tells a missing key apart from a stored 0 or 1.
    EXPECT_EQ(settings.GetInt("FrameStatesOut", "HelpFrame", -1), 1);
    EXPECT_EQ(settings.GetInt("FrameStatesOut", "GuideFrame", -1), 1);
    EXPECT_EQ(settings.GetInt("FrameStatesOut", "TaxFrame", -1), 0);
}

// The QPointers turn null once the frame and the store widget are deleted. The entry goes too. A
// later request makes a new store widget.
TEST_F(FrameRegistryTest, DeleteAllDeletesFramesAndTheStoreWidget) {
    QPointer<QWidget> frame = newFrame();
    QPointer<QWidget> store = registry.getStoreWidget();
    registry.addWidget("TaxFrame", frame, true);
    registry.deleteAll();
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(store.isNull());
    EXPECT_EQ(registry.getWidget("TaxFrame"), nullptr);
    EXPECT_NE(registry.getStoreWidget(), nullptr) << "made again on request";
}

}  // namespace
