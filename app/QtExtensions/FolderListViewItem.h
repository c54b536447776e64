#pragma once
// The three folder pictures of a folder tree (open, closed, leaf) and the
// tree item that makes room for them in its first column.

#include <QPixmap>
#include <QTreeWidgetItem>

class QFontMetrics;
class QPainter;
class QPalette;

class FolderPixmaps {
public:
    FolderPixmaps(const QPixmap& open, const QPixmap& closed, const QPixmap& leaf);
    virtual ~FolderPixmaps() = default;
    FolderPixmaps(const FolderPixmaps&) = default;
    FolderPixmaps& operator=(const FolderPixmaps&) = default;

    const QPixmap& open() const { return m_open; }
    const QPixmap& closed() const { return m_closed; }
    const QPixmap& leaf() const { return m_leaf; }

private:
    QPixmap m_open;
    QPixmap m_closed;
    QPixmap m_leaf;
};

// width and paintCell are hooks for the delegates of the trees that use
// such items; Qt's item views do not call them.
class FolderListViewItem : public QTreeWidgetItem {
public:
    // `pictures` is not owned and outlives the item.
    FolderListViewItem(QTreeWidgetItem* parent, FolderPixmaps* pictures);
    FolderListViewItem(QTreeWidget* tree, FolderPixmaps* pictures);
    FolderListViewItem(QTreeWidgetItem* parent, QTreeWidgetItem* preceding, FolderPixmaps* pictures);
    FolderListViewItem(QTreeWidget* tree, QTreeWidgetItem* preceding, FolderPixmaps* pictures);
    ~FolderListViewItem() override = default;

    // The open-folder picture's width and 4 pixels.
    int folderWidth(const QTreeWidget* tree) const;

    // Text and icon; in column 0 the folder picture too.
    virtual int width(const QFontMetrics& metrics, const QTreeWidget* tree, int column) const;
    virtual void paintCell(QPainter* painter, const QPalette& palette, int column, int width, int alignment);

private:
    FolderPixmaps* m_pictures;
};
