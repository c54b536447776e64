/*
 * Gives every observer operation a neutral body. Notifications do nothing, and both questions,
 * canCloseFile and canCloseApp, answer true, so an observer that overrides neither never vetoes.
 * The destructor is defined out of line here and does not touch the bus.
 */
#include "app/Core/SystemEventObserver.h"

SystemEventObserver::~SystemEventObserver() = default;

void SystemEventObserver::notifyModuleReady(int) {}
void SystemEventObserver::notifyModuleEnding(int) {}
bool SystemEventObserver::canCloseFile(TaxDocument*) { return true; }
void SystemEventObserver::notifyCloseFile(TaxDocument*) {}
void SystemEventObserver::notifyBeginLoadFile(TaxDocument*) {}
void SystemEventObserver::notifyNewFileSuccess(TaxDocument*) {}
void SystemEventObserver::notifyLoadFileSuccess(TaxDocument*) {}
void SystemEventObserver::notifyLoadFileFail(TaxDocument*) {}
void SystemEventObserver::notifyBeginSaveFile(TaxDocument*) {}
void SystemEventObserver::notifySaveFileSuccess(TaxDocument*) {}
void SystemEventObserver::notifySaveFileFail(TaxDocument*) {}
bool SystemEventObserver::canCloseApp() { return true; }
void SystemEventObserver::notifyCloseApp() {}
void SystemEventObserver::notifyModalDialogShown(const void*) {}
void SystemEventObserver::notifyModalDialogHidden(const void*) {}
