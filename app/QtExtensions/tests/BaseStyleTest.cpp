// The base styles by their Qt 4 names.

#include "app/QtExtensions/BaseStyle.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(BaseStyleTest, TheMacStyleAndUnknownNamesAreFusion) {
    for (const char* name : {"QMacStyle", "", "QGtkStyle", "Plastique"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(BaseStyle::qtStyleName(name), "Fusion");
        const std::unique_ptr<QStyle> style(BaseStyle::create(name));
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->objectName().toLower(), "fusion");
    }
}

TEST(BaseStyleTest, AStyleOfAPlugInIsUsedOnlyWhenInstalled) {
    const bool installed = QStyleFactory::keys().contains("Plastique", Qt::CaseInsensitive);
    EXPECT_EQ(BaseStyle::qtStyleName("QPlastiqueStyle"), installed ? "Plastique" : "Fusion");
    const std::unique_ptr<QStyle> style(BaseStyle::create("QPlastiqueStyle"));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->objectName().toLower(), installed ? "plastique" : "fusion");
    EXPECT_EQ(BaseStyle::qtStyleName("QWindowsStyle"), "Windows") << "Qt's own styles are always there";
}

TEST(BaseStyleTest, OneMacStyleServesEveryWindow) {
    QStyle* shared = BaseStyle::sharedMacStyle();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(BaseStyle::sharedMacStyle(), shared);
    EXPECT_EQ(shared->parent(), qApp) << "it goes with the application object";
    EXPECT_EQ(shared->objectName().toLower(), "fusion");
}

}  // namespace
