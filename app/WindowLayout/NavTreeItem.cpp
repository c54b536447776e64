/*
 * Builds and maintains one navigator row for a node. The constructors place the row under a parent
 * or at top level. `attach` then enters it in the tree's node map and stores a pointer to it under
 * `Qt::UserRole`, so `fromIndex` can map a model index back to the item; it also sets font, text,
 * icon and colour. `update` hides rows whose node fails the filter, notifying the tree only when
 * visibility flips, and refreshes caption, icon and colour of shown rows. The destructor deletes
 * the children before taking its own node out of the map.
 */
#include "app/WindowLayout/NavTreeItem.h"

#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/WindowLayout/NavTree.h"
#include "services/Encoding.h"

namespace {

// Rows of both multi-node kinds count as records: they get the bold font and the record colour. A
// null node fails both casts and gives false.
bool isRecordRow(const cTDLNode* node) {
    return dynamic_cast<const cTDLNodeMultiChild*>(node) || dynamic_cast<const cTDLNodeMultiVirtual*>(node);
}

// Registration runs during static initialisation, so the type is known to `QVariant` before any
// item stores itself; `attach` names the variable in a void cast.
const int kItemMetaType = qRegisterMetaType<NavTreeItem*>("NavTreeItem*");

}  // namespace

NavTreeItem::NavTreeItem(NavTree* tree, cTDLNode* node, QTreeWidgetItem* parent, QTreeWidgetItem* preceding)
    : QTreeWidgetItem(parent, preceding), m_node(node), m_tree(tree) {
    // QTreeWidgetItem puts an item without a preceding one last; the row
    // belongs first then.
    if (!preceding && parent && parent->indexOfChild(this) != 0) {
        // Example: a parent with three children first gets the new item at index 3; it is then
        // moved to index 0.
        parent->removeChild(this);
        parent->insertChild(0, this);
    }
    // `attach` runs after placement because `selectFont` and `adjustColors` read `parent()` to
    // pick bold or plain and the colour.
    attach();
}

// The index is the one after `preceding`, or 0 without it. Example: `preceding` at index 2 puts
// this row at 3.
NavTreeItem::NavTreeItem(NavTree* tree, cTDLNode* node, QTreeWidgetItem* preceding)
    : QTreeWidgetItem(static_cast<QTreeWidget*>(nullptr)), m_node(node), m_tree(tree) {
    tree->insertTopLevelItem(preceding ? tree->indexOfTopLevelItem(preceding) + 1 : 0, this);
    attach();
}

NavTreeItem::~NavTreeItem() {
    // Children go first, each leaving the map itself.
    qDeleteAll(takeChildren());
    if (m_tree) m_tree->removeFromMap(m_node);
}

void NavTreeItem::attach() {
    (void)kItemMetaType;
    m_tree->addToMap(m_node, this);
    // The pointer lives only in column 0; `fromIndex` reads it back through the column-0 sibling.
    setData(0, Qt::UserRole, QVariant::fromValue(this));
    selectFont();
    update();
}

NavTreeItem* NavTreeItem::fromIndex(const QModelIndex& index) {
    // Any column maps to column 0 through `sibling`. An invalid index, or a row without a stored
    // item, yields null.
    return index.isValid() ? index.sibling(index.row(), 0).data(Qt::UserRole).value<NavTreeItem*>() : nullptr;
}

void NavTreeItem::selectFont() {
    // Top-level rows and record rows get the tree's bold font, all others the normal one. `m_font`
    // points at the font the tree returns, not a copy.
    m_font = (isRecordRow(m_node) || !parent()) ? &m_tree->boldFont() : &m_tree->normalFont();
    setData(0, Qt::FontRole, *m_font);
}

void NavTreeItem::update() {
    if (!m_node) return;
    if (!m_node->matchFilter()) {
        // An already hidden row returns without notifying, so the tree hears only real changes of
        // visibility.
        if (isHidden()) return;
        setHidden(true);
        m_tree->notifyItemVisibleChanged(false);
        return;
    }
    if (isHidden()) {
        setHidden(false);
        m_tree->notifyItemVisibleChanged(true);
    }
    setText(0, QLatin1Char(' ') + Encoding::toQString(m_node->GetCaption()));
    // Passing true leaves the icon's enabled look to the node's own availability.
    updatePixmap(true);
    adjustColors();
}

void NavTreeItem::updatePixmap(bool enabled) {
    const cTDLNodeState& state = m_node->GetDisplayState();
    setData(0, Qt::DecorationRole,
            m_tree->pixmapManager().getIcon(state.GetVisitState(), state.GetReadyMark(),
                                            m_node->getNoteExplainState(), m_node->IsAvailable() && enabled));
}

void NavTreeItem::adjustColors() {
    // The top-level test comes first, so a top-level row takes the top-level colour even if its
    // node is a record.
    QColor color = Qt::black;
    if (!parent())
        color = m_tree->topLevelColor();
    else if (isRecordRow(m_node))
        color = m_tree->recordColor();
    setForeground(0, QBrush(color));
}
