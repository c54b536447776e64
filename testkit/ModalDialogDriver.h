#pragma once
// Answers the modal dialogs a test opens, as a person at the screen would.
// The test lists the steps first and then makes the call that runs the
// dialog; while the dialog's event loop runs, the driver takes one step per
// turn of the loop on the active modal dialog:
//
//   testkit::ModalDialogDriver driver;
//   driver.press("Nein");
//   EXPECT_EQ(box.execute(...), "Nein");
//   EXPECT_TRUE(driver.finished()) << driver.report();
//
// A step that closes the dialog makes the next one wait for the next modal
// dialog; a step that leaves it open (a look, a key, typing) lets the next
// one act on the same dialog. A dialog a step cannot answer (no such button,
// a disabled one), and one the last step left open for some seconds, is
// rejected, so the test goes on and reports the error instead of waiting
// for ever. GUI thread only.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <Qt>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QTimer;

namespace testkit {

class ModalDialogDriver {
public:
    using Step = std::function<void(QWidget& dialog)>;

    ModalDialogDriver();
    ~ModalDialogDriver();
    ModalDialogDriver(const ModalDialogDriver&) = delete;
    ModalDialogDriver& operator=(const ModalDialogDriver&) = delete;

    // Clicks the dialog's visible button with this text; "&" mnemonics do
    // not count.
    ModalDialogDriver& press(const QString& buttonText);
    // Presses and releases the key at the dialog's focus widget (the dialog
    // itself when nothing in it has the focus).
    ModalDialogDriver& key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Anything else a person does with the dialog, or a look at it.
    ModalDialogDriver& act(Step step);

    // Every step was taken, and none failed.
    bool finished() const { return m_steps.empty() && m_errors.empty(); }
    const std::vector<std::string>& errors() const { return m_errors; }
    // The errors and the number of steps not taken, for a test's message.
    std::string report() const;

    // The visible button of the dialog with the text, or null.
    static QAbstractButton* findButton(QWidget& dialog, const QString& text);

private:
    void takeStep();
    void fail(QWidget& dialog, const std::string& error);

    std::deque<Step> m_steps;
    // The dialog of the last step, while it stays open, and since when.
    QPointer<QWidget> m_lastDialog;
    QElapsedTimer m_sinceLastStep;
    std::vector<std::string> m_errors;
    std::unique_ptr<QTimer> m_timer;
};

}  // namespace testkit
