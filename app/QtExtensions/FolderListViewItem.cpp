/*
 * Stores three folder pictures by value and gives tree items a width that adds room for the open
 * picture in column 0.
 */
#include "app/QtExtensions/FolderListViewItem.h"

#include "app/QtExtensions/ItemWidth.h"

#include <QApplication>

#include <algorithm>

FolderPixmaps::FolderPixmaps(const QPixmap& open, const QPixmap& closed, const QPixmap& leaf)
    : m_open(open), m_closed(closed), m_leaf(leaf) {}

// Each constructor passes Type, so these items report QTreeWidgetItem::Type rather than a type of
// their own.
FolderListViewItem::FolderListViewItem(QTreeWidgetItem* parent, FolderPixmaps* pictures)
    : QTreeWidgetItem(parent, Type), m_pictures(pictures) {}

FolderListViewItem::FolderListViewItem(QTreeWidget* tree, FolderPixmaps* pictures)
    : QTreeWidgetItem(tree, Type), m_pictures(pictures) {}

FolderListViewItem::FolderListViewItem(QTreeWidgetItem* parent, QTreeWidgetItem* preceding, FolderPixmaps* pictures)
    : QTreeWidgetItem(parent, preceding, Type), m_pictures(pictures) {}

FolderListViewItem::FolderListViewItem(QTreeWidget* tree, QTreeWidgetItem* preceding, FolderPixmaps* pictures)
    : QTreeWidgetItem(tree, preceding, Type), m_pictures(pictures) {}

// Without pictures only the 4-pixel gap counts; a 16-pixel open picture gives 20.
int FolderListViewItem::folderWidth(const QTreeWidget*) const { return (m_pictures ? m_pictures->open().width() : 0) + 4; }

int FolderListViewItem::width(const QFontMetrics& metrics, const QTreeWidget* tree, int column) const {
    int width = QtExtensions::itemContentWidth(metrics, *this, column);
    if (column == 0) width += folderWidth(tree);
    // For example, content 50 plus folder 20 in column 0 gives 70. The global strut width is the
    // floor, applied again after the folder room is added.
    return std::max(width, QApplication::globalStrut().width());
}

void FolderListViewItem::paintCell(QPainter*, const QPalette&, int, int, int) {}
