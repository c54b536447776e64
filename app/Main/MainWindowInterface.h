#pragma once
// What the program's parts below the main window ask of it: rebuilding the
// menu bar from the tax content, and its status bar. The main window
// implements it; QApplicationAccess and the menu observer find it behind
// the main widget.

class QStatusBar;

class MainWindowInterface {
public:
    virtual ~MainWindowInterface();
    // Builds the menu bar anew from the tax content's menu definitions;
    // true when every menu and accelerator structure was built.
    virtual bool buildMenu() = 0;
    // The program's own status bar; null while the window shows another.
    virtual QStatusBar* getMainStatusBar() const = 0;
};
