/*
 * Notes once, at filing, whether the item is a picture with style flags and whether it has a
 * background colour, then computes its first key.
 */
#include "datamodel/layout/SortableItem.h"

#include "datamodel/layout/PrintableFontItems.h"

bool SortableItem::s_bringItemsWithBgColorToFront = false;

SortableItem::SortableItem(LayoutItem* item) : m_item(item) {
    const PrintableItem* printable = m_item->asPrintable();
    const PrintableFontItem* font = m_item->asFontItem();
    m_isBackgroundPicture =
        m_item->getItemType() == LayoutItem::ITEM_PICTURE && printable && printable->getItemStyle().flags != 0;
    m_hasBackground = font && font->hasBackground();
    refreshSortKey();
}

SortableItem::~SortableItem() = default;
