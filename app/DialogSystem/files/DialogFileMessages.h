#pragma once
// The boxes of the dialog index and loader: the program's message box with
// the information icon and no parent.

#include "app/Core/MessageBox.h"

#include <string>

inline void showDialogFileMessage(const std::string& text) {
    JVX_MessageBox::Ok(text, QMessageBox::Information, nullptr);
}
