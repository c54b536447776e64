/*
 * Collects the singleton answer objects for password, file dialog, message box, progress box and
 * list window into one DMUICallbacks record, then installs that record with the registry in a
 * single call.
 */
#include "app/Main/ScriptDialogs/ScriptDialogs.h"

#include "app/Core/DMUICallbacks.h"
#include "app/Main/ScriptDialogs/DMFileDialogImpl.h"
#include "app/Main/ScriptDialogs/DMListWindowImpl.h"
#include "app/Main/ScriptDialogs/DMMessageBoxImpl.h"
#include "app/Main/ScriptDialogs/DMProgressBoxImpl.h"
#include "app/Main/ScriptDialogs/DM_PasswordConsole.h"

void installScriptDialogs() {
    DMUICallbacks callbacks;
    callbacks.password = DM_PasswordConsole::theInstance();
    callbacks.fileDialog = DMFileDialogImpl::theInstance();
    callbacks.messageBox = DMMessageBoxImpl::theInstance();
    callbacks.progressBox = DMProgressBoxImpl::theInstance();
    callbacks.listWindow = DMListWindowImpl::theInstance();
    DMUICallbackRegistry::install(callbacks);
}
