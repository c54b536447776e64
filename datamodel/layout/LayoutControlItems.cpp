/*
 * Splits a vertical skip that crosses a page break.
 */
#include "datamodel/layout/LayoutControlItems.h"

#include <cstdlib>

// E.g. top 100, height 300, available 120: this keeps 100 to 220 and the rest covers 220 to 400.
LayoutItem* VSkipLayoutControlItem::split(int available, const IRenderingDevice*, bool force) {
    if (!force) return nullptr;
    const int height = std::abs(m_rect.bottom - m_rect.top);
    if (available >= height) return nullptr;
    auto* rest = new VSkipLayoutControlItem(m_rect.top + available, height - available);
    m_rect.bottom = m_rect.top + available;
    return rest;
}
