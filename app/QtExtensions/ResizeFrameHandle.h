#pragma once
// A thin strip at one edge of a panel that resizes another widget (the
// target) when dragged, within the target's minimum and maximum size.

#include <QFrame>
#include <QPoint>
#include <QRect>

class ResizeFrameHandle : public QFrame {
public:
    enum Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    // A child of `parent`, 5 pixels across; the target is not owned.
    ResizeFrameHandle(QWidget* parent, QWidget* target, Edge edge);
    ~ResizeFrameHandle() override = default;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* m_target;
    Edge m_edge;
    QPoint m_pressPosition;
    QRect m_pressGeometry;
};
