// The shared tool-tip window and the resize handle.

#include "app/QtExtensions/ResizeFrameHandle.h"
#include "app/QtExtensions/ToolTipLabel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ToolTipLabelTest : public testing::Test {
protected:
    // A lifetime of 60000 keeps tips from expiring during a test; TearDown deletes any tip still
    // current and restores 10000 and 250.
    void SetUp() override { ToolTipLabel::setLifetimes(60000, 20); }
    void TearDown() override {
        // Deleting the current tip resets the static pointer, so no tip carries over into the next
        // test.
        delete ToolTipLabel::instance;
        ToolTipLabel::setLifetimes(10000, 250);
    }

    // Each new tip becomes ToolTipLabel::instance and deletes the one before it, as the first test
    // checks.
    static ToolTipLabel* shownTip(const QString& text) {
        auto* tip = new ToolTipLabel(text, nullptr);
        tip->show();
        return tip;
    }

    static void press(QObject* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &event);
    }

    static void mouse(QObject* target, QEvent::Type type) {
        QMouseEvent event(type, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
};

}  // namespace

TEST_F(ToolTipLabelTest, ASecondTipWindowDeletesTheFirst) {
    QPointer<ToolTipLabel> first = shownTip("erster");
    EXPECT_EQ(ToolTipLabel::instance, first.data());
    QPointer<ToolTipLabel> second = shownTip("zweiter");
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(ToolTipLabel::instance, second.data());
    EXPECT_EQ(second->text(), "zweiter");
    // Deleting the current tip resets instance to null.
    delete second;
    EXPECT_EQ(ToolTipLabel::instance, nullptr);
}

TEST_F(ToolTipLabelTest, ItHidesWhenItExpiresAndIsDeletedAfterwards) {
    // With lifetimes of 50 and 100, the tip hides soon after showing and is deleted afterwards;
    // QPointer turns null on deletion, and the waits poll for that for up to 5 seconds.
    ToolTipLabel::setLifetimes(50, 100);
    QPointer<ToolTipLabel> tip = shownTip("Hinweis");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tip || !tip->isVisible(); }, 5000));
    EXPECT_FALSE(tip.isNull()) << "hidden first, deleted later";
    EXPECT_TRUE(QTest::qWaitFor([&] { return tip.isNull(); }, 5000));
    EXPECT_EQ(ToolTipLabel::instance, nullptr);
}

TEST_F(ToolTipLabelTest, ModifierKeysAloneKeepItOtherKeysEndIt) {
    QWidget elsewhere;
    QPointer<ToolTipLabel> tip = shownTip("Hinweis");
    // Key presses sent to an unrelated widget still reach the tip: Shift, Control and Ctrl+A keep
    // it visible, and a plain A hides it.
    press(&elsewhere, Qt::Key_Shift, Qt::ShiftModifier);
    press(&elsewhere, Qt::Key_Control);
    press(&elsewhere, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(tip->isVisible());
    press(&elsewhere, Qt::Key_A);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(ToolTipLabelTest, APressOnTheTipKeepsItItsReleaseEndsIt) {
    QPointer<ToolTipLabel> tip = shownTip("Hinweis");
    // A press on the tip keeps it visible and the release hides it; a press on any other widget
    // hides a fresh tip at once.
    mouse(tip, QEvent::MouseButtonPress);
    EXPECT_TRUE(tip->isVisible());
    mouse(tip, QEvent::MouseButtonRelease);
    EXPECT_FALSE(tip->isVisible());

    // Creating the new tip deletes the old one, and the QPointer now tracks the new one.
    tip = shownTip("Hinweis");
    QWidget elsewhere;
    mouse(&elsewhere, QEvent::MouseButtonPress);
    EXPECT_FALSE(tip->isVisible());
}

namespace {

// Drags a handle by (dx, dy) from screen position (500, 500).
void drag(ResizeFrameHandle& handle, int dx, int dy) {
    // The local position stays at 1,1 while the global one moves from 500,500 by dx and dy, so the
    // resize follows the global movement.
    const QPointF start(500, 500);
    QMouseEvent pressEvent(QEvent::MouseButtonPress, QPointF(1, 1), start, Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
    QApplication::sendEvent(&handle, &pressEvent);
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), start + QPointF(dx, dy), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), start + QPointF(dx, dy), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&handle, &release);
}

}  // namespace

// Target limits are 50x40 minimum and 400x300 maximum; each case starts at x 100, y 10, 200 wide
// and 100 tall, so the right edge is at 300 and the bottom at 110.
TEST(ResizeFrameHandle, DraggingStopsAtTheTargetsLimits) {
    QWidget panel;
    QWidget target(&panel);
    target.setMinimumSize(50, 40);
    target.setMaximumSize(400, 300);
    const QRect start(100, 10, 200, 100);
    // Left by +190 would leave 10 pixels, so it stops at the minimum of 50 with the left edge at
    // 250; by -900 it stops at 400 wide with the left edge at -100. Top by +90 clamps to height
    // 40, keeping the bottom at 110, so y is 70; Bottom by +500 stops at 300.
    const struct {
        ResizeFrameHandle::Edge edge;
        int dx;
        int dy;
        QRect expected;
    } cases[] = {
        {ResizeFrameHandle::Left, 190, 0, QRect(250, 10, 50, 100)},
        {ResizeFrameHandle::Left, -30, 0, QRect(70, 10, 230, 100)},
        {ResizeFrameHandle::Left, -900, 0, QRect(-100, 10, 400, 100)},
        {ResizeFrameHandle::Right, 20, 0, QRect(100, 10, 220, 100)},
        {ResizeFrameHandle::Right, -500, 0, QRect(100, 10, 50, 100)},
        {ResizeFrameHandle::Top, 0, 90, QRect(100, 70, 200, 40)},
        {ResizeFrameHandle::Bottom, 0, 500, QRect(100, 10, 200, 300)},
    };
    for (const auto& c : cases) {
        target.setGeometry(start);
        // A fresh handle for each case, so no drag state carries over.
        ResizeFrameHandle handle(&panel, &target, c.edge);
        drag(handle, c.dx, c.dy);
        EXPECT_EQ(target.geometry(), c.expected) << c.edge << " by " << c.dx << "," << c.dy;
    }
    ResizeFrameHandle left(&panel, &target, ResizeFrameHandle::Left);
    // Side handles are 5 pixels thick and carry the horizontal or vertical resize cursor that
    // matches their edge.
    EXPECT_EQ(left.width(), 5);
    EXPECT_EQ(left.cursor().shape(), Qt::SizeHorCursor);
    ResizeFrameHandle bottom(&panel, &target, ResizeFrameHandle::Bottom);
    EXPECT_EQ(bottom.height(), 5);
    EXPECT_EQ(bottom.cursor().shape(), Qt::SizeVerCursor);
}
