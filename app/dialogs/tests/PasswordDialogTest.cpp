/*
 * Tests the dialog that PasswordDlg shows once the fixture has installed a PasswordDialogChooser.
 * ask() builds a PasswordDlg, runs it and then reads its password, and most tests go through it or
 * build PasswordDialog directly. They check that setting a password needs two equal entries, and
 * the fixed window with its help button. They also cover the message each mode shows, the
 * 30-character Windows-1252 limit, the Caps Lock hint and the closing of the splash.
 */
#include "app/Core/PasswordDlg.h"
#include "app/QtExtensions/KDHelpButton.h"
#include "app/QtExtensions/SecureLineEdit.h"
#include "app/dialogs/PasswordDialog.h"
#include "app/dialogs/ShortHelp.h"
#include "app/dialogs/StartWindow.h"
#include "services/Encoding.h"
#include "testkit/RecordingResponder.h"
#include "testkit/dialogs/RecordingRunner.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testkit::RecordingRunner;

class PasswordDialogTest : public ::testing::Test {
protected:
    // setChooser returns the chooser it replaces; the destructor puts it back, so other tests keep
    // theirs.
    PasswordDialogTest() : m_previous(PasswordDlg::setChooser(&m_chooser)) {}
    ~PasswordDialogTest() override { PasswordDlg::setChooser(m_previous); }

    // Runs the question and gives what it answered.
    static int ask(int mode, std::string& password, const std::string& text = std::string()) {
        PasswordDlg question(nullptr, mode, text);
        const int result = question.exec();
        // Read even after a rejection, so a declined question overwrites the caller's value: "alt"
        // becomes "" in the last test.
        password = question.getPassword();
        return result;
    }

    PasswordDialogChooser m_chooser;
    PasswordChooser* m_previous;
};

// Three scripted steps, one per ask(). The first enters entries that differ only in case and calls
// accept(); the dialog must stay open, report cErrorConfirm once and keep both texts. The lambda
// returns -1 if accept() closed it, which fails the Rejected check.
TEST_F(PasswordDialogTest, SetFaceAcceptsOnlyEqualEntriesAndBothEmptyRemovesTheProtection) {
    testkit::RecordingResponder responder;
    RecordingRunner runner;
    QString left, right;
    runner.then([&](QDialog& dialog) {
        auto& window = dynamic_cast<PasswordDialog&>(dialog);
        window.passwordField()->setText("Geheim");
        window.confirmField()->setText("geheim");
        window.accept();
        const bool open = dialog.result() != QDialog::Accepted;
        left = window.passwordField()->text();
        right = window.confirmField()->text();
        dialog.reject();
        return open ? dialog.result() : -1;
    });
    runner.type({"", ""});
    runner.type({"Geheim", "Geheim"});

    std::string password = "unverändert";
    EXPECT_EQ(ask(PasswordDlg::ModeSet, password), QDialog::Rejected);
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.requests()[0].text, w1252(PasswordDialog::cErrorConfirm));
    EXPECT_EQ(left, "Geheim") << "both entries stay";
    EXPECT_EQ(right, "geheim");

    // Two empty entries are accepted and give "", which removes the protection; two equal entries
    // give that password.
    EXPECT_EQ(ask(PasswordDlg::ModeSet, password), QDialog::Accepted);
    EXPECT_EQ(password, "");
    EXPECT_EQ(ask(PasswordDlg::ModeSet, password), QDialog::Accepted);
    EXPECT_EQ(password, "Geheim");
}

TEST_F(PasswordDialogTest, TheWindowIsFixedTitledAndHasItsHelpButtonInTheHelpRole) {
    // Only mode 0 has a confirmation field, and every mode masks the password.
    for (int mode : {0, 1, 2}) {
        PasswordDialog dialog(nullptr, mode, "");
        EXPECT_EQ(dialog.windowTitle(), "Passwort eingeben");
        // The low 20 bits of the window flags must equal this fixed combination in every mode.
        EXPECT_EQ(static_cast<int>(dialog.windowFlags() & 0xfffff), 0x43001);
        dialog.adjustSize();
        // After adjustSize() the minimum and maximum sizes match, so the window cannot be resized.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "mode " << mode;
        auto* help = dialog.findChild<KDHelpButton*>("btnHelp");
        ASSERT_NE(help, nullptr);
        auto* box = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->buttonRole(help), QDialogButtonBox::HelpRole);
        EXPECT_EQ(dialog.confirmField() != nullptr, mode == 0);
        EXPECT_EQ(dialog.passwordField()->echoMode(), QLineEdit::Password);
    }
}

TEST_F(PasswordDialogTest, HelpSaysTheShortGuideIsNotThereYet) {
    testkit::RecordingResponder responder;
    PasswordDialog dialog(nullptr, PasswordDlg::ModeAsk, "");
    dialog.findChild<KDHelpButton*>("btnHelp")->click();
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.requests()[0].text, w1252(JVXShortHelp::cNotAvailable));
}

// Mode 2 ignores its text and shows cErrorIncorrectPwd. Mode 1 shows its text unchanged, tags
// included, and falls back to cEnterPwd when the text is empty.
TEST_F(PasswordDialogTest, TheAskFacesMessage) {
    const struct {
        int mode;
        std::string text;
        QString shown;
    } cases[] = {
        {2, "Bitte PIN", QString::fromUtf8(PasswordDialog::cErrorIncorrectPwd)},
        {1, "Ihre [[FileNames.FileName]]-PIN", "Ihre [[FileNames.FileName]]-PIN"},
        {1, "", Encoding::toQString(w1252(PasswordDialog::cEnterPwd))},
    };
    for (const auto& c : cases) {
        PasswordDialog dialog(nullptr, c.mode, c.text);
        auto* message = dialog.findChild<QLabel*>("Meldung");
        ASSERT_NE(message, nullptr);
        // Without a bound data model the tags of the standard text stay.
        EXPECT_EQ(message->text(), c.shown) << c.mode << " " << c.text;
    }
}

// Inserting 40 characters leaves 30. "€" and "ä" exist in Windows-1252 and survive, but "ł"
// (U+0142) does not and becomes "?".
TEST_F(PasswordDialogTest, AtMostThirtyCharactersAndOnlyWhatWindows1252LacksBecomesAQuestionMark) {
    PasswordDialog dialog(nullptr, PasswordDlg::ModeAsk, "");
    dialog.passwordField()->insert(QString(40, 'x'));
    EXPECT_EQ(dialog.getPassword(), std::string(30, 'x'));
    dialog.passwordField()->setText(QString::fromUtf8("€ä\u0142"));
    EXPECT_EQ(dialog.getPassword(), w1252("€ä") + "?");
}

TEST_F(PasswordDialogTest, TheCapsLockHintFollowsTheFocusedField) {
    bool capsLock = true;
    auto previous = PasswordDialog::setCapsLockProbe([&] { return capsLock; });
    PasswordDialog dialog(nullptr, PasswordDlg::ModeSet, "");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    dialog.confirmField()->setFocus();
    QTest::keyClick(dialog.confirmField(), Qt::Key_A);
    EXPECT_TRUE(dialog.capsLockHint()->isVisible());
    const QWidget* confirm = dialog.confirmField();
    // The hint sits 3 pixels below the bottom edge of the focused field, in dialog coordinates.
    // For example, a confirmation field at y 50 with height 20 puts it at 73.
    EXPECT_EQ(dialog.capsLockHint()->y(), confirm->mapTo(&dialog, QPoint(0, 0)).y() + confirm->height() + 3);

    capsLock = false;
    QTest::keyClick(dialog.passwordField(), Qt::Key_B);
    EXPECT_FALSE(dialog.capsLockHint()->isVisible());
    PasswordDialog::setCapsLockProbe(previous);
}

// With a splash on screen and no runner, ask() declines and clears the password. Constructing the
// dialog alone must close the splash, and a scripted cancel also gives Rejected.
TEST_F(PasswordDialogTest, TheWindowClosesTheSplashAndDeclinesWithoutRunnerOrScreen) {
    StartWindow::createStartWindow("einblender_normal");
    std::string password = "alt";
    EXPECT_EQ(ask(PasswordDlg::ModeAsk, password), QDialog::Rejected);
    EXPECT_EQ(password, "");
    {
        PasswordDialog dialog(nullptr, PasswordDlg::ModeAsk, "");
        EXPECT_FALSE(StartWindow::isShown());
    }
    RecordingRunner runner;
    runner.cancel();
    EXPECT_EQ(ask(PasswordDlg::ModeAsk, password), QDialog::Rejected);
}

}  // namespace
