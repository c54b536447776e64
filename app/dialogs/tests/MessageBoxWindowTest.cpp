/*
 * Tests MessageBoxWindow both as the presenter of JVX_MessageBox and as the services' responder.
 * It covers the box's name, modality, flags, title and text, and how a parentless box picks its
 * parent and icon. It checks the captions and answers of the save question and of user boxes, and
 * how Escape answers. It also checks that shown and hidden reports pair up even when the run
 * throws, and that boxes fall back to the responder without a runner. The fixture installs the
 * window as presenter, then restores the previous presenter and an empty main widget afterwards.
 */
#include "app/Core/MainWidget.h"
#include "app/Core/MessageBox.h"
#include "app/Core/SystemEventObserver.h"
#include "app/Core/SystemEvents.h"
#include "app/QtExtensions/PixmapManager.h"
#include "app/dialogs/MessageBoxWindow.h"
#include "services/Encoding.h"
#include "testkit/RecordingResponder.h"
#include "testkit/dialogs/RecordingRunner.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using testkit::RecordingRunner;

// As a person would: on the box as it is shown.
int pressEscape(QDialog& box) {
    // Shows the box before the key so Escape reaches a visible window; the box's result is the
    // answer.
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    return box.result();
}

// Records each modal shown or hidden report with the dialog's address, registered for the object's
// own lifetime.
class ModalReports : public SystemEventObserver {
public:
    ModalReports() { SystemEvents::theInstance()->registerObserver(this); }
    ~ModalReports() override { SystemEvents::theInstance()->unregisterObserver(this); }
    void notifyModalDialogShown(const void* dialog) override { events.emplace_back(true, dialog); }
    void notifyModalDialogHidden(const void* dialog) override { events.emplace_back(false, dialog); }
    std::vector<std::pair<bool, const void*>> events;
};

// The box window installed as presenter for one test.
class MessageBoxWindowTest : public ::testing::Test {
protected:
    MessageBoxWindowTest() : m_previous(JVX_MessageBox::setPresenter(&m_window)) {
        // The box title is taken from the application name, so the name is fixed here.
        QCoreApplication::setApplicationName(QStringLiteral("Steuerprogramm"));
    }
    ~MessageBoxWindowTest() override {
        JVX_MessageBox::setPresenter(m_previous);
        MainWidget::set(nullptr);
    }

    // Button order depends on the platform's layout, so captions are compared sorted.
    static QStringList sorted(QStringList list) {
        list.sort();
        return list;
    }

    MessageBoxWindow m_window;
    MessageBoxPresenter* m_previous;
};

TEST_F(MessageBoxWindowTest, TheBoxIsAWindowModalFixedFrameTitledWithTheProgramAndKeepsAnUnreadableTag) {
    RecordingRunner runner;
    runner.press("OK");
    QWidget parent;
    // The [[...]] tag that the replacer cannot resolve stays in the text as written.
    EXPECT_EQ(JVX_MessageBox::Ok("Fehlt: [[Nicht.Da]]", QMessageBox::Warning, &parent), QMessageBox::Ok);

    ASSERT_EQ(runner.seen.size(), 1u);
    const testkit::SeenWindow& box = runner.seen.front();
    EXPECT_EQ(box.objectName, "JVX_MsgBoxOk");
    EXPECT_EQ(box.modality, Qt::WindowModal);
    // Qt adds the system menu to a titled window by itself.
    EXPECT_EQ(static_cast<int>(box.flags & ~Qt::WindowSystemMenuHint), 0x1103);
    EXPECT_EQ(box.title, "Steuerprogramm");
    EXPECT_EQ(box.text, "Fehlt: [[Nicht.Da]]");
    EXPECT_EQ(box.parent, &parent);
    EXPECT_EQ(box.icon, QMessageBox::Warning);
}

TEST_F(MessageBoxWindowTest, AParentlessBoxGoesToTheOpenModalDialogElseTheMainWindowElseShowsTheBrandPicture) {
    RecordingRunner runner;
    JVX_MessageBox::Ok("ohne Fenster", QMessageBox::Information, nullptr);
    ASSERT_EQ(runner.seen.size(), 1u);
    EXPECT_EQ(runner.seen[0].parent, nullptr);
    EXPECT_EQ(runner.seen[0].icon, QMessageBox::NoIcon) << "the picture replaces the standard icon";
    EXPECT_TRUE(runner.seen[0].hasIconPixmap);

    QWidget mainWindow;
    MainWidget::set(&mainWindow);
    JVX_MessageBox::YesNo("mit Hauptfenster", QMessageBox::Question, nullptr);
    EXPECT_EQ(runner.seen[1].parent, &mainWindow);
    EXPECT_EQ(runner.seen[1].icon, QMessageBox::Question);

    QDialog modal(&mainWindow);
    modal.setModal(true);
    modal.show();
    // The modal dialog must be the active modal widget for the box to pick it over the main
    // window.
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    JVX_MessageBox::YesNo("im Dialog", QMessageBox::Question, nullptr);
    EXPECT_EQ(runner.seen[2].parent, &modal);
    modal.hide();

    // A User box without a parent keeps its icon.
    MainWidget::set(nullptr);
    JVX_MessageBox::User("Wahl", QMessageBox::Information, "Eins", "", "", nullptr);
    EXPECT_EQ(runner.seen[3].icon, QMessageBox::Information);
}

TEST_F(MessageBoxWindowTest, TheSaveQuestionNamesItsAnswersAndStillAnswersYesNoOrCancel) {
    const std::string save = "Der Steuerfall wurde geändert.\nMöchten Sie speichern?";
    const struct {
        std::string text;
        const char* press;
        int result;
    } cases[] = {
        {save, "Speichern", QMessageBox::Yes},
        {save, "Verwerfen", QMessageBox::No},
        {save, "Abbrechen", QMessageBox::Cancel},
        {"Speichern?", "Ja", QMessageBox::Yes},
        {"Speichern?", "Nein", QMessageBox::No},
    };
    for (const auto& c : cases) {
        RecordingRunner runner;
        runner.press(QString::fromUtf8(c.press));
        // The long save question gets Speichern, Verwerfen and Abbrechen, which still answer Yes,
        // No and Cancel; any other text keeps Ja and Nein.
        EXPECT_EQ(JVX_MessageBox::YesNoCancel(w1252(c.text), QMessageBox::Question, nullptr), c.result) << c.press;
        ASSERT_EQ(runner.seen.size(), 1u);
        EXPECT_EQ(runner.seen[0].objectName, "JVX_MsgBoxYesNoCancel");
        const QStringList expected = c.text == save ? QStringList{"Speichern", "Verwerfen", "Abbrechen"}
                                                    : QStringList{"Ja", "Nein", "Abbrechen"};
        EXPECT_EQ(sorted(runner.seen[0].buttons), sorted(expected)) << c.text;
    }
}

TEST_F(MessageBoxWindowTest, EscapeDeclines) {
    RecordingRunner runner;
    // Each of the three boxes is answered by an Escape press: Yes/No gives No, OK/Cancel gives
    // Cancel, and a lone OK gives Ok.
    runner.then(pressEscape).then(pressEscape).then(pressEscape);
    EXPECT_EQ(JVX_MessageBox::YesNo("?", QMessageBox::Question, nullptr), QMessageBox::No);
    EXPECT_EQ(JVX_MessageBox::OkCancel("?", QMessageBox::Question, nullptr), QMessageBox::Cancel);
    EXPECT_EQ(JVX_MessageBox::Ok("!", QMessageBox::Information, nullptr), QMessageBox::Ok);
}

TEST_F(MessageBoxWindowTest, UserBoxesAnswerByCaptionAndAnEmptyOneAddsNoButton) {
    {
        RecordingRunner runner;
        runner.press("Drei").press("Eins");
        // The first box is answered with Drei, the third caption, giving 7; the second with Eins,
        // the first caption, giving 5. The empty middle caption adds no button.
        EXPECT_EQ(JVX_MessageBox::User("?", QMessageBox::Question, "Eins", "", "Drei", nullptr), 7);
        EXPECT_EQ(JVX_MessageBox::User("?", QMessageBox::Question, "Eins", "", "Drei", nullptr), 5);
        EXPECT_EQ(sorted(runner.seen[0].buttons), (QStringList{"Drei", "Eins"}));
        EXPECT_EQ(runner.seen[0].objectName, "JVX_MsgBoxUser");
    }
    RecordingRunner runner;
    runner.press("OK");
    // With all captions empty a single OK button is added, and pressing it answers 0.
    EXPECT_EQ(JVX_MessageBox::User("?", QMessageBox::Question, "", "", "", nullptr), 0);
    EXPECT_EQ(runner.seen[0].buttons, QStringList{"OK"});
}

TEST_F(MessageBoxWindowTest, ShownAndHiddenReportsPairUpAlsoWhenTheRunThrows) {
    ModalReports reports;
    RecordingRunner runner;
    // The second run throws inside the dialog; the hidden report must still follow, giving two
    // shown/hidden pairs that each name the same dialog.
    runner.press("Ja").then([](QDialog&) -> int { throw std::runtime_error("im Dialog"); });
    JVX_MessageBox::YesNo("eins", QMessageBox::Question, nullptr);
    EXPECT_THROW(JVX_MessageBox::YesNo("zwei", QMessageBox::Question, nullptr), std::runtime_error);
    ASSERT_EQ(reports.events.size(), 4u);
    for (std::size_t i = 0; i < 4; i += 2) {
        EXPECT_TRUE(reports.events[i].first);
        EXPECT_FALSE(reports.events[i + 1].first);
        EXPECT_EQ(reports.events[i].second, reports.events[i + 1].second);
    }
}

TEST_F(MessageBoxWindowTest, WithoutRunnerOrScreenTheBoxGoesToTheServicesResponder) {
    testkit::RecordingResponder responder;
    responder.answerWith("Nein");
    // No runner is active, so the box is handed to the responder, whose Nein answer comes back as
    // No.
    EXPECT_EQ(JVX_MessageBox::YesNo("Weiter?", QMessageBox::Question, nullptr), QMessageBox::No);
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.requests()[0].text, "Weiter?");
    // As the services' responder the window leaves the box there too.
    MessageBoxRequest request;
    request.text = "Hinweis";
    request.buttons = {"OK"};
    // 0 is the index of the request's only button.
    EXPECT_EQ(m_window.answer(request), 0);
}

TEST_F(MessageBoxWindowTest, AsTheServicesResponderItShowsTheirButtonsAndAnswersTheIndex) {
    RecordingRunner runner;
    runner.press("Nein").then(pressEscape);
    MessageBoxRequest request;
    request.text = "Fortfahren?";
    request.caption = "Steuerprogramm";
    request.buttons = {"Ja", "Nein"};
    // The answer is the index of the pressed button: Nein is 1.
    EXPECT_EQ(m_window.answer(request), 1);
    EXPECT_EQ(runner.seen[0].title, "Steuerprogramm");
    EXPECT_EQ(m_window.answer(request), 1) << "Escape presses the declining one of two";
}

}  // namespace
