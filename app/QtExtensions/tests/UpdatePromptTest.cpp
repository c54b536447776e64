// The question before an online update: title and message out of the HTML
// notice, the answers of its two buttons, the event bus told while it is
// up, and the call order kept by the local loop.

#include "app/QtExtensions/UpdatePrompt.h"

#include "app/Core/SystemEventObserver.h"
#include "app/Core/SystemEvents.h"
#include "services/UserInteraction.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

namespace {

// The update question's dialog as the common dialogs build it.
class UpdateQuestion : public QDialog {
public:
    explicit UpdateQuestion(std::string html) : m_html(std::move(html)) {}
    // Goes through UpdatePrompt::exec with this dialog and its notice instead of showing the
    // QDialog itself.
    int exec() override { return UpdatePrompt::exec(*this, m_html); }

private:
    std::string m_html;
};

// Answers each box with the next index and records what it was asked; an
// optional step runs while the first box is up.
class ScriptedAlert : public MessageResponder {
public:
    explicit ScriptedAlert(std::vector<int> answers) : m_answers(std::move(answers)) {
        // Installs itself and keeps the previous responder, which the destructor puts back, so
        // nested alerts unwind in reverse order.
        m_previous = UserInteraction::setResponder(this);
    }
    ~ScriptedAlert() override { UserInteraction::setResponder(m_previous); }

    int answer(const MessageBoxRequest& request) override {
        requests.push_back(request);
        // The step is cleared before it runs, so it runs once even when it calls back into answer.
        if (whileShown) std::exchange(whileShown, nullptr)();
        // Answers are used front to back, and 0 is returned once they run out.
        const int index = m_answers.empty() ? 0 : m_answers.front();
        if (!m_answers.empty()) m_answers.erase(m_answers.begin());
        return index;
    }

    std::vector<MessageBoxRequest> requests;
    std::function<void()> whileShown;

private:
    std::vector<int> m_answers;
    MessageResponder* m_previous;
};

class ModalEvents : public SystemEventObserver {
public:
    // Registered for the object's lifetime only.
    ModalEvents() { SystemEvents::theInstance()->registerObserver(this); }
    ~ModalEvents() override { SystemEvents::theInstance()->unregisterObserver(this); }
    void notifyModalDialogShown(const void* dialog) override { events.push_back({"shown", dialog}); }
    void notifyModalDialogHidden(const void* dialog) override { events.push_back({"hidden", dialog}); }
    std::vector<std::pair<std::string, const void*>> events;
};

TEST(UpdatePromptTest, TitleAndMessageComeOutOfTheNotice) {
    const struct {
        const char* html;
        const char* title;
        const char* message;
    } cases[] = {
        {"<html><center>Online-Update</center><p>Das Programm wird beendet.</p><br><b>100%</b></html>",
         "Online-Update", "Das Programm wird beendet.\n<br><b>100%</b></html>"},
        {"<center>T</center><p>erster</p><p>zweiter</p>Rest", "T", "zweiter\nRest"},
        {"<center>T</center>\n<p>Zeile\neins</p>\n<p>mit <b>Tag</b></p>", "T", "Zeile\neins\n\n<p>mit <b>Tag</b></p>"},
        {"Nur Text ohne Auszeichnung", "", "\n"},
        {"<center>T</center> ohne Absatz", "", "\n"},
        {"", "", "\n"},
    };
    for (const auto& c : cases) {
        const UpdatePrompt::Notice notice = UpdatePrompt::noticeFrom(c.html);
        EXPECT_EQ(notice.title, c.title) << c.html;
        EXPECT_EQ(notice.message, c.message) << c.html;
    }
    // The bytes pass through unconverted.
    EXPECT_EQ(UpdatePrompt::noticeFrom("<center>\xc4nderung</center><p>f\xfcr Sie</p>").message, "f\xfcr Sie\n")
        << "Windows-1252 text stays";
}

TEST(UpdatePromptTest, TheButtonsAnswerOneAndZero) {
    const struct {
        int button, result;
    } cases[] = {{0, 1}, {1, 0}};
    for (const auto& c : cases) {
        ScriptedAlert alert({c.button});
        ModalEvents modal;
        UpdateQuestion question("<center>Update</center><p>Weiter?</p>");
        // Preset so the test shows that exec overwrites the result.
        question.setResult(7);
        EXPECT_EQ(question.exec(), c.result);
        EXPECT_EQ(question.result(), c.result);
        ASSERT_EQ(alert.requests.size(), 1u);
        EXPECT_EQ(alert.requests[0].caption, "Update");
        EXPECT_EQ(alert.requests[0].text, "Weiter?\n");
        EXPECT_EQ(alert.requests[0].buttons, (std::vector<std::string>{"Weiter", "Abbrechen"}));
        // The bus hears "shown" and then "hidden", each carrying the dialog's address.
        EXPECT_EQ(modal.events, (std::vector<std::pair<std::string, const void*>>{{"shown", &question},
                                                                                  {"hidden", &question}}));
    }
}

TEST(UpdatePromptTest, AFailedBoxLeavesTheResult) {
    ScriptedAlert alert({-1});
    UpdateQuestion question("kein Markup");
    question.setResult(5);
    // A box answering -1 leaves the preset 5 as both the result and the return value.
    EXPECT_EQ(question.exec(), 5);
    ASSERT_EQ(alert.requests.size(), 1u);
    EXPECT_EQ(alert.requests[0].text, "\n");
}

TEST(UpdatePromptTest, TheAlertIsShownInsideALoopOfItsOwn) {
    ScriptedAlert alert({0});
    UpdateQuestion question("<center>U</center><p>x</p>");
    bool insideTheCall = true;
    alert.whileShown = [&] { EXPECT_FALSE(insideTheCall); };
    QMetaObject::invokeMethod(
        &question, [&] { insideTheCall = false; }, Qt::QueuedConnection);
    EXPECT_EQ(question.exec(), 1);
    EXPECT_EQ(alert.requests.size(), 1u);
}

TEST(UpdatePromptTest, ASecondQuestionWhileOneIsPendingTakesTheInnerPath) {
    ScriptedAlert alert({0, 1});
    UpdateQuestion first("<center>Eins</center><p>a</p>");
    UpdateQuestion second("<center>Zwei</center><p>b</p>");
    int secondAnswer = -1;
    // The inner call pops the front answer first, since the outer answer() pops only after this
    // step. The second box gets 0 and returns 1, and then the first box gets 1 and returns 0.
    alert.whileShown = [&] { secondAnswer = second.exec(); };
    EXPECT_EQ(first.exec(), 0);
    EXPECT_EQ(secondAnswer, 1) << "the second box is answered while the first is up";
    ASSERT_EQ(alert.requests.size(), 2u);
    EXPECT_EQ(alert.requests[0].caption, "Eins");
    EXPECT_EQ(alert.requests[1].caption, "Zwei");
}

}  // namespace
