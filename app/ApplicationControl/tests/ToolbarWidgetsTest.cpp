/*
 * Tests the toolbar's own widgets: actions and buttons that send their id when used, and the
 * colour and image changes of a pressed tool button. It also checks a label that keeps a fixed
 * height. Finally it renders the tool button and label beside plain Qt widgets to check that they
 * look alike outside a toolbar and that the label differs inside one.
 */
#include "app/ApplicationControl/JVXToolBar.h"
#include "app/ApplicationControl/ToolbarAction.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QToolButton>

TEST(ToolbarActionTest, ReportsItsIdWhenTriggeredUnlessTheIdIsZero) {
    QWidget parent;
    // Id 0 marks an action that sends nothing when triggered.
    ToolbarAction silent(&parent, 0, "parent");
    ToolbarAction reporting(&parent, 7, "parent");
    QSignalSpy silentSpy(&silent, &ToolbarAction::callCommand);
    QSignalSpy reportingSpy(&reporting, &ToolbarAction::callCommand);

    silent.trigger();
    reporting.trigger();

    EXPECT_EQ(silentSpy.count(), 0);
    ASSERT_EQ(reportingSpy.count(), 1);
    // The signal's single argument is the id.
    EXPECT_EQ(reportingSpy.at(0).at(0).toInt(), 7);
}

TEST(ToolbarActionTest, ButtonReportsItsIdWhenClicked) {
    ToolbarButton button(nullptr, 5, "weiter");
    QSignalSpy spy(&button, &ToolbarButton::callCommand);
    button.click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 5);
}

TEST(JVXToolButtonTest, PressedIconDoublesSaturationUpTo100AndHalvesValueKeepingHueAndAlpha) {
    struct Case {
        int saturation, value, alpha;
        int pressedSaturation, pressedValue;
    };
    // Saturation doubles up to 100 (40 to 80, 60 to 100), value halves with integer division (200
    // and 201 both give 100), and alpha is kept.
    for (const Case& c : {Case{40, 200, 255, 80, 100}, Case{60, 200, 255, 100, 100}, Case{40, 201, 128, 80, 100},
                          Case{0, 0, 0, 0, 0}}) {
        const QColor pressed = JVXToolButton::pressedColor(QColor::fromHsv(120, c.saturation, c.value, c.alpha));
        SCOPED_TRACE(testing::Message() << "s " << c.saturation << " v " << c.value << " a " << c.alpha);
        EXPECT_EQ(pressed.hsvSaturation(), c.pressedSaturation);
        EXPECT_EQ(pressed.value(), c.pressedValue);
        EXPECT_EQ(pressed.alpha(), c.alpha);
        // A colour without saturation has no hue, so the hue is checked only for saturated
        // colours.
        if (c.saturation > 0) {
            EXPECT_EQ(pressed.hsvHue(), 120);
        }
    }
}

TEST(JVXToolButtonTest, PressedImageKeepsTransparentPixelsTransparent) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, QColor(0, 0, 0, 0));
    image.setPixelColor(1, 0, QColor(200, 100, 50, 128));
    const QImage pressed = JVXToolButton::pressedImage(image);
    EXPECT_EQ(pressed.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(pressed.pixelColor(1, 0).alpha(), 128);
    // Halving the pixel's value of 200 leaves at most 100.
    EXPECT_LT(pressed.pixelColor(1, 0).value(), 101);
}

TEST(JVXToolLabelTest, KeepsItsHeightWhenShownAgain) {
    QToolBar toolbar;
    auto* label = new JVXToolLabel("Verlauf", &toolbar);
    toolbar.addWidget(label);
    toolbar.show();
    const int first = label->height();
    toolbar.hide();
    toolbar.show();
    EXPECT_EQ(label->height(), first);
    // Equal minimum and maximum fix the height, which is what keeps it across hide and show.
    EXPECT_EQ(label->minimumHeight(), label->maximumHeight());
    EXPECT_EQ(label->font().pointSize(), 10);
}

namespace {

QImage rendered(QWidget& widget) {
    // Both widgets get the same size so their grabs can be compared pixel for pixel.
    widget.resize(80, 30);
    return widget.grab().toImage();
}

}  // namespace

TEST(JVXToolWidgetsTest, OutsideAToolbarPaintLikeThePlainQtWidgets) {
    JVXToolButton button;
    QToolButton plainButton;
    for (QToolButton* each : {static_cast<QToolButton*>(&button), &plainButton}) each->setText("Neu");
    EXPECT_EQ(rendered(button), rendered(plainButton));

    JVXToolLabel label("Verlauf");
    QLabel plainLabel("Verlauf");
    EXPECT_EQ(rendered(label), rendered(plainLabel));
}

TEST(JVXToolWidgetsTest, InsideAToolbarTheLabelIsEngraved) {
    QToolBar toolbar;
    auto* label = new JVXToolLabel("Verlauf", &toolbar);
    QLabel plainLabel("Verlauf", &toolbar);
    // Inside a toolbar the label paints differently from a plain label in the same bar.
    EXPECT_NE(rendered(*label), rendered(plainLabel));
}
