#pragma once
// The navigator: a one-column tree of the topics and input dialogs of the
// tax case, each row with its state icon, mirroring the navigation tree
// through navigation events (it never changes the tree's structure itself).
// A click asks the navigation to go to the row's node; when the navigation
// moves by other means the tree follows. The same widget shows, with a
// scope, the branch of one repeated-record node in the record selection
// window.
//
// The context menu marks topics and branches, removes the marks of data
// taken over from the previous year and edits records through the node
// clipboard the navigation manager owns; records can be dragged within the
// tree (Ctrl copies, otherwise moves). Every message goes through
// JVX_MessageBox. GUI thread only.

#include "app/Core/Configuration.h"
#include "app/Navigation/NavigationObserver.h"
#include "app/Navigation/TDLNodeDataContainer.h"
#include "app/WindowLayout/NavTreePixmapManager.h"

#include <QTreeWidget>

#include <map>

class DragDropInsertMarker;
class Navigation;
class NavTreeItem;
class QMenu;
class TreeViewTruncatedItemToolTip;
class cTDLNodeMulti;
struct NavParams;

class NavTree : public QTreeWidget {
    Q_OBJECT

public:
    class ObserverImplementation : public virtual cNavigationObserver, public cConfiguration::Observer {
    public:
        explicit ObserverImplementation(NavTree* tree) : m_tree(tree) {}
        void notifyConfigurationChanged(const std::string& section, const std::string& key) override;
        void DataChanged(cTDLNode* node) override;
        void StateChanged(cTDLNode* node) override;
        void Removing(cTDLNode* node) override;
        void Added(cTDLNode* node) override;
        void Clearing(cTDLTree* tree) override;
        void ShutDown() override;
        void StartTransaction() override;
        void EndTransaction() override;
        void NodeChanged(cTDLNode* previous, cTDLNode* current, bool flag) override;

    private:
        NavTree* m_tree;
        int m_transactionDepth = 0;
        cTDLNode* m_pendingSelection = nullptr;
    };

    // Null scope: the whole tree without its root. Nothing is filled here:
    // the main navigator fills from the navigation's events.
    NavTree(QWidget* parent, cRef<Navigation> navigation, cRef<cTDLNodeClipboardContainer> clipboard,
            cTDLNode* scope = nullptr);
    ~NavTree() override;

    // Full rebuild, the active node selected, column 0 fitted.
    void createItems();
    void updateTree();
    void updateTree(cTDLNode* node);
    void updateNode(cTDLNode* node);
    void updateItem(NavTreeItem* item);
    NavTreeItem* addItem(cTDLNode* node);
    NavTreeItem* addItem(cTDLNode* node, QTreeWidgetItem* parent, QTreeWidgetItem* preceding);

    NavTreeItem* findItemByNode(const cTDLNode* node) const;
    void addToMap(cTDLNode* node, NavTreeItem* item);
    void removeFromMap(const cTDLNode* node);
    void clearMap() { m_nodeMap.clear(); }
    void removeBranch(cTDLNode* node);
    void removeAll();

    cTDLNode* getTDLNode(const QTreeWidgetItem* item) const;
    NavTreeItem* getTreeItem(const QDropEvent* event) const;
    void selectNode(cTDLNode* node);
    void closeOtherBranches(QTreeWidgetItem* item);
    void openDlg(QTreeWidgetItem* item);
    bool nodeIsVisible(const cTDLNode* node) const;
    bool nodeIsWithinScope(const cTDLNode* node) const;
    bool isEmpty() const;
    void notifyItemVisibleChanged(bool visible);
    void startTransaction() { ++m_transactionDepth; }
    void endTransaction();
    void expandDeep(QTreeWidgetItem* item);
    void toggleExpandCollapse(QTreeWidgetItem* item);
    void fillDebugParams(NavParams* params) const;

    // What the rows and their delegate draw with.
    cRef<Navigation> getNavigation() const { return m_navigation; }
    cTDLNode* activeNode() const;
    NavTreePixmapManager& pixmapManager() { return m_pixmapManager; }
    const QFont& normalFont() const { return m_normalFont; }
    const QFont& boldFont() const { return m_boldFont; }
    const QColor& topLevelColor() const { return m_topLevelColor; }
    const QColor& recordColor() const { return m_recordColor; }
    bool notesShown() const { return m_notesShown; }
    // The rich text of the icon tooltip; empty when the node has neither a
    // note nor an explanation.
    static QString noteTooltip(const cTDLNode& node);

    // The context menu's entries, for tests and the record window.
    QMenu* mainMenu() const { return m_mainMenu; }
    QMenu* marksMenu() const { return m_marksMenu; }
    QMenu* editMenu() const { return m_editMenu; }
    void newMultiChild();
    void insertMultiChild();
    bool confirmPasteNonMatchingData(cTDLNode* node);
    cTDLNode* getDraggedNode(const QDropEvent* event) const;
    cTDLNode* getValidDropNode(const QDropEvent* event) const;
    // What a drop does: a copy of the record goes in before the target in
    // the target's repeated-record node, and on a move the record itself
    // leaves afterwards; the navigation goes to the new record. A failed
    // insert keeps the record and says so. Null when nothing was inserted.
    cTDLNode* dropRecord(cTDLNode* record, cTDLNode* target, bool copy);

signals:
    void lostFocus();
    void visibleItemsStateChanged(bool hasVisibleItems);

public slots:
    void onItemClicked(QTreeWidgetItem* item, int column);
    void onDoubleClicked(QTreeWidgetItem* item, int column);
    void onItemExpandChanged(const QModelIndex& index);
    void onTDLPathCopy();
    bool isTDLPathCopyEnabled(QTreeWidgetItem* item);
    void onDlgCopy();
    bool isDlgCopyEnabled(QTreeWidgetItem* item);
    void onDlgCut();
    bool isDlgCutEnabled(QTreeWidgetItem* item);
    void onDlgDelete();
    bool isDlgDeleteEnabled(QTreeWidgetItem* item);
    void onDlgPaste();
    bool isDlgPasteEnabled(QTreeWidgetItem* item);
    void onDlgInsert();
    bool isDlgInsertEnabled(QTreeWidgetItem* item);
    void onDlgNew();
    bool isDlgNewEnabled(QTreeWidgetItem* item);
    void onResetOldDataCurrent();
    bool isResetOldDataCurrentEnabled(QTreeWidgetItem* item);
    void onResetOldDataBranch();
    bool isResetOldDataBranchEnabled(QTreeWidgetItem* item);
    void onResetOldDataAll();
    bool isResetOldDataAllEnabled(QTreeWidgetItem* item);
    void onOpenDlg();
    bool isOpenDlgEnabled(QTreeWidgetItem* item);
    void onMarkReady();
    void onMarkReadyBranch();
    bool isMarkReadyEnabled(QTreeWidgetItem* item);
    void onMarkUnready();
    void onMarkUnreadyBranch();
    bool isMarkUnreadyEnabled(QTreeWidgetItem* item);
    void onUnmark();
    void onUnmarkBranch();
    bool isUnmarkEnabled(QTreeWidgetItem* item);
    void onSearchUp();
    void onSearchDown();
    void onExpandCollapseBranch();
    bool isExpandCollapseBranchEnabled(QTreeWidgetItem* item);
    void onExpandCompleteBranch();
    bool isExpandCompleteBranchEnabled(QTreeWidgetItem* item);
    void onExpandTree();
    bool isExpandTreeEnabled(QTreeWidgetItem* item);
    void onCollapseTree();
    bool isCollapseTreeEnabled(QTreeWidgetItem* item);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

public:
    // Whether `pos` (viewport coordinates) lies on the item's state icon.
    virtual bool isIconHit(const QPoint& pos, const QTreeWidgetItem* item) const;

private:
    void setupStyles();
    void createActions();
    void connectSignals();
    void registerObserver();
    void unregisterObserver();
    NavTreeItem* findPredecessorItem(cTDLNode* node) const;
    cTDLNode* currentNode() const { return getTDLNode(currentItem()); }
    // Applies `mark` to the current node's branch, children first.
    template <class Mark>
    void applyToBranch(cTDLNode* node, Mark mark);
    void gotoNode(cTDLNode* node);
    QAction* addAction(const char* text, void (NavTree::*slot)());

    cRef<Navigation> m_navigation;
    QFont m_normalFont;
    QFont m_boldFont;
    QColor m_topLevelColor;
    QColor m_recordColor;
    NavTreePixmapManager m_pixmapManager;
    cRef<cTDLNodeClipboardContainer> m_clipboard;
    cTDLNode* m_scope;
    int m_transactionDepth = 0;
    bool m_hasVisibleItems = false;

    QAction* m_openAction = nullptr;
    QAction* m_markReadyAction = nullptr;
    QAction* m_markUnreadyAction = nullptr;
    QAction* m_unmarkAction = nullptr;
    QAction* m_markReadyBranchAction = nullptr;
    QAction* m_markUnreadyBranchAction = nullptr;
    QAction* m_unmarkBranchAction = nullptr;
    QAction* m_expandTreeAction = nullptr;
    QAction* m_collapseTreeAction = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_cutAction = nullptr;
    QAction* m_deleteAction = nullptr;
    QAction* m_pasteAction = nullptr;
    QAction* m_insertAction = nullptr;
    QAction* m_newAction = nullptr;
    QAction* m_resetCurrentAction = nullptr;
    QAction* m_resetBranchAction = nullptr;
    QAction* m_resetAllAction = nullptr;
    QAction* m_copyPathAction = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_mainMenu = nullptr;
    QMenu* m_marksMenu = nullptr;

    DragDropInsertMarker* m_insertMarker = nullptr;
    std::map<const cTDLNode*, NavTreeItem*> m_nodeMap;
    TreeViewTruncatedItemToolTip* m_truncatedToolTip = nullptr;
    bool m_notesShown;
    cRef<ObserverImplementation> m_observer;
};
