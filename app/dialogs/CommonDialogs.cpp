/*
 * Puts the program's dialog windows in place of four global hooks: the message box presenter, the
 * message responder, the file chooser and the password chooser. What each setter returned is kept
 * so uninstall can restore it. One function-local static holds both the windows and the saved
 * hooks. Its active flag makes a repeated install or uninstall do nothing.
 */
#include "app/dialogs/CommonDialogs.h"

#include "app/dialogs/FileDialogWindow.h"
#include "app/dialogs/MessageBoxWindow.h"
#include "app/dialogs/PasswordDialog.h"

namespace {

struct Installed {
    MessageBoxWindow boxes;
    FileDialogChooser files;
    PasswordDialogChooser passwords;
    MessageBoxPresenter* previousPresenter = nullptr;
    MessageResponder* previousResponder = nullptr;
    FileChooser* previousFiles = nullptr;
    PasswordChooser* previousPasswords = nullptr;
    bool active = false;
};

Installed& installed() {
    // Built on first use and kept until program exit, so the windows stay valid for as long as
    // they are installed as hooks.
    static Installed state;
    return state;
}

}  // namespace

void CommonDialogs::install() {
    Installed& state = installed();
    if (state.active) return;
    state.previousPresenter = JVX_MessageBox::setPresenter(&state.boxes);
    state.previousResponder = UserInteraction::setResponder(&state.boxes);
    state.previousFiles = JVX_FileDialog::setChooser(&state.files);
    state.previousPasswords = PasswordDlg::setChooser(&state.passwords);
    state.active = true;
}

void CommonDialogs::uninstall() {
    Installed& state = installed();
    if (!state.active) return;
    // Each setter gets back the value saved at install, which is null if nothing was installed
    // before.
    JVX_MessageBox::setPresenter(state.previousPresenter);
    UserInteraction::setResponder(state.previousResponder);
    JVX_FileDialog::setChooser(state.previousFiles);
    PasswordDlg::setChooser(state.previousPasswords);
    state.active = false;
}
