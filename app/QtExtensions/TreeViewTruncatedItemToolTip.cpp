/*
 * Gives the tree-specific answers for the generic truncated-text tip; every answer looks up the
 * item under a viewport position and reads column 0. The text's left edge is the item's visual
 * left plus the icon width and a fixed gap. That edge decides whether the pointer is over the text
 * and is passed, with the text and the item's font, to the overflow check.
 */
#include "app/QtExtensions/TreeViewTruncatedItemToolTip.h"

#include "app/QtExtensions/ItemTextFit.h"

#include <QIcon>
#include <QMouseEvent>

namespace {

// The tip's text stands 2 pixels lower than the tree draws it.
const int kTipOffset = 2;

}  // namespace

TreeViewTruncatedItemToolTip::TreeViewTruncatedItemToolTip(QTreeWidget* view)
    : TruncatedItemToolTip<QTreeWidget>(view) {
    setEnabled(true);
}

int TreeViewTruncatedItemToolTip::textStart(const QTreeWidgetItem& item) const {
    const QRect rect = view()->visualItemRect(&item);
    // Without an icon the width counts as -1.
    const int iconWidth = item.icon(0).actualSize(QSize(100, 100), QIcon::Normal, QIcon::Off).width();
    return rect.left() + QtExtensions::kTextGapAfterIcon + iconWidth;
}

QString TreeViewTruncatedItemToolTip::getToolTipText(const QPoint& position) {
    const QTreeWidgetItem* item = view()->itemAt(position);
    if (!item) return QString();
    const QString text = item->data(0, Qt::DisplayRole).toString();
    if (text.isEmpty()) return QString();
    const int start = textStart(*item);
    // A negative start, left of the viewport, shows the whole text without checking whether it
    // overflows.
    if (start < 0) return text;
    // Over the icon or the indentation.
    if (position.x() <= start) return QString();
    return QtExtensions::overflows(*view()->viewport(), start, text, QtExtensions::itemFont(item->data(0, Qt::FontRole)))
               ? text
               : QString();
}

QRect TreeViewTruncatedItemToolTip::itemGlobalRect(const QPoint& position) {
    const QTreeWidgetItem* item = view()->itemAt(position);
    if (!item) return QRect(position, QSize(0, 0));
    return QtExtensions::globalTextRect(*view()->viewport(), view()->visualItemRect(item), textStart(*item),
                                        kTipOffset);
}

void TreeViewTruncatedItemToolTip::itemEvent(QEvent* event) {
    // Non-mouse events are ignored; the click's global position picks the item.
    if (auto* mouse = dynamic_cast<QMouseEvent*>(event)) activateItemAt<QTreeWidgetItem>(mouse->globalPos());
}

bool TreeViewTruncatedItemToolTip::isBoldFont(const QPoint& position) {
    const QTreeWidgetItem* item = view()->itemAt(position);
    // No item counts as not bold.
    return item && QtExtensions::isBold(item->data(0, Qt::FontRole));
}

QFont TreeViewTruncatedItemToolTip::getFont(const QPoint& position) {
    const QTreeWidgetItem* item = view()->itemAt(position);
    return item ? QtExtensions::itemFont(item->data(0, Qt::FontRole)) : QFont();
}
