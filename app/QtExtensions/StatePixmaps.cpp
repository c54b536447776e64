/*
 * Keeps one picture per state in a vector sized at construction; each add overwrites one slot and
 * makes that picture's size the table's reported size.
 */
#include "app/QtExtensions/StatePixmaps.h"

#include <algorithm>

StatePixmaps::StatePixmaps(int stateCount, int rightIndent)
    : m_pixmaps(static_cast<std::size_t>(std::max(stateCount, 0))), m_rightIndent(rightIndent) {}

bool StatePixmaps::addStatePixmap(int state, const QPixmap& pixmap) {
    if (state < 0 || static_cast<std::size_t>(state) >= m_pixmaps.size()) return false;
    m_pixmaps[static_cast<std::size_t>(state)] = pixmap;
    m_width = pixmap.width();
    m_height = pixmap.height();
    return m_width != 0 && m_height != 0;
}

QPixmap& StatePixmaps::getStatePixmap(int state) { return m_pixmaps.at(static_cast<std::size_t>(state)); }
