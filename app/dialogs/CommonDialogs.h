#pragma once
// Makes the common dialogs the program's way of asking: the message box
// window becomes JVX_MessageBox's presenter and the services' message
// responder, the file and password windows answer JVX_FileDialog's and
// PasswordDlg's questions. The program installs them at start and removes
// them at its end. GUI thread only.

namespace CommonDialogs {

void install();
// Restores what was installed before.
void uninstall();

}  // namespace CommonDialogs
