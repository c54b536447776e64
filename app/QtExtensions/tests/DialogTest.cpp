// The dialog base darkening under modal dialogs, Escape on release, and the
// titleless and tooltip dialogs.

#include "app/Core/SystemEvents.h"
#include "app/QtExtensions/JVXDialog.h"
#include "app/QtExtensions/TitlelessDialog.h"
#include "app/QtExtensions/TooltipDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The visible darkening panel of a dialog, or null.
const QWidget* darkening(const QDialog& dialog) {
    // Looks among direct children for a visible, auto-filled panel of black at alpha 130 that
    // covers the whole dialog.
    for (const QWidget* child : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible() && child->autoFillBackground() &&
            child->palette().color(QPalette::Window) == QColor(0, 0, 0, 130) && child->geometry() == dialog.rect())
            return child;
    return nullptr;
}

// Shown, because only a visible dialog can be blocked; the caller owns it.
std::unique_ptr<JVXDialog> shownDialog(bool modal) {
    auto dialog = std::make_unique<JVXDialog>();
    dialog->resize(200, 120);
    dialog->setModal(modal);
    dialog->show();
    return dialog;
}

}  // namespace

TEST(JVXDialog, AVisibleDialogDarkensWhileAReportedModalDialogIsUp) {
    auto a = shownDialog(false);
    JVXDialog hidden;
    EXPECT_FALSE(a->isBlocked());

    // Any address can be reported as a modal dialog; the int's address then becomes the blocking
    // pointer.
    int other = 0;
    SystemEvents::theInstance()->onModalDialogShown(&other);
    EXPECT_TRUE(a->isBlocked());
    EXPECT_EQ(a->getBlockingPointer(), &other);
    EXPECT_NE(darkening(*a), nullptr);
    EXPECT_FALSE(hidden.isBlocked()) << "a hidden dialog is not blocked";

    // A second report while blocked leaves the first blocker in place.
    int second = 0;
    SystemEvents::theInstance()->onModalDialogShown(&second);
    SystemEvents::theInstance()->onModalDialogHidden(&second);
    EXPECT_EQ(a->getBlockingPointer(), &other) << "a second modal dialog changes nothing";
    // A null pointer does not match the blocker, so the dialog stays blocked.
    a->unblockDialog(nullptr);
    EXPECT_TRUE(a->isBlocked());

    // Hiding the first blocker lifts the block and removes the panel.
    SystemEvents::theInstance()->onModalDialogHidden(&other);
    EXPECT_FALSE(a->isBlocked());
    EXPECT_EQ(darkening(*a), nullptr);
}

// A shown modal JVXDialog reports itself, so each dialog is blocked by the next modal dialog shown
// above it.
TEST(JVXDialog, ModalDialogsNestAsAStack) {
    auto a = shownDialog(false);
    auto b = shownDialog(true);
    EXPECT_EQ(a->getBlockingPointer(), b.get());
    EXPECT_FALSE(b->isBlocked()) << "a modal dialog never darkens itself";

    auto c = shownDialog(true);
    EXPECT_EQ(a->getBlockingPointer(), b.get());
    EXPECT_EQ(b->getBlockingPointer(), c.get());
    EXPECT_FALSE(c->isBlocked());

    // Hiding c releases only b; a stays blocked by b until b hides.
    c->hide();
    EXPECT_FALSE(b->isBlocked());
    EXPECT_TRUE(a->isBlocked());
    b->hide();
    EXPECT_FALSE(a->isBlocked());
}

// Destroying a shown modal dialog must report it hidden, or a would stay darkened.
TEST(JVXDialog, AShownModalDialogDestroyedStillReportsItselfHidden) {
    auto a = shownDialog(false);
    auto modal = shownDialog(true);
    ASSERT_TRUE(a->isBlocked());
    modal.reset();
    EXPECT_FALSE(a->isBlocked());
}

TEST(JVXDialog, ADialogHiddenWhileBlockedStaysMarkedUntilItsBlockerGoes) {
    auto a = shownDialog(false);
    int blocker = 0;
    SystemEvents::theInstance()->onModalDialogShown(&blocker);
    a->hide();
    a->show();
    // Showing again while blocked keeps the mark but brings back no panel.
    EXPECT_TRUE(a->isBlocked());
    EXPECT_EQ(darkening(*a), nullptr) << "marked, without the panel";
    SystemEvents::theInstance()->onModalDialogHidden(&blocker);
    EXPECT_FALSE(a->isBlocked());
}

TEST(JVXDialog, EscapeRejectsOnRelease) {
    auto dialog = shownDialog(false);
    int rejected = 0;
    QObject::connect(dialog.get(), &QDialog::rejected, [&rejected] { ++rejected; });
    QKeyEvent other(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &other);
    EXPECT_EQ(rejected, 0);
    QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &escape);
    EXPECT_EQ(rejected, 1);
    EXPECT_FALSE(dialog->isVisible());
    // The dialog is already hidden and rejected, so a further Escape emits nothing.
    QApplication::sendEvent(dialog.get(), &escape);
    EXPECT_EQ(rejected, 1) << "a dialog already rejected stays so";
}

// --- TitlelessDialog ----------------------------------------------------------------

namespace {

// Exposes message and counts paint events, for the repaint test.
class CountingTitleless : public TitlelessDialog {
public:
    using TitlelessDialog::message;
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        TitlelessDialog::paintEvent(event);
    }
    int paints = 0;
};

class TitlelessDialogTest : public testing::Test {
protected:
    // The geometry and minimum size every drag below starts from; shown so mouse events take
    // effect.
    void SetUp() override {
        dialog.setGeometry(100, 100, 300, 200);
        dialog.setMinimumSize(120, 100);
        dialog.show();
    }
    // Presses at a dialog position, moves by (dx, dy) and releases.
    void drag(const QPoint& at, int dx, int dy) {
        // Global points are derived from the dialog's top-left corner plus the local point.
        const QPoint global = dialog.geometry().topLeft() + at;
        send(QEvent::MouseButtonPress, at, global, Qt::LeftButton);
        send(QEvent::MouseMove, at + QPoint(dx, dy), global + QPoint(dx, dy), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at + QPoint(dx, dy), global + QPoint(dx, dy), Qt::NoButton);
    }
    void send(QEvent::Type type, const QPoint& local, const QPoint& global, Qt::MouseButtons buttons) {
        // Move events name no button but carry the held left button; press and release name the
        // left button.
        QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
    }

    CountingTitleless dialog;
};

}  // namespace

TEST_F(TitlelessDialogTest, KeepsAnEmptyTitleAndNoMaximiseButton) {
    dialog.setWindowTitle("Kurzhilfe");
    EXPECT_EQ(dialog.windowTitle(), "");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(dialog.contentsMargins().bottom(), QFontMetrics(QFont()).height() + 1) << "room for the status line";
}

TEST_F(TitlelessDialogTest, TheGripGrowsItWithTheTopLeftFixed) {
    // (297, 197) is near the bottom-right grip; a drag of (30, 20) turns 300 x 200 into 330 x 220.
    drag(QPoint(297, 197), 30, 20);
    EXPECT_EQ(dialog.geometry(), QRect(100, 100, 330, 220));
}

TEST_F(TitlelessDialogTest, TheEdgesStopAtTheMinimumSize) {
    // The top edge dragged down 500 would leave a height of -300. It stops at the minimum 100, so
    // the top moves to 200 and the bottom stays at 300.
    drag(QPoint(150, -1), 0, 500);
    EXPECT_EQ(dialog.geometry(), QRect(100, 200, 300, 100)) << "top edge";
    dialog.setGeometry(100, 100, 300, 200);
    // The left edge stops at the minimum width of 120, so left = 400 - 120 = 280.
    drag(QPoint(-1, 50), 500, 0);
    EXPECT_EQ(dialog.geometry(), QRect(280, 100, 120, 200)) << "left edge";
    dialog.setGeometry(100, 100, 300, 200);
    drag(QPoint(150, 200), 0, 40);
    EXPECT_EQ(dialog.geometry(), QRect(100, 100, 300, 240)) << "bottom edge";
    dialog.setGeometry(100, 100, 300, 200);
    drag(QPoint(150, 50), 40, 40);
    EXPECT_EQ(dialog.geometry(), QRect(100, 100, 300, 200)) << "inside, away from grip and edges";
}

TEST_F(TitlelessDialogTest, NotResizableItIsFixedAndIgnoresDrags) {
    // The status line's blue gradient shows only while resizable.
    const auto statusLineShown = [this] {
        // Samples a pixel 4 above the bottom; blue well above red means the gradient is drawn.
        const QColor bottom = dialog.grab().toImage().pixelColor(20, dialog.height() - 4);
        return bottom.blue() > bottom.red() + 40;
    };
    EXPECT_TRUE(statusLineShown());
    dialog.setResizeable(false);
    EXPECT_FALSE(statusLineShown());
    EXPECT_FALSE(dialog.isResizeable());
    // Not resizable pins the minimum and maximum sizes to the current size.
    EXPECT_EQ(dialog.minimumSize(), QSize(300, 200));
    EXPECT_EQ(dialog.maximumSize(), QSize(300, 200));
    drag(QPoint(297, 197), 30, 20);
    EXPECT_EQ(dialog.size(), QSize(300, 200));
    dialog.setResizeable(true);
    // Resizable again clears the minimum size to 0 x 0.
    EXPECT_EQ(dialog.minimumSize(), QSize(0, 0));
}

TEST_F(TitlelessDialogTest, TheSameMessageTwiceRepaintsOnce) {
    // Lets pending paints finish before counting.
    QApplication::processEvents();
    dialog.paints = 0;
    dialog.message("Seite 1 von 3");
    QApplication::processEvents();
    const int afterFirst = dialog.paints;
    EXPECT_GE(afterFirst, 1);
    // The same text again must schedule no paint.
    dialog.message("Seite 1 von 3");
    QApplication::processEvents();
    EXPECT_EQ(dialog.paints, afterFirst);
    EXPECT_EQ(dialog.statusMessage(), "Seite 1 von 3");
}

TEST_F(TitlelessDialogTest, EscapeRejectsOnce) {
    int rejected = 0;
    QObject::connect(&dialog, &QDialog::rejected, [&rejected] { ++rejected; });
    // keyClick sends a press and a release; only one rejection may follow.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(rejected, 1);
}

TEST(TitlelessDialog, DefaultLayout) {
    TitlelessDialog dialog;
    dialog.applyDefaultLayout();
    EXPECT_EQ(dialog.size(), QSize(372, 277));
}

TEST(TooltipDialog, AFramelessYellowBorder) {
    TooltipDialog dialog;
    dialog.resize(120, 60);
    // Frameless, with a 4-pixel margin and mouse tracking.
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.contentsMargins(), QMargins(4, 4, 4, 4));
    EXPECT_TRUE(dialog.hasMouseTracking());
    const QImage image = dialog.grab().toImage();
    // (60, 2) lies inside the 4-pixel top margin, where the border is drawn.
    const QColor border = image.pixelColor(60, 2);
    EXPECT_GT(border.red(), border.blue()) << "yellow, not the dialog's grey";
    EXPECT_GT(border.green(), border.blue());
}
