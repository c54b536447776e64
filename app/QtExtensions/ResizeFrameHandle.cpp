/*
 * A press records the global cursor position and the target's geometry. Each move applies the
 * cursor's offset from that press to the handle's edge of the recorded geometry, clamps it so the
 * target stays within its minimum and maximum size, and sets the result on the target. Release
 * adds nothing to QFrame's handling.
 */
#include "app/QtExtensions/ResizeFrameHandle.h"

#include "app/QtExtensions/Precondition.h"

#include <QMouseEvent>

#include <algorithm>

namespace {

const int kThickness = 5;

}  // namespace

ResizeFrameHandle::ResizeFrameHandle(QWidget* parent, QWidget* target, Edge edge)
    : QFrame(parent), m_target(target), m_edge(edge) {
    // Any other value would leave the switch in mouseMoveEvent without a case.
    JVX_PRECONDITION(edge >= Left && edge <= Bottom);
    // A left or right handle is dragged sideways, so it is a vertical strip of fixed width.
    const bool horizontal = edge == Left || edge == Right;
    setCursor(horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    if (horizontal)
        setFixedWidth(kThickness);
    else
        setFixedHeight(kThickness);
    setLineWidth(1);
    setMidLineWidth(0);
    setFrameStyle(QFrame::NoFrame);
}

void ResizeFrameHandle::mousePressEvent(QMouseEvent* event) {
    m_pressPosition = event->globalPos();
    if (m_target) m_pressGeometry = m_target->geometry();
    QFrame::mousePressEvent(event);
}

void ResizeFrameHandle::mouseReleaseEvent(QMouseEvent* event) { QFrame::mouseReleaseEvent(event); }

void ResizeFrameHandle::mouseMoveEvent(QMouseEvent* event) {
    // Without a press there is no geometry to start from.
    if (!m_target || m_pressGeometry.isNull()) return;
    const QPoint delta = event->globalPos() - m_pressPosition;
    const QRect& g = m_pressGeometry;
    const QSize minimum = m_target->minimumSize();
    const QSize maximum = m_target->maximumSize();
    QRect geometry = g;
    switch (m_edge) {
    case Left:
        // Width 200, minimum 100, maximum 300: a drag of +150 clamps to +100, leaving width 100; a
        // drag of -150 clamps to -100, giving width 300.
        geometry.setLeft(g.left() + std::clamp(delta.x(), g.width() - maximum.width(), g.width() - minimum.width()));
        break;
    case Right:
        // The range is mirrored for the right edge: with the same sizes, +150 clamps to +100 and
        // gives width 300.
        geometry.setRight(g.right() + std::clamp(delta.x(), minimum.width() - g.width(), maximum.width() - g.width()));
        break;
    case Top:
        geometry.setTop(g.top() + std::clamp(delta.y(), g.height() - maximum.height(), g.height() - minimum.height()));
        break;
    case Bottom:
        geometry.setBottom(g.bottom() +
                           std::clamp(delta.y(), minimum.height() - g.height(), maximum.height() - g.height()));
        break;
    }
    m_target->setGeometry(geometry);
}
