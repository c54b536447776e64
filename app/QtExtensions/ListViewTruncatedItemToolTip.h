#pragma once
// Tips for cut-off texts of a list widget's items.

#include "app/QtExtensions/TruncatedItemToolTip.h"

#include <QListWidget>

class ListViewTruncatedItemToolTip : public TruncatedItemToolTip<QListWidget> {
public:
    // Enabled at once.
    explicit ListViewTruncatedItemToolTip(QListWidget* view);

    QString getToolTipText(const QPoint& position) override;
    QRect itemGlobalRect(const QPoint& position) override;
    void itemEvent(QEvent* event) override;
    bool isBoldFont(const QPoint& position) override;

private:
    // Where the item's text starts: right of its icon.
    int textStart(const QListWidgetItem& item) const;
};
