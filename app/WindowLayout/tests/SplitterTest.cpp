// The main splitters: default and saved pane sizes, their handles, and the
// splitter styles under the configured base style.

#include "app/Core/Configuration.h"
#include "app/Core/MainWidget.h"
#include "app/WindowLayout/JVXMainSplitter.h"
#include "app/WindowLayout/JVXSplitterStyle.h"
#include "app/WindowLayout/SplitterStyles.h"
#include "base/WzqWinIni.h"
#include "testkit/Environment.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOption>

#include <gtest/gtest.h>

namespace {

class SplitterTest : public ::testing::Test {
protected:
    // The body runs before the member home is destroyed, so every test, including one that
    // switched base styles, ends with QPlastiqueStyle written back while its home still exists.
    ~SplitterTest() override { setBaseStyle("QPlastiqueStyle"); }

    static void setBaseStyle(const char* style) {
        // ASSERT_TRUE in a void helper returns only from the helper on failure; the calling test
        // goes on with the failure recorded.
        ASSERT_TRUE(cWzqWinIni::theInstance().WriteString("Style", "BaseStyle", style));
    }
    // Three panes in a splitter 1002 pixels wide (two 1-pixel handles).
    static void addPanes(JVXMainSplitter& splitter) {
        for (int i = 0; i < 3; ++i) splitter.addWidget(new QWidget);
        // With 1-pixel handles, as the first test checks, the two handles take 2 of the 1002
        // pixels, so defaults such as 300,400,300 fill the remaining 1000 exactly.
        splitter.resize(1002, 300);
    }
    // The handle painted into a picture of its own size.
    static QImage paintHandle(const QStyle& style, const QSize& size, QStyle::State state) {
        QImage picture(size, QImage::Format_RGB32);
        // Red marks any pixel the style leaves alone; the Plastique test expects red at the centre
        // to show that nothing was drawn.
        picture.fill(Qt::red);
        QPainter painter(&picture);
        QStyleOption option;
        option.rect = QRect(QPoint(0, 0), size);
        option.state = state;
        // No widget is passed, so the style has only the option and its own sources to draw from;
        // for the dialog style that is the main widget's palette.
        style.drawControl(QStyle::CE_Splitter, &option, &painter);
        return picture;
    }

    testkit::IsolatedHome home;
};

TEST_F(SplitterTest, WithoutSettingsSplitsInTheDefaultProportion) {
    JVXMainSplitter splitter(Qt::Horizontal, nullptr, "Fresh_MainSection");
    addPanes(splitter);
    splitter.setDefaultValues("300,400,300");
    // Nothing was written under this section, so the read succeeds on the defaults given just
    // before.
    ASSERT_TRUE(splitter.readSplitterSizes());
    splitter.show();
    EXPECT_EQ(splitter.sizes(), (QList<int>{300, 400, 300}));
    EXPECT_EQ(splitter.objectName(), "Fresh_MainSection");
    EXPECT_EQ(splitter.orientation(), Qt::Horizontal);
    EXPECT_EQ(splitter.handleWidth(), 1);
    EXPECT_FALSE(splitter.childrenCollapsible());
    EXPECT_TRUE(splitter.opaqueResize());
    EXPECT_NE(dynamic_cast<const JVXSplitterStyle*>(splitter.style()), nullptr);
}

TEST_F(SplitterTest, ASavedCountOfTwoIgnoresTheThirdDefault) {
    cConfiguration& settings = *cConfiguration::theInstance();
    ASSERT_TRUE(settings.Write("Count2_Section", "Count", 2));
    ASSERT_TRUE(settings.Write("Count2_Section", "Size1", 100));
    ASSERT_TRUE(settings.Write("Count2_Section", "Size2", 700));
    JVXMainSplitter splitter(nullptr, "Count2_Section");
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    // 801 is the two saved sizes, 100 and 700, plus one 1-pixel handle.
    splitter.resize(801, 300);
    splitter.setDefaultValues("300,400,300");
    ASSERT_TRUE(splitter.readSplitterSizes());
    splitter.show();
    EXPECT_EQ(splitter.sizes(), (QList<int>{100, 700}));
}

TEST_F(SplitterTest, ACountOfZeroTakesTheDefaultsAndSavedSizesComeBack) {
    cConfiguration& settings = *cConfiguration::theInstance();
    ASSERT_TRUE(settings.Write("Count0_Section", "Count", 0));
    {
        JVXMainSplitter splitter(Qt::Horizontal, nullptr, "Count0_Section");
        addPanes(splitter);
        splitter.setDefaultValues("200,600,200");
        // A stored Count of 0 is treated like having no saved sizes, so the defaults 200,600,200
        // apply.
        ASSERT_TRUE(splitter.readSplitterSizes());
        splitter.show();
        EXPECT_EQ(splitter.sizes(), (QList<int>{200, 600, 200}));
        // Defaults are put back before writing, so the stored sizes are 200,600,200 and Count
        // becomes the pane count, 3.
        splitter.applyDefaultSizes();
        splitter.writeSplitterSizes();
    }
    EXPECT_EQ(settings.GetInt("Count0_Section", "Count", -1), 3);
    // Size keys count from 1: Size2 holds the middle pane's 600.
    EXPECT_EQ(settings.GetInt("Count0_Section", "Size2", -1), 600);
}

TEST_F(SplitterTest, MainHandlesShowTheWindowColourUnderAGreyTopLine) {
    JVXSplitterStyle style;
    const QImage handle = paintHandle(style, QSize(40, 4), QStyle::State_None);
    // Row 0 is the grey top line, checked at both ends of the 40-pixel width; row 2 lies below it
    // and shows the palette's Window colour.
    EXPECT_EQ(handle.pixelColor(0, 0), QColor(139, 139, 139));
    EXPECT_EQ(handle.pixelColor(39, 0), QColor(139, 139, 139));
    EXPECT_EQ(handle.pixelColor(20, 2), QApplication::palette().color(QPalette::Window));
}

TEST_F(SplitterTest, PlastiqueMetricsOfTheThreeStyles) {
    JVXMainSplitterStyle main;
    JVXHelpSplitterStyle help;
    JVXDialogSplitterStyle dialog;
    EXPECT_EQ(main.pixelMetric(QStyle::PM_SplitterWidth), 10);
    EXPECT_EQ(help.pixelMetric(QStyle::PM_SplitterWidth), 2);
    // Main and help set their own handle widths, 10 and 2; the dialog style passes the width
    // through to its base style.
    EXPECT_EQ(dialog.pixelMetric(QStyle::PM_SplitterWidth), dialog.baseStyle()->pixelMetric(QStyle::PM_SplitterWidth));
    for (const QStyle* style : {static_cast<QStyle*>(&main), static_cast<QStyle*>(&help), static_cast<QStyle*>(&dialog)})
        for (QStyle::PixelMetric metric : {QStyle::PM_LayoutLeftMargin, QStyle::PM_LayoutBottomMargin,
                                           QStyle::PM_LayoutHorizontalSpacing, QStyle::PM_LayoutVerticalSpacing})
            EXPECT_EQ(style->pixelMetric(metric), 0) << metric;

    // Nothing painted: the picture keeps its own colour.
    EXPECT_EQ(paintHandle(main, QSize(10, 10), QStyle::State_Horizontal).pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(SplitterTest, AnotherBaseStyleHandsEverythingToTheBase) {
    // With a base style other than QPlastiqueStyle, both styles answer with their base style's
    // metrics.
    setBaseStyle("QMacStyle");
    JVXHelpSplitterStyle help;
    JVXMainSplitterStyle main;
    EXPECT_EQ(help.pixelMetric(QStyle::PM_SplitterWidth), help.baseStyle()->pixelMetric(QStyle::PM_SplitterWidth));
    EXPECT_EQ(main.pixelMetric(QStyle::PM_LayoutLeftMargin), main.baseStyle()->pixelMetric(QStyle::PM_LayoutLeftMargin));
    setBaseStyle("QPlastiqueStyle");
    // Switching back after the styles were built changes the answer, so the base style setting is
    // read per call, not at construction.
    EXPECT_EQ(help.pixelMetric(QStyle::PM_SplitterWidth), 2) << "read on every call";
}

TEST_F(SplitterTest, DialogHandleIsEngravedAcrossItsMiddle) {
    QWidget mainWindow;
    QPalette colours = mainWindow.palette();
    colours.setColor(QPalette::Window, QColor(10, 120, 30));
    mainWindow.setPalette(colours);
    MainWidget::set(&mainWindow);
    JVXDialogSplitterStyle dialog;
    const QImage bar = paintHandle(dialog, QSize(400, 10), QStyle::State_None);
    for (int y = 0; y < 10; ++y) {
        // In a 400-wide bar the line sits at the middle: dark grey at x 199, white at x 200, and
        // the main window's green elsewhere, on every row.
        EXPECT_EQ(bar.pixelColor(199, y), QColor(Qt::darkGray)) << y;
        EXPECT_EQ(bar.pixelColor(200, y), QColor(Qt::white)) << y;
        EXPECT_EQ(bar.pixelColor(10, y), QColor(10, 120, 30)) << y;
    }
    // A tall strip with State_Horizontal gets the same engraving turned, the line running across
    // at y 199 and 200.
    const QImage strip = paintHandle(dialog, QSize(10, 400), QStyle::State_Horizontal);
    EXPECT_EQ(strip.pixelColor(5, 199), QColor(Qt::darkGray));
    EXPECT_EQ(strip.pixelColor(5, 200), QColor(Qt::white));

    // Before there is a main window the application's palette stands in.
    MainWidget::set(nullptr);
    const QImage early = paintHandle(dialog, QSize(400, 10), QStyle::State_None);
    EXPECT_EQ(early.pixelColor(10, 5), QApplication::palette().color(QPalette::Window));
}

}  // namespace
