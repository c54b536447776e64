/*
 * A column takes the table base from its first cell, and takes its rectangle from that cell too
 * when its own rectangle is missing or all zero.
 */
#include "app/DialogSystem/kinds/ADL_TableControl.h"

#include "app/DialogSystem/stream/Rect.h"

ADL_TableBaseControl* ADL_ColumnControl::getTableBaseControl() {
    ADL_Control* cell = m_childs.empty() ? nullptr : m_childs.get()[0];
    return cell ? cell->getTableBaseControl() : nullptr;
}

Rect* ADL_ColumnControl::getRect() const {
    const Rect* own = m_pRect;
    const bool given = own && (own->orgLeft() || own->orgTop() || own->orgRight() || own->orgBottom());
    ADL_Control* cell = m_childs.empty() ? nullptr : m_childs.get()[0];
    return given || !cell ? m_pRect : cell->getRect();
}
