// Dragging records within the navigator: the drag data carries an id of the
// program's table of live drag objects, never an address, and a drop counts
// only when it comes from this tree and its record is still shown.

#include "app/Core/MessageBox.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLTree.h"
#include "app/Navigation/Transaction.h"
#include "app/QtExtensions/DragDropInsertMarker.h"
#include "app/QtExtensions/DragObjectPtr.h"
#include "app/WindowLayout/NavTree.h"
#include "app/WindowLayout/NavTreeItem.h"
#include "services/Encoding.h"

#include <QDrag>
#include <QDragEnterEvent>

namespace {

// "NLDT" in memory order.
using NodeDrag = DragObjectPtr<cTDLNode, 1413762126>;

bool copyRequested(const QDropEvent* event) { return event->keyboardModifiers() == Qt::ControlModifier; }

}  // namespace

void NavTree::startDrag(Qt::DropActions) {
    cTDLNode* node = currentNode();
    if (!dynamic_cast<cTDLNodeMultiChild*>(node)) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(new NodeDrag(node));
    if (drag->exec(Qt::CopyAction | Qt::MoveAction) == Qt::IgnoreAction) m_insertMarker->setCurrentTarget(nullptr);
}

cTDLNode* NavTree::getDraggedNode(const QDropEvent* event) const {
    if (event->source() != this) return nullptr;
    cTDLNode* node = NodeDrag::decode(event->mimeData(), event->source());
    // A record that left the tree since the drag began is no longer shown.
    return node && findItemByNode(node) ? node : nullptr;
}

cTDLNode* NavTree::getValidDropNode(const QDropEvent* event) const {
    cTDLNode* dragged = getDraggedNode(event);
    const NavTreeItem* item = getTreeItem(event);
    cTDLNode* target = item ? item->getTDLNode() : nullptr;
    if (!dragged || !target || !dynamic_cast<cTDLNodeMultiChild*>(dragged)) return nullptr;
    return dragged->GetDialogId() == target->GetDialogId() ? target : nullptr;
}

void NavTree::dragEnterEvent(QDragEnterEvent* event) {
    QTreeWidget::dragEnterEvent(event);
    if (getDraggedNode(event)) event->accept();
}

void NavTree::dragMoveEvent(QDragMoveEvent* event) {
    if (getValidDropNode(event)) {
        event->accept();
        event->setDropAction(copyRequested(event) ? Qt::CopyAction : Qt::MoveAction);
        m_insertMarker->setCurrentTarget(getTreeItem(event));
        return;
    }
    event->ignore();
    m_insertMarker->setCurrentTarget(nullptr);
    // Auto-scrolling near the edges.
    QTreeView::dragMoveEvent(event);
    event->ignore();
}

void NavTree::dragLeaveEvent(QDragLeaveEvent*) { m_insertMarker->setCurrentTarget(nullptr); }

void NavTree::dropEvent(QDropEvent* event) {
    cTDLNode* dragged = getDraggedNode(event);
    if (!dragged) {
        event->ignore();
        return;
    }
    m_insertMarker->setCurrentTarget(nullptr);
    cTDLNode* target = getValidDropNode(event);
    const bool copy = copyRequested(event);
    if (!target || !dynamic_cast<cTDLNodeMulti*>(target->GetParent().GetPtr()) || (!copy && target == dragged)) {
        event->ignore();
        return;
    }
    dropRecord(dragged, target, copy);
    event->accept();
}

cTDLNode* NavTree::dropRecord(cTDLNode* record, cTDLNode* target, bool copy) {
    auto* source = dynamic_cast<cTDLNodeMultiChild*>(record);
    auto* group = target ? dynamic_cast<cTDLNodeMulti*>(target->GetParent().GetPtr()) : nullptr;
    if (!source || !group) return nullptr;
    cTransaction<cTDLTree*> transaction(target->GetTree(), true);
    // The copy goes in first; the source leaves only once its copy is in,
    // so a failed insert loses nothing.
    cRef<cTDLNodeDataContainer> data(new cTDLNodeDataContainer);
    cRef<cTDLNode> inserted;
    if (data->Copy(cRef<cTDLNode>(source))) inserted = data->Insert(cRef<cTDLNodeMulti>(group), target->GetIndex());
    if (!inserted.GetPtr()) {
        JVX_MessageBox::Ok(w1252("Die Daten konnten nicht eingefügt werden."), QMessageBox::Warning, nullptr);
        gotoNode(target);
        return nullptr;
    }
    if (!copy && !source->Delete())
        JVX_MessageBox::Ok(w1252("Die Daten konnten nicht gelöscht werden."), QMessageBox::Warning, nullptr);
    gotoNode(inserted.GetPtr());
    return inserted.GetPtr();
}
