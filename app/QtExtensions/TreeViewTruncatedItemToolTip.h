#pragma once
// Tips for cut-off texts of a tree widget's items (column 0), in the
// item's own font; no tip while the pointer is over the icon or the
// indentation.

#include "app/QtExtensions/TruncatedItemToolTip.h"

#include <QTreeWidget>

class TreeViewTruncatedItemToolTip : public TruncatedItemToolTip<QTreeWidget> {
public:
    // Enabled at once.
    explicit TreeViewTruncatedItemToolTip(QTreeWidget* view);

    QString getToolTipText(const QPoint& position) override;
    QRect itemGlobalRect(const QPoint& position) override;
    void itemEvent(QEvent* event) override;
    bool isBoldFont(const QPoint& position) override;
    bool useItemFont() const override { return true; }
    QFont getFont(const QPoint& position) override;

private:
    int textStart(const QTreeWidgetItem& item) const;
};
