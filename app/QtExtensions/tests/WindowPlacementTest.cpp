// Window geometry kept in the settings, and placing a window beside another.

#include "AppFolder.h"

#include "app/Core/Configuration.h"
#include "app/QtExtensions/WidgetLayoutSaver.h"
#include "app/QtExtensions/WidgetPositioner.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

class WidgetLayoutSaverTest : public ::testing::Test {
protected:
    void SetUp() override { app.bindSettings(""); }

    // Writes the five keys that WidgetLayoutSaver reads for a section.
    static void save(const std::string& section, int x, int y, int w, int h, int minMax) {
        cConfiguration& settings = *cConfiguration::theInstance();
        settings.Write(section.c_str(), "X", x);
        settings.Write(section.c_str(), "Y", y);
        settings.Write(section.c_str(), "W", w);
        settings.Write(section.c_str(), "H", h);
        settings.Write(section.c_str(), "MinMax", minMax);
    }
    // The primary screen's area without space reserved by the desktop, such as task bars.
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    AppFolder app;
};

}  // namespace

TEST_F(WidgetLayoutSaverTest, AMaximisedWindowSavesAndRestoresItsNormalPlace) {
    QWidget window;
    window.setGeometry(100, 120, 300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The frame's corner, which the test platform draws 2 pixels wide.
    const QPoint frameCorner = window.pos();
    // Without a frame, the outer and inner positions would match, and the test could not tell
    // which one the saver keeps.
    ASSERT_NE(frameCorner, window.geometry().topLeft());
    window.showMaximized();
    // Maximising may complete later, so the test waits until the size has changed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.geometry().size() != QSize(300, 200); }));
    QSize size;
    QPoint position;
    WidgetLayoutSaver(&window).getSizeAndPos(size, position);
    EXPECT_EQ(size, QSize(300, 200));
    // While maximised, the saver still reports the normal size and the frame's position.
    EXPECT_EQ(position, frameCorner);

    WidgetLayoutSaver(&window).writeToIni("Fenster", true);
    // A maximised window is stored as MinMax 2. The -2 default tells a missing key apart.
    EXPECT_EQ(cConfiguration::theInstance()->GetInt("Fenster", "MinMax", -2), 2);

    QWidget restored;
    ASSERT_TRUE(WidgetLayoutSaver(&restored).readFromIni("Fenster", false, false));
    restored.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&restored));
    EXPECT_FALSE(restored.isMaximized());
    // Restoring does not maximise, and the window lands back on its normal client and frame
    // position.
    EXPECT_EQ(restored.geometry(), QRect(100, 120, 300, 200));
    EXPECT_EQ(restored.pos(), frameCorner);
}

TEST_F(WidgetLayoutSaverTest, NothingSavedLeavesTheWindowAlone) {
    QWidget window;
    window.setGeometry(10, 20, 30, 40);
    cConfiguration::theInstance()->Write("Teilweise", "W", 500);
    EXPECT_FALSE(WidgetLayoutSaver(&window).readFromIni("Teilweise", true, true));
    EXPECT_EQ(window.geometry(), QRect(10, 20, 30, 40));
    // Without MinMax the section counts as unsaved, so both reads report -1.
    EXPECT_EQ(WidgetLayoutSaver().getSize("Teilweise"), QSize(-1, -1)) << "W without MinMax is nothing saved";
    EXPECT_EQ(WidgetLayoutSaver().getPos("Teilweise"), QPoint(-1, -1));
    save("Marker", 1, 2, 3, 4, -2);
    // A stored -2 equals the reads' default and so counts as missing.
    EXPECT_EQ(WidgetLayoutSaver().getSize("Marker"), QSize(-1, -1)) << "-2 is the reads' marker";
    EXPECT_FALSE(WidgetLayoutSaver().readFromIni("Marker", true, true)) << "no widget";
    save("Ohne", 1, 2, 3, 4, -1);
    EXPECT_EQ(WidgetLayoutSaver().getSize("Ohne"), QSize(3, 4));
    // MinMax -1 is a real value, so the section's size and position are read.
    EXPECT_EQ(WidgetLayoutSaver().getPos("Ohne"), QPoint(1, 2));
}

TEST_F(WidgetLayoutSaverTest, ARestoredWindowStaysOnTheDesktop) {
    const QRect area = available();
    // A saved left edge is pulled back to at most this x, one fifth of the width before the right
    // edge; the bottom limit below works the same way.
    const int right = area.right() - area.width() / 5;
    const int bottom = area.bottom() - area.height() / 5;
    struct Case {
        const char* what;
        QRect saved;
        int minMax;
        QRect expected;
    };
    // Too wide or too high is cut to the area's size at x or y 0, negative edges go to 0, and
    // MinMax 3 centres the window.
    const Case cases[] = {
        {"inside", QRect(40, 30, 200, 100), 0, QRect(40, 30, 200, 100)},
        {"too wide", QRect(40, 30, area.width() + 50, 100), 0, QRect(0, 30, area.width(), 100)},
        {"too high", QRect(40, 30, 200, area.height() + 1), -1, QRect(40, 0, 200, area.height())},
        {"right fifth", QRect(right + 1, 30, 100, 100), 0, QRect(right, 30, 100, 100)},
        {"above and left", QRect(-20, -5, 100, 100), 0, QRect(0, 0, 100, 100)},
        {"below", QRect(10, area.bottom() + 300, 100, 100), 0, QRect(10, bottom, 100, 100)},
        {"centred", QRect(5, 5, 200, 100), 3, QRect((area.width() - 200) / 2, (area.height() - 100) / 2, 200, 100)},
    };
    for (const Case& c : cases) {
        save(c.what, c.saved.x(), c.saved.y(), c.saved.width(), c.saved.height(), c.minMax);
        QWidget window;
        ASSERT_TRUE(WidgetLayoutSaver(&window).readFromIni(c.what, true, true)) << c.what;
        EXPECT_EQ(window.geometry(), c.expected) << c.what;
    }
}

TEST_F(WidgetLayoutSaverTest, CenterToMaxKeepsAMarginAndAMinimum) {
    const QRect area = available();
    QWidget window;
    WidgetLayoutSaver(&window).centerToMax(QSize(5000, 300), QSize(20, 20));
    // Width 5000 is cut to the area's width minus the 20-pixel margin on each side; height 300 is
    // kept, and the window is centred.
    EXPECT_EQ(window.size(), QSize(area.width() - 40, 300));
    EXPECT_EQ(window.pos(), QPoint(area.left() + 20, area.top() + (area.height() - 300) / 2));
    WidgetLayoutSaver(&window).centerToMax(QSize(10, 10), QSize(0, 0));
    // A 10x10 request with no margin still comes out 30x30.
    EXPECT_EQ(window.size(), QSize(30, 30));
}

TEST(WidgetPositioner, PlacesTheSlaveInTheMastersRoom) {
    QWidget master;
    master.resize(400, 300);
    QWidget* slave = new QWidget(&master);
    slave->resize(100, 50);
    WidgetPositioner positioner(&master, slave, &master);
    positioner.moveSlave(1, 0, 1, 0);
    // Factor 1 centres: (400-100)/2 = 150 and (300-50)/2 = 125. Factor 2 puts the far edge in by
    // the offset: 400-100-10 = 290 and 300-50-10 = 240.
    EXPECT_EQ(slave->pos(), QPoint(150, 125));
    positioner.moveSlave(2, 10, 2, 10);
    EXPECT_EQ(slave->pos(), QPoint(290, 240));
    positioner.moveSlaveRelative(0, 50, 0, 10);
    // x 200 is half of the master's 400 width and y 30 a tenth of its 300 height.
    EXPECT_EQ(slave->pos(), QPoint(200, 30));

    slave->resize(500, 300);
    positioner.moveSlave(1, 0, 1, 0);
    // The slave's size was taken at construction, so the old 100x50 still gives 150,125.
    EXPECT_EQ(slave->pos(), QPoint(150, 125)) << "the room is taken once";
    WidgetPositioner larger(&master, slave, &master);
    larger.moveSlave(1, 0, 0, 0);
    // A new positioner sees the 500-pixel slave: (400-500)/2 = -50.
    EXPECT_EQ(slave->pos(), QPoint(-50, 0)) << "a larger slave starts left of the master";
}

TEST(WidgetPositioner, AWindowIsPlacedBesideItsMasterOnTheScreen) {
    QWidget master;
    master.setGeometry(200, 100, 400, 300);
    master.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&master));
    QDialog dialog(&master);
    dialog.resize(100, 50);
    WidgetPositioner(&master, &dialog).moveSlave(1, 0, 2, 10);
    // The dialog is a window of its own, so its position is global: the master's point (150,240)
    // mapped to the screen.
    EXPECT_EQ(dialog.pos(), master.mapToGlobal(QPoint(150, 240)));
}
