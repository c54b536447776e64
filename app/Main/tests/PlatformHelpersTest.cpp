// The program's icon and what a click on it in the dock does.

#include "ApplicationTestSupport.h"

#include "app/Main/PlatformHelpers.h"
#include "app/QtExtensions/PixmapManager.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

TEST(PlatformHelpers, SetAppIconSetsTheWindowAndTheApplicationIcon) {
    maintest::application();
    QPixmap windowPicture(16, 16);
    windowPicture.fill(Qt::red);
    QPixmap* named = new QPixmap(32, 32);
    // Blue, so the application icon can be told apart from the red window icon.
    named->fill(Qt::blue);
    PixmapManager::theInstance()->addPixmapToCache("test-app-icon", named);

    QWidget window;
    // The window gets the picture that is passed, and the application gets the one cached under
    // the name.
    IconHelper::setAppIcon(&window, windowPicture, "test-app-icon");
    EXPECT_EQ(window.windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(QApplication::windowIcon().pixmap(32, 32).toImage().pixelColor(8, 8), QColor(Qt::blue));
    // The application icon is cleared, so later tests start without it.
    QApplication::setWindowIcon(QIcon());
}

TEST(PlatformHelpers, ADockClickRestoresTheMainWindowOnlyWhenNothingElseIsShown) {
    maintest::application();
    QWidget main;
    QWidget other;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(main.isMinimized());

    // "other" was never shown, so no other window is visible, and the click restores and activates
    // main.
    EXPECT_TRUE(DockIconClickEventHandler::handleDockClickEvent({&main, &other}, &main)) << "other is hidden";
    EXPECT_FALSE(main.isMinimized());
    EXPECT_TRUE(main.windowState() & Qt::WindowActive);

    main.setWindowState(Qt::WindowMinimized);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    // While another window is visible, the click returns false and leaves main minimized.
    EXPECT_FALSE(DockIconClickEventHandler::handleDockClickEvent({&main, &other}, &main));
    EXPECT_TRUE(main.isMinimized()) << "a visible window means no change";

    other.setWindowState(Qt::WindowMinimized);
    // A minimized window does not count as shown, so main is restored again.
    EXPECT_TRUE(DockIconClickEventHandler::handleDockClickEvent({&main, &other}, &main));
    EXPECT_FALSE(main.isMinimized());
    // An empty list with no main window returns false.
    EXPECT_FALSE(DockIconClickEventHandler::handleDockClickEvent({}, nullptr)) << "no main window yet";
}
