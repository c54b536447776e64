/*
 * Adds the text's advance, trimmed by the font's minimum bearings, to the width of the icon's
 * first normal-state size, with the global strut width as the floor.
 */
#include "app/QtExtensions/ItemWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QTreeWidgetItem>

#include <algorithm>

namespace QtExtensions {

int itemContentWidth(const QFontMetrics& metrics, const QTreeWidgetItem& item, int column) {
    const int textWidth =
        metrics.horizontalAdvance(item.text(column)) - metrics.minLeftBearing() - metrics.minRightBearing();
    int iconWidth = 0;
    const QIcon icon = item.icon(column);
    const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
    // An icon with no available sizes adds nothing.
    if (!sizes.isEmpty()) iconWidth = icon.pixmap(sizes.first(), QIcon::Normal, QIcon::Off).width();
    return std::max(textWidth + iconWidth, QApplication::globalStrut().width());
}

}  // namespace QtExtensions
