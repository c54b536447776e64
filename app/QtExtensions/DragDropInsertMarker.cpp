#include "app/QtExtensions/DragDropInsertMarker.h"

#include <QResizeEvent>
#include <QTreeWidget>

namespace {

const int kLineWidth = 2;

}  // namespace

DragDropInsertMarker::DragDropInsertMarker(QTreeWidget* tree) : QFrame(tree) {
    hide();
    setFrameStyle(QFrame::HLine | QFrame::Plain);
    setLineWidth(kLineWidth);
    // Until the tree's next resize, the line spans its present width.
    setGeometry(0, 0, tree->width(), kLineWidth);
    tree->installEventFilter(this);
}

void DragDropInsertMarker::setCurrentTarget(QTreeWidgetItem* item) {
    if (!item) {
        hide();
        return;
    }
    auto* tree = qobject_cast<QTreeWidget*>(parentWidget());
    if (!tree) return;
    // The item's rectangle is the viewport's; the marker lives on the tree.
    move(0, tree->visualItemRect(item).top() + tree->viewport()->y());
    show();
}

bool DragDropInsertMarker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(0, 0, static_cast<QResizeEvent*>(event)->size().width(), kLineWidth);
    return false;
}
