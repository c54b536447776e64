#pragma once
// A busy window that takes all keyboard and mouse input of the program
// while it exists, so nothing can be started meanwhile (the filing shows
// it while it connects to its plug-in). Deleting it gives the input back.

#include "app/QtExtensions/JVXDialog.h"

#include <string>

class BlockInputDlg : public JVXDialog {
    Q_OBJECT
public:
    // Texts are Windows-1252; the picture is named for the picture manager.
    BlockInputDlg(const std::string& title, const std::string& message, const std::string& pictureName);
    ~BlockInputDlg() override;
};
