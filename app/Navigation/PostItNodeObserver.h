#pragma once
// Keeps the note window in step with the active topic's note when the note
// changes by other means than typing (undo, redo, a data take-over,
// loading): it watches the data-model node "Notiz" of the topic and, when
// that node turns clean while the topic is still the active one, has the
// note window load the note again. The note window's navigation observer
// makes one for every new active topic that has a note, deleting the
// previous one.

#include "app/Navigation/NavigationObserver.h"
#include "datamodel/model/DMNodeObserver.h"

// The note window's navigation observer; the window derives from it.
class cNavigationObserverUpdatePostItText : public cNavigationObserverNoOp {
public:
    // Shows the topic's note.
    virtual void loadNote(cTDLNode* topic) = 0;
};

class PostItNodeObserver : public DMSingleNodeObserverAdapter {
public:
    // Attaches to the note node; none of the three is owned.
    PostItNodeObserver(cNavigationObserverUpdatePostItText* noteObserver, cTDLNode* topic, Node* noteNode);

    void notifyClean(Node* node) override;

private:
    cNavigationObserverUpdatePostItText* m_pNoteObserver;
    cTDLNode* m_pTdlNode;
    Node* m_pNoteNode;
};
