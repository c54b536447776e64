/*
 * Works out where a slave widget goes in its master along each axis, from an orientation and an
 * offset. place picks the near edge, centre or far edge of the free room fixed at construction.
 * relativeToParent then maps that master point into the coordinates the slave moves in. The
 * percent variants first turn a percentage of the master's current size into pixels.
 */
#include "app/QtExtensions/WidgetPositioner.h"

#include "app/QtExtensions/Precondition.h"

#include <QWidget>

namespace {

// The position along one axis of the free room [low, high].
int place(int orientation, int offset, int low, int high) {
    switch (orientation) {
    // Example: free room 0..200 with offset 10 gives 110 at the centre and 190 at the far edge.
    // Values other than 1 and 2 act as the near edge.
    case 1: return offset + (low + high) / 2;
    case 2: return high - offset;
    default: return offset;
    }
}

}  // namespace

// A slave larger than its master gives a negative free room, so the far edge and centre come out
// negative.
WidgetPositioner::WidgetPositioner(QWidget* master, QWidget* slave, QWidget* parent)
    : m_pMaster(master), m_pSlave(slave), m_pParent(parent) {
    JVX_PRECONDITION(m_pMaster);
    JVX_PRECONDITION(m_pSlave);
    // Free room as Qt's QRect counts it: the right edge is left + width - 1,
    // so the rectangle is built from its corners.
    m_free =
        QRect(QPoint(0, 0), QPoint(m_pMaster->width() - m_pSlave->width(), m_pMaster->height() - m_pSlave->height()));
}

int WidgetPositioner::getXPos(int orientation, int offset) const {
    return relativeToParent(QPoint(place(orientation, offset, m_free.left(), m_free.right()), 0)).x();
}

int WidgetPositioner::getYPos(int orientation, int offset) const {
    return relativeToParent(QPoint(0, place(orientation, offset, m_free.top(), m_free.bottom()))).y();
}

int WidgetPositioner::getRelativeXPos(int orientation, int percent) const {
    // Integer division truncates: 33 % of a master 250 pixels wide is 8250 / 100 = 82.
    return getXPos(orientation, percent * m_pMaster->width() / 100);
}

int WidgetPositioner::getRelativeYPos(int orientation, int percent) const {
    return getYPos(orientation, percent * m_pMaster->height() / 100);
}

void WidgetPositioner::moveSlave(int horizontal, int xOffset, int vertical, int yOffset) {
    m_pSlave->move(getXPos(horizontal, xOffset), getYPos(vertical, yOffset));
}

void WidgetPositioner::moveSlaveRelative(int horizontal, int xPercent, int vertical, int yPercent) {
    m_pSlave->move(getRelativeXPos(horizontal, xPercent), getRelativeYPos(vertical, yPercent));
}

QPoint WidgetPositioner::relativeToParent(const QPoint& point) const {
    // A parent other than the master is reached through global coordinates; a parent equal to the
    // master needs no mapping.
    if (m_pParent) return m_pParent == m_pMaster ? point : m_pParent->mapFromGlobal(m_pMaster->mapToGlobal(point));
    return m_pSlave->isWindow() ? m_pMaster->mapToGlobal(point) : point;
}
