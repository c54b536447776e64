#include "app/Navigation/PostItNodeObserver.h"

#include "app/Core/SystemFunctions.h"

PostItNodeObserver::PostItNodeObserver(cNavigationObserverUpdatePostItText* noteObserver, cTDLNode* topic,
                                       Node* noteNode)
    : DMSingleNodeObserverAdapter(noteNode), m_pNoteObserver(noteObserver), m_pTdlNode(topic), m_pNoteNode(noteNode) {}

void PostItNodeObserver::notifyClean(Node* node) {
    // The adapter forgets a node that is deleted; the field alone would not.
    if (!m_pNoteObserver || !node || node != m_pNoteNode || node != getNode()) return;
    // A note that settles while another topic is shown is not the window's.
    if (SystemFunctions::theInstance()->getActiveNode() == m_pTdlNode) m_pNoteObserver->loadNote(m_pTdlNode);
}
