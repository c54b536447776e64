/*
 * Collapses the root's value and structure changes into one queued idle command until the root
 * turns clean again, then refreshes the save command's state and runs the navigator-tree refresh.
 */
#include "app/Main/DMRootNodeObserver.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Main/JVX_Application.h"
#include "app/Main/QApplicationAccess.h"

DMRootNodeObserver::DMRootNodeObserver(Node* root) : DMSingleNodeObserverAdapter(root) {}

void DMRootNodeObserver::notifyDirty(Node*) { queueRefresh(); }

bool DMRootNodeObserver::notifyStructureChanged(Node*) {
    queueRefresh();
    return false;
}

void DMRootNodeObserver::notifyClean(Node*) {
    // Cleared first, so the first change after this clean state queues a new refresh.
    m_refreshQueued = false;
    notifyToolbar();
    if (Command* refreshTree = CommandRegistry::theInstance()->getCommand("RefreshNavTree")) refreshTree->execute();
}

void DMRootNodeObserver::notifyToolbar() {
    if (Command* save = CommandRegistry::theInstance()->getCommand("FileSave")) save->notifyStateChanged();
}

void DMRootNodeObserver::queueRefresh() {
    if (m_refreshQueued) return;
    m_refreshQueued = true;
    QApplicationAccess::theQApp()->setIdleCommand("RefreshDMIdle");
}
