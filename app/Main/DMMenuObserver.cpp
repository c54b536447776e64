/*
 * Rebuilds the main window's menu each time the observed node turns clean; a null window is simply
 * ignored.
 */
#include "app/Main/DMMenuObserver.h"

#include "app/Main/MainWindowInterface.h"

DMMenuObserver::DMMenuObserver(Node* node, MainWindowInterface* mainWindow)
    : DMSingleNodeObserverAdapter(node), m_mainWindow(mainWindow) {}

void DMMenuObserver::notifyClean(Node*) {
    if (m_mainWindow) m_mainWindow->buildMenu();
}
