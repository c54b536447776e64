// Dragging records within the navigator.

#include "app/WindowLayout/NavTree.h"

#include <QDragEnterEvent>

void NavTree::startDrag(Qt::DropActions) {}
cTDLNode* NavTree::getDraggedNode(const QDropEvent*) const { return nullptr; }
cTDLNode* NavTree::getValidDropNode(const QDropEvent*) const { return nullptr; }
void NavTree::dragEnterEvent(QDragEnterEvent* event) { event->ignore(); }
void NavTree::dragMoveEvent(QDragMoveEvent* event) { event->ignore(); }
void NavTree::dragLeaveEvent(QDragLeaveEvent*) {}
void NavTree::dropEvent(QDropEvent* event) { event->ignore(); }
