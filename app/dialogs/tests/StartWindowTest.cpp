/*
 * Tests the splash window: its progress bar, the mode overlay controlled by a setting, its
 * centring and its own timed end. StartWindow is reached through static calls on one instance. The
 * fixture destroys that instance after each test and writes the overlay setting back to 1, because
 * one test writes other values.
 */
#include "app/dialogs/tests/DialogTestSettings.h"
#include "app/dialogs/StartWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class StartWindowTest : public ::testing::Test {
protected:
    ~StartWindowTest() override {
        StartWindow::destroyStartWindow();
        dialogtest::settings().Write("START", "ZeigeModusEinblender", 1);
    }
};

// Eight reports, seven of them known modules, bring the bar to 2070 of 2370. The unknown name and
// a repeated "app_initialized" add nothing, yet the step list keeps all nine reports (8 + 1).
TEST_F(StartWindowTest, TheSevenReportedModulesBringTheBarTo2070Of2370AndUnknownOnesCountNothing) {
    StartWindow::createStartWindow("einblender_normal");
    StartWindow* window = StartWindow::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "JVX_Splash");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->progressBar()->maximum(), 2370);
    for (const char* module : {"mru_geladen", "lexor_ready", "ddf_geladen", "app_initialized", "main_menu",
                               "main_toolbar", "mainwnd_ready", "gibt_es_nicht"})
        StartWindow::notifyModuleReady(module);
    EXPECT_EQ(window->progressBar()->value(), 2070);
    StartWindow::notifyModuleReady("app_initialized");
    EXPECT_EQ(window->progressBar()->value(), 2070) << "a module reported twice would run past the end";
    EXPECT_EQ(StartWindow::getReportedSteps().size(), 9u);
}

TEST_F(StartWindowTest, TheModeOverlayOnlyWithSettingOneAtItsPlaceOrTheDefault) {
    const struct {
        int setting;
        const char* name;
        bool shown;
        QPoint at;
    } cases[] = {
        {1, "einblender_normal", true, QPoint(105, 386)},
        {1, "einblender_vorweg", true, QPoint(20, 30)},
        {2, "einblender_normal", false, QPoint()},
        {0, "einblender_normal", false, QPoint()},
        {1, "einblender_fehlt", false, QPoint()},
    };
    // Each case writes the setting before creating the window. The overlay appears only for
    // setting 1 with a known overlay name, and each name has its own position.
    for (const auto& c : cases) {
        ASSERT_TRUE(dialogtest::settings().Write("START", "ZeigeModusEinblender", c.setting));
        StartWindow::createStartWindow(c.name);
        QLabel* overlay = StartWindow::instance()->overlay();
        EXPECT_EQ(overlay != nullptr, c.shown) << c.setting << " " << c.name;
        if (overlay) {
            EXPECT_EQ(overlay->pos(), c.at) << c.name;
        }
    }
}

TEST_F(StartWindowTest, TheWindowIsCentredOnThePrimaryScreensAvailableArea) {
    StartWindow::createStartWindow("einblender_normal");
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QLabel* picture = StartWindow::instance()->findChild<QLabel*>("SplashPix");
    ASSERT_NE(picture, nullptr);
    const QSize size = picture->pixmap(Qt::ReturnByValue).size();
    // For an available area of 1920×1040 at (0,0) and a 600×400 picture, the window goes to
    // (660,320).
    EXPECT_EQ(StartWindow::instance()->pos(),
              QPoint(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2));
}

TEST_F(StartWindowTest, ItGoesByItselfAfterItsLifetimeAndLaterReportsAreIgnored) {
    // The 20 ms lifetime is set before creation and the old value is restored straight afterwards,
    // so the test expects the timer to take its lifetime at creation.
    const int previous = StartWindow::setLifetimeMs(20);
    StartWindow::createStartWindow("einblender_normal");
    QPointer<StartWindow> window = StartWindow::instance();
    StartWindow::setLifetimeMs(previous);
    QTest::qWait(60);
    // Deferred deletions are flushed so that a deleteLater() issued when the lifetime ran out has
    // taken effect; the QPointer then being null shows that the window is deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(StartWindow::isShown());
    EXPECT_TRUE(window.isNull());
    // A report that arrives after the window is gone must not be recorded: the step list stays
    // empty.
    StartWindow::notifyModuleReady("main_menu");
    StartWindow::destroyStartWindow();
    EXPECT_TRUE(StartWindow::getReportedSteps().empty());
}

}  // namespace
