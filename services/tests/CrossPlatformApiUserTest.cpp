/*
 * Tests the message-box and keyboard helpers of CrossPlatformApi. Most message-box tests create a
 * testkit::RecordingResponder, queue the buttons it should answer with, call
 * CrossPlatformApi::messageBox, and read back each MessageBoxRequest it recorded. One test removes
 * the responder and checks the fallback to standard error. Another drives a real QMessageBox on an
 * offscreen QApplication through StandardMessageResponder::askWithDialog, using timers that run
 * inside the dialog's own event loop. The keyboard test maps key codes and modifier snapshots to
 * KeyboardState::keyState results.
 */
#include "services/CrossPlatformApi.h"

#include "services/Encoding.h"
#include "services/UserInteraction.h"
#include "testkit/RecordingResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// The font setup of a shown dialog keeps a few bytes in the system's
// fontconfig for the rest of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using Texts = std::vector<std::string>;

// The box for each flag value: its buttons by role, their results, its look.
struct BoxCase {
    // The flags argument handed to messageBox for this case.
    int flags;
    // Button texts the request must carry, in order; they are also queued as the answers.
    Texts buttons;
    // Expected return of each successive call, one per entry of buttons and in the same order.
    std::vector<int> results;
    bool critical;
};

// The dialog test also finds buttons by these exact texts, so a change here changes which button a
// click lands on.
const Texts kOk{"OK"};
const Texts kYesNo{"Ja", "Nein"};
const Texts kThree{"Abbrechen", "Wiederholen", "Weiter"};

// A QApplication on the offscreen platform, made once for the whole run.
QApplication* guiApplication() {
    // Reuses whatever QApplication already exists, so repeated calls share one object.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
    // A plain QCoreApplication already exists and a second application object cannot be made; the
    // caller skips on nullptr.
    if (QCoreApplication::instance()) return nullptr;
    // A platform set in the environment wins; offscreen is only the default.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps using argc and argv after construction, so they must outlive it; hence
    // function statics, and the object is never deleted.
    static int argc = 1;
    static char name[] = "services_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return app;
}

// Runs the real dialog and lets `act` press on it once it is shown. A box
// that never shows up is closed after a while, so the test fails instead of
// hanging.
int runDialog(const MessageBoxRequest& request, const std::function<void(QMessageBox*)>& act) {
    // askWithDialog blocks in the dialog's modal loop, so the box can only be reached from timers
    // firing inside that loop, checked every 10 ms.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Stopping first makes act run once, even if the box stays open because act did not
            // close it.
            poll.stop();
            act(box);
        }
    });
    // If act never closes the box, for example a click on a text with no button, this closes the
    // active modal widget after 10 s so askWithDialog returns.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    // Both timers must be running before the blocking call; they are stack objects and die when it
    // returns.
    poll.start();
    guard.start(10000);
    return StandardMessageResponder::askWithDialog(request);
}

void pressKey(QWidget* w, int key) {
    // Only a press is sent, synchronously, with no release event.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// First button whose text matches exactly; nullptr makes the click lambda do nothing, leaving the
// guard timer to close the box.
QAbstractButton* buttonNamed(QMessageBox* box, const char* text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == QLatin1String(text)) return b;
    return nullptr;
}

}  // namespace

TEST(CrossPlatformApiMessageBox, FlagsChooseButtonsLookAndResults) {
    const BoxCase cases[] = {
        {0, kOk, {IDOK}, false},
        {0x30, kOk, {IDOK}, true},
        {1, kOk, {IDOK}, false},
        {3, kOk, {IDOK}, false},
        {0x40, kOk, {IDOK}, false},
        {4, kYesNo, {IDYES, IDNO}, false},
        {0x24, kYesNo, {IDYES, IDNO}, true},
        {0x36, kThree, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, true},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.flags);
        testkit::RecordingResponder responder;
        // Answers are used in the order queued: for kYesNo the first call gets "Ja" and returns
        // IDYES, the second "Nein" and returns IDNO.
        for (const std::string& button : c.buttons) responder.answerWith(button);
        for (int expected : c.results) EXPECT_EQ(CrossPlatformApi::messageBox("t", "c", c.flags), expected);
        // One recorded request per call; only the first request's buttons and look are compared.
        ASSERT_EQ(responder.requests().size(), c.results.size());
        EXPECT_EQ(responder.requests()[0].buttons, c.buttons);
        EXPECT_EQ(responder.requests()[0].critical, c.critical);

        // A box that fails or answers with a button it does not have cancels.
        responder.answerWithIndex(-1);
        EXPECT_EQ(CrossPlatformApi::messageBox("t", "c", c.flags), IDCANCEL);
        // One past the last button, e.g. index 3 for kThree's three buttons, is out of range just
        // like -1.
        responder.answerWithIndex(static_cast<int>(c.buttons.size()));
        EXPECT_EQ(CrossPlatformApi::messageBox("t", "c", c.flags), IDCANCEL);
    }
}

TEST(CrossPlatformApiMessageBox, TextAndCaptionArriveAsGiven) {
    testkit::RecordingResponder responder;
    // Percent signs, numbered and printf-style placeholders and markup must pass through
    // untouched, as the encoded bytes given.
    const std::string text = w1252("100 % sicher? <b>Größe</b> %1 %s");
    const std::string caption = w1252("Hinweis für Sie");
    CrossPlatformApi::messageBox(text.c_str(), caption.c_str(), 0);
    // Null text and caption must not crash; the text arrives as an empty string.
    CrossPlatformApi::messageBox(nullptr, nullptr, 0);
    ASSERT_EQ(responder.requests().size(), 2u);
    EXPECT_EQ(responder.requests()[0].text, text);
    EXPECT_EQ(responder.requests()[0].caption, caption);
    EXPECT_EQ(responder.requests()[1].text, "");
}

TEST(CrossPlatformApiMessageBox, WithoutAScreenTheMessageGoesToStandardErrorAndTheDefaultAnswers) {
    // setResponder returns the responder it replaces, restored at the end; with none set,
    // messageBox takes the standard-error path.
    MessageResponder* previous = UserInteraction::setResponder(nullptr);
    struct Case {
        int flags;
        int expected;
    };
    // Each expectation is the result of the box's first button: Ja gives IDYES, Abbrechen gives
    // IDCANCEL, OK gives IDOK.
    for (const Case& c : {Case{4, IDYES}, Case{0x36, IDCANCEL}, Case{0x30, IDOK}}) {
        SCOPED_TRACE(c.flags);
        testing::internal::CaptureStderr();
        const int result = CrossPlatformApi::messageBox(w1252("Datei fehlt: Müller.txt").c_str(),
                                                        w1252("Fehler €").c_str(), c.flags);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.expected);
        // Caption, colon, space, text and newline; the expected bytes differ from the w1252 input,
        // so the message is re-encoded before it is written.
        EXPECT_EQ(err, "Fehler \xE2\x82\xAC: Datei fehlt: M\xC3\xBCller.txt\n");
    }
    // Only EXPECT checks come before this, so the previous responder is always put back.
    UserInteraction::setResponder(previous);
}

TEST(CrossPlatformApiMessageBox, DialogButtonsKeysAndLiteralText) {
    if (!guiApplication()) GTEST_SKIP() << "a non-GUI application object exists already";
    struct Case {
        Texts buttons;
        bool critical;
        std::function<void(QMessageBox*)> act;
        int expected;
    };
    // Both helpers return actions for runDialog: a key press sent to the box, or a click on the
    // button with that text.
    const auto key = [](int k) { return [k](QMessageBox* box) { pressKey(box, k); }; };
    const auto click = [](const char* text) {
        return [text](QMessageBox* box) {
            if (QAbstractButton* b = buttonNamed(box, text)) b->click();
        };
    };
    // expected is the index into request.buttons, not an ID: Return picks index 0 in both boxes,
    // while Escape picks 1 for the yes/no box, 0 for the three-button box and 0 for the single OK.
    const Case cases[] = {
        {kYesNo, false, key(Qt::Key_Return), 0},
        {kYesNo, false, key(Qt::Key_Escape), 1},
        {kYesNo, false, click("Nein"), 1},
        {kThree, true, key(Qt::Key_Return), 0},
        {kThree, true, key(Qt::Key_Escape), 0},
        {kThree, true, click("Wiederholen"), 1},
        {kThree, true, click("Weiter"), 2},
        {kOk, false, key(Qt::Key_Escape), 0},
    };
    for (const Case& c : cases) {
        MessageBoxRequest request;
        request.text = w1252("50 % <b>fertig</b> für Müller");
        request.caption = w1252("Prüfung");
        request.critical = c.critical;
        for (const std::string& b : c.buttons) request.buttons.push_back(w1252(b));

        QString shownText, shownTitle;
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList shownButtons;
        // Everything is read while the box is still shown, because it is gone once act closes it.
        const int answer = runDialog(request, [&](QMessageBox* box) {
            shownText = box->text();
            shownTitle = box->windowTitle();
            format = box->textFormat();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons()) shownButtons << b->text();
            c.act(box);
        });
        EXPECT_EQ(answer, c.expected);
        // The w1252 request text shows up decoded, and the markup stays visible because the format
        // is plain text.
        EXPECT_EQ(shownText, QString::fromUtf8("50 % <b>fertig</b> für Müller"));
        EXPECT_EQ(shownTitle, QString::fromUtf8("Prüfung"));
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(icon, c.critical ? QMessageBox::Critical : QMessageBox::Information);
        EXPECT_EQ(shownButtons.size(), static_cast<int>(c.buttons.size()));
    }
}

TEST(CrossPlatformApiKeyboard, KeysAnswerToTheirModifiers) {
    using K = CrossPlatformApi::KeyboardState;
    // Each snapshot has exactly one modifier set; a default Snapshot has none.
    K::Snapshot alt, control, shift, caps, num;
    alt.alt = true;
    control.control = true;
    shift.shift = true;
    caps.capsLock = true;
    num.numLock = true;
    struct Case {
        int key;
        K::Snapshot state;
        bool expected;
    };
    // KEY_COMMAND answers to control like KEY_CONTROL; the raw codes 18 and 160 stay false even
    // with their modifier held, as does any key paired with a different modifier.
    const Case cases[] = {
        {K::KEY_OPTION, alt, true},     {18, alt, false},  // Alt's own code is not asked
        {K::KEY_COMMAND, control, true}, {K::KEY_CONTROL, control, true},
        {K::KEY_SHIFT, shift, true},     {160, shift, false},  // right-hand Shift
        {K::KEY_CAPSLOCK, caps, true},   {K::KEY_NUMLOCK, num, true},
        {K::KEY_SHIFT, alt, false},      {K::KEY_OPTION, control, false},
        {K::KEY_CAPSLOCK, num, false},   {K::KEY_COMMAND, K::Snapshot{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(K::keyState(static_cast<K::KeyType>(c.key), c.state), c.expected);
    }
}
