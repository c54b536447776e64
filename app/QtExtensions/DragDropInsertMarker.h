#pragma once
// A two-pixel line across a tree widget that marks where a dragged item
// would be inserted: above the target item.

#include <QFrame>

class QTreeWidget;
class QTreeWidgetItem;

class DragDropInsertMarker : public QFrame {
public:
    // A hidden child of the tree, spanning its width.
    explicit DragDropInsertMarker(QTreeWidget* tree);
    ~DragDropInsertMarker() override = default;

    // Shows the line at the item's top edge; null hides it.
    void setCurrentTarget(QTreeWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
