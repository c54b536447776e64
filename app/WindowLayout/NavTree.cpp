/*
 * Keeps a QTreeWidget in step with the navigation's node tree and lets clicks on its rows drive
 * the navigation. An observer receives navigation and configuration events and turns them into row
 * updates, removals and selections, holding selections back while a transaction is open. Each row
 * is found through a map from node to item, and the update methods add or remove rows depending on
 * whether a node is visible, available and within the scope. Painting, tooltips and the
 * developer-tool parameters all use the active node the navigation reports.
 */
#include "app/WindowLayout/NavTree.h"

#include "app/Navigation/Navigation.h"
#include "app/Navigation/NodeStateNames.h"
#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"
#include "app/QtExtensions/DragDropInsertMarker.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/JVXFonts.h"
#include "app/QtExtensions/TreeViewTruncatedItemToolTip.h"
#include "app/WindowLayout/NavParams.h"
#include "app/WindowLayout/NavTreeItem.h"
#include "app/WindowLayout/NavTreeItemDelegate.h"
#include "app/WindowLayout/NoteText.h"
#include "services/Encoding.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QTreeWidgetItemIterator>

#include <strings.h>

namespace {

// The configuration sections the observer is registered in on construction and unregistered from
// on destruction.
const char* const kObservedSections[] = {"Anzeige", "Navigation", "DEBUG"};

// Capitalised spelling, as the developer tools show it.
const char* trueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// --- observer ---------------------------------------------------------------

void NavTree::ObserverImplementation::notifyConfigurationChanged(const std::string&, const std::string& key) {
    // Only these keys, compared case-insensitively, cause a refresh; any other change in the
    // observed sections is ignored.
    const char* refreshing[] = {"NoNavTreeEmphasize", "NavFilter", "TdlCaptions"};
    bool refresh = false;
    for (const char* name : refreshing) refresh = refresh || strcasecmp(key.c_str(), name) == 0;
    if (!refresh) return;
    m_tree->updateTree();
    // The refresh can hide or remove the current row; when that happens, or when there is no
    // current row, the navigation is asked to search downward from the current node, which is null
    // if no row is current.
    if (!m_tree->currentItem() || m_tree->currentItem()->isHidden()) m_tree->onSearchDown();
}

void NavTree::ObserverImplementation::DataChanged(cTDLNode* node) { m_tree->updateNode(node); }
void NavTree::ObserverImplementation::StateChanged(cTDLNode* node) { m_tree->updateNode(node); }
void NavTree::ObserverImplementation::Added(cTDLNode* node) { m_tree->updateNode(node); }

void NavTree::ObserverImplementation::Removing(cTDLNode* node) {
    // The pending selection is cleared too, so a later EndTransaction never selects a node that
    // has been removed.
    m_tree->removeBranch(node);
    if (m_pendingSelection == node) m_pendingSelection = nullptr;
}

void NavTree::ObserverImplementation::Clearing(cTDLTree*) {
    // removeAll also drops the scope, so any later update mirrors the whole tree.
    m_tree->removeAll();
    m_pendingSelection = nullptr;
}

void NavTree::ObserverImplementation::ShutDown() {
    m_tree->removeAll();
    m_pendingSelection = nullptr;
}

// Two counters run in parallel: this one defers selections, while the tree's own counter defers
// the column fit.
void NavTree::ObserverImplementation::StartTransaction() {
    ++m_transactionDepth;
    m_tree->startTransaction();
}

void NavTree::ObserverImplementation::EndTransaction() {
    m_tree->endTransaction();
    // Nested ends return here. For example Start, Start, NodeChanged(A), NodeChanged(B), End, End
    // selects only B, on the second End.
    if (--m_transactionDepth > 0) return;
    // Resetting to zero keeps an unmatched End from driving the depth negative.
    m_transactionDepth = 0;
    if (cTDLNode* pending = m_pendingSelection) {
        m_pendingSelection = nullptr;
        m_tree->selectNode(pending);
    }
}

void NavTree::ObserverImplementation::NodeChanged(cTDLNode*, cTDLNode* current, bool) {
    // Inside a transaction only the latest node is remembered, so rows that do not exist yet get
    // no chance to miss the selection.
    if (m_transactionDepth > 0)
        m_pendingSelection = current;
    else
        m_tree->selectNode(current);
}

// --- construction -------------------------------------------------------------

NavTree::NavTree(QWidget* parent, cRef<Navigation> navigation, cRef<cTDLNodeClipboardContainer> clipboard,
                 cTDLNode* scope)
    : QTreeWidget(parent),
      m_navigation(navigation),
      m_normalFont(JVXFonts::theInstance()->getFont(QStringLiteral("NavTree"))),
      m_boldFont(m_normalFont),
      m_topLevelColor(JVXColors::getColor("TreeColorTopLevel", QColor(0, 0, 128))),
      m_recordColor(JVXColors::getColor("TreeColorMultiChild", QColor(0, 0, 0))),
      m_clipboard(clipboard),
      m_scope(scope),
      m_notesShown(m_pixmapManager.notesShown()) {
    setObjectName(QStringLiteral("NavTree"));
    // 75 is Qt's bold weight; the bold font otherwise copies the navigator font.
    m_boldFont.setWeight(75);
    setupStyles();
    createActions();
    connectSignals();
    // The observer is registered after actions and signals are set up, so any event it handles
    // finds a finished widget.
    registerObserver();
    m_insertMarker = new DragDropInsertMarker(this);
    m_truncatedToolTip = new TreeViewTruncatedItemToolTip(this);
}

NavTree::~NavTree() {
    // Unregistering comes first, so no navigation or configuration event reaches a tree that is
    // being torn down.
    unregisterObserver();
    removeAll();
    delete m_truncatedToolTip;
}

void NavTree::setupStyles() {
    setItemDelegate(new NavTreeItemDelegate(this));
    const QSize icon = m_pixmapManager.getPixmapSize();
    // Two extra pixels of height give the state icons some room between rows.
    setIconSize(QSize(icon.width(), icon.height() + 2));
    setDragEnabled(true);
    setAcceptDrops(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColumnCount(1);
    // Expanding is the click handling's own business.
    setExpandsOnDoubleClick(false);
    setFrameShape(QFrame::NoFrame);
    setRootIsDecorated(false);
    QPalette look = palette();
    look.setBrush(QPalette::Base, JVXColors::getDefaultBackgroundColor());
    look.setBrush(backgroundRole(), JVXColors::getDefaultBackgroundColor());
    // The view's own selection band stays invisible: the delegate paints
    // the active row with a highlight of its own.
    look.setBrush(QPalette::Highlight, Qt::transparent);
    setPalette(look);
    header()->setStretchLastSection(true);
    header()->hide();
}

void NavTree::connectSignals() {
    // Activation always opens the current row, whichever item Qt passes.
    connect(this, &QTreeWidget::itemActivated, this, [this] { onOpenDlg(); });
    connect(this, &QTreeWidget::itemClicked, this, &NavTree::onItemClicked);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &NavTree::onDoubleClicked);
    connect(this, &QTreeView::expanded, this, &NavTree::onItemExpandChanged);
    connect(this, &QTreeView::collapsed, this, &NavTree::onItemExpandChanged);
}

void NavTree::registerObserver() {
    m_observer = cRef<ObserverImplementation>(new ObserverImplementation(this));
    // Without a navigation only the configuration events are observed; unregisterObserver applies
    // the same check.
    if (m_navigation.GetPtr()) m_navigation->GetObservers()->Register(cRef<cNavigationObserver>(m_observer.GetPtr()));
    for (const char* section : kObservedSections) cConfiguration::theInstance()->Register(m_observer.GetPtr(), section);
}

void NavTree::unregisterObserver() {
    for (const char* section : kObservedSections)
        cConfiguration::theInstance()->Unregister(m_observer.GetPtr(), section);
    if (m_navigation.GetPtr()) m_navigation->GetObservers()->Unregister(cRef<cNavigationObserver>(m_observer.GetPtr()));
}

// --- mirroring the tree ---------------------------------------------------------

cTDLNode* NavTree::activeNode() const { return m_navigation.GetPtr() ? m_navigation->GetActiveNode() : nullptr; }

void NavTree::createItems() {
    // Both the widget and the map are emptied first, so updateTree finds no row and builds every
    // row afresh.
    QTreeWidget::clear();
    clearMap();
    updateTree();
    selectNode(activeNode());
    resizeColumnToContents(0);
}

bool NavTree::nodeIsVisible(const cTDLNode* node) const {
    // A node needs to be both visible and available to get a row.
    return node && node->IsVisible() && node->IsAvailable();
}

bool NavTree::nodeIsWithinScope(const cTDLNode* node) const {
    if (!node) return false;
    // With no scope, any node that has a parent qualifies, so only the root is left out.
    if (!m_scope) return node->HasParent();
    // The walk starts at the node itself, so the scope node is within its own scope.
    for (cRef<cTDLNode> walk(const_cast<cTDLNode*>(node)); walk.GetPtr(); walk = walk->GetParent())
        if (walk.GetPtr() == m_scope) return true;
    return false;
}

NavTreeItem* NavTree::findItemByNode(const cTDLNode* node) const {
    const auto found = m_nodeMap.find(node);
    return found == m_nodeMap.end() ? nullptr : found->second;
}

void NavTree::addToMap(cTDLNode* node, NavTreeItem* item) { m_nodeMap[node] = item; }

void NavTree::removeFromMap(const cTDLNode* node) { m_nodeMap.erase(node); }

NavTreeItem* NavTree::findPredecessorItem(cTDLNode* node) const {
    // Walks back through earlier siblings until it finds one that has a row, so a new row goes
    // directly after the nearest shown sibling; the result is null when no earlier sibling is
    // shown.
    for (cRef<cTDLNode> sibling = node->GetPredecessor(); sibling.GetPtr(); sibling = sibling->GetPredecessor())
        if (NavTreeItem* item = findItemByNode(sibling.GetPtr())) return item;
    return nullptr;
}

NavTreeItem* NavTree::addItem(cTDLNode* node) {
    cRef<cTDLNode> parent = node->GetParent();
    // A parent without a row yields a top-level row; for example, in scope mode the scope node
    // becomes a top-level row because its parent is never shown.
    return addItem(node, parent.GetPtr() ? findItemByNode(parent.GetPtr()) : nullptr, findPredecessorItem(node));
}

NavTreeItem* NavTree::addItem(cTDLNode* node, QTreeWidgetItem* parent, QTreeWidgetItem* preceding) {
    // Null means no row was made; the callers then skip the node's children.
    if (!nodeIsWithinScope(node)) return nullptr;
    if (parent) return new NavTreeItem(this, node, parent, preceding);
    return new NavTreeItem(this, node, preceding);
}

void NavTree::updateItem(NavTreeItem* item) {
    if (nodeIsVisible(item->getTDLNode()))
        item->update();
    else
        removeBranch(item->getTDLNode());
}

void NavTree::updateNode(cTDLNode* node) {
    if (!node) return;
    if (NavTreeItem* item = findItemByNode(node)) {
        updateItem(item);
        return;
    }
    // A node without a row gets one only if it is visible and within the scope; its children
    // follow, so a node that becomes visible brings its visible subtree with it.
    if (!nodeIsVisible(node)) return;
    if (!addItem(node)) return;
    for (auto child = node->Begin(); child != node->End(); ++child) updateNode(child->GetPtr());
}

void NavTree::updateTree(cTDLNode* node) {
    updateNode(node);
    // Unlike updateNode, this also walks the children of nodes that already have rows, so the
    // whole branch is refreshed; a node left without a row stops the descent.
    if (!findItemByNode(node)) return;
    for (auto child = node->Begin(); child != node->End(); ++child) updateTree(child->GetPtr());
}

void NavTree::updateTree() {
    const bool hadVisible = !isEmpty();
    if (m_scope) {
        updateTree(m_scope);
    } else {
        cRef<cTDLTree> tree = m_navigation.GetPtr() ? m_navigation->GetTree() : cRef<cTDLTree>();
        cRef<cTDLNode> root = tree.GetPtr() ? cRef<cTDLNode>(tree->GetRootNode()) : cRef<cTDLNode>();
        if (!root.GetPtr()) return;
        // The root's own children become the top-level rows; the root never gets a row.
        for (auto child = root->Begin(); child != root->End(); ++child) updateTree(child->GetPtr());
    }
    const bool hasVisible = !isEmpty();
    // The signal fires only when the tree switches between having and not having a shown top-level
    // row.
    if (hasVisible != hadVisible) {
        m_hasVisibleItems = hasVisible;
        emit visibleItemsStateChanged(hasVisible);
    }
}

// A node without a row gives null, and deleting null does nothing.
void NavTree::removeBranch(cTDLNode* node) { delete findItemByNode(node); }

void NavTree::removeAll() {
    QTreeWidget::clear();
    m_scope = nullptr;
}

bool NavTree::isEmpty() const {
    // Only top-level rows count, since a hidden top-level row hides its whole branch.
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (!topLevelItem(i)->isHidden()) return false;
    return true;
}

void NavTree::notifyItemVisibleChanged(bool visible) {
    // The argument only decides whether to look again; the stored state and the signal come from
    // isEmpty, not from the argument.
    if (visible == m_hasVisibleItems) return;
    m_hasVisibleItems = !isEmpty();
    emit visibleItemsStateChanged(m_hasVisibleItems);
}

void NavTree::endTransaction() {
    // The column is fitted only once the outermost transaction ends; nested ends return early, and
    // the reset guards against an unmatched end.
    if (--m_transactionDepth > 0) return;
    m_transactionDepth = 0;
    resizeColumnToContents(0);
}

cTDLNode* NavTree::getTDLNode(const QTreeWidgetItem* item) const {
    // Rows of another item type, and null, give a null node.
    const auto* own = dynamic_cast<const NavTreeItem*>(item);
    return own ? own->getTDLNode() : nullptr;
}

NavTreeItem* NavTree::getTreeItem(const QDropEvent* event) const {
    return dynamic_cast<NavTreeItem*>(itemAt(event->pos()));
}

// --- following the navigation and picking rows ------------------------------------

void NavTree::selectNode(cTDLNode* node) {
    NavTreeItem* item = findItemByNode(node);
    if (!item) return;
    // The row's topics open too, so the followed row can be seen.
    for (QTreeWidgetItem* above = item; above; above = above->parent()) above->setExpanded(true);
    setCurrentItem(item);
    scrollToItem(item);
    // Runs last, so the row's own top-level branch, which was just opened, is the one that stays
    // open.
    closeOtherBranches(item);
}

void NavTree::closeOtherBranches(QTreeWidgetItem* item) {
    // Other branches are closed only when the setting is exactly 1, which is also its default; any
    // other value leaves them as they are.
    if (!item || cConfiguration::theInstance()->GetInt("Anzeige", "AutoCloseFirstLevel", 1) != 1) return;
    QTreeWidgetItem* topLevel = item;
    while (topLevel->parent()) topLevel = topLevel->parent();
    // An item whose top-level ancestor does not belong to this tree changes nothing.
    if (indexOfTopLevelItem(topLevel) < 0) return;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = topLevelItem(i);
        if (other != topLevel && other->isExpanded()) other->setExpanded(false);
    }
}

void NavTree::openDlg(QTreeWidgetItem* item) {
    if (!item) return;
    bool collapsed = false;
    // A closed row with children opens. An open or childless top-level row is closed, while an
    // open nested row stays open; the expansion changes even when the goto below is skipped.
    if (!item->isExpanded() && item->childCount() > 0) {
        item->setExpanded(true);
    } else if (!item->parent()) {
        item->setExpanded(false);
        collapsed = true;
    }
    cTDLNode* node = getTDLNode(item);
    // No goto for rows of another type, for the node already active, or without a navigation.
    if (!node || node == activeNode() || !m_navigation.GetPtr()) return;
    // The tree follows the resulting NodeChanged; a refusal changes nothing.
    m_navigation->Goto(cRef<cTDLNode>(node), true, false);
    // Following the step opens the row again; the user closed it.
    if (collapsed) item->setExpanded(false);
}

void NavTree::onItemClicked(QTreeWidgetItem* item, int) { openDlg(item); }
void NavTree::onOpenDlg() { openDlg(currentItem()); }
void NavTree::onDoubleClicked(QTreeWidgetItem*, int) {}
void NavTree::onItemExpandChanged(const QModelIndex&) {}

// Enabled only for an available node that has a dialog id other than 0 and is not already the
// active node.
bool NavTree::isOpenDlgEnabled(QTreeWidgetItem* item) {
    cTDLNode* node = getTDLNode(item);
    return node && node->IsAvailable() && node->GetDialogId() != 0 && node != activeNode();
}

void NavTree::mouseReleaseEvent(QMouseEvent* event) {
    // Qt emits itemClicked on release, so passing only left-button releases to the base class
    // keeps right and middle clicks from opening rows.
    if (event->button() == Qt::LeftButton) QTreeWidget::mouseReleaseEvent(event);
}

void NavTree::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    emit lostFocus();
}

// --- expanding and searching ------------------------------------------------------

void NavTree::onExpandTree() {
    // An empty model returns at once; otherwise every item, hidden ones included, is visited.
    if (!model()->rowCount()) return;
    for (QTreeWidgetItemIterator it(this); *it; ++it) (*it)->setExpanded(true);
}

void NavTree::onCollapseTree() {
    if (!model()->rowCount()) return;
    for (QTreeWidgetItemIterator it(this); *it; ++it) (*it)->setExpanded(false);
}

void NavTree::expandDeep(QTreeWidgetItem* item) {
    if (!item) return;
    // Children are expanded before the item itself, so the whole branch is already open when the
    // item opens.
    for (int i = 0; i < item->childCount(); ++i) expandDeep(item->child(i));
    item->setExpanded(true);
}

void NavTree::toggleExpandCollapse(QTreeWidgetItem* item) {
    if (item) item->setExpanded(!item->isExpanded());
}

void NavTree::onExpandCompleteBranch() { expandDeep(currentItem()); }
void NavTree::onExpandCollapseBranch() { toggleExpandCollapse(currentItem()); }
bool NavTree::isExpandCollapseBranchEnabled(QTreeWidgetItem* item) { return item && item->childCount() > 0; }
bool NavTree::isExpandCompleteBranchEnabled(QTreeWidgetItem* item) { return item && item->childCount() > 0; }
bool NavTree::isExpandTreeEnabled(QTreeWidgetItem*) { return true; }
bool NavTree::isCollapseTreeEnabled(QTreeWidgetItem*) { return true; }

void NavTree::onSearchDown() {
    // Searches from the current row's node, which is null when no row is current.
    if (m_navigation.GetPtr()) m_navigation->SearchDown(cRef<cTDLNode>(currentNode()));
}

void NavTree::onSearchUp() {
    if (m_navigation.GetPtr()) m_navigation->SearchUp(cRef<cTDLNode>(currentNode()));
}

// --- note tooltip and branch painting -------------------------------------------------

QString NavTree::noteTooltip(const cTDLNode& node) {
    // 49 underscores close each section of the tooltip.
    static const QString separator = QString(49, QLatin1Char('_'));
    QString text;
    const std::string note = node.GetNote();
    if (!note.empty())
        text += QStringLiteral("<b><u>Notiz:</u></b><br>") + noteAsRichText(noteTextPart(note)) +
                QStringLiteral("<br>") + separator;
    const std::string explanation = node.GetExplanation();
    if (!explanation.empty()) {
        // The line break goes between the two sections only when both are present.
        if (!text.isEmpty()) text += QStringLiteral("<br>");
        text += QStringLiteral("<b><u>Erl") + QChar(0xE4) + QStringLiteral("uterung:</u></b><br>") +
                noteAsRichText(explanation) + QStringLiteral("<br>") + separator;
    }
    return text;
}

bool NavTree::isIconHit(const QPoint& pos, const QTreeWidgetItem* item) const {
    if (!item) return false;
    const int left = visualItemRect(item).left();
    // Both bounds are strict, with 8 pixels added beyond the icon. For example, with the row's
    // left at 20 and an icon 16 wide, x from 21 to 43 counts as a hit.
    return pos.x() > left && pos.x() < left + m_pixmapManager.getPixmapSize().width() + 8;
}

bool NavTree::viewportEvent(QEvent* event) {
    // A tooltip is shown only when notes are enabled, the pointer is over the icon and the node
    // has at least one note or explanation.
    if (event->type() == QEvent::ToolTip && m_notesShown) {
        auto* help = static_cast<QHelpEvent*>(event);
        QTreeWidgetItem* item = itemAt(help->pos());
        cTDLNode* node = getTDLNode(item);
        if (node && isIconHit(help->pos(), item) && node->getNoteExplainCount() > 0)
            QToolTip::showText(help->globalPos(), noteTooltip(*node), this);
    }
    // Past the item view's handler: the view shows no tooltips of its own.
    return QAbstractScrollArea::viewportEvent(event);
}

void NavTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Only the delegate marks rows: the active one, never the view's
    // current or hovered row.
    QStyleOptionViewItem look(option);
    look.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
    QTreeWidget::drawRow(painter, look, index);
}

void NavTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
    const NavTreeItem* item = NavTreeItem::fromIndex(index);
    if (!item) return;
    const bool active = item->getTDLNode() && item->getTDLNode() == activeNode();
    // The indentation left of the row gets the delegate's active-row brush, so the highlight spans
    // the full width; other rows get the plain background.
    painter->fillRect(rect, active ? NavTreeItemDelegate::activeRowBrush(rect)
                                   : QBrush(JVXColors::getDefaultBackgroundColor()));
    QTreeWidget::drawBranches(painter, rect, index);
}

// --- developer tools ----------------------------------------------------------------

void NavTree::fillDebugParams(NavParams* params) const {
    const cTDLNode* node = currentNode();
    // Without params or a current row, the record is left as it was.
    if (!params || !node) return;
    const cTDLNodeState& display = node->GetDisplayState();
    params->caption = node->GetCaption();
    params->state = std::to_string(node->GetOriginState().ToInt());
    params->available = trueFalse(node->IsAvailable());
    params->visible = trueFalse(node->IsVisible());
    // "INVALID" when the node has no data-exist condition, so that case stands apart from a real
    // False.
    params->hasData = node->HasDataExistCondition() ? trueFalse(node->HasData()) : "INVALID";
    params->dialogId = std::to_string(node->GetDialogId());
    // 0 gives "Mann"; any other value gives "Frau".
    params->sex = node->GetSex() == 0 ? "Mann" : "Frau";
    params->noSpouse = trueFalse(node->GetNoSpouse());
    params->reserved.clear();
    params->visitState = debugVisitStateName(display.GetVisitState());
    params->readyMark = debugReadyMarkName(display.GetReadyMark());
    Node* select = node->GetDMSelectNode();
    // The index text is filled in only when a select node exists; otherwise the field reads
    // "INVALID".
    params->selectNode = select ? node->GetDMSelectNDX().asString() : "INVALID";
}
