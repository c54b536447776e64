#pragma once
// A tree item whose state (disabled, checked, unchecked, partly checked)
// drives its check box and enabled flag. The state pictures come from a
// table the tree owns and shares between its items.
//
// width and paintCell are hooks for the delegates of the trees that use
// such items; Qt's item views do not call them.

#include <QTreeWidgetItem>

class QFontMetrics;
class QPainter;
class QPalette;
class StatePixmaps;

class StateListViewItem : public QTreeWidgetItem {
public:
    enum ItemState : unsigned { StateDisabled = 0, StateYes = 1, StateNo = 2, StateTristate = 3 };

    // Disabled and unchecked; `states` is not owned and outlives the item.
    StateListViewItem(QTreeWidgetItem* parent, StatePixmaps* states);
    StateListViewItem(QTreeWidget* tree, StatePixmaps* states);
    StateListViewItem(QTreeWidgetItem* parent, QTreeWidgetItem* preceding, StatePixmaps* states);
    StateListViewItem(QTreeWidget* tree, QTreeWidgetItem* preceding, StatePixmaps* states);
    ~StateListViewItem() override = default;

    unsigned getState() const { return m_state; }
    // A new state sets flags and check state (an unknown one neither),
    // then calls stateChanged; the current state again does nothing.
    void setState(unsigned state);
    // The table's right indent and picture width.
    int statePixmapWidth(const QTreeWidget* tree) const;

    // Text, icon and state picture, at least the global strut plus the
    // state picture.
    virtual int width(const QFontMetrics& metrics, const QTreeWidget* tree, int column) const;
    virtual void paintCell(QPainter* painter, const QPalette& palette, int column, int width, int alignment);
    virtual void statePixmapClicked() {}
    virtual void stateChanged() {}
    virtual void activate() {}

protected:
    StatePixmaps* statePixmaps() const { return m_states; }

private:
    void initialise();

    StatePixmaps* m_states;
    unsigned m_state = StateDisabled;
};
