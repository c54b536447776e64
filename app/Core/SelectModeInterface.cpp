/*
 * Keeps one process-wide pointer to the newest mode chooser. Only the destruction of that same
 * object clears the pointer, so an older chooser never becomes active again.
 */
#include "app/Core/SelectModeInterface.h"

SelectModeInterface* SelectModeInterface::s_activeInstance = nullptr;

SelectModeInterface::SelectModeInterface() { s_activeInstance = this; }

SelectModeInterface::~SelectModeInterface() {
    if (s_activeInstance == this) s_activeInstance = nullptr;
}

bool SelectModeInterface::startModeOnActiveInstance(const QString& mode, const QString& file) {
    if (!s_activeInstance) return false;
    s_activeInstance->startMode(mode, file);
    return true;
}
