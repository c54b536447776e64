/*
 * Draws navigator rows. `sizeHint` fixes heights by depth. `paint` clears the view's state flags,
 * then marks as selected the active node's row, and an expanded top-level row holding the active
 * node. The base delegate then fills those rows with the gradient from `activeRowBrush`, in the
 * item's own text colour. Top-level rows finally get a dotted line along their top edge.
 * `childHasFocus` finds the active node by walking the item's subtree recursively.
 */
#include "app/WindowLayout/NavTreeItemDelegate.h"

#include "app/Navigation/TDLNode.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/WindowLayout/NavTree.h"
#include "app/WindowLayout/NavTreeItem.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int kTopLevelRowHeight = 32;
constexpr int kRowHeight = 20;

}  // namespace

NavTreeItemDelegate::NavTreeItemDelegate(NavTree* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

// The gradient runs from the row's top to its bottom edge. Colours come from the named entries,
// with fallbacks when they are not set. The stop at 0.2 keeps the top fifth in the top colour.
QBrush NavTreeItemDelegate::activeRowBrush(const QRect& rect) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.2, JVXColors::getColor("FrameTitleTop", JVXColors::getSplitterTitleBackgroundColor()));
    gradient.setColorAt(1.0, JVXColors::getColor("FrameTitleBottom", QColor(255, 210, 103)));
    return QBrush(gradient);
}

// Depth-first search over the item and all its descendants. A child that is not a `NavTreeItem`
// casts to null and counts as no match.
bool NavTreeItemDelegate::childHasFocus(const NavTreeItem* item, const cRef<cTDLNode>& node) const {
    if (!item) return false;
    if (item->getTDLNode() == node.GetPtr()) return true;
    for (int i = 0; i < item->childCount(); ++i)
        if (childHasFocus(dynamic_cast<const NavTreeItem*>(item->child(i)), node)) return true;
    return false;
}

// Width comes from the base delegate. An invalid parent index means a top-level row: 32 pixels,
// otherwise 20.
QSize NavTreeItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(),
                 index.parent().isValid() ? kRowHeight : kTopLevelRowHeight);
}

void NavTreeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const NavTreeItem* item = NavTreeItem::fromIndex(index);
    // Indexes without a `NavTreeItem` are left unpainted.
    if (!item) return;
    cTDLNode* active = m_tree->activeNode();
    const bool topLevel = !index.parent().isValid();

    QStyleOptionViewItem look(option);
    // The base style shades a focused row like a selected one; only the
    // active row is marked.
    look.state &= QStyle::State_Enabled;
    // `State_Open` is read from the original `option`, because `look` no longer carries it.
    const bool openTopicOfActive =
        topLevel && (option.state & QStyle::State_Open) && childHasFocus(item, cRef<cTDLNode>(active));
    if ((active && item->getTDLNode() == active) || openTopicOfActive) look.state |= QStyle::State_Selected;
    // The selected text keeps the row's own foreground, so topics and records keep their colours
    // while highlighted.
    look.palette.setBrush(QPalette::HighlightedText, item->foreground(0));
    look.palette.setBrush(QPalette::Highlight, activeRowBrush(option.rect));
    QStyledItemDelegate::paint(painter, look, index);

    // The dotted line is drawn after the base paint, so it lies over the background. Save and
    // restore keep the pen change away from later painting.
    if (topLevel) {
        painter->save();
        painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter->drawLine(option.rect.left(), option.rect.top(), option.rect.right(), option.rect.top());
        painter->restore();
    }
}
