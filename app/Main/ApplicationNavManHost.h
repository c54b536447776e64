#pragma once
// What the navigation manager asks of the application: its current tax
// document, the observer of the tax data's root, the frame of the input
// dialogs in the main window, and the help assistants.

#include "app/Navigation/NavManHost.h"

class ApplicationNavManHost : public NavManHost {
public:
    TaxDocument* currentDocument() override;
    bool isConverted(TaxDocument* document) override;
    std::unique_ptr<DMSingleNodeObserverAdapter> observeDataRoot(Node* root) override;
    // False while the main window has no frame "TaxFrame".
    bool activateTaxFrame() override;
    // Through the program's assistant manager, over the main window.
    bool showHelpAssistent(const std::string& topic) override;
};
