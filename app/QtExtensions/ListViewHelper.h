#pragma once
// Expanding and collapsing the items of a tree widget: all, one subtree, to
// a depth, the first few; and whether there is anything left to expand or
// to collapse. An item without children counts as not expanded. Null items
// are ignored unless said otherwise.

class QTreeWidget;
class QTreeWidgetItem;

class ListViewHelper {
public:
    explicit ListViewHelper(QTreeWidget* tree);
    virtual ~ListViewHelper() = default;

    void expandTree();
    void collapseTree();
    // Some item is not expanded (a leaf is never expanded).
    bool isExpandTreeAvailable() const;
    // Some item with children is expanded.
    bool isCollapseTreeAvailable() const;

    void toggleExpandCollapse(QTreeWidgetItem* item);
    // The item and its whole subtree.
    void expandCollapseDeep(QTreeWidgetItem* item, bool expand);
    // Level 1 expands the item (null: every top-level item), level 2 their
    // children too, and so on; 0 or less expands whole subtrees.
    void expandToLevel(QTreeWidgetItem* item, int level);
    // From the item (null: the first top-level item) on along its
    // siblings, expands the first `count` items that have children.
    void expandFirstItems(QTreeWidgetItem* item, int count);

private:
    QTreeWidgetItem* nextSibling(QTreeWidgetItem* item) const;

    QTreeWidget* m_tree;
};
