/*
 * Keeps one static callback set, which install replaces and registerWithDataModel copies into the
 * data model's static slots. A set installed later reaches the data model only at the next
 * registration.
 */
#include "app/Core/DMUICallbacks.h"

#include "datamodel/host/DMUIManager.h"

namespace {

DMUICallbacks& installedSet() {
    static DMUICallbacks callbacks;
    return callbacks;
}

}  // namespace

namespace DMUICallbackRegistry {

void install(const DMUICallbacks& callbacks) { installedSet() = callbacks; }

const DMUICallbacks& installed() { return installedSet(); }

void registerWithDataModel() {
    const DMUICallbacks& callbacks = installedSet();
    // Empty slots are copied too, which clears a pointer registered earlier.
    DMUIManager::sm_passwordInterface = callbacks.password;
    DMUIManager::sm_fileDialogInterface = callbacks.fileDialog;
    DMUIManager::sm_messageBoxInterface = callbacks.messageBox;
    DMUIManager::sm_progressBoxInterface = callbacks.progressBox;
    DMUIManager::sm_listWindowInterface = callbacks.listWindow;
}

}  // namespace DMUICallbackRegistry
