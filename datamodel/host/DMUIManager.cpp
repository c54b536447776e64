/*
 * Defines the registry's static interface pointers, all null until the host registers an
 * implementation.
 */
#include "datamodel/host/DMUIManager.h"

DMPasswordInterface* DMUIManager::sm_passwordInterface = nullptr;
DMFileDialogInterface* DMUIManager::sm_fileDialogInterface = nullptr;
DMMessageBoxInterface* DMUIManager::sm_messageBoxInterface = nullptr;
DMProgressBoxInterface* DMUIManager::sm_progressBoxInterface = nullptr;
DMListWindowInterface* DMUIManager::sm_listWindowInterface = nullptr;
