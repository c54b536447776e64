/*
 * Reads, moves and scales a control's three rectangles. The stream import sets all three, offset
 * and scale change only the control rectangle, and the setters change only the layout rectangle.
 */
#include "app/DialogSystem/stream/Rect.h"

#include "app/DialogSystem/stream/ImportInfo.h"
#include "services/CrossPlatformApi.h"

void Rect::import(ImportInfo* info) {
    const int x = info->getWord();
    const int y = info->getWord();
    const int width = info->getWord();
    const int height = info->getWord();
    import(x, y, x + width, y + height);
    // Only this import sets the rectangle as read; nothing changes it afterwards.
    m_orgLeft = x;
    m_orgTop = y;
    m_orgRight = x + width;
    m_orgBottom = y + height;
}

void Rect::import(int left, int top, int right, int bottom) {
    m_left = m_layoutLeft = left;
    m_top = m_layoutTop = top;
    m_right = m_layoutRight = right;
    m_bottom = m_layoutBottom = bottom;
}

void Rect::offset(int dx, int dy) {
    m_left += dx;
    m_right += dx;
    m_top += dy;
    m_bottom += dy;
}

void Rect::scale(int sx, int sy) {
    m_left = CrossPlatformApi::MulDiv(m_left, sx, 4);
    m_right = CrossPlatformApi::MulDiv(m_right, sx, 4);
    // Keeps a one-unit-high rectangle exactly one pixel high, because scaling both edges
    // separately could make its height collapse to zero or grow.
    if (m_bottom == m_top + 1) {
        m_top = CrossPlatformApi::MulDiv(m_top, sy, 8);
        m_bottom = m_top + 1;
    } else {
        m_top = CrossPlatformApi::MulDiv(m_top, sy, 8);
        m_bottom = CrossPlatformApi::MulDiv(m_bottom, sy, 8);
    }
}

void Rect::setLayoutRect(int left, int top, int right, int bottom) {
    m_layoutLeft = left;
    m_layoutTop = top;
    m_layoutRight = right;
    m_layoutBottom = bottom;
}

// Example: start 10 and size -15 give -5, which becomes 0 and is then raised to 10. Start -5 and
// size 3 give -2, which becomes 0 and is kept, because 0 is not left of -5.
int Rect::clampedEdge(int start, int size) {
    int edge = start + size;
    if (edge <= 0) edge = 0;
    return edge < start ? start : edge;
}

void Rect::setOrgXSize(int width) { m_layoutRight = clampedEdge(m_layoutLeft, width); }

void Rect::setOrgYSize(int height) { m_layoutBottom = clampedEdge(m_layoutTop, height); }
