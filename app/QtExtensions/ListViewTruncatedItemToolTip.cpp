/*
 * Answers, for the list item under a point, the tip text, the on-screen text rectangle and whether
 * the font is bold, all taken from the item's data roles. textStart feeds both the tip text and
 * the rectangle: the item's left edge plus the icon width and QtExtensions::kTextGapAfterIcon, or
 * plus 3 when there is no icon.
 */
#include "app/QtExtensions/ListViewTruncatedItemToolTip.h"

#include "app/QtExtensions/ItemTextFit.h"

#include <QIcon>
#include <QMouseEvent>

namespace {

const int kGapWithoutIcon = 3;

}  // namespace

ListViewTruncatedItemToolTip::ListViewTruncatedItemToolTip(QListWidget* view)
    : TruncatedItemToolTip<QListWidget>(view) {
    setEnabled(true);
}

int ListViewTruncatedItemToolTip::textStart(const QListWidgetItem& item) const {
    const QRect rect = view()->visualItemRect(&item);
    const QIcon icon = qvariant_cast<QIcon>(item.data(Qt::DecorationRole));
    if (icon.isNull()) return rect.left() + kGapWithoutIcon;
    // The icon's width is capped at 100. Example: left edge 10 and a 16-pixel icon give 10 + 16 +
    // kTextGapAfterIcon.
    const int iconWidth = icon.actualSize(QSize(100, 100), QIcon::Normal, QIcon::Off).width();
    return rect.left() + iconWidth + QtExtensions::kTextGapAfterIcon;
}

QString ListViewTruncatedItemToolTip::getToolTipText(const QPoint& position) {
    const QListWidgetItem* item = view()->itemAt(position);
    if (!item) return QString();
    const QString text = item->data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return QString();
    const int start = textStart(*item);
    // Scrolled to the left: the beginning is cut off.
    if (start < 0) return text;
    // Otherwise the text becomes a tip only when QtExtensions::overflows says so for the viewport,
    // this start and the item's font.
    return QtExtensions::overflows(*view()->viewport(), start, text, QtExtensions::itemFont(item->data(Qt::FontRole)))
               ? text
               : QString();
}

QRect ListViewTruncatedItemToolTip::itemGlobalRect(const QPoint& position) {
    const QListWidgetItem* item = view()->itemAt(position);
    // With no item there, the answer is an empty rectangle at the point itself.
    if (!item) return QRect(position, QSize(0, 0));
    return QtExtensions::globalTextRect(*view()->viewport(), view()->visualItemRect(item), textStart(*item), 0);
}

void ListViewTruncatedItemToolTip::itemEvent(QEvent* event) {
    if (auto* mouse = dynamic_cast<QMouseEvent*>(event)) activateItemAt<QListWidgetItem>(mouse->globalPos());
}

bool ListViewTruncatedItemToolTip::isBoldFont(const QPoint& position) {
    const QListWidgetItem* item = view()->itemAt(position);
    return item && QtExtensions::isBold(item->data(Qt::FontRole));
}
