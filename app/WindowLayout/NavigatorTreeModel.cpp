/*
 * Mirrors the navigation's topic tree as a Qt item model of Item nodes. The model keeps a lookup
 * from topic to Item, and each index's internal pointer is the Item. The ref-counted Observer
 * forwards navigation events. Value and state changes emit dataChanged for the row. A topic that
 * is removed is taken out of the mirror at once. Other structural changes set m_structureDirty and
 * rebuild either at the end of the outermost transaction or through a zero-delay timer. Changes of
 * the active topic are held back until no rebuild is pending, then sent as activeNodeChanged.
 */
#include "app/WindowLayout/NavigatorTreeModel.h"

#include "app/Navigation/Navigation.h"
#include "app/Navigation/NodeStateNames.h"
#include "app/Navigation/TDLRoot.h"
#include "services/Encoding.h"

#include <QTimer>

namespace {

// After the facade and the history, before the toolbars.
constexpr std::uint32_t kNavigatorPriority = 60;

// A topic counts as shown only when it is visible and available; a topic that is not shown is left
// out together with its whole branch.
bool shown(const cTDLNode& node) { return node.IsVisible() && node.IsAvailable(); }

}  // namespace

// Hands the navigation's events to the model while both exist.
class NavigatorTreeModel::Observer : public cNavigationObserver {
public:
    // The priority sets the observer's place among the navigation's observers.
    explicit Observer(NavigatorTreeModel* model) : m_model(model) { m_priority = kNavigatorPriority; }
    // The navigation holds the observer by reference, so it can outlive the model. Once detached
    // it drops every event.
    void detach() { m_model = nullptr; }

    void DataChanged(cTDLNode* node) override {
        if (m_model) m_model->onDataChanged(node);
    }
    void StateChanged(cTDLNode* node) override {
        if (m_model) m_model->onStateChanged(node);
    }
    void Removing(cTDLNode* node) override {
        if (m_model) m_model->onRemoving(node);
    }
    void Added(cTDLNode*) override {
        if (m_model) m_model->onStructureChanged();
    }
    void Clearing(cTDLTree*) override {
        if (m_model) m_model->onClearing();
    }
    void StartTransaction() override {
        if (m_model) m_model->onTransaction(true);
    }
    void EndTransaction() override {
        if (m_model) m_model->onTransaction(false);
    }
    void NodeChanged(cTDLNode*, cTDLNode*, bool) override {
        if (m_model) m_model->onNodeChanged();
    }
    void ShutDown() override {
        if (m_model) m_model->onShutDown();
    }

private:
    NavigatorTreeModel* m_model;
};

NavigatorTreeModel::NavigatorTreeModel(Navigation& navigation, QObject* parent)
    : QAbstractItemModel(parent), m_navigation(&navigation), m_observer(new Observer(this)) {
    m_navigation->GetObservers()->Register(cRef<cNavigationObserver>(m_observer));
    rebuild();
}

NavigatorTreeModel::~NavigatorTreeModel() {
    // Detach comes first so no event reaches a half-destroyed model. After shutdown m_navigation
    // is null and unregistering is skipped.
    m_observer->detach();
    if (m_navigation) m_navigation->GetObservers()->Unregister(cRef<cNavigationObserver>(m_observer));
}

// --- the navigation's events -----------------------------------------------------------

void NavigatorTreeModel::onTransaction(bool start) {
    // Nested transactions only count up. For example, start, start, end leaves depth 1 and nothing
    // happens until the second end.
    if (start) {
        ++m_transactionDepth;
        return;
    }
    // An end without a matching start is ignored rather than driving the depth below zero.
    if (m_transactionDepth == 0 || --m_transactionDepth > 0) return;
    // A rebuild announces the active topic itself, so the separate announcement is needed only
    // when nothing structural changed.
    if (m_structureDirty) rebuild();
    else if (m_activePending) announceActive();
}

void NavigatorTreeModel::onStructureChanged() {
    m_structureDirty = true;
    // Inside a transaction the end of the transaction does the rebuild. A rebuild already queued
    // covers further events.
    if (m_transactionDepth > 0 || m_rebuildQueued) return;
    // The event comes before the change: the mirror follows once it is done.
    m_rebuildQueued = true;
    // The timer uses the model as its context object, so Qt drops the call if the model is
    // destroyed first. It re-checks the flags because a transaction end or shutdown may already
    // have dealt with the change.
    QTimer::singleShot(0, this, [this] {
        m_rebuildQueued = false;
        if (m_structureDirty && m_transactionDepth == 0 && m_navigation) rebuild();
    });
}

void NavigatorTreeModel::onRemoving(cTDLNode* node) {
    // The mirror lets go of the branch at once: a topic that left the tree
    // must not live on in the view.
    const auto found = m_items.find(node);
    // beginRemoveRows must come before the data changes; the row is saved because the item is
    // destroyed by the erase.
    if (found != m_items.end()) {
        Item& item = *found->second;
        Item& above = *item.parent;
        const int row = item.row;
        // A top-level item's parent is the root, which has no index of its own, hence the invalid
        // parent index.
        beginRemoveRows(above.parent ? createIndex(above.row, CaptionColumn, &above) : QModelIndex(), row, row);
        // Lookup entries are dropped before the erase destroys the branch, so m_items never points
        // at freed items.
        forget(item);
        above.children.erase(above.children.begin() + row);
        // Later siblings move up one row, so their stored rows match their positions again.
        for (std::size_t i = static_cast<std::size_t>(row); i < above.children.size(); ++i)
            above.children[i]->row = static_cast<int>(i);
        endRemoveRows();
    }
    // A rebuild still follows to pick up whatever else changed.
    onStructureChanged();
}

void NavigatorTreeModel::forget(const Item& item) {
    m_items.erase(item.node.GetPtr());
    for (const auto& child : item.children) forget(*child);
}

void NavigatorTreeModel::onClearing() {
    // The old topics go now, not when the new tree is mirrored.
    clearMirror();
    onStructureChanged();
}

void NavigatorTreeModel::onDataChanged(cTDLNode* node) {
    if (!node) return;
    const auto found = m_items.find(node);
    const bool mirrored = found != m_items.end();
    const bool parentMirrored = node->GetParent() != nullptr && m_items.count(node->GetParent().GetPtr()) > 0;
    // Covers three cases: a mirrored topic still shown only updates its row. A mirrored topic that
    // is now hidden, or a shown topic whose parent is mirrored but which is not itself mirrored
    // yet, needs a rebuild.
    if (mirrored && shown(*node)) updateRow(*found->second);
    else if (mirrored || (parentMirrored && shown(*node))) onStructureChanged();
}

void NavigatorTreeModel::onStateChanged(cTDLNode* node) {
    const auto found = m_items.find(node);
    if (found != m_items.end()) updateRow(*found->second);
}

void NavigatorTreeModel::onNodeChanged() {
    m_activePending = true;
    // Deferred during a transaction or while a rebuild is pending, because the index would refer
    // to the old mirror.
    if (m_transactionDepth == 0 && !m_structureDirty) announceActive();
}

void NavigatorTreeModel::onShutDown() {
    clearMirror();
    // Clearing the dirty flag and the pointer stops a queued rebuild from touching the navigation.
    m_navigation = nullptr;
    m_structureDirty = false;
}

void NavigatorTreeModel::clearMirror() {
    beginResetModel();
    m_items.clear();
    m_root.children.clear();
    m_root.node = nullptr;
    endResetModel();
}

// --- the mirror ---------------------------------------------------------------------------

void NavigatorTreeModel::rebuild() {
    beginResetModel();
    m_items.clear();
    m_root.children.clear();
    // The root Item holds the tree's root topic but has no row; the visible rows are its children.
    m_root.node = cRef<cTDLNode>(m_navigation->GetTree()->GetRootNode().GetPtr());
    if (m_root.node != nullptr) addChildren(m_root);
    m_structureDirty = false;
    ++m_rebuilds;
    endResetModel();
    // Announced after endResetModel, so the index refers to the new mirror.
    announceActive();
}

void NavigatorTreeModel::addChildren(Item& item) {
    cTDLNode& node = *const_cast<cTDLNode*>(item.node.GetPtr());
    for (auto child = node.Begin(); child != node.End(); ++child) {
        // Skips null children and hidden ones. A hidden topic's descendants are never visited, so
        // they get no rows either.
        if (*child == nullptr || !shown(**child)) continue;
        auto mirrored = std::make_unique<Item>();
        mirrored->node = *child;
        mirrored->parent = &item;
        // The row is the position the item will take once pushed below.
        mirrored->row = static_cast<int>(item.children.size());
        m_items.emplace(child->GetPtr(), mirrored.get());
        addChildren(*mirrored);
        item.children.push_back(std::move(mirrored));
    }
}

void NavigatorTreeModel::updateRow(const Item& item) {
    const QModelIndex first = createIndex(item.row, CaptionColumn, const_cast<Item*>(&item));
    // Covers every column of the row, since state changes affect all of them.
    emit dataChanged(first, first.siblingAtColumn(ColumnCount - 1));
}

void NavigatorTreeModel::announceActive() {
    m_activePending = false;
    emit activeNodeChanged(indexOf(activeNode()));
}

cTDLNode* NavigatorTreeModel::activeNode() const { return m_navigation ? m_navigation->GetActiveNode() : nullptr; }

// --- the item model -----------------------------------------------------------------------

NavigatorTreeModel::Item* NavigatorTreeModel::itemOf(const QModelIndex& index) const {
    // An invalid index stands for the root, so top-level queries read m_root's children.
    return index.isValid() ? static_cast<Item*>(index.internalPointer()) : const_cast<Item*>(&m_root);
}

QModelIndex NavigatorTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const Item* above = itemOf(parent);
    // Rejects out-of-range rows and columns with an invalid index, as Qt expects.
    if (row < 0 || column < 0 || column >= ColumnCount || row >= static_cast<int>(above->children.size()))
        return QModelIndex();
    return createIndex(row, column, above->children[static_cast<std::size_t>(row)].get());
}

QModelIndex NavigatorTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return QModelIndex();
    const Item* above = itemOf(child)->parent;
    // Items directly under the root get an invalid parent index.
    if (!above || above == &m_root) return QModelIndex();
    return createIndex(above->row, CaptionColumn, const_cast<Item*>(above));
}

int NavigatorTreeModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children, following Qt's tree convention.
    if (parent.column() > 0) return 0;
    return static_cast<int>(itemOf(parent)->children.size());
}

int NavigatorTreeModel::columnCount(const QModelIndex&) const { return ColumnCount; }

QVariant NavigatorTreeModel::data(const QModelIndex& index, int role) const {
    // Only the display role is served; every other role gets an empty value.
    if (!index.isValid() || role != Qt::DisplayRole) return QVariant();
    const cTDLNode& node = *itemOf(index)->node;
    const cTDLNodeState& state = node.GetDisplayState();
    switch (index.column()) {
    case CaptionColumn: return Encoding::toQString(node.GetCaption());
    case VisitStateColumn: return Encoding::toQString(visitStateName(state.GetVisitState()));
    case ReadyMarkColumn: return Encoding::toQString(readyMarkName(state.GetReadyMark()));
    default: return QVariant();
    }
}

QVariant NavigatorTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    switch (section) {
    case CaptionColumn: return QStringLiteral("Thema");
    case VisitStateColumn: return QStringLiteral("Stand");
    case ReadyMarkColumn: return QStringLiteral("Markierung");
    default: return QVariant();
    }
}

Qt::ItemFlags NavigatorTreeModel::flags(const QModelIndex& index) const {
    // Items are selectable but not editable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

cTDLNode* NavigatorTreeModel::nodeAt(const QModelIndex& index) const {
    return index.isValid() ? const_cast<cTDLNode*>(itemOf(index)->node.GetPtr()) : nullptr;
}

// Topics that are not shown have no lookup entry and so get an invalid index.
QModelIndex NavigatorTreeModel::indexOf(const cTDLNode* node) const {
    const auto found = m_items.find(node);
    if (found == m_items.end()) return QModelIndex();
    return createIndex(found->second->row, CaptionColumn, found->second);
}
