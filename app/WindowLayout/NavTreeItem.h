#pragma once
// One row of the navigator: the node's caption after a space, its state
// icon, a font and colour by the row's kind (topics bold in the top-level
// colour, records and the new-record row bold in the record colour, the
// rest plain black), hidden while the node does not match the navigator
// filter. The item enters the tree's node map for its life and carries
// itself as the column-0 data of Qt::UserRole.

#include <QTreeWidgetItem>

class NavTree;
class cTDLNode;

class NavTreeItem : public QTreeWidgetItem {
public:
    // A child row after `preceding` (first when null).
    NavTreeItem(NavTree* tree, cTDLNode* node, QTreeWidgetItem* parent, QTreeWidgetItem* preceding);
    // A top-level row after `preceding` (first when null).
    NavTreeItem(NavTree* tree, cTDLNode* node, QTreeWidgetItem* preceding);
    ~NavTreeItem() override;
    NavTreeItem(const NavTreeItem&) = delete;
    NavTreeItem& operator=(const NavTreeItem&) = delete;

    cTDLNode* getTDLNode() const { return m_node; }
    const QFont* getFont() const { return m_font; }

    // Re-reads the filter match, then text, icon and colour of a shown row.
    void update();
    void updatePixmap(bool enabled);
    void adjustColors();
    void selectFont();

    // The item a model index of the navigator stands for; null for others.
    static NavTreeItem* fromIndex(const QModelIndex& index);

private:
    void attach();

    cTDLNode* m_node;
    NavTree* m_tree;
    const QFont* m_font = nullptr;
};

Q_DECLARE_METATYPE(NavTreeItem*)
