#pragma once
// Places a "slave" widget relative to a "master" widget: at the master's
// left, centre or right and top, centre or bottom, moved by an offset in
// pixels or in percent of the master's size. The room the slave has inside
// the master is taken once, from the sizes both have when the positioner is
// made. GUI thread only.

#include <QPoint>
#include <QRect>

class QWidget;

class WidgetPositioner {
public:
    // Near edge, centre, far edge; the offset of the far edge counts
    // leftwards or upwards.
    enum HorizontalOrientation { Left = 0, HCenter = 1, Right = 2 };
    enum VerticalOrientation { Top = 0, VCenter = 1, Bottom = 2 };

    // `parent` is the widget in whose coordinates the slave moves, normally
    // the slave's parent. Without one the slave moves in the master's
    // coordinates, or, when the slave is a window, on the screen, so a
    // dialog lands beside its master wherever the master is. A null master
    // or slave is a programming error.
    WidgetPositioner(QWidget* master, QWidget* slave, QWidget* parent = nullptr);
    virtual ~WidgetPositioner() = default;

    int getXPos(int orientation, int offset) const;
    int getYPos(int orientation, int offset) const;
    // The offset in percent of the master's width or height.
    int getRelativeXPos(int orientation, int percent) const;
    int getRelativeYPos(int orientation, int percent) const;

    void moveSlave(int horizontal, int xOffset, int vertical, int yOffset);
    void moveSlaveRelative(int horizontal, int xPercent, int vertical, int yPercent);

    // A point of the master in the parent's coordinates.
    QPoint relativeToParent(const QPoint& point) const;

private:
    QWidget* m_pMaster;
    QWidget* m_pSlave;
    // Null when none was given.
    QWidget* m_pParent;
    // From (0, 0) to (master width - slave width, master height - slave
    // height), in the master's coordinates.
    QRect m_free;
};
