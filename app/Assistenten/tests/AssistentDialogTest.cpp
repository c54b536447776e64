// The assistant windows themselves: ids, the one closing notice, where they
// open and what they remember, and the help, information and yes/no
// assistants' buttons.

#include "AssistentFixture.h"

#include "app/Assistenten/AssistentHilfeDialog.h"
#include "app/Assistenten/AssistentInfoDialog.h"
#include "app/Assistenten/AssistentJaNeinDialog.h"
#include "app/Assistenten/AssistentenDialog.h"
#include "app/QtExtensions/CheckBox.h"
#include "app/WindowLayout/FrameTitle.h"
#include "app/dialogs/StartWindow.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace assisttest;

namespace {

// Takes the manager, the recording navigation and the model entirely from the shared fixture.
class AssistentDialogTest : public AssistentFixture {};

// The primary screen's work area, against which the default dialog position is computed.
QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

}  // namespace

// Ids come from one counter shared across dialog classes. Every way of closing must hide the
// dialog and emit assistentCloses exactly once, carrying its own id.
TEST_F(AssistentDialogTest, IdsRiseAcrossDialogsAndEveryWayOfClosingTellsOnce) {
    AssistentenDialog first(nullptr, "EinsPos", true);
    AssistentJaNeinDialog second(nullptr, "Frage", "");
    // The yes/no dialog built right after the plain one gets the next id, so the count is not per
    // class.
    EXPECT_EQ(second.getId(), first.getId() + 1);
    EXPECT_GE(first.getId(), 1);

    // Each closing way gets a fresh heap dialog so one way's state cannot leak into the next.
    const std::pair<const char*, std::function<void(AssistentenDialog&)>> ways[] = {
        {"accept", [](AssistentenDialog& d) { d.accept(); }},
        {"reject", [](AssistentenDialog& d) { d.reject(); }},
        {"Escape", [](AssistentenDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](AssistentenDialog& d) { d.close(); }},
        {"manager", [this](AssistentenDialog& d) {
             // The dialog must be registered before closeAssistent can find it by id. After that
             // the manager owns its deletion, so the loop leaves it alone.
             manager.addAssistent(d.getId(), &d);
             manager.closeAssistent(d.getId());
         }},
    };
    for (const auto& way : ways) {
        auto* dialog = new AssistentenDialog(nullptr, "WegPos", true);
        // The spy is attached before show so it also sees emissions triggered while the window is
        // visible.
        QSignalSpy closes(dialog, &AssistentenDialog::assistentCloses);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        way.second(*dialog);
        EXPECT_FALSE(dialog->isVisible()) << way.first;
        ASSERT_EQ(closes.count(), 1) << way.first;
        // The single emission's first argument is the id, read as an int.
        EXPECT_EQ(closes.at(0).at(0).toInt(), dialog->getId()) << way.first;
        // The manager deletes its own later.
        if (!manager.isAssistentActive(dialog->getId()) && std::string(way.first) != "manager") delete dialog;
    }
    // Running the deferred deletions removes the dialogs the manager scheduled, before checking
    // that no assistant is left active.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(manager.isAssistentActive());
}

TEST_F(AssistentDialogTest, OpensAtTheDefaultPlaceUntilItsPlaceWasSaved) {
    const QRect area = available();
    {
        AssistentenDialog dialog(nullptr, "NeuPos", true);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The expected corner halves the free room around a fixed 369×549 box. On a 1920×1040 work
        // area at the origin, right() is 1919 and bottom() 1039, giving ((1919-369)/2,
        // (1039-549)/2) = (775, 245). A fresh dialog also takes its minimum size hint.
        EXPECT_EQ(dialog.pos(), QPoint((area.right() - area.left() - 369) / 2, (area.bottom() - area.top() - 549) / 2));
        EXPECT_EQ(dialog.size(), dialog.minimumSizeHint());
        dialog.move(50, 60);
        dialog.resize(500, 400);
        // Rejecting stores the moved place and size under the key "NeuPos".
        dialog.reject();
    }
    AssistentenDialog again(nullptr, "NeuPos", true);
    // The saved size is already the size hint before the second dialog is shown. Its position is
    // then restored on show.
    EXPECT_EQ(again.sizeHint(), QSize(500, 400));
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.pos(), QPoint(50, 60));
    EXPECT_EQ(again.size(), QSize(500, 400));
}

TEST_F(AssistentDialogTest, TheCheckBoxCanBeHiddenAndKeepsItsTick) {
    AssistentenDialog dialog(nullptr, "BoxPos", true);
    EXPECT_EQ(dialog.getCheckbox()->text(), QStringLiteral("Diese Meldung künftig nicht mehr anzeigen."));
    dialog.show();
    EXPECT_TRUE(dialog.getCheckbox()->isVisible());
    // Hiding the box leaves it unticked, and it can still be ticked while hidden.
    dialog.showCheckbox(false);
    EXPECT_FALSE(dialog.getCheckbox()->isVisible());
    EXPECT_FALSE(dialog.isCheckboxOn());
    dialog.setCheckbox(true);
    EXPECT_TRUE(dialog.isCheckboxOn());
    EXPECT_TRUE(dialog.isMouseMovable());
}

TEST_F(AssistentDialogTest, AnAssistantClosesTheStartPicture) {
    // Only constructing the assistant, without showing it, is enough to close the start picture.
    StartWindow::createStartWindow("einblender_normal");
    ASSERT_TRUE(StartWindow::isShown());
    AssistentenDialog dialog(nullptr, "StartPos", true);
    EXPECT_FALSE(StartWindow::isShown());
}

TEST_F(AssistentDialogTest, HelpHistoryButtonsFollowTheViewersHistory) {
    AssistentHilfeDialog dialog(nullptr, "ErsteSeite", "assist", "HelpAssiPos");
    // The help dialog's first, previous and next buttons are all disabled on the single starting
    // page.
    const AssistentButtons::History& history = dialog.historyButtons();
    const auto states = [&] {
        return std::vector<bool>{history.first->isEnabled(), history.previous->isEnabled(), history.next->isEnabled()};
    };
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(history.first->toolTip(), QStringLiteral("Erster Hilfetext"));
    EXPECT_EQ(history.next->toolTip(), QStringLiteral("Nächster Hilfetext"));
    EXPECT_EQ(dialog.getFrameTitle()->getCaption(), "ErsteSeite") << "the page's title";

    // Emitting anchorClicked stands for the user following a link. After it, first and previous
    // are enabled and next is not.
    emit dialog.getViewer()->anchorClicked(QUrl(QStringLiteral("ZweiteSeite")));
    EXPECT_EQ(dialog.getViewer()->currentTopic().getTopicName(), QStringLiteral("ZweiteSeite"));
    EXPECT_EQ(states(), (std::vector<bool>{true, true, false}));
    history.previous->click();
    // Going back disables first and previous and enables next.
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
    history.next->click();
    // Next and then first returns to the opening page.
    history.first->click();
    EXPECT_EQ(dialog.getViewer()->currentTopic().getTopicName(), QStringLiteral("ErsteSeite"));
    EXPECT_EQ(dialog.closeButton()->text(), QStringLiteral("&Schließen"));
    EXPECT_EQ(dialog.closeButton()->toolTip(), QStringLiteral("Schließen"));
}

TEST_F(AssistentDialogTest, HelpOpensBesideItsParentAndThenWhereItWasLeft) {
    QWidget parent;
    parent.setGeometry(100, 80, 800, 600);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    {
        AssistentHilfeDialog dialog(&parent, "Seite", "assist", "HelpAssiPos");
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.size(), QSize(540, 360));
        // The help opens centred on its parent, shifted 160 right and 120 up. For an 800×600
        // parent and a 540×360 dialog, that is (130+160, 120-120) = (290, 0) in parent
        // coordinates, mapped to global.
        const QPoint corner = parent.mapToGlobal(QPoint((800 - 540) / 2 + 160, (600 - 360) / 2 - 120));
        EXPECT_EQ(dialog.pos(), corner);
        dialog.move(20, 30);
        dialog.reject();
    }
    // Sharing the key "HelpAssiPos", the second help opens where the first was moved, not beside
    // the parent.
    AssistentHilfeDialog again(&parent, "Seite", "assist", "HelpAssiPos");
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.pos(), QPoint(20, 30));
}

TEST_F(AssistentDialogTest, InformationShowsTheCallersHeadingAndText) {
    std::vector<QWidget*> shown;
    // The driver answers the modal window the manager opens. Its action runs on that window before
    // the manager's call returns.
    testkit::ModalDialogDriver driver;
    driver.act([&](QWidget& window) {
        auto& dialog = dynamic_cast<AssistentInfoDialog&>(window);
        EXPECT_EQ(dialog.getFrameTitle()->getCaption(), "Achtung");
        EXPECT_EQ(dialog.getViewer()->toPlainText(), QStringLiteral("Der Betrag fehlt."));
        // Information assistants show no check box.
        EXPECT_FALSE(dialog.getCheckbox()->isVisible());
        shown.push_back(&window);
        dialog.closeButton()->click();
    });
    // The heading passed to the manager becomes the frame caption, and the message becomes the
    // viewer text.
    EXPECT_TRUE(manager.showValidierungInfoAssistent("valInfo", "Der Betrag fehlt.", "Achtung", nullptr, false));
    EXPECT_TRUE(driver.finished()) << driver.report();
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(AssistentDialogTest, YesNoIsNoUnlessYesWasPressed) {
    // Four ways of answering the yes/no question. Only pressing "Ja" counts as yes.
    const std::pair<const char*, std::function<void(testkit::ModalDialogDriver&)>> answers[] = {
        {"Ja", [](testkit::ModalDialogDriver& d) { d.press("Ja"); }},
        {"Nein", [](testkit::ModalDialogDriver& d) { d.press("Nein"); }},
        {"Escape", [](testkit::ModalDialogDriver& d) { d.key(Qt::Key_Escape); }},
        {"close box", [](testkit::ModalDialogDriver& d) { d.act([](QWidget& w) { w.close(); }); }},
    };
    for (const auto& answer : answers) {
        testkit::ModalDialogDriver driver;
        answer.second(driver);
        // Starting at -1 proves that the manager writes the result on every path, including Escape
        // and the close box.
        int value = -1;
        EXPECT_TRUE(manager.showValidierungAssistent("valWarnung", "Wirklich?", "Frage", value, nullptr, false));
        EXPECT_TRUE(driver.finished()) << answer.first << driver.report();
        EXPECT_EQ(value, std::string(answer.first) == "Ja" ? 1 : 0) << answer.first;
    }
}
