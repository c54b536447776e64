/*
 * Keeps one installed runner in a file-local pointer and sends each modal run to it. Without a
 * runner the run goes to QDialog::exec when dialogs can be shown, and otherwise returns Rejected.
 * ModalShownReport announces a window to the system events when built and withdraws it when
 * destroyed.
 */
#include "app/dialogs/ModalRunner.h"

#include "app/Core/SystemEvents.h"
#include "services/UserInteraction.h"

#include <QDialog>

namespace {

ModalRunner* installedRunner = nullptr;

}  // namespace

bool ModalRun::isAvailable() { return installedRunner || StandardMessageResponder::canShowDialogs(); }

int ModalRun::exec(QDialog& dialog) {
    if (installedRunner) return installedRunner->run(dialog);
    if (StandardMessageResponder::canShowDialogs()) return dialog.exec();
    return QDialog::Rejected;
}

ModalRunner* ModalRun::setRunner(ModalRunner* runner) {
    // Returning the previous runner lets a caller restore it later.
    ModalRunner* previous = installedRunner;
    installedRunner = runner;
    return previous;
}

ModalShownReport::ModalShownReport(const void* window) : m_window(window) {
    SystemEvents::theInstance()->onModalDialogShown(m_window);
}

ModalShownReport::~ModalShownReport() { SystemEvents::theInstance()->onModalDialogHidden(m_window); }
