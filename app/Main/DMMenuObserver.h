#pragma once
// Rebuilds the main window's menu bar when the menu definitions of the tax
// content turn clean (recomputed after a change).

#include "datamodel/model/DMNodeObserver.h"

class MainWindowInterface;

class DMMenuObserver : public DMSingleNodeObserverAdapter {
public:
    // The window is not owned and must outlive the observer.
    DMMenuObserver(Node* node, MainWindowInterface* mainWindow);

    void notifyClean(Node* node) override;

private:
    MainWindowInterface* m_mainWindow;
};
