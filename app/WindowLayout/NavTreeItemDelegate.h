#pragma once
// Paints the navigator's rows: the view's own selection and hover are
// dropped, and only the active node's row (and its top-level topic while
// expanded) carries the title-bar gradient; top-level rows are 32 pixels
// high with a dotted line above, all others 20.

#include "base/RefCounted.h"

#include <QStyledItemDelegate>

class NavTree;
class NavTreeItem;
class cTDLNode;

class NavTreeItemDelegate : public QStyledItemDelegate {
public:
    explicit NavTreeItemDelegate(NavTree* tree);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // True when the item or a row below it stands for the node.
    bool childHasFocus(const NavTreeItem* item, const cRef<cTDLNode>& node) const;

    // The highlight of the active row over `rect`, shared with the branch
    // area.
    static QBrush activeRowBrush(const QRect& rect);

private:
    NavTree* m_tree;
};
