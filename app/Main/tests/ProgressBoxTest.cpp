// Script progress boxes: opened by caption, moved and cancelled, closed by
// the script only.

#include "ScriptDialogsSupport.h"

#include "app/Main/ScriptDialogs/DMProgressBoxDialog.h"
#include "app/Main/ScriptDialogs/DMProgressBoxImpl.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// A registry of the test's own, so no box outlives the test.
class Boxes : public DMProgressBoxImpl {};

// Each test owns its Boxes, so the boxes it opens are dropped with the fixture.
class ProgressBoxTest : public maintest::ScriptDialogsTest {
protected:
    // Reads the bar of a caption; used only for captions the test has opened and not yet closed.
    int value(const std::string& caption) const { return boxes.box(caption)->progressBar()->value(); }
    QString message(const std::string& caption) const {
        // The message sits in the label named MessageLabel.
        return boxes.box(caption)->findChild<QLabel*>("MessageLabel")->text();
    }

    Boxes boxes;
};

// Used to push values and maxima past any possible bar length.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

TEST_F(ProgressBoxTest, ACaptionOpensOneBoxWhichShowsAtOnce) {
    // A caption that is already open answers false, and the first box keeps its text and maximum.
    ASSERT_TRUE(boxes.open("Import", "Erster Schritt", 10, false, false));
    EXPECT_FALSE(boxes.open("Import", "Zweiter Versuch", 20, true, true));
    EXPECT_EQ(message("Import"), "Erster Schritt");
    DMProgressBoxDialog* box = boxes.box("Import");
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isModal());
    // The object name is "DMProgressBox" followed by the caption.
    EXPECT_EQ(box->objectName(), "DMProgressBoxImport");
    EXPECT_EQ(box->windowTitle(), "Import");
    EXPECT_EQ(box->progressBar()->maximum(), 10);
    EXPECT_EQ(value("Import"), 0);

    ASSERT_TRUE(boxes.open("Export", "Anderer", 3, false, false));
    EXPECT_TRUE(boxes.update("Export", 2.0));
    EXPECT_EQ(value("Export"), 2);
    EXPECT_EQ(value("Import"), 0) << "captions are independent";
    EXPECT_TRUE(boxes.close("Export"));
    EXPECT_FALSE(boxes.exists("Export"));
    EXPECT_TRUE(boxes.exists("Import"));
    // After close the caption is free, so opening it again makes a new box with the new text.
    EXPECT_TRUE(boxes.open("Export", "Neu", 3, false, false)) << "a closed caption opens a new box";
    EXPECT_EQ(message("Export"), "Neu");
}

TEST_F(ProgressBoxTest, ValuesLandOnTheBarRoundedDownAndClamped) {
    ASSERT_TRUE(boxes.open("Werte", "", 10, false, false));
    const struct {
        double value;
        int shown;
    } cases[] = {{3.9, 3},        {-5, 0},         {25, 10},    {10, 10},          {-0.5, 0},
                 {kInfinity, 10}, {-kInfinity, 0}, {1e300, 10}, {std::nan(""), 0}, {9.999, 9}};
    // Values are rounded down, 3.9 to 3 and 9.999 to 9, then clamped to 0..10; NaN and -0.5 give
    // 0, infinity and 1e300 give 10.
    for (const auto& c : cases) {
        EXPECT_TRUE(boxes.update("Werte", c.value));
        EXPECT_EQ(value("Werte"), c.shown) << c.value;
    }
}

TEST_F(ProgressBoxTest, MaximaBecomeWholeBarLengths) {
    const struct {
        double maximum;
        int bar;
    } cases[] = {{5.7, 5}, {-3, 0}, {std::nan(""), 0}, {kInfinity, std::numeric_limits<int>::max()}, {0, 0}};
    // Each case gets its own caption, Max0 to Max4, because an open caption cannot be opened
    // again.
    int n = 0;
    for (const auto& c : cases) {
        const std::string caption = "Max" + std::to_string(n++);
        // Maxima are cut down like values, 5.7 to 5; negative and NaN give 0, infinity gives the
        // largest int.
        ASSERT_TRUE(boxes.open(caption, "", c.maximum, false, false));
        EXPECT_EQ(boxes.box(caption)->progressBar()->maximum(), c.bar) << c.maximum;
        // A value far past every maximum shows the bar filling exactly to its maximum, e.g. 5 for
        // 5.7.
        EXPECT_TRUE(boxes.update(caption, 1e12));
        EXPECT_EQ(value(caption), c.bar);
    }
}

TEST_F(ProgressBoxTest, PlainUpdatesStopAtTheMaximum) {
    ASSERT_TRUE(boxes.open("Schritte", "", 5, false, false));
    // Each plain update moves the bar one step; ten steps on a maximum of 5 stop at 5.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(boxes.update("Schritte"));
    EXPECT_EQ(value("Schritte"), 5);
    // A text update changes the message only, not the bar.
    EXPECT_TRUE(boxes.update("Schritte", std::string("Fast fertig")));
    EXPECT_EQ(message("Schritte"), "Fast fertig");
    EXPECT_EQ(value("Schritte"), 5);
}

TEST_F(ProgressBoxTest, UnknownCaptionsAnswerFalse) {
    EXPECT_FALSE(boxes.update("Fehlt", 1.0));
    EXPECT_FALSE(boxes.update("Fehlt"));
    EXPECT_FALSE(boxes.update("Fehlt", std::string("Text")));
    EXPECT_FALSE(boxes.exists("Fehlt"));
    EXPECT_FALSE(boxes.close("Fehlt"));
    // The empty string works as any other caption.
    ASSERT_TRUE(boxes.open("", "Ohne Titel", 2, false, false));
    EXPECT_TRUE(boxes.update("", 1.0)) << "the empty caption is a caption";
    EXPECT_TRUE(boxes.close(""));
}

TEST_F(ProgressBoxTest, CancelMarksTheBoxUntilTheScriptClosesIt) {
    // The last flag asks for the cancel button.
    ASSERT_TRUE(boxes.open("Lauf", "", 10, false, true));
    DMProgressBoxDialog* box = boxes.box("Lauf");
    auto* cancel = box->findChild<QDialogButtonBox*>("CancelButton");
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_TRUE(box->isVisible()) << "Cancel only marks the box";
    // Once cancelled, every kind of update answers false, yet each one still applies: 3.0 and one
    // plain step leave 4.
    EXPECT_FALSE(boxes.update("Lauf", 3.0));
    EXPECT_FALSE(boxes.update("Lauf"));
    EXPECT_FALSE(boxes.update("Lauf", std::string("weiter")));
    EXPECT_EQ(value("Lauf"), 4) << "the bar still moves";
    EXPECT_TRUE(boxes.exists("Lauf"));
    EXPECT_TRUE(boxes.close("Lauf"));
    EXPECT_FALSE(boxes.exists("Lauf"));
}

TEST_F(ProgressBoxTest, EscapeHidesAndCancelsTheBox) {
    ASSERT_TRUE(boxes.open("Taste", "", 10, false, false));
    DMProgressBoxDialog* box = boxes.box("Taste");
    // Escape hides the box and cancels it, but the caption stays listed until the script closes
    // it.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(boxes.update("Taste", 1.0));
    EXPECT_TRUE(boxes.exists("Taste"));
}

TEST_F(ProgressBoxTest, OnlyTheAskedForPartsAreShown) {
    ASSERT_TRUE(boxes.open("Schlicht", "Nur Text", 1, false, false));
    ASSERT_TRUE(boxes.open("Voll", "Alles", 1, true, true));
    DMProgressBoxDialog* plain = boxes.box("Schlicht");
    // Without estimate and cancel, only the message label exists and the box has no button.
    EXPECT_EQ(plain->findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(plain->findChildren<QAbstractButton*>().size(), 0);
    EXPECT_NE(plain->findChild<QProgressBar*>("ProgressBar"), nullptr);

    DMProgressBoxDialog* full = boxes.box("Voll");
    // With the estimate asked for, its heading shows at once while the time itself stays empty.
    EXPECT_EQ(full->findChild<QLabel*>("EstimatedTimeLabel")->text(), "Voraussichtliche Restdauer: ");
    EXPECT_TRUE(full->findChild<QLabel*>("EstimatedTime")->text().isEmpty());
    EXPECT_NE(full->findChild<QDialogButtonBox*>("CancelButton"), nullptr);
}

TEST_F(ProgressBoxTest, ABoxDestroyedWithItsParentLeavesTheList) {
    auto* window = new QWidget;
    window->show();
    // The box takes the active window as its parent, so that window must be active before the box
    // opens.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(boxes.open("Kind", "", 1, false, false));
    EXPECT_EQ(boxes.box("Kind")->parentWidget(), window);
    // Deleting the parent deletes its box, and the registry must drop that caption with it.
    delete window;
    EXPECT_FALSE(boxes.exists("Kind"));
    EXPECT_FALSE(boxes.update("Kind", 1.0));
}
