#pragma once
// Every modal run of the common dialogs goes through here: the built window
// is handed to the installed runner, which answers it. The program installs
// none, so a window runs with exec where a person can see it; tests install
// a recording runner that clicks a button, chooses a path or types a
// password. With neither a runner nor a screen nothing is shown: callers
// learn it from isAvailable and answer as a cancelled window does.
// GUI thread only.

class QDialog;

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Answers the window and returns its result code.
    virtual int run(QDialog& dialog) = 0;
};

namespace ModalRun {

// True when a window can be answered: a runner is installed or a person
// can see the screen.
bool isAvailable();
// Runs the window through the runner, else with exec; QDialog::Rejected
// when neither can answer it.
int exec(QDialog& dialog);
// Installs a runner (not owned) and returns the previous one; null restores
// the plain run.
ModalRunner* setRunner(ModalRunner* runner);

}  // namespace ModalRun

// Reports a window shown on the application event bus for its lifetime, so
// the main window and the open program dialogs block themselves; the hidden
// report follows also when an exception leaves the run.
class ModalShownReport {
public:
    explicit ModalShownReport(const void* window);
    ~ModalShownReport();
    ModalShownReport(const ModalShownReport&) = delete;
    ModalShownReport& operator=(const ModalShownReport&) = delete;

private:
    const void* m_window;
};
