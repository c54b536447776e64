/*
 * Answers the navigation manager from the running application. The current document comes through
 * the application object, a root observer is created for the data tree, and focus goes to the
 * TaxFrame widget. Help goes through the assistant manager.
 */
#include "app/Main/ApplicationNavManHost.h"

#include "app/DialogSystem/engine/AssistentenManager.h"
#include "app/Main/DMRootNodeObserver.h"
#include "app/Main/JVX_Application.h"
#include "app/Main/QApplicationAccess.h"
#include "app/Main/TaxDocument.h"
#include "app/WindowLayout/WidgetManager.h"

#include <QWidget>

TaxDocument* ApplicationNavManHost::currentDocument() {
    // Null while no application object exists.
    JVX_Application* application = QApplicationAccess::theQApp();
    return application ? application->getCurrentTaxDoc() : nullptr;
}

bool ApplicationNavManHost::isConverted(TaxDocument* document) { return document && document->isConverted(); }

std::unique_ptr<DMSingleNodeObserverAdapter> ApplicationNavManHost::observeDataRoot(Node* root) {
    // A null root gives no observer.
    if (!root) return nullptr;
    return std::make_unique<DMRootNodeObserver>(root);
}

bool ApplicationNavManHost::activateTaxFrame() {
    QWidget* frame = WidgetManager::theInstance()->getWidget("TaxFrame");
    if (!frame) return false;
    frame->activateWindow();
    frame->setFocus();
    return true;
}

bool ApplicationNavManHost::showHelpAssistent(const std::string& topic) {
    return AssistentenManager::theInstance()->showHelpAssistent(topic, nullptr);
}
