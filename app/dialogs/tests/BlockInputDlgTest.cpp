/*
 * Checks that a busy window shows itself with its title, its message and a bar without progress.
 * While it exists it takes the keyboard and mouse grabs away from another shown widget, and it
 * gives both back when it is destroyed.
 */
#include "app/dialogs/BlockInputDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <memory>

namespace {

TEST(BlockInputDlg, TakesAllInputWhileItExists) {
    // Another visible window that could otherwise take the input.
    QWidget other;
    other.show();
    auto busy = std::make_unique<BlockInputDlg>("ELSTER", "Verbindung mit ELSTER herstellen ...", "tool_elster");
    EXPECT_TRUE(busy->isVisible());
    EXPECT_EQ(busy->windowTitle().toStdString(), "ELSTER");
    EXPECT_EQ(QWidget::keyboardGrabber(), busy.get());
    EXPECT_EQ(QWidget::mouseGrabber(), busy.get());
    const auto labels = busy->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.first()->text().toStdString(), "Verbindung mit ELSTER herstellen ...");
    const auto bars = busy->findChildren<QProgressBar*>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.first()->maximum(), 0) << "a busy bar without progress";
    // Destroying the busy window must hand both grabs back.
    busy.reset();
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

}  // namespace
