// The program's message box hands each box to the installed responder with
// its tags replaced and the program's name as its title.

#include "app/Core/MessageBox.h"

#include "GatewayFixture.h"
#include "services/Encoding.h"
#include "testkit/RecordingResponder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <string>
#include <vector>

namespace {

// Each test loads a program whose AppConfig record holds ProgramName, so a [[ProgramName]] tag and
// the caption can be filled in. The responder records every box request so the tests can inspect
// it.
class MessageBoxTest : public GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        // The value is loaded as a quoted literal, and both the replaced text and the caption show
        // it without the quotes.
        loadProgram({N::record("AppConfig", {N::string("ProgramName", "\"Steuer-Demo\"")})});
    }
    // Valid only after at least one box was raised, because back() on an empty list is undefined.
    const MessageBoxRequest& last() const { return responder.requests().back(); }

    testkit::RecordingResponder responder;
};

TEST_F(MessageBoxTest, AnOkBoxShowsTheReplacedTextUnderTheProgramsName) {
    EXPECT_EQ(JVX_MessageBox::Ok("[[ProgramName]] meldet: 100 % fertig <b>", QMessageBox::Information, nullptr),
              QMessageBox::Ok);
    ASSERT_EQ(responder.requests().size(), 1u);
    // Only the [[...]] tag is replaced; the "%" and the "<b>" pass through untouched.
    EXPECT_EQ(last().text, "Steuer-Demo meldet: 100 % fertig <b>");
    EXPECT_EQ(last().caption, "Steuer-Demo");
    EXPECT_EQ(last().buttons, std::vector<std::string>{"OK"});
    EXPECT_FALSE(last().critical);

    // Warning and Critical mark the box critical; NoIcon, Question and Information do not.
    const struct {
        QMessageBox::Icon icon;
        bool critical;
    } icons[] = {{QMessageBox::NoIcon, false},
                 {QMessageBox::Question, false},
                 {QMessageBox::Warning, true},
                 {QMessageBox::Critical, true}};
    for (const auto& c : icons) {
        JVX_MessageBox::Ok("x", c.icon, nullptr);
        EXPECT_EQ(last().critical, c.critical) << c.icon;
    }
    // An index of -1 stands for a box that returned no button, and an Ok box still reports Ok.
    responder.answerWithIndex(-1);
    EXPECT_EQ(JVX_MessageBox::Ok("x", QMessageBox::Information, nullptr), QMessageBox::Ok);
}

TEST_F(MessageBoxTest, QuestionsAnswerWithQtsButtonCodes) {
    const std::vector<std::string> yesNo{"Ja", "Nein"};
    responder.answerWith("Nein");
    EXPECT_EQ(JVX_MessageBox::YesNo("Weiter?", QMessageBox::Question, nullptr), QMessageBox::No);
    EXPECT_EQ(last().buttons, yesNo);
    // Escape maps to the second button, so closing with Escape answers No.
    EXPECT_EQ(last().escapeButton, 1);
    responder.answerWith("Ja");
    EXPECT_EQ(JVX_MessageBox::YesNo("Weiter?", QMessageBox::Question, nullptr), QMessageBox::Yes);
    // Index 7 lies outside the two buttons, and YesNo answers No for it.
    responder.answerWithIndex(7);
    EXPECT_EQ(JVX_MessageBox::YesNo("Weiter?", QMessageBox::Question, nullptr), QMessageBox::No)
        << "a failed box declines";

    const struct {
        const char* text;
        std::vector<std::string> buttons;
    } cases[] = {{"Wollen Sie den Fall speichern?", {"Speichern", "Verwerfen", "Abbrechen"}},
                 {"Fall Speichern?", {"Ja", "Nein", "Abbrechen"}},
                 {"Weiter?", {"Ja", "Nein", "Abbrechen"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Button index 0, 1 and 2 map to Yes, No and Cancel whatever the labels read.
        const int codes[] = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        for (int i = 0; i < 3; ++i) {
            responder.answerWithIndex(i);
            EXPECT_EQ(JVX_MessageBox::YesNoCancel(c.text, QMessageBox::Information, nullptr), codes[i]);
            EXPECT_EQ(last().buttons, c.buttons);
            EXPECT_EQ(last().escapeButton, 2) << "Escape cancels, it never saves";
        }
        // A failed box answers Cancel here, where YesNo answered No.
        responder.answerWithIndex(-1);
        EXPECT_EQ(JVX_MessageBox::YesNoCancel(c.text, QMessageBox::Information, nullptr), QMessageBox::Cancel);
    }
}

TEST_F(MessageBoxTest, WithoutTheContentsNameTheApplicationsNameIsTheTitle) {
    // The application name is process-wide, so the test saves it first and restores it at the end.
    const QString previous = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("taxapp-test"));
    // An empty program has no ProgramName, so the caption falls back to the application name and
    // the tag stays in the text unreplaced.
    loadProgram({});
    // Both the call and the expectation pass through w1252, so the comparison holds for the
    // non-ASCII character.
    JVX_MessageBox::Ok(w1252("Schön: [[ProgramName]]"), QMessageBox::Information, nullptr);
    EXPECT_EQ(last().caption, "taxapp-test");
    EXPECT_EQ(last().text, w1252("Schön: [[ProgramName]]"));
    QCoreApplication::setApplicationName(previous);
}

}  // namespace
