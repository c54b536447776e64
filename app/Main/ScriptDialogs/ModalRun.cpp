/*
 * Brackets the caller's run with a shown report and a hidden report on the event bus, and rethrows
 * any exception only after the hidden report.
 */
#include "app/Main/ScriptDialogs/ModalRun.h"

#include "app/Core/SystemEvents.h"

void runReportedModal(QWidget& window, const std::function<void()>& run) {
    SystemEvents& bus = *SystemEvents::theInstance();
    try {
        bus.onModalDialogShown(&window);
        run();
    } catch (...) {
        bus.onModalDialogHidden(&window);
        throw;
    }
    bus.onModalDialogHidden(&window);
}
