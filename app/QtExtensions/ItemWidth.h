#pragma once
// The width a tree item's column needs for its text and icon, at least the
// application's global strut: the measure the state and folder items add
// their pictures to.

class QFontMetrics;
class QTreeWidgetItem;

namespace QtExtensions {

int itemContentWidth(const QFontMetrics& metrics, const QTreeWidgetItem& item, int column);

}  // namespace QtExtensions
