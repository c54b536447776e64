#pragma once
// Covers its parent, raised above everything in it, for as long as it
// lives: the layouts put one up while they move splitters and frames, so
// the user does not see the steps. Made as large as the whole desktop, so
// it still covers a parent that grows meanwhile.

#include <QWidget>

class BlockUpdatesWidget : public QWidget {
public:
    // The parent must not be null.
    explicit BlockUpdatesWidget(QWidget* parent);
    ~BlockUpdatesWidget() override;
};
