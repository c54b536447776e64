#pragma once
// The program's answers to the data model's questions for the user: the
// password prompt, the file dialog, the message box, the progress boxes and
// the list window of scripts and of the tax-file reader. The windows that
// answer live above this folder; the program installs them here at start,
// and the gateway registers them with the data model right after each
// successful Init. A slot nobody installed stays empty: the data model then
// answers without asking anyone (a script's message box, for one, gets the
// data model's error text).

class DMPasswordInterface;
class DMFileDialogInterface;
class DMMessageBoxInterface;
class DMProgressBoxInterface;
class DMListWindowInterface;

// Not owned; each must live as long as the data model may call it.
struct DMUICallbacks {
    DMPasswordInterface* password = nullptr;
    DMFileDialogInterface* fileDialog = nullptr;
    DMMessageBoxInterface* messageBox = nullptr;
    DMProgressBoxInterface* progressBox = nullptr;
    DMListWindowInterface* listWindow = nullptr;
};

namespace DMUICallbackRegistry {

// Replaces the installed set; registered at the next Init.
void install(const DMUICallbacks& callbacks);
const DMUICallbacks& installed();
// Puts the installed set into the data model's slots, in the data model's
// order: password, file dialog, message box, progress boxes, list window.
void registerWithDataModel();

}  // namespace DMUICallbackRegistry
