// The navigator's context menu: marks on single nodes and branches, the
// removal of taken-over-data marks, and the record operations through the
// node clipboard the navigation manager owns.

#include "app/Core/MessageBox.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLTree.h"
#include "app/Navigation/Transaction.h"
#include "app/QtExtensions/MenuRunner.h"
#include "app/WindowLayout/NavTree.h"
#include "app/WindowLayout/NavTreeItem.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

// `const_cast` drops the constness of the referenced node. A null reference or a non-group node
// gives null.
cTDLNodeMulti* asGroup(const cRef<cTDLNode>& node) {
    return dynamic_cast<cTDLNodeMulti*>(const_cast<cTDLNode*>(node.GetPtr()));
}
// The mark actions are hidden for this node kind, and a paste on it becomes an insert.
bool isPlaceholder(const cTDLNode* node) { return dynamic_cast<const cTDLNodeMultiVirtual*>(node) != nullptr; }
bool hasOldData(cTDLNodeState::VisitState state) {
    return state == cTDLNodeState::HAS_OLD_DATA || state == cTDLNodeState::CHILD_HAS_OLD_DATA;
}

// UTF-8 text goes through `w1252` before display. The box has no parent widget.
void warn(const char* utf8) { JVX_MessageBox::Ok(w1252(utf8), QMessageBox::Warning, nullptr); }
// Any answer other than Yes counts as no.
bool ask(const char* utf8) {
    return JVX_MessageBox::YesNo(w1252(utf8), QMessageBox::Information, nullptr) == QMessageBox::Yes;
}

constexpr const char* kCannotInsert = "Die Daten konnten nicht eingefügt werden.";

}  // namespace

// The action is parented to the tree, which owns it, and its trigger calls the given member slot.
QAction* NavTree::addAction(const char* text, void (NavTree::*slot)()) {
    auto* action = new QAction(Encoding::toQString(w1252(text)), this);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

// Must run before the first `contextMenuEvent`, which dereferences every action pointer. The mark
// and reset actions sit in both menus as the same objects, so their visibility set there applies
// to whichever menu opens.
void NavTree::createActions() {
    m_openAction = addAction("&Dialog öffnen", &NavTree::onOpenDlg);
    m_markReadyAction = addAction("Dialog als &fertig markieren", &NavTree::onMarkReady);
    m_markUnreadyAction = addAction("Dialog als &unfertig markieren", &NavTree::onMarkUnready);
    m_unmarkAction = addAction("&Markierung entfernen", &NavTree::onUnmark);
    m_markReadyBranchAction = addAction("Zweig als &fertig markieren", &NavTree::onMarkReadyBranch);
    m_markUnreadyBranchAction = addAction("Zweig als &unfertig markieren", &NavTree::onMarkUnreadyBranch);
    m_unmarkBranchAction = addAction("&Markierung im Zweig entfernen", &NavTree::onUnmarkBranch);
    m_expandTreeAction = addAction("&Baum komplett aufklappen", &NavTree::onExpandTree);
    m_collapseTreeAction = addAction("Baum k&omplett zuklappen", &NavTree::onCollapseTree);
    m_copyAction = addAction("&Kopieren", &NavTree::onDlgCopy);
    m_cutAction = addAction("&Ausschneiden", &NavTree::onDlgCut);
    m_deleteAction = addAction("&Löschen", &NavTree::onDlgDelete);
    m_pasteAction = addAction("Hier über&nehmen", &NavTree::onDlgPaste);
    m_insertAction = addAction("Hier &einfügen", &NavTree::onDlgInsert);
    m_newAction = addAction("Hier neu erzeugen/anlegen", &NavTree::onDlgNew);
    m_resetCurrentAction =
        addAction("Markierung Datenübernahme entfernen: aktuellen Dialog", &NavTree::onResetOldDataCurrent);
    m_resetBranchAction =
        addAction("Markierung Datenübernahme entfernen: aktuellen Zweig", &NavTree::onResetOldDataBranch);
    m_resetAllAction = addAction("Markierung Datenübernahme entfernen: alle Dialoge", &NavTree::onResetOldDataAll);
    m_copyPathAction = addAction("TDL-Pfad in die Zwischenablage kopieren", &NavTree::onTDLPathCopy);

    m_editMenu = new QMenu(QStringLiteral("Dialog/Datensatz bearbeiten"), this);
    m_editMenu->addAction(m_newAction);
    m_editMenu->addSeparator();
    m_editMenu->addActions({m_copyAction, m_cutAction, m_deleteAction});
    m_editMenu->addSeparator();
    m_editMenu->addActions({m_pasteAction, m_insertAction});

    const QList<QAction*> marks = {m_markReadyAction,  m_markReadyBranchAction,   m_unmarkAction,
                                   m_unmarkBranchAction, m_markUnreadyAction, m_markUnreadyBranchAction};
    const QList<QAction*> resets = {m_resetCurrentAction, m_resetBranchAction, m_resetAllAction};
    // Main menu order: open, edit submenu, marks, resets, collapse.
    m_mainMenu = new QMenu(this);
    m_mainMenu->addAction(m_openAction);
    m_mainMenu->addMenu(m_editMenu);
    m_mainMenu->addSeparator();
    m_mainMenu->addActions(marks);
    m_mainMenu->addActions(resets);
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(m_collapseTreeAction);

    // The short menu shown for clicks on a row's icon: marks, then resets.
    m_marksMenu = new QMenu(this);
    m_marksMenu->addActions(marks);
    m_marksMenu->addSeparator();
    m_marksMenu->addActions(resets);
}

void NavTree::contextMenuEvent(QContextMenuEvent* event) {
    // `itemAt` gives null on empty space. Every predicate passes the item through `getTDLNode` or
    // ignores it, so a null item disables or hides those actions.
    QTreeWidgetItem* item = itemAt(event->pos());
    // Open and edit actions are greyed out when not applicable, while marks and resets are hidden
    // instead.
    m_openAction->setEnabled(isOpenDlgEnabled(item));
    m_markReadyAction->setVisible(isMarkReadyEnabled(item));
    m_markUnreadyAction->setVisible(isMarkUnreadyEnabled(item));
    m_unmarkAction->setVisible(isUnmarkEnabled(item));
    m_copyAction->setEnabled(isDlgCopyEnabled(item));
    m_cutAction->setEnabled(isDlgCutEnabled(item));
    m_deleteAction->setEnabled(isDlgDeleteEnabled(item));
    m_pasteAction->setEnabled(isDlgPasteEnabled(item));
    m_insertAction->setEnabled(isDlgInsertEnabled(item));
    m_newAction->setEnabled(isDlgNewEnabled(item));
    m_resetCurrentAction->setVisible(isResetOldDataCurrentEnabled(item));
    m_resetBranchAction->setVisible(isResetOldDataBranchEnabled(item));
    m_resetAllAction->setVisible(isResetOldDataAllEnabled(item));
    QMenu& menu = isIconHit(event->pos(), item) ? *m_marksMenu : *m_mainMenu;
    MenuRun::exec(menu, event->globalPos());
}

// --- enabling ---------------------------------------------------------------------

bool NavTree::isMarkReadyEnabled(QTreeWidgetItem* item) {
    // Mark actions read the node's own origin state. Example: a node already `READY` hides
    // "fertig" but shows "unfertig" and "Markierung entfernen".
    const cTDLNode* node = getTDLNode(item);
    return node && !isPlaceholder(node) && node->GetOriginState().GetReadyMark() != cTDLNodeState::READY;
}

bool NavTree::isMarkUnreadyEnabled(QTreeWidgetItem* item) {
    const cTDLNode* node = getTDLNode(item);
    return node && !isPlaceholder(node) && node->GetOriginState().GetReadyMark() != cTDLNodeState::NOT_READY;
}

bool NavTree::isUnmarkEnabled(QTreeWidgetItem* item) {
    const cTDLNode* node = getTDLNode(item);
    return node && !isPlaceholder(node) && node->GetOriginState().GetReadyMark() != cTDLNodeState::UNMARKED;
}

bool NavTree::isResetOldDataCurrentEnabled(QTreeWidgetItem* item) {
    const cTDLNode* node = getTDLNode(item);
    // The current-dialog reset needs the node's own origin state to be `HAS_OLD_DATA`, while the
    // branch reset below reads the display state and also accepts `CHILD_HAS_OLD_DATA`.
    return node && node->GetOriginState().GetVisitState() == cTDLNodeState::HAS_OLD_DATA;
}

bool NavTree::isResetOldDataBranchEnabled(QTreeWidgetItem* item) {
    const cTDLNode* node = getTDLNode(item);
    return node && hasOldData(node->GetDisplayState().GetVisitState());
}

bool NavTree::isResetOldDataAllEnabled(QTreeWidgetItem*) {
    // Without navigation, tree or root node this gives false. Only the display states of the
    // root's direct children are checked.
    cRef<cTDLTree> tree = m_navigation.GetPtr() ? m_navigation->GetTree() : cRef<cTDLTree>();
    if (!tree.GetPtr() || !tree->GetRootNode().GetPtr()) return false;
    cRef<cTDLNode> root(tree->GetRootNode());
    for (auto child = root->Begin(); child != root->End(); ++child)
        if (hasOldData((*child)->GetDisplayState().GetVisitState())) return true;
    return false;
}

bool NavTree::isDlgCopyEnabled(QTreeWidgetItem* item) {
    cTDLNode* node = getTDLNode(item);
    // Copy needs both a node and a clipboard, and the clipboard's own `CanCopy` decides.
    return node && m_clipboard.GetPtr() && m_clipboard->CanCopy(cRef<cTDLNode>(node));
}

bool NavTree::isDlgCutEnabled(QTreeWidgetItem* item) {
    cTDLNode* node = getTDLNode(item);
    return node && m_clipboard.GetPtr() && m_clipboard->CanCut(cRef<cTDLNode>(node));
}

// Delete is offered exactly when cut would be.
bool NavTree::isDlgDeleteEnabled(QTreeWidgetItem* item) { return item && isDlgCutEnabled(item); }

bool NavTree::isDlgPasteEnabled(QTreeWidgetItem* item) {
    cTDLNode* node = getTDLNode(item);
    return node && m_clipboard.GetPtr() && m_clipboard->CanPaste(cRef<cTDLNode>(node));
}

bool NavTree::isDlgInsertEnabled(QTreeWidgetItem* item) {
    cTDLNode* node = getTDLNode(item);
    return node && m_clipboard.GetPtr() && m_clipboard->CanInsert(cRef<cTDLNode>(node));
}

// The new-record action needs a parent group whose placeholder exists, is available and is
// visible. This holds for any row in the group, the placeholder included.
bool NavTree::isDlgNewEnabled(QTreeWidgetItem* item) {
    cTDLNode* node = getTDLNode(item);
    cTDLNodeMulti* group = node ? asGroup(node->GetParent()) : nullptr;
    if (!group) return false;
    cRef<cTDLNodeMultiVirtual> placeholder = group->GetVirtualNode();
    return placeholder.GetPtr() && placeholder->IsAvailable() && placeholder->IsVisible();
}

bool NavTree::isTDLPathCopyEnabled(QTreeWidgetItem* item) { return getTDLNode(item) != nullptr; }

// --- marks ----------------------------------------------------------------------------

template <class Mark>
void NavTree::applyToBranch(cTDLNode* node, Mark mark) {
    // A null node does nothing. Otherwise children are handled before the node itself
    // (post-order), so each node is marked after its whole subtree.
    if (!node) return;
    // Copies: a mark may change the children through the model's events.
    std::vector<cRef<cTDLNode>> children(node->Begin(), node->End());
    for (cRef<cTDLNode>& child : children) applyToBranch(child.GetPtr(), mark);
    mark(*node);
}

void NavTree::onMarkReady() {
    if (cTDLNode* node = currentNode()) node->MarkReady();
}
void NavTree::onMarkUnready() {
    if (cTDLNode* node = currentNode()) node->MarkNotReady();
}
void NavTree::onUnmark() {
    if (cTDLNode* node = currentNode()) node->UnMark();
}
void NavTree::onMarkReadyBranch() {
    applyToBranch(currentNode(), [](cTDLNode& node) { node.MarkReady(); });
}
void NavTree::onMarkUnreadyBranch() {
    applyToBranch(currentNode(), [](cTDLNode& node) { node.MarkNotReady(); });
}
void NavTree::onUnmarkBranch() {
    applyToBranch(currentNode(), [](cTDLNode& node) { node.UnMark(); });
}
void NavTree::onResetOldDataCurrent() {
    if (cTDLNode* node = currentNode()) node->ResetOldData();
}
void NavTree::onResetOldDataBranch() {
    applyToBranch(currentNode(), [](cTDLNode& node) { node.ResetOldData(); });
}
void NavTree::onResetOldDataAll() {
    cRef<cTDLTree> tree = m_navigation.GetPtr() ? m_navigation->GetTree() : cRef<cTDLTree>();
    if (!tree.GetPtr()) return;
    // Starting at the root, the root itself is reset too, after every descendant.
    applyToBranch(tree->GetRootNode().GetPtr(), [](cTDLNode& node) { node.ResetOldData(); });
}

// --- records ---------------------------------------------------------------------------

void NavTree::gotoNode(cTDLNode* node) {
    // Does nothing for a null node or without navigation.
    if (node && m_navigation.GetPtr()) m_navigation->Goto(cRef<cTDLNode>(node), true, false);
}

void NavTree::onDlgCopy() {
    cTDLNode* node = currentNode();
    if (!node || !m_clipboard.GetPtr()) return;
    // Only the active node is validated before copying; a failed validation ends the copy without
    // a message. Other nodes are copied directly.
    if (node == activeNode() && !m_navigation->Validate(cRef<cTDLNode>(node))) return;
    if (!m_clipboard->Copy(cRef<cTDLNode>(node))) warn("Die Zwischenablage kann nicht geöffnet werden.");
}

void NavTree::onDlgCut() {
    cTDLNode* node = currentNode();
    if (!node || !m_clipboard.GetPtr() || !m_navigation.GetPtr()) return;
    // Unlike copy, cut validates whichever node is current.
    if (!m_navigation->Validate(cRef<cTDLNode>(node))) return;
    // The transaction lives until the function returns, including the early return after a failed
    // cut.
    cTransaction<cTDLTree*> transaction(node->GetTree(), true);
    if (!m_clipboard->Cut(cRef<cTDLNode>(node))) {
        warn("Die Daten konnten nicht ausgeschnitten werden.");
        return;
    }
    // After the cut, navigation goes to whatever `activeNode` returns then.
    gotoNode(activeNode());
}

void NavTree::onDlgDelete() {
    cTDLNode* node = currentNode();
    if (!node) return;
    // The transaction is opened before the record check, so it also spans the confirmation
    // question.
    cTransaction<cTDLTree*> transaction(node->GetTree(), true);
    auto* record = dynamic_cast<cTDLNodeMultiChild*>(node);
    // Only multi-child records can be deleted. Other nodes, and a No answer, return silently.
    if (!record || !ask("Soll der Datensatz wirklich gelöscht werden ?")) return;
    if (!record->Delete()) {
        warn("Die Daten konnten nicht gelöscht werden.");
        return;
    }
    gotoNode(activeNode());
}

void NavTree::onDlgPaste() {
    cTDLNode* node = currentNode();
    if (!node || !m_clipboard.GetPtr()) return;
    // A paste on the placeholder inserts a new record at its position instead of overwriting.
    if (isPlaceholder(node)) {
        insertMultiChild();
        return;
    }
    if (!confirmPasteNonMatchingData(node)) return;
    if (!m_clipboard->Paste(cRef<cTDLNode>(node))) {
        warn(kCannotInsert);
        return;
    }
    // After a successful paste, navigation goes to the pasted-over node.
    gotoNode(node);
}

void NavTree::onDlgInsert() { insertMultiChild(); }
void NavTree::onDlgNew() { newMultiChild(); }

void NavTree::insertMultiChild() {
    cTDLNode* node = currentNode();
    // The dialog-type question comes before the transaction opens. A No answer leaves without
    // touching the tree.
    if (!node || !m_clipboard.GetPtr() || !confirmPasteNonMatchingData(node)) return;
    cTDLNodeMulti* group = asGroup(node->GetParent());
    if (!group) return;
    cTransaction<cTDLTree*> transaction(node->GetTree(), true);
    // The current node's index within the group is passed as the insert position.
    cRef<cTDLNode> record = m_clipboard->Insert(cRef<cTDLNodeMulti>(group), node->GetIndex());
    if (!record.GetPtr()) {
        warn(kCannotInsert);
        return;
    }
    gotoNode(record.GetPtr());
}

void NavTree::newMultiChild() {
    cTDLNode* node = currentNode();
    cTDLNodeMulti* group = node ? asGroup(node->GetParent()) : nullptr;
    if (!group) return;
    // The new record is requested at the current node's index, with a null second argument.
    cRef<cTDLNode> record = group->AddMultiChild(node->GetIndex(), nullptr);
    if (!record.GetPtr()) {
        warn("Der Datensatz konnte nicht erzeugt werden.");
        return;
    }
    gotoNode(record.GetPtr());
}

bool NavTree::confirmPasteNonMatchingData(cTDLNode* node) {
    if (!node || !m_clipboard.GetPtr()) return false;
    // Equal dialog ids, compared as int, paste without asking; otherwise the user decides.
    if (static_cast<int>(node->GetDialogId()) == m_clipboard->GetDialogId()) return true;
    return ask(
        "Die einzufügenden Dialogdaten entsprechen nicht dem aktuellen Dialogtyp.\n"
        "Gleichartige Daten werden eingefügt,\nalle anderen Daten werden auf Standardwerte gesetzt.\n\n"
        "Sollen die Dialogdaten dennoch eingefügt werden?");
}

void NavTree::onTDLPathCopy() {
    // The path goes to the system clipboard (`QClipboard::Clipboard` mode), not the selection.
    if (cTDLNode* node = currentNode())
        QApplication::clipboard()->setText(Encoding::toQString(node->GetTDLPath()), QClipboard::Clipboard);
}
