// The style and palette the program starts with, on the demo's colours.

#include "app/Main/StartAppearance.h"

#include "ApplicationTestSupport.h"
#include "app/QtExtensions/JVXColors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>

namespace {

// startPalette gets a palette derived from a single colour, so any role it leaves alone keeps that
// constructor's value, which the last three checks compare against.
TEST(StartAppearanceTest, TheTenBrushesOfThePalette) {
    maintest::useDemoInstallation();
    const QPalette standard(Qt::darkCyan);
    const QPalette palette = startPalette(standard);
    const QColor paper(255, 250, 235);
    const QColor grey(128, 128, 128);
    // The six window-like roles must match in all three groups; streaming the group into each
    // check names the group that failed.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(palette.color(group, QPalette::Window), paper) << group;
        EXPECT_EQ(palette.color(group, QPalette::Button), grey) << group;
        EXPECT_EQ(palette.color(group, QPalette::Light), JVXColors::getAlphaLightColor()) << group;
        EXPECT_EQ(palette.color(group, QPalette::Midlight), JVXColors::getAlphaMidLightColor()) << group;
        EXPECT_EQ(palette.color(group, QPalette::Mid), JVXColors::getAlphaMidColor()) << group;
        EXPECT_EQ(palette.color(group, QPalette::Dark), JVXColors::getAlphaDarkColor()) << group;
    }
    // Highlight, Base and WindowText are checked only where they are set: Active, and also
    // Disabled for WindowText, whose grey is the same as the button colour.
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Highlight), JVXColors::getMenuHighlightColor());
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Base), paper);
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::WindowText), grey);
    // Only the groups named are set.
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Base), standard.color(QPalette::Inactive, QPalette::Base));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight),
              standard.color(QPalette::Inactive, QPalette::Highlight));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::WindowText),
              standard.color(QPalette::Inactive, QPalette::WindowText));
}

TEST(StartAppearanceTest, TheSettingNamesTheBaseStyle) {
    maintest::useDemoInstallation();
    // QApplication's style is process-wide, so it is saved here and restored at the end to keep it
    // from reaching later tests.
    const QString before = QApplication::style()->objectName();
    {
        // The mode's only setting names QWindowsStyle under Style/BaseStyle, and the test expects
        // Qt to report that style's object name as windows.
        maintest::OwnMode windows("windowsstil", {{"Style", "BaseStyle", "QWindowsStyle"}});
        applyStartStyleAndPalette();
        EXPECT_EQ(QApplication::style()->objectName(), "windows");
        EXPECT_EQ(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(255, 250, 235))
            << "the named colours stay loaded";
    }
    {
        // An empty settings list shows which style is applied when BaseStyle is absent.
        maintest::OwnMode none("ohnestil", {});
        applyStartStyleAndPalette();
        EXPECT_EQ(QApplication::style()->objectName(), "fusion") << "no setting: the Mac style's stand-in";
    }
    QApplication::setStyle(before);
}

}  // namespace
