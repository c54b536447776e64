/*
 * Walks a QTreeWidget's items, through its iterator or by recursion over children and siblings, to
 * expand, collapse or test them. The anonymous helpers treat leaves as not expanded and skip items
 * that are not in a tree.
 */
#include "app/QtExtensions/ListViewHelper.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

bool isExpanded(const QTreeWidgetItem* item) { return item->childCount() > 0 && item->isExpanded(); }

void setExpanded(QTreeWidgetItem* item, bool expanded) {
    if (item->treeWidget()) item->setExpanded(expanded);
}

}  // namespace

ListViewHelper::ListViewHelper(QTreeWidget* tree) : m_tree(tree) {}

void ListViewHelper::expandTree() { m_tree->expandAll(); }

void ListViewHelper::collapseTree() { m_tree->collapseAll(); }

bool ListViewHelper::isExpandTreeAvailable() const {
    // The iterator visits every item of the tree, depth first, so one unexpanded item anywhere is
    // enough.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (!isExpanded(*it)) return true;
    return false;
}

bool ListViewHelper::isCollapseTreeAvailable() const {
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (isExpanded(*it)) return true;
    return false;
}

void ListViewHelper::toggleExpandCollapse(QTreeWidgetItem* item) {
    if (item && item->treeWidget()) item->setExpanded(!item->isExpanded());
}

void ListViewHelper::expandCollapseDeep(QTreeWidgetItem* item, bool expand) {
    if (!item) return;
    setExpanded(item, expand);
    for (int i = 0; i < item->childCount(); ++i) expandCollapseDeep(item->child(i), expand);
}

void ListViewHelper::expandToLevel(QTreeWidgetItem* item, int level) {
    if (!item) {
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i) expandToLevel(m_tree->topLevelItem(i), level);
        return;
    }
    setExpanded(item, true);
    // Example: level 2 expands the item, drops to 1, expands its children, drops to 0 and stops.
    // Starting at 0, level goes negative and never reaches 0, so the whole subtree opens.
    if (--level == 0) return;
    for (int i = 0; i < item->childCount(); ++i) expandToLevel(item->child(i), level);
}

void ListViewHelper::expandFirstItems(QTreeWidgetItem* item, int count) {
    if (count < 1) return;
    int expanded = 0;
    for (QTreeWidgetItem* it = item ? item : m_tree->topLevelItem(0); it && expanded < count; it = nextSibling(it)) {
        // Leaves are passed over and do not count toward count.
        if (it->childCount() == 0) continue;
        setExpanded(it, true);
        ++expanded;
    }
}

QTreeWidgetItem* ListViewHelper::nextSibling(QTreeWidgetItem* item) const {
    // Past the last child, child() gives null, which ends the loop in expandFirstItems;
    // topLevelItem behaves the same past the last top-level item.
    if (QTreeWidgetItem* parent = item->parent()) return parent->child(parent->indexOfChild(item) + 1);
    QTreeWidget* tree = item->treeWidget();
    return tree ? tree->topLevelItem(tree->indexOfTopLevelItem(item) + 1) : nullptr;
}
