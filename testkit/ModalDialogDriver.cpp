/*
 * Answers modal dialogs from a timer. The constructor starts a 5 ms timer whose timeout calls
 * takeStep. takeStep looks at QApplication's active modal widget and, when one is visible, pops
 * the next queued step and runs it on that dialog. press, key and act only queue steps, so they
 * must be called before the call that opens the dialog. fail records an error under the dialog's
 * title and rejects or closes the dialog so its event loop ends. report joins those errors with
 * the number of steps never taken.
 */
#include "testkit/ModalDialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>

namespace testkit {

namespace {

// Often enough that a dialog is answered at once, seldom enough that a
// test's own event processing is not slowed.
constexpr int kPollMs = 5;
// Long enough for any dialog of a test to close after its last step.
constexpr qint64 kLeftOpenMs = 5000;

QString withoutMnemonics(QString text) {
    // "&&" stands for one "&"; a single "&" marks the mnemonic.
    text.replace("&&", QString(QChar(0x1)));
    // Example: "Save && &Quit" parks the pair as U+0001, drops the single "&" and restores the
    // pair, giving "Save & Quit".
    text.remove('&');
    text.replace(QChar(0x1), '&');
    return text;
}

}  // namespace

ModalDialogDriver::ModalDialogDriver() : m_timer(std::make_unique<QTimer>()) {
    m_timer->setInterval(kPollMs);
    // The timer is owned by the driver and destroyed with it, so the lambda capturing this never
    // outlives the driver.
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { takeStep(); });
    m_timer->start();
}

ModalDialogDriver::~ModalDialogDriver() = default;

ModalDialogDriver& ModalDialogDriver::press(const QString& buttonText) {
    // The button is looked up when the step runs, not when it is queued, because the dialog does
    // not exist yet at that point.
    return act([this, buttonText](QWidget& dialog) {
        QAbstractButton* button = findButton(dialog, buttonText);
        if (!button)
            fail(dialog, "no button \"" + buttonText.toStdString() + "\"");
        else if (!button->isEnabled())
            fail(dialog, "button \"" + buttonText.toStdString() + "\" is disabled");
        else
            button->click();
    });
}

ModalDialogDriver& ModalDialogDriver::key(int key, Qt::KeyboardModifiers modifiers) {
    return act([key, modifiers](QWidget& dialog) {
        QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(target, &press);
        // The press may have closed the dialog and with it the target.
        if (dialog.isVisible()) {
            // The focus widget is asked for again because the press may have moved the focus.
            QWidget* releaseTarget = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
            QKeyEvent release(QEvent::KeyRelease, key, modifiers);
            QCoreApplication::sendEvent(releaseTarget, &release);
        }
    });
}

ModalDialogDriver& ModalDialogDriver::act(Step step) {
    m_steps.push_back(std::move(step));
    return *this;
}

std::string ModalDialogDriver::report() const {
    std::string text;
    for (const std::string& error : m_errors) text += error + "\n";
    // Leftover steps mean takeStep never found a visible modal widget for them.
    if (!m_steps.empty()) text += std::to_string(m_steps.size()) + " step(s) not taken: no modal dialog came up\n";
    return text;
}

QAbstractButton* ModalDialogDriver::findButton(QWidget& dialog, const QString& text) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible() && withoutMnemonics(button->text()) == text) return button;
    return nullptr;
}

void ModalDialogDriver::takeStep() {
    QWidget* dialog = QApplication::activeModalWidget();
    // A tick with no visible modal widget does nothing, so queued steps wait for the next dialog.
    if (!dialog || !dialog->isVisible()) return;
    if (m_steps.empty()) {
        // If the same dialog is still up more than 5000 ms after the last step, it is failed once.
        // Clearing m_lastDialog stops it from being failed again on every later tick. Because
        // m_lastDialog is a QPointer, it becomes null if the dialog is destroyed.
        if (dialog == m_lastDialog && m_sinceLastStep.elapsed() > kLeftOpenMs) {
            m_lastDialog = nullptr;
            fail(*dialog, "still open after the last step");
        }
        return;
    }
    // The step leaves the queue before it runs. A step that opens a nested modal dialog therefore
    // lets the next tick, run inside that dialog's loop, act on the new dialog.
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    m_lastDialog = dialog;
    m_sinceLastStep.start();
    step(*dialog);
}

void ModalDialogDriver::fail(QWidget& dialog, const std::string& error) {
    m_errors.push_back(dialog.windowTitle().toStdString() + ": " + error);
    // reject ends a QDialog's exec with Rejected; any other modal widget is closed instead.
    if (auto* asDialog = qobject_cast<QDialog*>(&dialog))
        asDialog->reject();
    else
        dialog.close();
}

}  // namespace testkit
