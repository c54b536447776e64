// Fonts by logical name: built-in defaults, the program settings, the font
// file over both, unusable sizes, and the width scale of FontHelper.

#include "AppFolder.h"

#include "app/QtExtensions/FontHelper.h"
#include "app/QtExtensions/JVXFonts.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Every test starts with a 13-point application font. TearDown restores the font taken when the
// fixture was built, so the size never leaks into other tests.
class JVXFontsTest : public testing::Test {
protected:
    void SetUp() override {
        QFont font = QApplication::font();
        font.setPointSize(13);
        QApplication::setFont(font);
    }
    void TearDown() override { QApplication::setFont(m_appFont); }

    struct Style {
        bool found;
        bool bold;
        bool italic;
        bool underline;
    };
    // All three outputs start as true, so a test can see getFontStyle clear them even when it
    // reports the name as not found.
    static Style styleOf(JVXFonts& fonts, const char* name) {
        Style style{false, true, true, true};
        style.found = fonts.getFontStyle(name, style.bold, style.italic, style.underline);
        return style;
    }

    AppFolder app;

private:
    // Initialised while the fixture is constructed, which is before SetUp changes the size.
    QFont m_appFont = QApplication::font();
};

}  // namespace

// With empty settings and no font file, the default size is the application's 13. The large size
// is 13*1.25 = 16.25, truncated to 16.
TEST_F(JVXFontsTest, WithNothingSetEveryNameIsPlainArialInTheApplicationSize) {
    app.bindSettings("");
    JVXFonts fonts(app.path());
    EXPECT_EQ(fonts.getDefaultSize(), 13);
    EXPECT_EQ(fonts.getDefaultSizeLarge(), 16);

    const QFont font = fonts.getFont("NavTree");
    EXPECT_EQ(font.family(), "Arial");
    EXPECT_EQ(font.pointSize(), 13);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());
    EXPECT_FALSE(font.underline());
    const Style style = styleOf(fonts, "NavTree");
    EXPECT_FALSE(style.found);
    EXPECT_FALSE(style.bold || style.italic || style.underline) << "all three outputs are cleared";
}

// Overrides SetUp's 13 with 12, and 12*1.25 gives exactly 15. TearDown still restores the original
// font.
TEST_F(JVXFontsTest, TheLargeSizeIsAQuarterMoreTruncated) {
    QFont font = QApplication::font();
    font.setPointSize(12);
    QApplication::setFont(font);
    JVXFonts fonts(app.path());
    EXPECT_EQ(fonts.getDefaultSize(), 12);
    EXPECT_EQ(fonts.getDefaultSizeLarge(), 15);
}

// Per the table, code 1 means underline, 2 means bold and 3 means both. Code 0 counts as no style
// and reports not found, while -3 and 4 are still reported found. No code sets italic.
TEST_F(JVXFontsTest, SettingsStyleCodesMeanUnderlineAndBold) {
    app.bindSettings("[Fonts]\r\nC0-FontStyle=0\r\nC1-FontStyle=1\r\nC2-FontStyle=2\r\nC3-FontStyle=3\r\n"
                     "Cm3-FontStyle=-3\r\nC4-FontStyle=4\r\n");
    JVXFonts fonts(app.path());
    const struct {
        const char* name;
        bool found;
        bool bold;
        bool underline;
    } cases[] = {
        {"C0", false, false, false}, {"C1", true, false, true}, {"C2", true, true, false},
        {"C3", true, true, true},    {"Cm3", true, false, true}, {"C4", true, true, false},
    };
    for (const auto& c : cases) {
        const Style style = styleOf(fonts, c.name);
        EXPECT_EQ(style.found, c.found) << c.name;
        EXPECT_EQ(style.bold, c.bold) << c.name;
        EXPECT_FALSE(style.italic) << c.name;
        EXPECT_EQ(style.underline, c.underline) << c.name;
    }
    // getFont applies code 3 as bold weight plus underline.
    const QFont both = fonts.getFont("C3");
    EXPECT_EQ(both.weight(), QFont::Bold);
    EXPECT_TRUE(both.underline());
}

// Fonts.ini in the folder overrides the settings key by key. NavTree takes family, size and the
// letters "bi" from the file, and those letters replace the settings' underline code completely.
// Toolbar's empty file entry leaves the settings' Courier, and its size comes from the settings
// because the file has none.
TEST_F(JVXFontsTest, TheFontFileWinsOverTheSettings) {
    app.bindSettings("[Fonts]\r\nNavTree-Font=Times\r\nNavTree-FontSize=9\r\nNavTree-FontStyle=1\r\n"
                     "Toolbar-Font=Courier\r\nToolbar-FontSize=11\r\n");
    app.write("Fonts.ini", "[Fonts]\r\nNavTree-Font=DejaVu Sans\r\nNavTree-FontSize=15\r\nNavTree-FontStyle=bi\r\n"
                           "Toolbar-Font=\r\n");
    JVXFonts fonts(app.path());

    const QFont navTree = fonts.getFont("NavTree");
    EXPECT_EQ(navTree.family(), "DejaVu Sans");
    EXPECT_EQ(navTree.pointSize(), 15);
    EXPECT_EQ(navTree.weight(), QFont::Bold);
    EXPECT_TRUE(navTree.italic());
    EXPECT_FALSE(navTree.underline()) << "the file's letters replace the settings' code";

    EXPECT_EQ(fonts.getFontName("Toolbar"), "Courier") << "an empty value in the file counts as none";
    EXPECT_EQ(fonts.getFontSize("Toolbar"), 11);
}

// A, B and C are unusable in the settings and fall to the application size 13. D and E keep the
// settings' 10 because the file gives 0 and a non-number for them. F is -1 in the file with no
// settings entry, so it falls to 13.
TEST_F(JVXFontsTest, SizesThatAreNoNumberOrNotPositiveCountAsUnset) {
    app.bindSettings("[Fonts]\r\nA-FontSize=abc\r\nB-FontSize=-4\r\nC-FontSize=0\r\nD-FontSize=10\r\n"
                     "E-FontSize=10\r\n");
    app.write("Fonts.ini", "[Fonts]\r\nD-FontSize=0\r\nE-FontSize=zwölf\r\nF-FontSize=-1\r\n");
    JVXFonts fonts(app.path());
    const std::pair<const char*, int> cases[] = {{"A", 13}, {"B", 13}, {"C", 13}, {"D", 10}, {"E", 10}, {"F", 13}};
    for (const auto& c : cases) EXPECT_EQ(fonts.getFontSize(c.first), c.second) << c.first;
}

// A width of 405 gives scale 1.0, and from 250 upward the scale is width/405: 486 gives 1.2. Just
// below that, at 249, and also for 0 and NaN, the same fixed scale applies instead.
// EXPECT_FLOAT_EQ allows 4 ULPs.
TEST(FontHelper, ScaleFollowsTheMeasuredWidth) {
    const std::pair<float, float> cases[] = {
        {249.0f, 0.7481481f}, {405.0f, 1.0f}, {486.0f, 1.2f}, {250.0f, 250.0f / 405.0f},
        {0.0f, 0.7481481f},   {std::numeric_limits<float>::quiet_NaN(), 0.7481481f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(FontHelper::scaleForWidth(c.first), c.second) << c.first;
    // The measured scale depends on the machine's fonts, so only a finite positive value is
    // required.
    const float measured = FontHelper().getFontScale();
    EXPECT_TRUE(measured > 0.0f && std::isfinite(measured)) << measured;
}
