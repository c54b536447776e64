// Base styles by their Qt 4 class names.

#include "app/QtExtensions/BaseStyle.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The style a key gives here: itself when installed, else Fusion.
QString installedOr(const QString& key) {
    // Style object names are lower-case keys, so an installed key is compared in lower case.
    return QStyleFactory::keys().contains(key, Qt::CaseInsensitive) ? key.toLower() : QStringLiteral("fusion");
}

// Covers the recognised Qt 4 names and a second name for Motif. The Mac style, the empty name, a
// Qt 5 key and a lower-case class name all end in Fusion.
TEST(BaseStyle, Qt4ClassNamesGiveTheirQt5StyleOrFusion) {
    const struct {
        const char* qt4;
        const char* key;
    } cases[] = {
        {"QWindowsStyle", "Windows"},  {"QPlastiqueStyle", "Plastique"}, {"QCleanlooksStyle", "Cleanlooks"},
        {"QMotifStyle", "Motif"},      {"QCDEStyle", "Motif"},           {"QMacStyle", "Fusion"},
        {"", "Fusion"},                {"Windows", "Fusion"},            {"qwindowsstyle", "Fusion"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BaseStyle::styleKey(c.qt4), QString::fromLatin1(c.key)) << c.qt4;
        // The caller owns the created style, so unique_ptr frees it at the end of each case.
        const std::unique_ptr<QStyle> style(BaseStyle::create(c.qt4));
        ASSERT_NE(style, nullptr) << c.qt4;
        EXPECT_EQ(style->objectName(), installedOr(QString::fromLatin1(c.key))) << c.qt4;
    }
}

// Repeated calls return the same pointer.
TEST(BaseStyle, OneMacStyleServesEveryWindow) {
    QStyle* shared = BaseStyle::sharedMacStyle();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(BaseStyle::sharedMacStyle(), shared);
    EXPECT_EQ(shared->parent(), qApp) << "it goes with the application object";
    EXPECT_EQ(shared->objectName(), "fusion");
}

}  // namespace
