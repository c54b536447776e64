#pragma once
// The topic tree as an item model: one row per shown topic (visible and
// usable), in tree order, with its caption, visit state and ready mark.
// It mirrors the navigation's tree as a navigation observer: states and
// captions update their rows at once; topics that come, go, show or hide
// rebuild the mirror once per tree transaction (outside transactions, once
// the event loop runs again, so a topic that is about to leave is gone by
// then). The active topic is announced after each change.
//
// The model holds the mirrored topics while they are in the tree, so a view
// never reads a topic that has left it; a leaving branch or a cleared tree
// is let go of at once. It lets go of the navigation when the navigation
// shuts down. GUI thread only.

#include "base/RefCounted.h"

#include <QAbstractItemModel>

#include <memory>
#include <unordered_map>
#include <vector>

class Navigation;
class cTDLNode;

class NavigatorTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Column { CaptionColumn, VisitStateColumn, ReadyMarkColumn, ColumnCount };

    // Registers with the navigation's observers; the navigation is not held.
    explicit NavigatorTreeModel(Navigation& navigation, QObject* parent = nullptr);
    ~NavigatorTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Null for an invalid index.
    cTDLNode* nodeAt(const QModelIndex& index) const;
    // Invalid for a topic that is not shown.
    QModelIndex indexOf(const cTDLNode* node) const;
    // The navigation's active topic; null without one and after shutdown.
    cTDLNode* activeNode() const;
    bool isAttached() const { return m_navigation != nullptr; }
    // How often the mirror was rebuilt.
    int rebuildCount() const { return m_rebuilds; }

signals:
    // The active topic changed (invalid index: it is not shown).
    void activeNodeChanged(const QModelIndex& index);

private:
    class Observer;
    struct Item {
        cRef<cTDLNode> node;
        Item* parent = nullptr;
        int row = 0;
        std::vector<std::unique_ptr<Item>> children;
    };

    void onTransaction(bool start);
    void onStructureChanged();
    void onClearing();
    void onRemoving(cTDLNode* node);
    void onDataChanged(cTDLNode* node);
    void onStateChanged(cTDLNode* node);
    void onNodeChanged();
    void onShutDown();

    void rebuild();
    void clearMirror();
    // Drops the item and its branch from the lookup.
    void forget(const Item& item);
    void addChildren(Item& item);
    void updateRow(const Item& item);
    void announceActive();
    Item* itemOf(const QModelIndex& index) const;

    Navigation* m_navigation;
    cRef<Observer> m_observer;
    Item m_root;
    std::unordered_map<const cTDLNode*, Item*> m_items;
    int m_transactionDepth = 0;
    bool m_structureDirty = false;
    bool m_rebuildQueued = false;
    bool m_activePending = false;
    int m_rebuilds = 0;
};
