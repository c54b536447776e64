#pragma once
// The position and size of a control in dialog units: horizontal values in
// quarters and vertical values in eighths of the dialog window's base
// units. Three rectangles: the control rectangle, the layout rectangle that
// the layout controls move and from which the widgets are placed, and the
// rectangle as read, which nothing changes.

#include <cstdint>

class ImportInfo;

class Rect {
public:
    Rect() = default;

    // u16 x, y, width, height; all three rectangles get left x, top y,
    // right x + width, bottom y + height.
    void import(ImportInfo* info);
    // The control and the layout rectangle; the rectangle as read stays.
    void import(int left, int top, int right, int bottom);
    // Moves the control rectangle.
    void offset(int dx, int dy);
    // Dialog units to pixels for the base units sx and sy: horizontal
    // values times sx / 4, vertical times sy / 8 (truncated). A control
    // rectangle one unit high stays one pixel high.
    void scale(int sx, int sy);
    // Moves the layout rectangle: where the layout controls put a child.
    void setLayoutRect(int left, int top, int right, int bottom);
    // The layout rectangle's right edge to left + width, 0 when that sum is
    // not positive, but never left of the left edge.
    void setOrgXSize(int width);
    // The same for the layout rectangle's bottom edge.
    void setOrgYSize(int height);

    int top() const { return m_top; }
    int left() const { return m_left; }
    int bottom() const { return m_bottom; }
    int right() const { return m_right; }
    int width() const { return m_right - m_left; }
    int height() const { return m_bottom - m_top; }

    int layoutLeft() const { return m_layoutLeft; }
    int layoutRight() const { return m_layoutRight; }
    int layoutTop() const { return m_layoutTop; }
    int layoutBottom() const { return m_layoutBottom; }
    int layoutWidth() const { return m_layoutRight - m_layoutLeft; }
    int layoutHeight() const { return m_layoutBottom - m_layoutTop; }

    int orgLeft() const { return m_orgLeft; }
    int orgRight() const { return m_orgRight; }
    int orgTop() const { return m_orgTop; }
    int orgBottom() const { return m_orgBottom; }

private:
    static int clampedEdge(int start, int size);

    // The control rectangle.
    std::int32_t m_top = 0, m_left = 0, m_bottom = 0, m_right = 0;
    // The layout rectangle.
    std::int32_t m_layoutLeft = 0, m_layoutRight = 0, m_layoutTop = 0, m_layoutBottom = 0;
    // The rectangle as read.
    std::int32_t m_orgLeft = 0, m_orgRight = 0, m_orgTop = 0, m_orgBottom = 0;
};
